/*
 * Pairs a shared colour texture with the renderer's framebuffer for it. The destructor frees only
 * the framebuffer and depth buffer, and only in their own context; the texture lives on while
 * anyone still holds it.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"

namespace sf {

RenderTexture::RenderTexture(int width, int height, bool depth, TextureFilter filter, std::string name)
    : m_Texture(std::make_shared<Texture>(width, height, filter == TextureFilter::Mipmapped ? TextureFilter::Linear : filter,
                                          TextureWrap::Clamp, std::move(name))),
      m_Depth(depth) {}

RenderTexture::~RenderTexture() {
    if (gpu.context && gpu.context == gl::CurrentContext()) {
        if (gpu.fbo) glDeleteFramebuffers(1, &gpu.fbo);
        if (gpu.depth) glDeleteRenderbuffers(1, &gpu.depth);
    }
}

}  // namespace sf
