// The desert battle's outdoor set: a warm hazy sky, the dunes and mesas drawn and collided
// with from one height field, the sea along the coast, the runway, and the places the
// desert's levels put their units.
#pragma once

#include <vector>

#include "content/world/DesertRunway.h"
#include "content/world/DesertLayout.h"
#include "content/world/Environment.h"

namespace content {

inline const sf::Color kDesertSkyTop{0.30f, 0.50f, 0.80f, 1};
inline const sf::Color kDesertSkyHorizon{0.88f, 0.80f, 0.68f, 1};  // dust in the air

inline const sf::Color kSand{0.80f, 0.66f, 0.46f, 1};
inline const sf::Color kDuneCrest{0.78f, 0.56f, 0.37f, 1};
inline const sf::Color kDesertRock{0.64f, 0.40f, 0.27f, 1};
inline const sf::Color kCaprock{0.40f, 0.27f, 0.20f, 1};

// The sky, fog and ambient light of the desert.
void ApplyDesertSky(sf::RenderSettings& settings, float fogStart = 1500, float fogEnd = 12000);

struct DesertSpots {
    sf::Vec3 approach;                  // on the runway's glide path, six kilometres out
    sf::Vec3 beachLanding;              // on the sand at the waterline, where craft run ashore
    std::vector<sf::Vec3> seaLane;      // a boat route along the coast offshore, south to north
    std::vector<sf::Vec3> groundRoute;  // from the beach landing inland, on the ground
    std::vector<sf::Vec3> mesaTops;     // the middle of each mesa's top
    sf::Vec3 seaArrival;                // over the sea at fighting height, where raiders come from
    sf::Vec3 inlandArrival;             // over the far desert at fighting height
};

struct DesertWorld {
    Terrain terrain;
    sf::SceneObject* sea = nullptr;
    sf::SceneObject* runwayObject = nullptr;
    float seaLevel = 0;
    RunwayPose runway;
    DesertSpots spots;

    float GroundHeight(float x, float z) const { return terrain.HeightAt(x, z); }
    // What something standing here rests on: the runway, the sand, or the water over the
    // seabed.
    float SurfaceHeight(float x, float z) const;
    bool IsSea(float x, float z) const { return GroundHeight(x, z) < seaLevel; }
};

// Everything on the terrain layer (the runway on the ground layer), the field's corner at
// the world origin.
DesertWorld AddDesertWorld(sf::World& world, const DesertLayout& spec);

}  // namespace content
