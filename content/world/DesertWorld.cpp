/*
 * Assembles the desert scene from one layout. The height field is shaped before the collider, the
 * runway and the unit spots are made, because they depend on its finished heights. Renderer,
 * collider and the returned terrain share that one field, and the material takes its height bands
 * from the same functions that shaped the mesas and dunes.
 */
#include "content/world/DesertWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/world/DesertSea.h"
#include "content/world/DesertShaping.h"
#include "content/world/Layers.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainRenderer.h"
#include "game/progress/Constants.h"

namespace content {
namespace {

using sf::Vec3;

constexpr float kFightingHeight = 700;  // above the ground or the sea
constexpr float kLaneOffshore = 700;    // boats keep this far out, in deep water

sf::MaterialPtr DesertMaterial(const DesertLayout& spec) {
    auto m = sf::Material::Create("Terrain", "DesertTerrain");
    m->SetColor("_LowColor", kSand);
    m->SetColor("_HighColor", kDuneCrest);
    m->SetColor("_SlopeColor", kDesertRock);
    m->SetFloat("_HeightLow", spec.seaLevel);
    m->SetFloat("_HeightHigh", DuneTopHeight(spec));
    m->SetFloat("_SlopeStart", 0.8f);  // cliffs and steep scree, never a dune's slip face
    // The shader's snow band serves as the mesas' dark caprock: flat ground above every dune.
    m->SetColor("_SnowColor", kCaprock);
    // With no mesas this start value survives, which puts the caprock band far above any ordinary
    // ground.
    float lowestTop = 1e6f;
    for (const MesaSpec& mesa : spec.mesas) lowestTop = std::min(lowestTop, MesaTopHeight(spec, mesa));
    // The band starts 65 below the lowest top but at least 10 above the dunes. With dunes to 180,
    // a lowest top of 300 gives 235, and one of 220 gives 190. MesaTopHeight keeps tops 20 above
    // the dunes, so they always reach it.
    m->SetFloat("_SnowHeight", std::max(lowestTop - 65, DuneTopHeight(spec) + 10));
    return m;
}

Vec3 OnGround(const Terrain& t, float x, float z) { return {x, t.HeightAt(x, z), z}; }

DesertSpots FindSpots(const DesertLayout& spec, const DesertWorld& w) {
    DesertSpots s;
    const Terrain& t = w.terrain;
    s.approach = w.runway.GlidePath(6000);

    const float beachZ = std::clamp(spec.landingBeachZ, 0.0f, spec.size);
    s.beachLanding = OnGround(t, CoastLineX(spec, beachZ) + 40, beachZ);

    const float margin = 1500, step = 1500;
    // A field of 20000 gives twelve points, from 1500 to 18000; one smaller than 3000 gives none.
    for (float z = margin; z <= spec.size - margin; z += step)
        s.seaLane.push_back({CoastLineX(spec, z) - kLaneOffshore, spec.seaLevel, z});

    // The route begins at the landing, so beachLanding has to be set first.
    s.groundRoute.push_back(s.beachLanding);
    for (const sf::Vec2& p : spec.groundRoute) s.groundRoute.push_back(OnGround(t, p.x, p.y));

    for (const MesaSpec& mesa : spec.mesas) s.mesaTops.push_back({mesa.centre.x, MesaTopHeight(spec, mesa), mesa.centre.y});

    const float middle = spec.size * 0.5f;
    s.seaArrival = {CoastLineX(spec, middle) - 2500, spec.seaLevel + kFightingHeight, middle};
    s.inlandArrival = OnGround(t, spec.size * 0.8f, middle);
    float highest = 0;
    for (const Vec3& top : s.mesaTops) highest = std::max(highest, top.y);
    // Clears the highest mesa as well as the ground below: ground at 60 and a top at 300 give
    // 1000.
    s.inlandArrival.y = std::max(s.inlandArrival.y, highest) + kFightingHeight;
    return s;
}

}  // namespace

void ApplyDesertSky(sf::RenderSettings& settings, float fogStart, float fogEnd) {
    ApplyDaySky(settings, fogStart, fogEnd, kDesertSkyTop, kDesertSkyHorizon);
    // Has to follow ApplyDaySky, which sets an ambient colour of its own.
    settings.ambientColor = {0.36f, 0.32f, 0.28f, 1};  // light thrown back off the sand
}

float DesertWorld::SurfaceHeight(float x, float z) const {
    // The runway lies kRunwayRaise above the levelled sand, so the terrain's height would be too
    // low here. Until the runway object exists its pose is not consulted.
    if (runwayObject && runway.Contains(x, z)) return runway.centre.y;
    return std::max(GroundHeight(x, z), seaLevel);
}

DesertWorld AddDesertWorld(sf::World& world, const DesertLayout& spec) {
    ApplyDesertSky(world.System<sf::Renderer>().settings());
    sf::SceneObject* sun = AddSun(world);
    // Replaces the angle AddSun gave it, as the next line does its colour.
    sun->transform().SetRotation(sf::math::Euler(58, 40, 0));  // high and hot
    sun->GetComponent<sf::Light>()->color = {1.0f, 0.94f, 0.82f, 1};

    DesertWorld w;
    w.seaLevel = spec.seaLevel;
    w.terrain.field = std::make_shared<sf::HeightField>(spec.samples, spec.samples, spec.size, spec.size);
    const float ground = ShapeDesert(*w.terrain.field, spec);

    w.terrain.object = world.CreateObject("Terrain");
    w.terrain.object->SetLayer(layers::Terrain);
    w.terrain.object->SetTag(std::string(game::Constants::Terrain));
    w.terrain.renderer = w.terrain.object->AddComponent<sf::TerrainRenderer>();
    w.terrain.renderer->heightField = w.terrain.field;
    w.terrain.renderer->material = DesertMaterial(spec);
    if (spec.collide) {
        w.terrain.object->AddComponent<sf::TerrainCollider>()->SetHeightField(w.terrain.field);
    }

    w.sea = AddSea(world, spec);
    w.runway = MakeRunwayPose(spec.runway, ground + kRunwayRaise);
    w.runwayObject = AddRunway(world, w.runway, spec.collide);
    // Reads the terrain and the runway pose out of `w`, so both must be filled in by now.
    w.spots = FindSpots(spec, w);
    return w;
}

}  // namespace content
