// A HUD whose elements come and go (a blinking warning, a marker in and out of view) must
// not take from the heap each time: its canvas meshes keep their materials and their room.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/UiCanvasMeshes.h"

namespace sf {
namespace {

TexturePtr Atlas() { return Texture::WhiteWithAlpha(1, 1, {255}); }

// A list of quads, one command each: (texture, quads in it).
UiDrawList Quads(const std::vector<std::pair<TexturePtr, int>>& commands, std::uint64_t version) {
    UiDrawList list;
    list.version = version;
    for (const auto& [texture, quads] : commands) {
        UiDrawCommand cmd;
        cmd.texture = texture;
        cmd.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
        cmd.firstIndex = static_cast<std::uint32_t>(list.indices.size());
        for (int q = 0; q < quads; ++q) {
            const auto base = static_cast<std::uint32_t>(list.vertices.size());
            for (int v = 0; v < 4; ++v) list.vertices.push_back({Vec3(static_cast<float>(q + v), 0, 0), Vec2(0), {}});
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
        }
        cmd.vertexCount = static_cast<std::uint32_t>(quads * 4);
        cmd.indexCount = static_cast<std::uint32_t>(quads * 6);
        list.commands.push_back(cmd);
    }
    return list;
}

TEST(UiCanvasMeshes, AnElementThatComesBackReusesItsMaterialAndNoPartOutgrowsItsRoom) {
    const TexturePtr font = Atlas(), warning = Atlas(), radar = Atlas();
    UiCanvasMeshes meshes;
    // The HUD with the warning up: a small text, the warning's big panel, the radar.
    meshes.Update(Quads({{font, 3}, {warning, 40}, {radar, 10}}, 1), false);
    ASSERT_EQ(meshes.drawCount(), 3u);
    const Material* warningMaterial = &meshes.material(1);
    EXPECT_EQ(meshes.mesh(1).vertices.size(), 160u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GE(meshes.mesh(i).vertices.capacity(), 160u) << "part " << i;

    // The warning off: the radar moves up a part, the warning's texture goes.
    meshes.Update(Quads({{font, 3}, {radar, 10}}, 2), false);
    ASSERT_EQ(meshes.drawCount(), 2u);
    EXPECT_EQ(meshes.material(1).GetTexture("_MainTex"), radar);
    EXPECT_EQ(warning.use_count(), 1) << "a texture no command uses is let go";

    // Back on: its material is the one set aside (a material made meanwhile takes any memory
    // a dropped one left, so a new one could not pass for it), and each part still has the
    // room it had.
    const MaterialPtr meanwhile = Material::Create("UI", "ui");
    std::vector<const void*> buffers;
    for (std::size_t i = 0; i < 2; ++i) buffers.push_back(meshes.mesh(i).vertices.data());
    meshes.Update(Quads({{font, 3}, {warning, 40}, {radar, 10}}, 3), false);
    ASSERT_EQ(meshes.drawCount(), 3u);
    EXPECT_EQ(&meshes.material(1), warningMaterial);
    EXPECT_EQ(meshes.material(1).GetTexture("_MainTex"), warning);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(meshes.mesh(i).vertices.data(), buffers[i]) << "part " << i << " grew";
    EXPECT_EQ(meshes.mesh(1).indices.size(), 240u);
    EXPECT_EQ(meshes.mesh(2).vertices.size(), 40u);
}

TEST(UiCanvasMeshes, AnAdditiveMaterialSetAsideComesBackAsAlphaBlended) {
    const TexturePtr glow = Atlas(), text = Atlas();
    UiCanvasMeshes meshes;
    UiDrawList list = Quads({{glow, 1}}, 1);
    list.commands[0].blend = UiBlend::Additive;
    meshes.Update(list, false);
    EXPECT_EQ(meshes.material(0).state.blend, BlendMode::Additive);
    meshes.Update(Quads({}, 2), false);
    meshes.Update(Quads({{text, 1}}, 3), false);
    EXPECT_EQ(meshes.material(0).state.blend, BlendMode::Alpha);
    EXPECT_EQ(meshes.material(0).GetTexture("_MainTex"), text);
}

}  // namespace
}  // namespace sf
