// The showcase's world: terrain, sky and fog, the sun, lit shapes, the circling jet with its
// effects, the camera with the ears, and an engine hum off to the left.
#include <memory>

#include "content/art/AircraftModels.h"
#include "content/art/EffectPresets.h"
#include "content/art/MeshPrimitives.h"
#include "content/art/SpriteKit.h"
#include "content/art/TerrainShapes.h"
#include "content/audio/SoundLibrary.h"
#include "content/showcase/ShowcaseLayout.h"
#include "content/showcase/ShowcaseOrbit.h"
#include "content/showcase/ShowcaseScene.h"
#include "content/showcase/ShowcaseSpinner.h"
#include "content/world/Environment.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRibbon.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainRenderer.h"

namespace content::showcase {
namespace {

using sf::Color;
using sf::Vec3;

constexpr float kTerrainSize = 3000;
constexpr float kEyeAboveTerrain = 40;  // over the highest point, so no hill hides the sky
const Vec3 kEyeGround{1500, 0, 700};

sf::SceneObject* AddShape(sf::World& world, const char* name, sf::MeshData data, Color color, const Vec3& at,
                          const Vec3& spinAxis, float degreesPerSecond) {
    sf::SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    auto material = sf::Material::Create("Lit", name);
    material->SetColor(color);
    o->AddComponent<sf::MeshRenderer>(std::make_shared<sf::Mesh>(std::move(data), name), material);
    auto* spinner = o->AddComponent<ShowcaseSpinner>();
    spinner->axis = spinAxis;
    spinner->degreesPerSecond = degreesPerSecond;
    return o;
}

// A small jet flying circles ahead of the camera: its engine flame, the smoke it leaves and a
// vapour ribbon from its tail.
void AddCirclingJet(sf::World& world, const SpriteKit& kit, const Vec3& centre) {
    sf::SceneObject* jet = world.CreateObject("Jet");
    auto* orbit = jet->AddComponent<ShowcaseOrbit>();
    orbit->centre = centre;
    orbit->radius = 22;
    orbit->secondsPerLap = 7;
    BuildAircraftModel(world, AircraftType::F22, jet);

    sf::SceneObject* flame = world.CreateObject("TailFlame", jet);
    flame->transform().SetLocalPositionAndRotation({0, 0, -8.5f}, sf::math::Euler(0, 180, 0));
    SetTailFlame(*flame->AddComponent<sf::ParticleEffect>(), kit);

    sf::SceneObject* smoke = world.CreateObject("Smoke", jet);
    smoke->transform().SetLocalPosition({0, 0, -9});
    SetSmokeTrail(*smoke->AddComponent<sf::ParticleEffect>(), kit);

    sf::SceneObject* vapour = world.CreateObject("Vapour", jet);
    vapour->transform().SetLocalPosition({0, 0.4f, -7});
    auto* trail = vapour->AddComponent<sf::TrailRibbon>();
    trail->time = 2.5f;
    trail->minVertexDistance = 0.5f;
    trail->widthMultiplier = 1.2f;
    trail->widthOverLife = sf::Curve::Linear({{0, 1}, {1, 0.2f}});
    trail->colorOverLife = sf::Gradient{{0, {0.85f, 0.95f, 1, 0.9f}}, {1, {0.6f, 0.8f, 1, 0}}};
    trail->material = sf::Material::Create("Particles/Alpha", "Vapour");
    trail->material->SetMainTexture(kit.softDot->texture);
}

// An engine humming a little ahead and to the left of the listener, heard in the left ear.
void AddHumOnTheLeft(sf::World& world, const sf::Transform& ears) {
    sf::SceneObject* speaker = world.CreateObject("EngineHum");
    speaker->transform().SetPosition(ears.position() - ears.right() * 12.0f + ears.forward() * 2.0f);
    auto* hum = speaker->AddComponent<sf::AudioSource>();
    hum->clip = SoundLibrary::Get(Sound::JetEngineHum);
    hum->loop = true;
    hum->volume = 0.6f;
    hum->spatialBlend = 1;
    hum->minDistance = 4;
    hum->maxDistance = 300;
    hum->Play();  // it was enabled before it had a clip
}

}  // namespace

void BuildShowcaseWorld(sf::World& world) {
    ApplyDaySky(world.System<sf::Renderer>().settings(), 600, 3200, kSkyTop, kSkyHorizon);
    AddSun(world);

    TerrainSpec spec;
    spec.size = kTerrainSize;
    spec.collide = false;
    const Terrain terrain = AddMountainTerrain(world, spec);
    Vec3 eye = kEyeGround;
    eye.y = terrain.field->maxHeight() + kEyeAboveTerrain;

    sf::SceneObject* view = world.CreateObject("MainCamera");
    view->SetTag("MainCamera");
    view->transform().SetPositionAndRotation(eye, sf::math::Euler(8, 0, 0));
    auto* camera = view->AddComponent<sf::Camera>();
    camera->nearClip = 0.5f;
    camera->farClip = 4000;
    camera->cullingMask = ~(1u << kPanelLayer);
    view->AddComponent<sf::AudioListener>();

    // Lit shapes below the middle of the view, each turning about its own axis.
    const sf::Transform& t = view->transform();
    const Vec3 ahead = eye + t.forward() * 55.0f - Vec3(0, 4, 0);
    AddShape(world, "Box", BuildBox({6, 6, 6}), {0.85f, 0.15f, 0.12f, 1}, ahead - t.right() * 14.0f, {0.3f, 1, 0.2f}, 35);
    AddShape(world, "Ball", BuildSphere(3.5f, 20, 14), {0.80f, 0.82f, 0.86f, 1}, ahead, {1, 0, 0}, 20);
    AddShape(world, "Cone", BuildCone(3.2f, 7, 24), {0.15f, 0.45f, 0.85f, 1}, ahead + t.right() * 14.0f, {0, 1, 0.5f}, 45);

    const SpriteKit kit = SpriteKit::Build();
    AddCirclingJet(world, kit, eye + t.forward() * 80.0f + Vec3(0, 4, 0));
    AddHumOnTheLeft(world, t);
}

}  // namespace content::showcase
