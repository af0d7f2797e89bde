#include "content/player/PlayerAircraft.h"

#include <iterator>

#include "content/art/AircraftModels.h"
#include "content/art/EffectPresets.h"
#include "content/art/ModelTree.h"
#include "content/art/SpriteKit.h"
#include "content/audio/SoundLibrary.h"
#include "content/player/FlightHud.h"
#include "content/player/TouchPanel.h"
#include "content/world/Layers.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/controls/FighterTiltInputSystem.h"
#include "game/fighter/CameraShakerManager.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHUDSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterRigidbodyHandler.h"
#include "game/fighter/FighterMobileInputSystem.h"

namespace content {
namespace {

using sf::Vec3;

// The chase camera looks this many degrees down on the aircraft ahead of it.
constexpr float kChaseLookDown = 4;

// The rig the camera system moves each physics step: rig -> offset parent -> camera.
sf::SceneObject* BuildCameraRig(sf::World& world, PlayerAircraft& out) {
    sf::SceneObject* rig = world.CreateObject("CameraRig");
    sf::SceneObject* parent = world.CreateObject("CameraParent", rig);
    parent->transform().SetLocalPosition({0, 4, -21});
    sf::SceneObject* eye = world.CreateObject("MainCamera", parent);
    eye->SetTag("MainCamera");
    eye->transform().SetLocalRotation(sf::math::Euler(kChaseLookDown, 0, 0));
    out.camera = eye->AddComponent<sf::Camera>();
    out.camera->nearClip = 0.5f;
    out.camera->farClip = 12000;
    out.camera->fieldOfView = 62;
    eye->AddComponent<sf::AudioListener>();

    sf::SceneObject* shakerObject = world.CreateObject("CameraShaker");
    shakerObject->SetActive(false);
    auto* shaker = shakerObject->AddComponent<game::CameraShakerManager>();
    // Every gun round shakes for half a second: at 25 rounds a second a held trigger keeps
    // about fifteen running, with room left for hits and missiles.
    shaker->bufferStartSize = 32;
    game::BeShakeTransformData shaken;
    shaken.transform = &eye->transform();
    shaker->beShakeTransformDataArray.push_back(shaken);
    shakerObject->SetActive(true);
    return rig;
}

sf::AudioSource* AddSound(sf::SceneObject& holder, content::Sound clip, bool loop, float volume) {
    auto* source = holder.AddComponent<sf::AudioSource>();
    source->playOnEnable = false;
    source->clip = SoundLibrary::Get(clip);
    source->loop = loop;
    source->volume = volume;
    source->spatialBlend = 0;  // the player hears their own aircraft from the cockpit
    return source;
}

}  // namespace

PlayerAircraft BuildPlayerAircraft(sf::World& world, const PlayerAircraftSpec& spec) {
    PlayerAircraft out;
    const int count = static_cast<int>(std::size(kPlayerAircraft));
    const int number = spec.modelNumber >= 0 && spec.modelNumber < count ? spec.modelNumber : 0;
    const AircraftType type = kPlayerAircraft[number];
    const SpriteKit kit = SpriteKit::Build();

    sf::SceneObject* rig = BuildCameraRig(world, out);

    // Everything goes on while the root is switched off, so that every subsystem wakes up
    // with its scene data in place and the hub finds them all.
    out.root = world.CreateObject("PlayerAircraft");
    out.root->SetTag("Player");
    out.root->SetActive(false);
    out.root->transform().SetPositionAndRotation(spec.position, spec.rotation);

    out.model = BuildAircraftModel(world, type, out.root);
    // Its own layer, which its bullets and missiles never hit.
    out.root->SetLayer(layers::Player);
    out.model->SetLayerRecursively(layers::Player);
    out.animation = AddPartAnimation(*out.model, type);
    sf::SceneObject* bodyPoint = world.CreateObject("BodyPoint", out.root);
    bodyPoint->transform().SetLocalPosition({0, 1, 0});

    out.keyboard = out.root->AddComponent<game::FighterHardwareInputSystem>();
    out.touch = out.root->AddComponent<game::FighterMobileInputSystem>();
    BuildTouchPanel(world, *out.touch);

    out.flight = out.root->AddComponent<game::FighterFlightSystem>();
    for (const char* point : {"tailFlame0", "tailFlame1"}) {
        sf::Transform* at = FindPart(*out.model, point);
        if (!at) continue;
        sf::SceneObject* flame = world.CreateObject("TailFlame", &at->object());
        flame->transform().SetLocalRotation(sf::math::Euler(0, 180, 0));
        auto* effect = flame->AddComponent<sf::ParticleEffect>();
        SetTailFlame(*effect, kit);
        out.flight->tailFlameArray.emplace_back(effect);
    }
    sf::SceneObject* streaks = world.CreateObject("SpeedStreaks", out.root);
    streaks->transform().SetLocalPosition({0, 0, 40});
    streaks->transform().SetLocalRotation(sf::math::Euler(0, 180, 0));
    auto* streakEffect = streaks->AddComponent<sf::ParticleEffect>();
    SetSpeedStreaks(*streakEffect, kit);
    out.flight->highSpeedEffectInfo.highSpeedEffect = streakEffect;

    sf::SceneObject* audio = world.CreateObject("AudioSources", out.root);
    out.flight->engineSoundInfo.engineAudioSource = AddSound(*audio, content::Sound::JetEngineHum, true, 0.45f);
    out.flight->collisionSoundInfo.collisionAudioSource = AddSound(*audio, content::Sound::Explosion, false, 0.8f);

    auto* hud = out.root->AddComponent<game::FighterHUDSystem>();
    hud->mainCamera = out.camera;
    BuildFlightHud(world, *hud);

    out.cameraSystem = out.root->AddComponent<game::FighterCameraSystem>();
    out.cameraSystem->cameraRig = &rig->transform();
    out.cameraSystem->camera_Parent = rig->transform().GetChild(0);
    out.cameraSystem->bodyPoint = &bodyPoint->transform();
    // The pilot's eye sits a little above the model's cockpit point, to see over the nose.
    if (sf::Transform* seat = FindPart(*out.model, "cockpitPoint")) {
        sf::SceneObject* eyePoint = world.CreateObject("CockpitView", &seat->object());
        eyePoint->transform().SetLocalPosition({0, 0.8f, 0.6f});
        // The eye keeps the chase view's downward look; from the seat the pilot looks along
        // the nose, where the HUD's pitch ladder and flight-path marker are drawn for.
        eyePoint->transform().SetLocalRotation(sf::math::Euler(-kChaseLookDown, 0, 0));
        out.cameraSystem->cockpitPoint = &eyePoint->transform();
    }

    out.hub = out.root->AddComponent<game::FighterCenterControlSystem>();
    out.hub->fighterAudiosourObj = audio;
    // The phone's tilt scheme: takes the seat from the touch source when the player chose it.
    out.root->AddComponent<game::FighterTiltInputSystem>()->touch = out.touch;

    out.root->AddComponent<game::FighterRigidbodyHandler>()->SetRigidbodyData();
    out.root->AddComponent<sf::BoxCollider>()->SetSize({11, 3, 16});

    if (spec.arm) spec.arm(world, out);

    rig->transform().SetPositionAndRotation(spec.position, spec.rotation);
    out.root->SetActive(true);
    out.flight->engineSoundInfo.engineAudioSource->Play();
    return out;
}

}  // namespace content
