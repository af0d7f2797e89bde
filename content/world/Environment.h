// The outdoor set every flying scene stands on: a day sky with fog, a sun, and a mountain
// terrain that is drawn and collided with from one height field.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/terrain/HeightField.h"

namespace sf {
class TerrainRenderer;
struct RenderSettings;
}  // namespace sf

namespace content {

inline const sf::Color kDaySkyTop{0.16f, 0.36f, 0.78f, 1};
inline const sf::Color kDaySkyHorizon{0.62f, 0.74f, 0.90f, 1};

// Sky gradient, ambient light and linear fog (in the horizon's colour) from `fogStart` to
// `fogEnd` metres.
void ApplyDaySky(sf::RenderSettings& settings, float fogStart, float fogEnd, const sf::Color& top = kDaySkyTop,
                 const sf::Color& horizon = kDaySkyHorizon);
sf::SceneObject* AddSun(sf::World& world);

struct TerrainSpec {
    float size = 3000;     // metres along x and z
    int samples = 129;     // grid points along each side
    std::uint32_t seed = 7;
    float height = 320;    // highest peaks above the valley floor
    float featureSize = 1400;
    bool collide = true;   // add a terrain collider tagged "Terrain"
};

struct Terrain {
    sf::SceneObject* object = nullptr;
    sf::TerrainRenderer* renderer = nullptr;
    std::shared_ptr<sf::HeightField> field;
    float HeightAt(float x, float z) const { return field->SampleHeight(x, z); }
};

// A mountain terrain with its corner at the world origin.
Terrain AddMountainTerrain(sf::World& world, const TerrainSpec& spec);

// The twenty kilometres of mountains the flight test and the firing range fly over, on the
// terrain layer.
TerrainSpec FlightMountainsSpec();
Terrain AddFlightMountains(sf::World& world);

}  // namespace content
