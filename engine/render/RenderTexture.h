// A picture a camera or an image effect draws into. Its texture() is an ordinary Texture:
// materials and UI images sample it like any other (rows from the top, as uploaded
// pictures are).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace sf {

class RenderTexture {
public:
    RenderTexture(int width, int height, bool depth = true, TextureFilter filter = TextureFilter::Linear,
                  std::string name = {});
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return m_Texture->width(); }
    int height() const { return m_Texture->height(); }
    bool hasDepth() const { return m_Depth; }
    const TexturePtr& texture() const { return m_Texture; }

    // The renderer's framebuffer for it.
    struct Gpu {
        std::uint32_t fbo = 0, depth = 0, context = 0;
    };
    mutable Gpu gpu;

private:
    TexturePtr m_Texture;
    bool m_Depth;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace sf
