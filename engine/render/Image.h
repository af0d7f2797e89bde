// A picture in memory: RGBA, 8 bits a channel, rows from the top. Textures, sprites, font
// atlases and screenshots all pass through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sf {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, Color fill = {0, 0, 0, 0});

    bool empty() const { return width == 0 || height == 0; }
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    bool SavePng(const std::string& path) const;
    // The PNG file's bytes, for a caller that writes them itself and checks every write.
    bool EncodePng(std::vector<std::uint8_t>& out) const;
    static bool LoadPng(const std::string& path, Image& out);
};

}  // namespace sf
