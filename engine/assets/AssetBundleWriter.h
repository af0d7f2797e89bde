// Writes bundles: binary glTF files built from meshes in our own frame (x is mirrored back to
// glTF's). For tests and tools that make their own bundles; the game only reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace sf {

class AssetBundleWriter {
public:
    // A node under `parent` (-1: a root); returns its index.
    int AddNode(std::string name, int parent = -1, const Vec3& position = Vec3(0), const Quat& rotation = math::Identity,
                const Vec3& scale = Vec3(1));
    // Draws `mesh` at the node with a material of this base colour.
    void SetMesh(int node, MeshData mesh, const Color& baseColor = Color{});
    // A named scene starting at these root nodes.
    void AddScene(std::string name, std::vector<int> roots);

    // The .glb file's bytes.
    std::string Write() const;

    // A .glb container around the given chunks as they are (an empty `bin` leaves the binary
    // chunk out); the chunks are padded to four bytes. For files made by hand.
    static std::string Pack(std::string_view json, std::string_view bin = {});

private:
    struct Node {
        std::string name;
        int parent = -1;
        Vec3 position{0};
        Quat rotation = math::Identity;
        Vec3 scale{1};
        int mesh = -1;
    };
    struct Shape {
        MeshData data;
        Color color;
    };
    struct Scene {
        std::string name;
        std::vector<int> roots;
    };
    std::vector<Node> m_Nodes;
    std::vector<Shape> m_Meshes;
    std::vector<Scene> m_Scenes;
};

}  // namespace sf
