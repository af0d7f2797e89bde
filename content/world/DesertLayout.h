// What the desert battle world is made of: a sea along its west side, a beach rising to a
// sand floor of wind-shaped dunes, flat-topped mesas standing out of it, and one runway on
// levelled ground. Plain settings; DesertShaping turns them into heights.
#pragma once

#include <cstdint>
#include <vector>

#include "content/art/TerrainShapes.h"
#include "engine/core/Math.h"

namespace content {

struct MesaSpec {
    sf::Vec2 centre{0};   // x, z in metres
    float radius = 400;   // of the flat top, before its outline is roughened
    float height = 200;   // of the top above the desert floor
};

struct RunwaySpec {
    sf::Vec2 centre{0};   // x, z of the runway's middle
    float heading = 0;    // degrees from +z toward +x: the way an aircraft lands on it
    float length = 2800;
    float width = 45;
    float shoulder = 60;  // levelled ground beyond each side and end
    float blend = 300;    // over which the levelled ground meets the dunes again
    // Off either end the ground is cut down below a surface rising at this gradient (well
    // under a glide slope) for this far, so no dune stands in a landing aircraft's way.
    float approachGradient = 0.02f;
    float approachLength = 2500;
};

struct DesertLayout {
    float size = 20000;   // metres along x and z; the field's corner at the world origin
    int samples = 513;
    std::uint32_t seed = 23;
    bool collide = true;  // ground and sea get colliders tagged "Terrain", the runway "Runway"

    float seaLevel = 0;
    // The shoreline runs along z at about x = coastX, wandering by up to coastMeander over
    // coastWave metres; the sea lies west of it.
    float coastX = 4200;
    float coastMeander = 700;
    float coastWave = 6000;
    float seaDepth = 30;      // of the open seabed below sea level
    float shelf = 250;        // metres off the shore in which the seabed falls two thirds of that
    float floorHeight = 18;   // the desert floor inland, above sea level
    float floorRise = 450;    // metres inland in which the floor climbs two thirds of its height
    float beach = 250;        // bare sand along the shore before the dunes begin
    float duneFadeIn = 1200;  // metres beyond the beach over which the dunes grow to full size

    DesertSettings dunes;     // swells and dunes over the floor (its baseHeight unused)
    std::vector<MesaSpec> mesas;
    float mesaCliff = 55;        // horizontal metres a mesa's cliff takes
    float mesaTalus = 0.55f;     // the scree skirt's width, a share of the top's radius
    float mesaTalusShare = 0.35f;  // of the mesa's height the cliff falls before the scree
    float mesaRoughness = 0.18f;   // how far the top's outline strays, a share of its radius

    RunwaySpec runway;

    // Where landing craft run ashore: the beach at this z.
    float landingBeachZ = 5500;
    // A track for ground units from that beach inland, through these x, z points.
    std::vector<sf::Vec2> groundRoute;
};

// The desert of the battle scene: twenty kilometres with the coast in the west, the runway
// a few kilometres inland along it, mesas out in the east and clear of the approach.
DesertLayout DesertBattleLayout();

}  // namespace content
