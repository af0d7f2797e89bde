/*
 * Reports totals over a bundle, finds nodes and scenes by name, and turns a node with everything
 * below it into scene objects. Instantiate and CreateTemplate differ in how the root object is
 * made; both check the index and then hand over to Build, which fills one object and recurses into
 * the children. The bundle is not changed by this, so it can be built from repeatedly.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace sf {

std::size_t AssetBundle::vertexCount() const {
    std::size_t n = 0;
    // A mesh counts once however many nodes draw it, so this measures what the bundle stores, not
    // what a built scene shows.
    for (const BundleMesh& m : m_Meshes) n += m.mesh->data().vertexCount();
    return n;
}

std::size_t AssetBundle::triangleCount() const {
    std::size_t n = 0;
    for (const BundleMesh& m : m_Meshes) n += m.mesh->data().triangleCount();
    return n;
}

int AssetBundle::FindNode(std::string_view name) const {
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        if (m_Nodes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AssetBundle::FindScene(std::string_view name) const {
    for (std::size_t i = 0; i < m_Scenes.size(); ++i) {
        if (m_Scenes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> AssetBundle::scenePaths() const {
    std::vector<std::string> paths;
    for (const BundleScene& s : m_Scenes) paths.push_back(s.name);
    return paths;
}

SceneObject* AssetBundle::Instantiate(World& world, int index, SceneObject* parent) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Nodes.size()) return nullptr;
    SceneObject* object = world.CreateObject(m_Nodes[static_cast<std::size_t>(index)].name, parent);
    Build(world, index, object);
    return object;
}

SceneObject* AssetBundle::CreateTemplate(World& world, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Nodes.size()) return nullptr;
    SceneObject* root = world.CreateTemplate(m_Nodes[static_cast<std::size_t>(index)].name);
    Build(world, index, root);
    return root;
}

// Depth is bounded by the limits the bundle was read with, so recursing is safe.
void AssetBundle::Build(World& world, int index, SceneObject* object) const {
    const BundleNode& node = m_Nodes[static_cast<std::size_t>(index)];
    object->transform().SetLocalPositionAndRotation(node.position, node.rotation);
    object->transform().SetLocalScale(node.scale);
    if (node.mesh >= 0) {
        const BundleMesh& mesh = m_Meshes[static_cast<std::size_t>(node.mesh)];
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = mesh.mesh;
        // Entry i of baseColors belongs to sub-mesh i, so the list starts empty and is filled in
        // that order.
        renderer->materials.clear();
        for (const Color& color : mesh.baseColors) {
            auto material = Material::Create("Lit", mesh.name);
            material->SetColor(color);
            renderer->materials.push_back(std::move(material));
        }
    }
    // Child indices are used unchecked here because the reader refuses a bundle whose children do
    // not exist or form a loop.
    for (int child : node.children) {
        Build(world, child, world.CreateObject(m_Nodes[static_cast<std::size_t>(child)].name, object));
    }
}

}  // namespace sf
