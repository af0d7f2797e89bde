// Content downloaded at run time: a binary glTF (.glb) file read from memory into named
// objects (nodes with meshes) and named scenes. A bundle is data only: every buffer lives
// inside the file, nothing outside it is ever opened (no file, no address), images are not
// decoded, extensions and extras are ignored. Everything a node or an accessor points at is
// checked, so a malformed or hostile file is refused with one line saying why.
//
// glTF is right-handed and ours is left-handed: x is mirrored on the way in (and out, in
// AssetBundleWriter), and each triangle's winding is reversed with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace sf {

class SceneObject;
class World;

// What a bundle may hold at most; a file asking for more is refused.
struct AssetBundleLimits {
    std::size_t maxBytes = 64u << 20;     // the whole file
    std::size_t maxVertices = 1u << 20;   // over all meshes
    std::size_t maxTriangles = 1u << 20;  // over all meshes
    std::size_t maxNodes = 4096;
    std::size_t maxDepth = 32;            // node hierarchy, and JSON nesting
};

struct BundleMesh {
    std::string name;
    MeshPtr mesh;                    // one sub-mesh per glTF primitive; shared by every copy
    std::vector<Color> baseColors;   // the primitive's material base colour, per sub-mesh
};

struct BundleNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vec3 position{0};
    Quat rotation = math::Identity;
    Vec3 scale{1};
    int mesh = -1;  // into meshes(), or none
};

struct BundleScene {
    std::string name;        // the scene's path as the bundle names it
    std::vector<int> roots;  // nodes without a parent
};

class AssetBundle {
public:
    // Null, with `error` set, when the bytes are not an acceptable bundle.
    static std::shared_ptr<const AssetBundle> Read(std::span<const std::uint8_t> bytes, std::string name,
                                                   const AssetBundleLimits& limits, std::string& error);

    const std::string& name() const { return m_Name; }
    const std::vector<BundleNode>& nodes() const { return m_Nodes; }
    const std::vector<BundleMesh>& meshes() const { return m_Meshes; }
    const std::vector<BundleScene>& scenes() const { return m_Scenes; }
    std::size_t vertexCount() const;
    std::size_t triangleCount() const;

    // The first node with this name, or -1.
    int FindNode(std::string_view name) const;
    int FindScene(std::string_view name) const;
    // The scenes' paths in the bundle's order.
    std::vector<std::string> scenePaths() const;

    // Node `index` and everything below it as scene objects drawn by mesh renderers, under
    // `parent` (or at the root). Null for an index out of range.
    SceneObject* Instantiate(World& world, int index, SceneObject* parent = nullptr) const;
    // The same as a template kept for the run (World::CreateTemplate), to be copied later.
    SceneObject* CreateTemplate(World& world, int index) const;

private:
    friend class AssetBundleParser;
    void Build(World& world, int index, SceneObject* object) const;

    std::string m_Name;
    std::vector<BundleNode> m_Nodes;
    std::vector<BundleMesh> m_Meshes;
    std::vector<BundleScene> m_Scenes;
};

}  // namespace sf
