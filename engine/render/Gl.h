// GL entry points for the renderer's own .cpp files; nothing outside engine/render includes it.
#pragma once

#include <epoxy/gl.h>
