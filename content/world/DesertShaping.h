// Turns the desert's settings into heights: the sea floor and the beach either side of a
// wandering shoreline, dunes growing in behind the beach, mesas raised out of the sand, and
// the runway's ground levelled. Same settings, same desert.
#pragma once

#include "content/world/DesertLayout.h"
#include "engine/terrain/HeightField.h"

namespace content {

// Where the shoreline crosses the line z = const.
float CoastLineX(const DesertLayout& spec, float z);
// The ground's height across the coast, before dunes and mesas: `inland` metres from the
// shoreline (negative out at sea). Zero at the shoreline, below at sea, above on land.
float CoastProfile(const DesertLayout& spec, float inland);
// How far the mesa's top reaches from its centre in a direction (a unit vector in x, z).
float MesaEdge(const DesertLayout& spec, int mesa, sf::Vec2 direction);
// The height of a mesa's flat top.
float MesaTopHeight(const DesertLayout& spec, const MesaSpec& mesa);
// The most the sand between the mesas rises to.
float DuneTopHeight(const DesertLayout& spec);
// The farthest from a mesa's centre its cliff and scree reach.
float MesaFootprint(const DesertLayout& spec, const MesaSpec& mesa);

// Fills the field (its corner at the world origin) and returns the height of the ground
// levelled under the runway.
float ShapeDesert(sf::HeightField& field, const DesertLayout& spec);

}  // namespace content
