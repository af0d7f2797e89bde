// Ground and sea units made by code, low in triangles: a tank whose "turret" turns about y
// and whose "barrel" (under the turret) lifts about x, a truck, a patrol ship with a turning
// "turret", and buildings. Each returns its root; painted parts take `paint`.
#pragma once

#include "engine/core/World.h"

namespace content {

inline const sf::Color kArmyPaint{0.36f, 0.4f, 0.26f, 1};
inline const sf::Color kNavyPaint{0.5f, 0.54f, 0.58f, 1};

sf::SceneObject* BuildTankModel(sf::World& world, sf::SceneObject* parent = nullptr, const sf::Color& paint = kArmyPaint);
sf::SceneObject* BuildTruckModel(sf::World& world, sf::SceneObject* parent = nullptr, const sf::Color& paint = kArmyPaint);
sf::SceneObject* BuildShipModel(sf::World& world, sf::SceneObject* parent = nullptr, const sf::Color& paint = kNavyPaint);
// A block of `size` (its base on the ground at the origin) with a roof edge and windows.
sf::SceneObject* BuildBuildingModel(sf::World& world, const sf::Vec3& size, sf::SceneObject* parent = nullptr,
                                    const sf::Color& paint = {0.72f, 0.68f, 0.6f, 1});

}  // namespace content
