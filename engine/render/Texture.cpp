#include "engine/render/Texture.h"

namespace sf {

Texture::Texture(Image image, TextureFilter filter, TextureWrap wrap, std::string name)
    : m_Image(std::move(image)), m_Filter(filter), m_Wrap(wrap), m_Name(std::move(name)) {}

Texture::Texture(int width, int height, TextureFilter filter, TextureWrap wrap, std::string name)
    : m_Filter(filter), m_Wrap(wrap), m_Name(std::move(name)), m_GpuOnly(true), m_GpuWidth(width), m_GpuHeight(height) {}

Texture::~Texture() {
    if (gpuHandle && gpuRelease) gpuRelease(gpuHandle, gpuContext);
}

Vec2 Sprite::pixelSize() const {
    if (!texture) return {0, 0};
    return {uvRect.z * texture->width(), uvRect.w * texture->height()};
}

}  // namespace sf
