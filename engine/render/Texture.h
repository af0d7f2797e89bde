// A texture: its picture in memory and, once a renderer has drawn with it, its GPU copy.
// Code that makes or changes pictures needs no GL context; the renderer uploads on use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SpriteCoverage.h"

namespace sf {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    Texture(Image image, TextureFilter filter = TextureFilter::Linear, TextureWrap wrap = TextureWrap::Clamp,
            std::string name = {});
    // A picture that lives on the GPU only (a render target's colour): image() stays empty.
    Texture(int width, int height, TextureFilter filter, TextureWrap wrap, std::string name = {});
    // A white picture whose shapes are in its alpha alone (the font atlas): one byte a pixel,
    // in memory and on the GPU, read back as white with that alpha. image() stays empty.
    static std::shared_ptr<Texture> WhiteWithAlpha(int width, int height, std::vector<std::uint8_t> alpha,
                                                   TextureFilter filter = TextureFilter::Linear,
                                                   TextureWrap wrap = TextureWrap::Clamp, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return m_Name; }
    int width() const { return m_GpuOnly || m_AlphaOnly ? m_GpuWidth : m_Image.width; }
    int height() const { return m_GpuOnly || m_AlphaOnly ? m_GpuHeight : m_Image.height; }
    bool gpuOnly() const { return m_GpuOnly; }
    bool alphaOnly() const { return m_AlphaOnly; }
    // The alpha of an alpha-only picture, width() * height() bytes, rows from the top.
    const std::vector<std::uint8_t>& alpha() const { return m_Alpha; }
    // An alpha-only picture that only the GPU needs once drawn: its bytes go after each upload
    // and `repaint` fills alpha() again (already sized) whenever they are wanted back, for an
    // upload to a new GL context or for a look at the picture (EnsurePicture).
    void ReleaseAfterUpload(std::function<void(std::vector<std::uint8_t>& alpha)> repaint);
    bool releasesAfterUpload() const { return static_cast<bool>(m_Repaint); }
    // The renderer's side of it.
    void EnsurePicture();
    void ReleasePicture();
    // The alpha of a pixel, whichever way the picture is kept.
    std::uint8_t AlphaAt(int x, int y) const {
        return m_AlphaOnly ? m_Alpha[static_cast<std::size_t>(y) * m_GpuWidth + x] : m_Image.at(x, y)[3];
    }
    const Image& image() const { return m_Image; }
    // Change the picture; the GPU copy follows on next use.
    Image& EditImage() {
        ++m_Version;
        return m_Image;
    }
    TextureFilter filter() const { return m_Filter; }
    TextureWrap wrap() const { return m_Wrap; }
    std::uint64_t version() const { return m_Version; }

    // The renderer's GPU copy (0 when none) and the GL context it belongs to; the renderer
    // sets and frees it. A copy from an older context is made again on next use.
    std::uint32_t gpuHandle = 0;
    std::uint64_t gpuVersion = 0;
    std::uint32_t gpuContext = 0;
    // Called when the texture goes, to free the GPU copy; set by the renderer.
    void (*gpuRelease)(std::uint32_t handle, std::uint32_t context) = nullptr;

private:
    Image m_Image;
    std::vector<std::uint8_t> m_Alpha;
    std::function<void(std::vector<std::uint8_t>&)> m_Repaint;
    TextureFilter m_Filter;
    TextureWrap m_Wrap;
    std::string m_Name;
    std::uint64_t m_Version = 1;
    bool m_GpuOnly = false;
    bool m_AlphaOnly = false;
    int m_GpuWidth = 0;
    int m_GpuHeight = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// A rectangle of a texture, as UI images and particles use it.
struct Sprite {
    TexturePtr texture;
    Vec4 uvRect{0, 0, 1, 1};   // x, y, width, height in texture fractions (y from the top)
    Vec4 border{0, 0, 0, 0};   // nine-slice borders in pixels: left, bottom, right, top
    // Where the picture can show (see SpriteCoverage); none: the whole rectangle is drawn.
    std::shared_ptr<const SpriteCoverage> coverage;
    Vec2 pixelSize() const;
    // Finds `coverage` on the picture as it is now.
    void FindCoverage() { coverage = texture ? SpriteCoverage::Find(*texture, uvRect) : nullptr; }
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace sf
