// Asset bundles the tests make for themselves.
#pragma once

#include <string>

#include "engine/assets/AssetBundleWriter.h"

namespace sf::test {

inline MeshData BundleQuad(float size, const Color& tint) {
    MeshData m;
    m.positions = {{-size, 0, -size}, {-size, 0, size}, {size, 0, size}, {size, 0, -size}};
    m.normals = {math::Up, math::Up, math::Up, math::Up};
    m.colors = {tint, tint, tint, tint};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// The terrain "talassetbundle" under a root "Landscape", a "Rock", and three scenes named by
// their paths the way a bundle lists them: Canyon, Coast, Glacier.
inline std::string TerrainBundle() {
    AssetBundleWriter writer;
    const int root = writer.AddNode("Landscape", -1, {10, 0, 0});
    const int terrain = writer.AddNode("talassetbundle", root, {1, 2, 3}, math::Euler(0, 90, 0), {2, 1, 2});
    writer.SetMesh(terrain, BundleQuad(50, Color{0.2f, 0.6f, 0.2f, 1}), Color{0.5f, 0.5f, 1, 1});
    const int rock = writer.AddNode("Rock");
    writer.SetMesh(rock, BundleQuad(5, Color{}), Color{0.4f, 0.4f, 0.4f, 1});
    writer.AddScene("Assets/Scenes/Canyon.unity", {root});
    writer.AddScene("Assets/Scenes/Coast.unity", {rock});
    writer.AddScene("Assets/Scenes/Glacier.unity", {root, rock});
    return writer.Write();
}

}  // namespace sf::test
