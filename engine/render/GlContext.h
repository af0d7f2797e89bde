// Which GL context is current, as the renderer needs to know it: GPU copies of meshes,
// textures and shaders remember the context they were made in and are made again when it
// changes (a test that opens a GL and then a GLES window, a lost phone context). Without a
// context (headless) nothing draws and nothing touches GL.
#pragma once

#include <cstdint>

namespace sf::gl {

// 0 when there is none.
std::uint32_t CurrentContext();
bool IsGles();
// The window calls these after making its context current and before destroying it.
std::uint32_t ContextCreated(bool gles);
void ContextDestroyed(std::uint32_t id);

}  // namespace sf::gl
