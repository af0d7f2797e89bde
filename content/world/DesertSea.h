// The desert's sea: one opaque sheet at sea level reaching from past the field's west edge
// to just beyond the shoreline, deep blue offshore and lighter over the shallows. A few
// dozen triangles; it is drawn before the ground, so the seabed under it costs no shading.
#pragma once

#include "content/world/DesertLayout.h"
#include "engine/core/World.h"
#include "engine/render/MeshData.h"

namespace content {

inline const sf::Color kDeepSea{0.06f, 0.24f, 0.46f, 1};
inline const sf::Color kShallowSea{0.14f, 0.50f, 0.60f, 1};

// How far the sheet runs in under the beach, past the shoreline, so no seabed shows between.
inline constexpr float kSeaUnderBeach = 120;
// Where the shallows' colour starts, off the shoreline.
inline constexpr float kSeaShallows = 600;

// In world coordinates; `segments` rows along the coast.
sf::MeshData BuildSeaMesh(const DesertLayout& spec, int segments = 24);

// The sea object: on the terrain layer and, when the world collides, tagged "Terrain" with a
// slab whose top is the water, so flying into the sea ends like flying into the ground.
sf::SceneObject* AddSea(sf::World& world, const DesertLayout& spec);

}  // namespace content
