#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>

#include "content/bundles/BundleLoaders.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/ui/UiText.h"
#include "game/services/AssetBundleGameLoad.h"
#include "render/RenderTestSupport.h"
#include "support/TestBundles.h"

namespace sf::test {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Two flat squares as glTF itself has them (right-handed, fronts counter-clockwise): a red one
// on glTF's +x side, which is an asset's left, and a blue one on its -x side. A third, green,
// faces down and must never be seen from above.
std::string TwoSquaresAsGltfHasThem() {
    std::string bin;
    auto square = [&bin](float cx, float y, bool up) {
        const float s = 15;
        const float p[12] = {cx - s, y, -s, cx - s, y, s, cx + s, y, s, cx + s, y, -s};
        bin.append(reinterpret_cast<const char*>(p), sizeof p);
        const std::uint16_t upIdx[6] = {0, 1, 2, 0, 2, 3}, downIdx[6] = {0, 2, 1, 0, 3, 2};
        bin.append(reinterpret_cast<const char*>(up ? upIdx : downIdx), 12);
    };
    square(20, 0, true);
    square(-20, 0, true);
    square(0, 5, false);
    nlohmann::json j = nlohmann::json::parse(R"({"asset": {"version": "2.0"}, "scenes": [{"name": "Assets/Squares.unity", "nodes": [0, 1, 2]}]})");
    j["buffers"] = {{{"byteLength", bin.size()}}};
    const char* names[3] = {"Red", "Blue", "Green"};
    const std::vector<std::vector<double>> colors = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 60;
        j["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", 48}});
        j["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at + 48}, {"byteLength", 12}});
        j["accessors"].push_back({{"bufferView", 2 * i}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}});
        j["accessors"].push_back({{"bufferView", 2 * i + 1}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}});
        j["materials"].push_back({{"pbrMetallicRoughness", {{"baseColorFactor", colors[static_cast<std::size_t>(i)]}}}});
        j["meshes"].push_back({{"primitives", {{{"attributes", {{"POSITION", 2 * i}}}, {"indices", 2 * i + 1}, {"material", i}}}}});
        j["nodes"].push_back({{"name", names[i]}, {"mesh", i}});
    }
    return AssetBundleWriter::Pack(j.dump(), bin);
}

bool Reddish(Color c) { return c.r > 0.2f && c.r > 2 * c.g && c.r > 2 * c.b; }
bool Bluish(Color c) { return c.b > 0.2f && c.b > 2 * c.r && c.b > 2 * c.g; }
bool Greenish(Color c) { return c.g > 0.2f && c.g > 2 * c.r && c.g > 2 * c.b; }

TEST(AssetBundleRender, ABundleSceneShowsItsMeshesFacingUpAndUnmirrored) {
    std::string error;
    const auto bundle = AssetBundle::Read(Bytes(TwoSquaresAsGltfHasThem()), "squares", {}, error);
    ASSERT_TRUE(bundle) << error;
    RenderWorld rw(Api::GL, 320, 180);
    game::AssetBundleGameLoad::BuildScene(*rw.world, *bundle, 0);
    const Image shot = rw.Frame(2);
    const Box left{0, 0, 159, 179}, right{160, 0, 319, 179};
    // Seen from behind the assets' front, their left is on the screen's left.
    EXPECT_GT(Count(shot, left, Reddish), 500);
    EXPECT_EQ(Count(shot, right, Reddish), 0);
    EXPECT_GT(Count(shot, right, Bluish), 500);
    EXPECT_EQ(Count(shot, left, Bluish), 0);
    // Above both and facing down: its back is all the camera sees, so it is not drawn.
    EXPECT_EQ(Count(shot, Box{0, 0, 319, 179}, Greenish), 0);
}

// Light label pixels in the band where the chosen scene's name is written.
int NamePixels(const Image& shot) {
    return Count(shot, Box{60, 72, 260, 90}, [](Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; });
}

TEST(AssetBundleRender, TheSceneLoaderScreenShowsTheLastScenesName) {
    game::AssetBundleGameLoad::Forget();
    int without = 0;
    {
        RenderWorld rw(Api::GL, 320, 180);
        content::bundles::BuildBundlesScene(*rw.world);
        without = NamePixels(rw.Frame(3));  // no address: no download and no name
    }
    std::string error;
    game::AssetBundleGameLoad::assetBundle = AssetBundle::Read(Bytes(TerrainBundle()), "talassetbundle", {}, error);
    ASSERT_TRUE(game::AssetBundleGameLoad::assetBundle) << error;
    RenderWorld rw(Api::GL, 320, 180);
    content::bundles::BuildBundlesScene(*rw.world);
    const Image shot = rw.Frame(3);
    game::AssetBundleGameLoad::Forget();
    EXPECT_EQ(without, 0);
    EXPECT_GT(NamePixels(shot), 40);
}

}  // namespace
}  // namespace sf::test
