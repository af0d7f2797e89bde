/*
 * Sets the sky and sun, builds the terrain from the flight test's spec, then overrides the ground
 * material so that its height bands follow the spec's height.
 */
#include "content/mountain/MountainWorld.h"

#include "content/world/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainRenderer.h"

namespace content::mountain {

Terrain AddMountainWorld(sf::World& world) {
    ApplyDaySky(world.System<sf::Renderer>().settings(), 3000, 11500);
    AddSun(world);
    const TerrainSpec spec = FlightMountainsSpec();
    Terrain terrain = AddMountainTerrain(world, spec);
    terrain.object->SetLayer(layers::Terrain);
    sf::Material& ground = *terrain.renderer->material;
    ground.SetFloat("_HeightHigh", spec.height * 0.5f);
    // A spec height of 1000 would put the snow line at 620.
    ground.SetFloat("_SnowHeight", spec.height * kSnowLine);
    ground.SetColor("_HighColor", {0.47f, 0.43f, 0.38f, 1});
    return terrain;
}

}  // namespace content::mountain
