// What a canvas hands the renderer: one vertex and index buffer and the draw commands that
// cover it in order. Overlay canvases give vertices in screen pixels (lower-left origin, y
// up; draw them with an orthographic projection of the screen); world-space canvases give
// them in the canvas's own space (draw them with UiCanvas::localToWorld()). Clip rectangles
// are in the same space as the vertices.
//
// How to draw one: upload the buffers again only when `version` changed; for each command bind
// its texture (image rows uploaded top row first, so v = 0 samples the top), blend straight
// alpha (source alpha, one minus source alpha) or additively (source alpha, one), no face
// culling (meshes are not wound one way), no depth writes; an overlay's clip rectangle is the
// scissor rectangle, a world-space canvas's is in canvas units and needs clipping in the
// fragment shader. Vertex colours multiply the texture's colour.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/UiTypes.h"

namespace sf {

struct UiDrawCommand {
    TexturePtr texture;             // never null: untextured geometry uses the font atlas's white spot
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    UiRectF clipRect;               // for overlays the scissor rectangle in pixels
    UiBlend blend = UiBlend::Alpha;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    // Goes up whenever the buffers change: upload again only then.
    std::uint64_t version = 0;
};

}  // namespace sf
