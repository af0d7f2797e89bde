/*
 * Holds a texture's picture in memory as RGBA, as alpha alone, or not at all when it lives only on
 * the GPU. An alpha picture can be dropped by ReleasePicture and painted again by EnsurePicture,
 * once ReleaseAfterUpload has supplied the painter.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace sf {

Texture::Texture(Image image, TextureFilter filter, TextureWrap wrap, std::string name)
    : m_Image(std::move(image)), m_Filter(filter), m_Wrap(wrap), m_Name(std::move(name)) {}

Texture::Texture(int width, int height, TextureFilter filter, TextureWrap wrap, std::string name)
    : m_Filter(filter), m_Wrap(wrap), m_Name(std::move(name)), m_GpuOnly(true), m_GpuWidth(width), m_GpuHeight(height) {}

std::shared_ptr<Texture> Texture::WhiteWithAlpha(int width, int height, std::vector<std::uint8_t> alpha,
                                                TextureFilter filter, TextureWrap wrap, std::string name) {
    auto t = std::make_shared<Texture>(Image(), filter, wrap, std::move(name));
    t->m_AlphaOnly = true;
    t->m_GpuWidth = width;
    t->m_GpuHeight = height;
    // Made to fit the size exactly: 6 bytes for a 4 by 2 picture gain two clear ones, and extra
    // bytes are cut.
    alpha.resize(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height));
    t->m_Alpha = std::move(alpha);
    return t;
}

void Texture::ReleaseAfterUpload(std::function<void(std::vector<std::uint8_t>& alpha)> repaint) {
    if (!m_AlphaOnly) return;  // RGBA pictures are read by sprites' coverage and edits
    // Runs before the painter is replaced, since a dropped picture can only be restored by the old
    // one.
    EnsurePicture();  // none: the picture stays in memory from now on
    m_Repaint = std::move(repaint);
}

void Texture::EnsurePicture() {
    if (!m_Repaint || !m_Alpha.empty()) return;
    // The painter gets a fully clear buffer of the full size.
    m_Alpha.assign(static_cast<std::size_t>(std::max(0, m_GpuWidth)) * std::max(0, m_GpuHeight), 0);
    m_Repaint(m_Alpha);
}

void Texture::ReleasePicture() {
    // Without a painter the picture could not be made again, so it is kept.
    if (!m_Repaint) return;
    m_Alpha.clear();
    m_Alpha.shrink_to_fit();
}

Texture::~Texture() {
    if (gpuHandle && gpuRelease) gpuRelease(gpuHandle, gpuContext);
}

Vec2 Sprite::pixelSize() const {
    if (!texture) return {0, 0};
    return {uvRect.z * texture->width(), uvRect.w * texture->height()};
}

}  // namespace sf
