// Weapons made by code: an air-to-air missile (nose forward along +z, a "tailFlame0" point
// at its nozzle looking back, where its flame and smoke attach).
#pragma once

#include "engine/core/World.h"

namespace content {

sf::SceneObject* BuildMissileModel(sf::World& world, sf::SceneObject* parent = nullptr,
                                   const sf::Color& paint = {0.85f, 0.86f, 0.84f, 1});

}  // namespace content
