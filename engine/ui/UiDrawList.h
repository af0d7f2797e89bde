// What a canvas hands the renderer: one vertex and index buffer and the draw commands that
// cover it in order. Overlay canvases give vertices in screen pixels (lower-left origin, y
// up; draw them with an orthographic projection of the screen); world-space canvases give
// them in the canvas's own space (draw them with UiCanvas::localToWorld()). Masks are already
// applied: geometry outside a mask's rectangle has been cut away, so no scissor is needed.
//
// How to draw one: upload again only when `version` changed; for each command bind its
// texture (image rows uploaded top row first, so v = 0 samples the top), blend straight alpha
// (source alpha, one minus source alpha) or additively (source alpha, one), no face culling
// (meshes are not wound one way), no depth writes. Vertex colours multiply the texture's.
// UiCanvas does this through the renderer's overlay and source interfaces.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/UiTypes.h"

namespace sf {

struct UiDrawCommand {
    TexturePtr texture;  // never null: untextured geometry uses the font atlas's white spot
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::uint32_t firstVertex = 0, vertexCount = 0;  // the vertices its indices use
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
