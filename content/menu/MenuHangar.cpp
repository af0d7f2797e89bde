/*
 * Builds the menu's 3-D scene in code: the hangar shell, the stand with its lights, and a camera
 * on a rig. BuildMenuHangar returns the stand, the rig and the rig's animation, through which the
 * menu moves the camera between its far and near places by playing the named states.
 * ShowStoredAircraftOnStand is separate and needs that stand, because the aircraft is built as its
 * child. Sizes are set so that the floor's top is at height zero and the rest stands on it.
 */
#include "content/menu/MenuHangar.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "content/art/AircraftModels.h"
#include "content/art/MeshPrimitives.h"
#include "content/menu/StandTurner.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/progress/StorageManager.h"

namespace content::menu {
namespace {

using sf::Vec3;

// Where the camera stands: back from the stand and a little to its left, so the aircraft sits
// right of the main screen's button column; for the aircraft screen, a quarter of the way in
// along the same line, the whole aircraft still in view.
const Vec3 kCameraFar{-5.5f, 6.0f, -25.0f};
const Vec3 kLookAt{-1.0f, 2.0f, 0.0f};
// Comes to (-4.375, 5, -18.75). Since it lies on the line from kCameraFar to kLookAt, one fixed
// rotation serves both places and the whole move; a point off that line would need the camera to
// turn as well.
const Vec3 kCameraNear = kLookAt + (kCameraFar - kLookAt) * 0.75f;
constexpr float kMoveSeconds = 0.6f;
// The height of the turntable's upper face. The fixed base fills the lower half, 0 to 0.3, and the
// turntable the upper, 0.3 to 0.6.
constexpr float kStandTop = 0.6f;

// Makes a new material on each call, so callers keep the result and share it between objects. The
// default glow is black, which adds no light.
sf::MaterialPtr Lit(const sf::Color& color, const sf::Color& glow = {0, 0, 0, 1}) {
    auto material = sf::Material::Create("Lit");
    material->SetColor(color);
    material->SetColor("_EmissionColor", glow);
    return material;
}

// The position and rotation are local to the parent, or the world's own when there is none. The
// mesh data is moved into a mesh that belongs to this object alone.
sf::SceneObject* Solid(sf::World& world, const char* name, sf::MeshData data, const sf::MaterialPtr& material,
                       const Vec3& position, const sf::Quat& rotation = sf::math::Identity,
                       sf::SceneObject* parent = nullptr) {
    sf::SceneObject* object = world.CreateObject(name, parent);
    object->transform().SetLocalPositionAndRotation(position, rotation);
    object->AddComponent<sf::MeshRenderer>(std::make_shared<sf::Mesh>(std::move(data), name), material);
    return object;
}

void BuildShell(sf::World& world) {
    const auto concrete = Lit({0.30f, 0.31f, 0.33f, 1});
    const auto wall = Lit({0.20f, 0.24f, 0.29f, 1});
    const auto steel = Lit({0.36f, 0.39f, 0.43f, 1});
    const auto stripe = Lit({0.85f, 0.68f, 0.12f, 1});
    const auto lamp = Lit({0.2f, 0.2f, 0.2f, 1}, {0.95f, 0.93f, 0.85f, 1});

    Solid(world, "HangarFloor", BuildBox({80, 0.2f, 80}), concrete, {0, -0.1f, 10});
    // The taxi line in, and the painted box round the stand.
    Solid(world, "TaxiLine", BuildBox({0.5f, 0.02f, 30}), stripe, {0, 0.01f, -24});
    // Four strips make a square. Each is 23.5 long and reaches 11.75 from the centre, the outer
    // edge of the strip it meets, so the corners are filled. Their upper faces are 0.02 above the
    // floor, which keeps the two surfaces from flickering together.
    for (const float side : {-11.5f, 11.5f}) {
        Solid(world, "StandMarking", BuildBox({0.5f, 0.02f, 23.5f}), stripe, {side, 0.01f, 0});
        Solid(world, "StandMarking", BuildBox({23.5f, 0.02f, 0.5f}), stripe, {0, 0.01f, side});
    }
    Solid(world, "BackWall", BuildBox({80, 30, 0.6f}), wall, {0, 15, 32});
    for (const float side : {-34.0f, 34.0f}) Solid(world, "SideWall", BuildBox({0.6f, 30, 80}), wall, {side, 15, 10});

    // The roof: ribs of straight pieces round a half circle, one every ten metres, with lamp
    // panels hung from their crowns.
    constexpr int kPieces = 9;
    constexpr float kRadius = 30;
    // The chord of one ninth of a half circle, about 10.42, plus 0.2 so that neighbours overlap.
    // The arch is flattened to three quarters of its height below, which only shortens the
    // distances, so this length still closes the joints.
    const float piece = 2 * kRadius * std::sin(sf::math::Pi / (2 * kPieces)) + 0.2f;
    for (const float z : {-10.0f, 0.0f, 10.0f, 20.0f, 30.0f}) {
        for (int i = 0; i < kPieces; ++i) {
            // The half step puts each piece at the middle of its share: i = 4 gives a right angle,
            // the crown, at x = 0 and y = 24.5.
            const float a = (static_cast<float>(i) + 0.5f) / kPieces * sf::math::Pi;  // 0 at the right, pi at the left
            const Vec3 at{kRadius * std::cos(a), 2 + kRadius * std::sin(a) * 0.75f, z};
            // The slope of the flattened arch at this point, in degrees. It is 0 at the crown and
            // about -77 for the first piece, low on the right, where the rib is nearly upright.
            const float tilt = std::atan2(-std::cos(a) * 0.75f, std::sin(a)) * 180 / sf::math::Pi;
            Solid(world, "RoofRib", BuildBox({piece, 0.8f, 0.8f}), steel, at, sf::math::Euler(0, 0, tilt));
        }
        Solid(world, "Lamp", BuildBox({6, 0.3f, 1.4f}), lamp, {0, 23.5f, z});
    }
}

void BuildStandAndLights(sf::World& world, MenuHangar& out) {
    const auto plate = Lit({0.16f, 0.18f, 0.21f, 1});
    const auto rim = Lit({0.3f, 0.3f, 0.3f, 1}, {0.1f, 0.45f, 0.75f, 1});
    Solid(world, "StandBase", BuildCylinder(10.5f, kStandTop * 0.5f, 32), rim, {0, kStandTop * 0.25f, 0},
          sf::math::Euler(90, 0, 0));
    // An empty object carries the turner, and the turntable and the aircraft are its children, so
    // they follow it. StandBase has no parent and stays still.
    out.stand = world.CreateObject("hangar");
    out.stand->transform().SetPosition({0, kStandTop * 0.5f, 0});
    out.stand->AddComponent<StandTurner>();
    Solid(world, "Turntable", BuildCylinder(10, kStandTop * 0.5f, 32), plate, {0, kStandTop * 0.25f, 0},
          sf::math::Euler(90, 0, 0), out.stand);

    sf::SceneObject* key = world.CreateObject("HangarLight");
    key->transform().SetRotation(sf::math::Euler(55, 25, 0));
    key->AddComponent<sf::Light>()->color = {1.0f, 0.97f, 0.92f, 1};
    // These settings belong to the renderer, not to an object here, so they hold for the whole
    // picture.
    sf::RenderSettings& settings = world.System<sf::Renderer>().settings();
    settings.ambientColor = {0.42f, 0.44f, 0.50f, 1};
    settings.fog.enabled = false;
    settings.sky.enabled = false;
}

// Writes the move as seven keys, evenly spaced in time but not in distance. A sixth of the way
// through the time only about 7% of the path is covered, half way through exactly half, so the
// camera starts and stops gently.
std::shared_ptr<const sf::AnimationClip> Move(const char* name, const Vec3& from, const Vec3& to) {
    auto clip = std::make_shared<sf::AnimationClip>(name, kMoveSeconds, false);
    constexpr int kSteps = 6;  // eased in and out
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float eased = t * t * (3 - 2 * t);
        clip->AddKey("", sf::AnimatedProperty::LocalPosition, t * kMoveSeconds, from + (to - from) * eased);
    }
    return clip;
}

void BuildCamera(sf::World& world, MenuHangar& out) {
    // The clips move the rig, while the camera is its child with no offset and keeps its own
    // rotation.
    out.cameraRig = world.CreateObject("MenuCameraRig");
    out.cameraRig->transform().SetPosition(kCameraFar);
    sf::SceneObject* view = world.CreateObject("MenuCamera", out.cameraRig);
    view->SetTag("MainCamera");
    // The camera looks at the stand from wherever the rig has taken it.
    view->transform().SetRotation(sf::math::LookRotation(kLookAt - kCameraFar, sf::math::Up));
    auto* camera = view->AddComponent<sf::Camera>();
    camera->fieldOfView = 45;
    camera->nearClip = 0.5f;
    camera->farClip = 200;
    camera->clearFlags = sf::CameraClear::SolidColor;
    camera->backgroundColor = {0.08f, 0.1f, 0.13f, 1};
    view->AddComponent<sf::AudioListener>();

    auto* animation = out.cameraRig->AddComponent<sf::AnimationController>();
    // One key at the far place. As the default state it holds the rig there until a move is
    // played.
    auto still = std::make_shared<sf::AnimationClip>("Still", 1, false);
    still->AddKey("", sf::AnimatedProperty::LocalPosition, 0, kCameraFar);
    animation->AddState("Still", still);
    animation->AddState(kToAircraftState, Move(kToAircraftState, kCameraFar, kCameraNear));
    // The same two places in reverse, so it begins where the first move ends.
    animation->AddState(kFromAircraftState, Move(kFromAircraftState, kCameraNear, kCameraFar));
    animation->SetDefaultState("Still");
    out.cameraAnimation = animation;
}

}  // namespace

MenuHangar BuildMenuHangar(sf::World& world) {
    MenuHangar out;
    BuildShell(world);
    BuildStandAndLights(world, out);
    BuildCamera(world, out);
    return out;
}

sf::SceneObject* ShowStoredAircraftOnStand(sf::World& world, sf::SceneObject& stand) {
    const int stored = game::StorageManager::selectmodelNumber();
    const int last = static_cast<int>(std::size(kPlayerAircraft)) - 1;
    // The stored number is forced into the list's range: with five aircraft, 9 gives the last and
    // -1 the first.
    const AircraftType type = kPlayerAircraft[std::clamp(stored, 0, last)];
    // Each call makes a new holder and returns it, so the caller can remove the aircraft by that
    // one object.
    sf::SceneObject* holder = world.CreateObject("StandAircraft", &stand);
    // On its wheels' height over the turntable, nose to the camera's left.
    holder->transform().SetLocalPositionAndRotation({0, 2.2f, 0}, sf::math::Euler(0, -140, 0));
    BuildAircraftModel(world, type, holder);
    return holder;
}

}  // namespace content::menu
