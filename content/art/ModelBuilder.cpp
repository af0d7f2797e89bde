#include "content/art/ModelBuilder.h"

#include <memory>

#include "content/art/ModelPart.h"

namespace content {

ModelBuilder::ModelBuilder(sf::World& world, const std::string& name, sf::SceneObject* parent, const sf::Color& paint)
    : m_World(world), m_Root(world.CreateObject(name, parent)), m_Paint(paint) {
    m_Groups["body"].color = paint;
}

sf::SceneObject* ModelBuilder::Node(const std::string& name, sf::SceneObject* parent, const sf::Vec3& position,
                                    const sf::Quat& rotation) {
    sf::SceneObject* o = m_World.CreateObject(name, parent ? parent : m_Root);
    o->transform().SetLocalPositionAndRotation(position, rotation);
    return o;
}

sf::Mat4 ModelBuilder::ToRoot(sf::SceneObject* frame) const {
    if (!frame || frame == m_Root) return sf::Mat4(1.0f);
    return m_Root->transform().worldToLocalMatrix() * frame->transform().localToWorldMatrix();
}

void ModelBuilder::AddStatic(const std::string& group, const sf::MeshData& mesh, sf::SceneObject* frame) {
    m_Groups[group].mesh.Append(mesh, ToRoot(frame));
}

void ModelBuilder::SetGroupColor(const std::string& group, const sf::Color& color) { m_Groups[group].color = color; }

sf::SceneObject* ModelBuilder::Part(const std::string& name, sf::SceneObject* parent, const sf::MeshData& mesh,
                                    const sf::Color& color, bool painted, const sf::Vec3& position,
                                    const sf::Quat& rotation) {
    sf::SceneObject* o = Node(name, parent, position, rotation);
    auto* part = o->AddComponent<ModelPart>();
    part->mesh = std::make_shared<const sf::MeshData>(mesh);
    part->color = color;
    part->painted = painted;
    return o;
}

sf::SceneObject* ModelBuilder::Hinged(const std::string& name, sf::SceneObject* parent, const sf::MeshData& meshInParent,
                                      const sf::Vec3& hinge, const sf::Quat& mount, const sf::Color& color,
                                      bool painted) {
    sf::SceneObject* m = Node(name + "Hinge", parent, hinge, mount);
    const sf::Mat4 toMount = glm::inverse(sf::math::TRS(hinge, mount, sf::Vec3(1)));
    sf::MeshData local;
    local.Append(meshInParent, toMount);
    return Part(name, m, local, color, painted);
}

sf::SceneObject* ModelBuilder::Finish() {
    for (auto& [name, group] : m_Groups) {
        if (group.mesh.positions.empty()) continue;
        Part(name, m_Root, group.mesh, group.color, name == "body");
    }
    m_Groups.clear();
    return m_Root;
}

}  // namespace content
