/*
 * Makes the shared 2D art in a single pass: each image is drawn in code, wrapped in a texture and
 * stored in the kit that is returned. Shapes go through a helper that clamps at the edges, while
 * terrain detail goes through one that repeats and uses mipmaps, since it is tiled over ground.
 * The seed reaches only the three detail textures.
 */
#include "content/art/SpriteKit.h"

#include <memory>

#include "content/art/ProceduralImages.h"

namespace content {
namespace {

sf::SpritePtr Sprite(sf::Image image, const char* name, sf::Vec4 border = {0, 0, 0, 0}) {
    auto sprite = std::make_shared<sf::Sprite>();
    sprite->texture = std::make_shared<sf::Texture>(std::move(image), sf::TextureFilter::Linear, sf::TextureWrap::Clamp, name);
    sprite->border = border;
    sprite->FindCoverage();
    return sprite;
}

sf::TexturePtr Tiling(sf::Image image, const char* name) {
    return std::make_shared<sf::Texture>(std::move(image), sf::TextureFilter::Mipmapped, sf::TextureWrap::Repeat, name);
}

}  // namespace

SpriteKit SpriteKit::Build(std::uint32_t seed) {
    SpriteKit kit;
    kit.softDot = Sprite(MakeSoftDot(64), "softDot");
    kit.hardDot = Sprite(MakeSoftDot(32, 0.6f), "hardDot");
    kit.ring = Sprite(MakeRing(128, 4), "ring");
    kit.arrow = Sprite(MakeArrow(64), "arrow");
    kit.triangle = Sprite(MakeTriangle(64), "triangle");
    kit.aircraftIcon = Sprite(MakeAircraftIcon(64), "aircraftIcon");
    // Border on all four sides for both nine-slice sprites. It matches the 12 passed to the panel
    // drawing, so the rounded corners stay outside the stretched middle; change them together.
    const float r = 12;
    kit.panel = Sprite(MakeRoundedPanel(48, 48, 12, 2, {0.06f, 0.09f, 0.13f, 0.85f}, {0.55f, 0.8f, 0.95f, 1}), "panel",
                       {r, r, r, r});
    kit.frame = Sprite(MakeRoundedPanel(48, 48, 12, 3, {1, 1, 1, 0}, {1, 1, 1, 1}), "frame", {r, r, r, r});
    kit.white = Sprite(sf::Image(4, 4, {1, 1, 1, 1}), "white");
    kit.skyGradient = std::make_shared<sf::Texture>(
        MakeGradient(4, 128, {0.28f, 0.48f, 0.78f, 1}, {0.78f, 0.86f, 0.95f, 1}), sf::TextureFilter::Linear,
        sf::TextureWrap::Clamp, "skyGradient");
    // Each ground takes its own seed so their patterns differ: seed 1 gives grass 1, rock 2 and
    // sand 3.
    kit.grassDetail = Tiling(MakeNoiseImage(128, seed, 8, {5, 2, 0.55f}, {0.22f, 0.33f, 0.14f, 1}, {0.45f, 0.55f, 0.28f, 1}),
                             "grassDetail");
    kit.rockDetail = Tiling(MakeNoiseImage(128, seed + 1, 6, {6, 2, 0.6f}, {0.35f, 0.33f, 0.31f, 1}, {0.62f, 0.6f, 0.56f, 1}),
                            "rockDetail");
    kit.sandDetail = Tiling(MakeNoiseImage(128, seed + 2, 16, {4, 2, 0.5f}, {0.76f, 0.62f, 0.4f, 1}, {0.9f, 0.8f, 0.58f, 1}),
                            "sandDetail");
    return kit;
}

}  // namespace content
