// Questions and changes over a model tree made by code (aircraft, ground units): finding a
// part by name at any depth, painting, counting triangles.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace content {

// The first object named `name` anywhere below `model` (depth first), or none.
sf::Transform* FindPart(const sf::SceneObject& model, std::string_view name);
// The material every painted part of the model shares (its "body"'s), or none.
sf::MaterialPtr PaintMaterial(const sf::SceneObject& model);
// Colours every painted part. The material is shared with other copies of the same
// template; give a copy its own first (PaintMaterial(...)->Clone() on every painted part)
// when copies must differ.
void PaintModel(sf::SceneObject& model, const sf::Color& paint);
// Triangles of every mesh in the tree.
std::size_t ModelTriangleCount(const sf::SceneObject& model);

}  // namespace content
