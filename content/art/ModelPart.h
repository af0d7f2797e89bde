// A piece of a model made by code: its mesh (shared by every copy of the model) and colour.
// Painted parts take the aircraft's paint colour.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/MeshData.h"

namespace content {

class ModelPart : public sf::Component {
public:
    std::shared_ptr<const sf::MeshData> mesh;
    sf::Color color{1, 1, 1, 1};
    bool painted = false;
};

// The first object named `name` anywhere below `model` (depth first), or none.
sf::Transform* FindPart(const sf::SceneObject& model, std::string_view name);
// Colours every painted part of the model tree.
void PaintModel(sf::SceneObject& model, const sf::Color& paint);
// Triangles of every part in the tree.
std::size_t ModelTriangleCount(const sf::SceneObject& model);

}  // namespace content
