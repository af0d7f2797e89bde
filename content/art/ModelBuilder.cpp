/*
 * Collects a model's geometry under one root object. Fixed pieces are converted to root
 * coordinates and merged by group name, while separate and hinged parts become scene objects at
 * once. Both kinds take their material from the same group table, which creates it on first use,
 * so colours and meshes may be given in any order. Finish then turns each group that has geometry
 * into a part and empties the table.
 */
#include "content/art/ModelBuilder.h"

#include <memory>

#include "engine/render/MeshRenderer.h"

namespace content {

ModelBuilder::ModelBuilder(sf::World& world, const std::string& name, sf::SceneObject* parent, const sf::Color& paint)
    : m_World(world), m_Root(world.CreateObject(name, parent)) {
    SetGroupColor("body", paint);
}

const sf::MaterialPtr& ModelBuilder::MaterialOf(const std::string& group) {
    // Looking up a new name inserts a group with no geometry. Map entries stay put as others are
    // added, so the returned reference holds until Finish clears the table.
    Group& g = m_Groups[group];
    if (!g.material) g.material = sf::Material::Create("Lit", group);
    return g.material;
}

sf::SceneObject* ModelBuilder::Node(const std::string& name, sf::SceneObject* parent, const sf::Vec3& position,
                                    const sf::Quat& rotation) {
    sf::SceneObject* o = m_World.CreateObject(name, parent ? parent : m_Root);
    o->transform().SetLocalPositionAndRotation(position, rotation);
    return o;
}

sf::Mat4 ModelBuilder::ToRoot(sf::SceneObject* frame) const {
    if (!frame || frame == m_Root) return sf::Mat4(1.0f);
    // Going through world space cancels the root's own placement. The frame's pose is read now, so
    // moving the frame later does not move the merged geometry.
    return m_Root->transform().worldToLocalMatrix() * frame->transform().localToWorldMatrix();
}

void ModelBuilder::AddStatic(const std::string& group, const sf::MeshData& mesh, sf::SceneObject* frame) {
    MaterialOf(group);
    m_Groups[group].mesh.Append(mesh, ToRoot(frame));
}

void ModelBuilder::SetGroupColor(const std::string& group, const sf::Color& color) { MaterialOf(group)->SetColor(color); }

sf::SceneObject* ModelBuilder::Part(const std::string& name, sf::SceneObject* parent, const sf::MeshData& mesh,
                                    const std::string& group, const sf::Vec3& position, const sf::Quat& rotation) {
    sf::SceneObject* o = Node(name, parent, position, rotation);
    o->AddComponent<sf::MeshRenderer>(std::make_shared<sf::Mesh>(mesh, name), MaterialOf(group));
    return o;
}

sf::SceneObject* ModelBuilder::Hinged(const std::string& name, sf::SceneObject* parent, const sf::MeshData& meshInParent,
                                      const sf::Vec3& hinge, const sf::Quat& mount, const std::string& group) {
    sf::SceneObject* m = Node(name + "Hinge", parent, hinge, mount);
    // Undoing the mount's transform keeps the piece where it was modelled: with an unturned hinge
    // at x = 1, a vertex at 1.5 is stored as 0.5, and the mount adds the 1 back.
    const sf::Mat4 toMount = glm::inverse(sf::math::TRS(hinge, mount, sf::Vec3(1)));
    sf::MeshData local;
    local.Append(meshInParent, toMount);
    return Part(name, m, local, group);
}

sf::SceneObject* ModelBuilder::Finish() {
    for (auto& [name, group] : m_Groups) {
        // The group name becomes the object's name, and groups that only received a colour are
        // skipped.
        if (!group.mesh.positions.empty()) Part(name, m_Root, group.mesh, name);
    }
    m_Groups.clear();
    return m_Root;
}

}  // namespace content
