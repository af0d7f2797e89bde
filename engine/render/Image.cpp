/*
 * Turns float colours into byte pixels and back, and moves pictures to and from PNG through the
 * stb libraries. Both writers refuse an empty picture and pass the pixel buffer on as it is, in
 * rows of width * 4 bytes.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace sf {
namespace {
// The clamp keeps the cast within a byte, and the added 0.5 makes it round to nearest: 0.5 gives
// 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
    const std::uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
}

Color Image::GetPixel(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    std::uint8_t* p = at(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool Image::EncodePng(std::vector<std::uint8_t>& out) const {
    out.clear();
    if (empty()) return false;
    // stb may deliver the file in several pieces, so each is appended; the vector travels through
    // `context` because a plain function pointer cannot capture.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    return stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4) != 0 && !out.empty();
}

bool Image::LoadPng(const std::string& path, Image& out) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb expand other layouts to RGBA, which the w * h * 4 copy
    // relies on. On failure `out` is untouched.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace sf
