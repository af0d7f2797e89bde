// Builds a model as a tree of scene objects drawn by mesh renderers. Pieces that never move
// are merged into one mesh per material group under the root ("body" is the painted one);
// moving pieces get objects of their own, hung from a hinge mount so that the piece itself
// has no turn at rest and turns about one of its own axes. Every part of a group shares the
// group's material, so painting the body's material paints every painted part.
#pragma once

#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

namespace content {

class ModelBuilder {
public:
    ModelBuilder(sf::World& world, const std::string& name, sf::SceneObject* parent, const sf::Color& paint);

    sf::SceneObject* root() const { return m_Root; }

    sf::SceneObject* Node(const std::string& name, sf::SceneObject* parent, const sf::Vec3& position,
                          const sf::Quat& rotation = sf::math::Identity);
    // A mesh given in `frame`'s coordinates joins the merged mesh of `group`.
    void AddStatic(const std::string& group, const sf::MeshData& mesh, sf::SceneObject* frame = nullptr);
    // The group's colour (its material's "_Color"); "body" starts with the paint.
    void SetGroupColor(const std::string& group, const sf::Color& color);
    // A part of its own, drawn with `group`'s material.
    sf::SceneObject* Part(const std::string& name, sf::SceneObject* parent, const sf::MeshData& mesh,
                          const std::string& group, const sf::Vec3& position = sf::Vec3(0),
                          const sf::Quat& rotation = sf::math::Identity);
    // A moving part: the mount `name`+"Hinge" sits at `hinge` turned by `mount` (both in the
    // parent's frame) and holds the part `name` with no turn of its own; `meshInParent` is
    // given in the parent's frame.
    sf::SceneObject* Hinged(const std::string& name, sf::SceneObject* parent, const sf::MeshData& meshInParent,
                            const sf::Vec3& hinge, const sf::Quat& mount, const std::string& group);
    // Makes the merged groups' parts. Call once, last.
    sf::SceneObject* Finish();

private:
    sf::Mat4 ToRoot(sf::SceneObject* frame) const;
    const sf::MaterialPtr& MaterialOf(const std::string& group);

    struct Group {
        sf::MeshData mesh;
        sf::MaterialPtr material;
    };
    sf::World& m_World;
    sf::SceneObject* m_Root;
    std::map<std::string, Group> m_Groups;
};

}  // namespace content
