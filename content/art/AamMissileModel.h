// The special missile, made by code: a heavier round than the general missile, thicker and
// longer, with long strakes along its body, clipped tail fins and a dark nose, so that a
// player tells the two apart on the aircraft's mounts. Nose forward along +z, a "tailFlame0"
// point at its nozzle looking back.
#pragma once

#include "engine/core/World.h"

namespace content {

sf::SceneObject* BuildSpecialMissileModel(sf::World& world, sf::SceneObject* parent = nullptr,
                                          const sf::Color& paint = {0.62f, 0.12f, 0.1f, 1});

}  // namespace content
