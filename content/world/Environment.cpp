/*
 * Supplies the sky, sun and mountain ground as separate steps, so a scene can take some and
 * override them afterwards, as the desert does with the ambient light and the sun. The mountain
 * heights are filled in before the renderer and the optional collider receive the field, and both
 * share it with the returned Terrain.
 */
#include "content/world/Environment.h"

#include "content/world/Layers.h"

#include "content/art/TerrainShapes.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainRenderer.h"
#include "game/progress/Constants.h"

namespace content {

void ApplyDaySky(sf::RenderSettings& settings, float fogStart, float fogEnd, const sf::Color& top,
                 const sf::Color& horizon) {
    settings.ambientColor = {0.30f, 0.32f, 0.38f, 1};
    settings.sky.top = top;
    settings.sky.horizon = horizon;
    settings.fog.enabled = true;
    settings.fog.mode = sf::FogMode::Linear;
    // Matching the horizon lets distant ground fade into the sky instead of ending at a visible
    // edge.
    settings.fog.color = horizon;
    settings.fog.start = fogStart;
    settings.fog.end = fogEnd;
}

sf::SceneObject* AddSun(sf::World& world) {
    sf::SceneObject* sun = world.CreateObject("Sun");
    sun->transform().SetRotation(sf::math::Euler(50, 30, 0));
    sun->AddComponent<sf::Light>()->color = {1.0f, 0.97f, 0.90f, 1};
    return sun;
}

Terrain AddMountainTerrain(sf::World& world, const TerrainSpec& spec) {
    Terrain terrain;
    terrain.field = std::make_shared<sf::HeightField>(spec.samples, spec.samples, spec.size, spec.size);
    MountainSettings mountains;
    mountains.seed = spec.seed;
    mountains.height = spec.height;
    mountains.featureSize = spec.featureSize;
    FillMountains(*terrain.field, mountains);

    terrain.object = world.CreateObject("Terrain");
    terrain.object->SetTag(std::string(game::Constants::Terrain));
    terrain.renderer = terrain.object->AddComponent<sf::TerrainRenderer>();
    terrain.renderer->heightField = terrain.field;
    terrain.renderer->material = sf::Material::Create("Terrain", "MountainTerrain");
    // Colour bands scale with the peaks: a height of 1100 puts the high colour at 1034 and the
    // snow at 990.
    terrain.renderer->material->SetFloat("_HeightHigh", spec.height * 0.94f);
    terrain.renderer->material->SetFloat("_SnowHeight", spec.height * 0.9f);
    if (spec.collide) terrain.object->AddComponent<sf::TerrainCollider>()->SetHeightField(terrain.field);
    return terrain;
}

TerrainSpec FlightMountainsSpec() {
    TerrainSpec spec;
    spec.size = 20000;
    // 513 points make 512 intervals, about 39 metres each over this size.
    spec.samples = 513;
    spec.seed = 11;
    spec.height = 1100;
    spec.featureSize = 4000;
    return spec;
}

Terrain AddFlightMountains(sf::World& world) {
    const Terrain terrain = AddMountainTerrain(world, FlightMountainsSpec());
    // AddMountainTerrain sets the tag but no layer, so its other callers must choose one
    // themselves.
    terrain.object->SetLayer(layers::Terrain);
    return terrain;
}

}  // namespace content
