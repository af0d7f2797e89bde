/*
 * Checks that a binary glTF bundle reads back as nodes, meshes and scenes in the engine's own
 * frame, becomes objects and templates in a world, and is refused with a reason when malformed.
 * Good input comes from a shared terrain bundle; most bad input is a small hand-built triangle
 * bundle, edited in one place and packed again. All of it goes through AssetBundle::Read, which on
 * refusal returns a false result and puts the reason in the caller's error string. The triangle
 * bundle is also read unedited, so a refusal can be put down to the edit.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestBundles.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

// The span only points into the string. A temporary passed here lives until the end of the full
// expression, long enough for the Read call around it, but the span must not be stored beyond
// that.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(AssetBundle, ReadsWhatTheWriterWroteInOurFrame) {
    std::string error;
    const auto bundle = AssetBundle::Read(Bytes(test::TerrainBundle()), "talassetbundle", {}, error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->name(), "talassetbundle");
    // Asserted and not just expected, because the lines below index nodes()[1], out of bounds in a
    // shorter list.
    ASSERT_EQ(bundle->nodes().size(), 3u);
    const int terrain = bundle->FindNode("talassetbundle");
    ASSERT_EQ(terrain, 1);
    const BundleNode& node = bundle->nodes()[1];
    EXPECT_EQ(node.parent, 0);
    EXPECT_EQ(bundle->nodes()[0].children, std::vector<int>{1});
    EXPECT_NEAR(node.position.x, 1, 1e-5f);
    EXPECT_NEAR(node.position.z, 3, 1e-5f);
    // Unit quaternions q and -q are the same turn but have a dot product of -1, so this pins the
    // sign as well as the angle.
    EXPECT_NEAR(glm::dot(node.rotation, math::Euler(0, 90, 0)), 1, 1e-5f);  // same turn, not its mirror
    EXPECT_NEAR(node.scale.x, 2, 1e-5f);
    ASSERT_EQ(node.mesh, 0);
    const BundleMesh& mesh = bundle->meshes()[0];
    EXPECT_EQ(mesh.mesh->data().vertexCount(), 4u);
    EXPECT_EQ(mesh.mesh->data().indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_NEAR(mesh.mesh->data().positions[2].x, 50, 1e-5f);
    EXPECT_NEAR(mesh.mesh->data().colors[0].g, 0.6f, 1e-5f);
    EXPECT_NEAR(mesh.baseColors.at(0).b, 1, 1e-5f);
    EXPECT_EQ(bundle->triangleCount(), 4u);
    EXPECT_EQ(bundle->scenePaths(), (std::vector<std::string>{"Assets/Scenes/Canyon.unity", "Assets/Scenes/Coast.unity",
                                                               "Assets/Scenes/Glacier.unity"}));
    // Node 1 is not a root: it is the child of node 0, and Read refuses a scene that starts at a
    // node with a parent.
    EXPECT_EQ(bundle->scenes()[2].roots, (std::vector<int>{0, 2}));
}

TEST(AssetBundle, BuildsObjectsAndTemplatesDrawnWithTheBundlesMeshes) {
    test::TestWorld tw;
    std::string error;
    const auto bundle = AssetBundle::Read(Bytes(test::TerrainBundle()), "talassetbundle", {}, error);
    ASSERT_TRUE(bundle) << error;
    SceneObject* root = bundle->Instantiate(tw.world(), 0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Landscape");
    SceneObject* terrain = tw->Find("talassetbundle");
    ASSERT_TRUE(terrain);
    EXPECT_EQ(terrain->parent(), root);
    // The node's own x is 1, so the other 10 comes through its parent: position() is the place in
    // the world, not the local offset.
    EXPECT_NEAR(terrain->transform().position().x, 11, 1e-4f);
    auto* renderer = terrain->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    // Compares the mesh pointers, so a copy with equal vertices would fail: the object shares the
    // bundle's mesh.
    EXPECT_EQ(renderer->mesh, bundle->meshes()[0].mesh);
    EXPECT_NEAR(renderer->material()->color().b, 1, 1e-5f);

    SceneObject* kept = bundle->CreateTemplate(tw.world(), 1);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isTemplate());
    SceneObject* copy = tw->Instantiate(*kept);
    EXPECT_TRUE(copy->GetComponent<MeshRenderer>());
    // The bundle has three nodes, so index 7 names none and the result is null.
    EXPECT_FALSE(bundle->Instantiate(tw.world(), 7));
}

// A one-triangle bundle written by hand, so each case can break one thing in it.
struct Handmade {
    nlohmann::json json;
    std::string bin;

    Handmade() {
        const float positions[9] = {0, 0, 0, 0, 0, 1, 1, 0, 0};
        // Three indices fill 6 bytes; the fourth is padding that takes the binary part from 42 to
        // 44 bytes, a multiple of four as the GLB format wants. The second buffer view is 6 bytes
        // long and leaves it out.
        const std::uint16_t indices[4] = {0, 1, 2, 0};
        bin.assign(reinterpret_cast<const char*>(positions), sizeof positions);
        bin.append(reinterpret_cast<const char*>(indices), sizeof indices);
        // The offsets follow the bytes above: nine floats are bytes 0 to 35, the indices start at
        // 36, and the buffer is 36 + 8 = 44 long. Changing either array means changing these
        // numbers too.
        json = nlohmann::json::parse(R"({
          "asset": {"version": "2.0"},
          "buffers": [{"byteLength": 44}],
          "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                          {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
          "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                         "min": [0, 0, 0], "max": [1, 0, 1]},
                        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
          "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
          "nodes": [{"name": "talassetbundle", "mesh": 0}],
          "scenes": [{"name": "A", "nodes": [0]}]
        })");
    }
    std::string File() const { return AssetBundleWriter::Pack(json.dump(), bin); }
};

TEST(AssetBundle, AHandmadeBundleReadsBeforeAnyCaseBreaksIt) {
    std::string error;
    const auto bundle = AssetBundle::Read(Bytes(Handmade().File()), "b", {}, error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->triangleCount(), 1u);
    // Made from the triangles: a glTF triangle whose front faces up (counter-clockwise seen
    // from above in glTF's frame) faces up in ours too.
    const MeshData& data = bundle->meshes()[0].mesh->data();
    // The JSON has no NORMAL attribute, so these three are computed on reading.
    ASSERT_EQ(data.normals.size(), 3u);
    // In glTF's frame the edges from the first corner are (0, 0, 1) and (1, 0, 0), whose cross
    // product is (0, 1, 0). Mirroring x or z turns that 1 into -1 unless the corner order is
    // swapped too.
    EXPECT_GT(data.normals[0].y, 0.99f);
}

// One row of the refusal table. The file is a function, so it is built only when its row runs;
// says is a fragment that must occur in the error, not the whole message.
struct BrokenCase {
    const char* what;
    std::function<std::string()> file;
    AssetBundleLimits limits;
    const char* says;
};

std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    Handmade h;
    edit(h.json);
    return h.File();
}

TEST(AssetBundle, RefusesMalformedAndHostileFilesSayingWhy) {
    AssetBundleLimits small;
    small.maxBytes = 100;
    AssetBundleLimits fewVertices;
    fewVertices.maxVertices = 2;
    const std::vector<BrokenCase> cases = {
        {"garbage", [] { return std::string(300, 'x'); }, {}, "is not a binary glTF (.glb) file"},
        {"too short", [] { return std::string("glTF"); }, {}, "too short for a binary glTF file"},
        {"truncated", [] { std::string f = test::TerrainBundle(); f.resize(f.size() - 40); return f; }, {}, "is truncated"},
        {"trailing bytes", [] { return test::TerrainBundle() + "tail"; }, {}, "bytes after its end"},
        {"oversized", [] { return test::TerrainBundle(); }, small, "more than the 100 a bundle may have"},
        {"text glTF", [] { return std::string(R"({"asset":{"version":"2.0"}})") + std::string(100, ' '); }, {}, "not a binary glTF"},
        {"external buffer", [] { return Edited([](auto& j) { j["buffers"][0]["uri"] = "../../etc/passwd"; }); }, {},
         "refers to a file outside itself ('../../etc/passwd')"},
        {"data URI buffer",
         [] { return Edited([](auto& j) { j["buffers"][0] = {{"uri", "data:application/octet-stream;base64,AAAA"}, {"byteLength", 3}}; }); }, {},
         "buffer 0 lies outside the file"},
        {"external image", [] { return Edited([](auto& j) { j["images"] = {{{"uri", "/tmp/x.png"}}}; }); }, {}, "outside"},
        {"accessor past its view", [] { return Edited([](auto& j) { j["accessors"][0]["count"] = 4; }); }, {},
         "positions reads past the end of its buffer view"},
        {"view past its buffer", [] { return Edited([](auto& j) { j["bufferViews"][1]["byteLength"] = 4000; }); }, {}, "indices reads past the end of its buffer"},
        {"index past the last vertex", [] {
             // The indices start at byte 36 and take two bytes each, so byte 38 is the low byte of
             // the second index on a little-endian machine: it goes from 1 to 9 while only
             // vertices 0 to 2 exist.
             Handmade h;
             h.bin[38] = 9;
             return h.File();
         }, {}, "has an index past its last vertex"},
        {"missing accessor", [] { return Edited([](auto& j) { j["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; }); },
         {}, "normals names accessor 9, which does not exist"},
        {"not triangles", [] { return Edited([](auto& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; }); }, {},
         "is not made of triangles"},
        {"positions as bytes", [] { return Edited([](auto& j) { j["accessors"][0]["componentType"] = 5121; }); }, {},
         "positions are not three floats"},
        {"node cycle", [] {
             return Edited([](auto& j) {
                 j["nodes"] = {{{"name", "a"}, {"children", {1}}}, {{"name", "b"}, {"children", {0}}}};
                 // Both nodes now have a parent, so a scene still starting at node 0 would break
                 // the root rule as well; with no roots the cycle is all that is wrong.
                 j["scenes"][0]["nodes"] = nlohmann::json::array();
             });
         }, {}, "is its own ancestor"},
        {"two parents", [] {
             return Edited([](auto& j) {
                 j["nodes"] = {{{"children", {2}}}, {{"children", {2}}}, {{"name", "c"}}};
             });
         }, {}, "node 2 is the child of more than one node"},
        {"deep hierarchy", [] {
             return Edited([](auto& j) {
                 j["nodes"] = nlohmann::json::array();
                 // Node i has node i + 1 as its child; with the leaf added below, nodes 0 to 40
                 // form a chain of 41 levels.
                 for (int i = 0; i < 40; ++i) j["nodes"].push_back({{"children", {i + 1}}});
                 j["nodes"].push_back(nlohmann::json::object());
             });
         }, {}, "nests its nodes deeper than 32 levels"},
        {"deep JSON", [] {
             std::string extras(200, '[');
             extras += std::string(200, ']');
             Handmade h;
             // The nesting is added to the dumped text: size() - 1 is the place of the object's
             // closing brace, so the new key lands just inside it.
             std::string json = h.json.dump();
             json.insert(json.size() - 1, R"(,"extras":)" + extras);
             return AssetBundleWriter::Pack(json, h.bin);
         }, {}, "nests its JSON deeper than 32 levels"},
        {"vertex cap", [] { return Handmade().File(); }, fewVertices, "has more than 2 vertices"},
        {"scene root with a parent", [] {
             return Edited([](auto& j) {
                 j["nodes"] = {{{"children", {1}}}, {{"name", "c"}}};
                 j["scenes"][0]["nodes"] = {1};
             });
         }, {}, "starts at node 1, which has a parent"},
        {"NaN move", [] { return Edited([](auto& j) { j["nodes"][0]["translation"] = {0, 1}; }); }, {},
         "node 0 has a malformed transform"},
    };
    for (const BrokenCase& c : cases) {
        std::string error;
        const std::string file = c.file();
        EXPECT_FALSE(AssetBundle::Read(Bytes(file), "talassetbundle", c.limits, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // rfind with start 0 can match only at the very beginning, so the message has to open with
        // the bundle's name.
        EXPECT_EQ(error.rfind("asset bundle 'talassetbundle' ", 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace sf
