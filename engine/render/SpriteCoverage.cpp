#include "engine/render/SpriteCoverage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace sf {

namespace {

// Below this share of clear square the extra triangles cost more than the pixels they save.
constexpr float kWorthBelow = 0.85f;

struct Run {
    int from = 0, to = 0;  // cells [from, to)
    bool operator==(const Run&) const = default;
};

}  // namespace

float SpriteCoverage::Area() const {
    float area = 0;
    for (const Vec4& r : rects) area += (r.z - r.x) * (r.w - r.y);
    return area;
}

std::shared_ptr<const SpriteCoverage> SpriteCoverage::Find(const Texture& texture, Vec4 uvRect, int maxCells) {
    struct Size {
        int width, height;
    } const image{texture.width(), texture.height()};
    const bool inMemory = texture.alphaOnly() ? !texture.alpha().empty() : !texture.image().empty();
    if (texture.gpuOnly() || !inMemory || image.width <= 0 || image.height <= 0 || maxCells < 1) return nullptr;
    const int x0 = std::clamp(static_cast<int>(std::lround(uvRect.x * image.width)), 0, image.width);
    const int y0 = std::clamp(static_cast<int>(std::lround(uvRect.y * image.height)), 0, image.height);
    const int x1 = std::clamp(static_cast<int>(std::lround((uvRect.x + uvRect.z) * image.width)), x0, image.width);
    const int y1 = std::clamp(static_cast<int>(std::lround((uvRect.y + uvRect.w) * image.height)), y0, image.height);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return nullptr;
    const int cell = std::max(1, (std::max(w, h) + maxCells - 1) / maxCells);
    const int columns = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;

    // A cell shows if any texel in it or one texel around it (where a linear filter reaches
    // from inside the cell) is not fully clear; texels of the whole texture count, since a
    // sprite cut from a sheet is filtered with its neighbours at its edges.
    const auto shows = [&](int cx, int cy) {
        const int ax = std::max(0, x0 + cx * cell - 1), bx = std::min(image.width, x0 + std::min(w, (cx + 1) * cell) + 1);
        const int ay = std::max(0, y0 + cy * cell - 1), by = std::min(image.height, y0 + std::min(h, (cy + 1) * cell) + 1);
        for (int y = ay; y < by; ++y)
            for (int x = ax; x < bx; ++x)
                if (texture.AlphaAt(x, y) != 0) return true;
        return false;
    };

    auto coverage = std::make_shared<SpriteCoverage>();
    coverage->textureVersion = texture.version();
    // Row by row (from the top of the picture) into runs of showing cells; a run that goes on
    // unchanged over the next rows grows down instead of starting a new rectangle.
    struct Open {
        Run run;
        int firstRow = 0;
    };
    std::vector<Open> open, still;
    std::vector<Run> runs;
    const auto close = [&](const Open& o, int endRow) {
        const float s0 = static_cast<float>(o.run.from * cell) / w;
        const float s1 = std::min(1.0f, static_cast<float>(o.run.to * cell) / w);
        const float tTop = 1 - static_cast<float>(o.firstRow * cell) / h;
        const float tBottom = std::max(0.0f, 1 - static_cast<float>(endRow * cell) / h);
        coverage->rects.push_back({s0, tBottom, s1, tTop});
    };
    for (int cy = 0; cy <= rows; ++cy) {
        runs.clear();
        for (int cx = 0; cy < rows && cx < columns; ++cx) {
            if (!shows(cx, cy)) continue;
            if (!runs.empty() && runs.back().to == cx) ++runs.back().to;
            else runs.push_back({cx, cx + 1});
        }
        still.clear();
        for (const Open& o : open) {
            if (std::find(runs.begin(), runs.end(), o.run) != runs.end()) still.push_back(o);
            else close(o, cy);
        }
        for (const Run& r : runs) {
            const bool going = std::any_of(still.begin(), still.end(), [&](const Open& o) { return o.run == r; });
            if (!going) still.push_back({r, cy});
        }
        open.swap(still);
    }
    if (coverage->Area() > kWorthBelow) return nullptr;
    return coverage;
}

}  // namespace sf
