/*
 * Builds the course of rings that leads an aircraft down to the runway. The ring positions are
 * worked out first, and each becomes an object under one root that is switched off, with a single
 * mesh and material shared between them. The handler on the root is told how many rings to expect,
 * and its event switches on the prompt to land. The returned struct hands the caller the root to
 * switch on and pointers to the parts.
 */
#include "content/desert/DesertCheckpointCourse.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "content/art/RingMesh.h"
#include "content/audio/SoundLibrary.h"
#include "content/world/Layers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/progress/Constants.h"

namespace content::desert {
namespace {

using sf::Vec3;

constexpr int kRingSegments = 20;
constexpr int kTubeSides = 5;
// Radius of the hoop's tube: with a ring radius of 45 the glow reaches from 42.5 to 47.5.
constexpr float kTube = 2.5f;
const sf::Color kRingGlow{1.0f, 0.62f, 0.12f, 1};
constexpr const char* kLandNowText = "Every ring passed: land on the runway and stop";

// A hoop standing in its own x-y plane, flown through along z: a hundred-odd triangles.
sf::MeshData BuildHoop(float radius, float tube) {
    std::vector<Ring> rings;
    for (int i = 0; i <= kRingSegments; ++i) {
        // The last step wraps back to angle 0 (20 % 20), so the final cross-section repeats the
        // first exactly and the hoop closes without a gap.
        const float a = static_cast<float>(i % kRingSegments) / kRingSegments * 2 * sf::math::Pi;
        const Vec3 out{std::cos(a), std::sin(a), 0};
        Ring ring;
        for (int j = 0; j < kTubeSides; ++j) {
            const float b = static_cast<float>(j) / kTubeSides * 2 * sf::math::Pi;
            ring.push_back(out * (radius + tube * std::cos(b)) + Vec3(0, 0, tube * std::sin(b)));
        }
        rings.push_back(std::move(ring));
    }
    // The two ends meet, so caps would only put hidden faces inside the tube.
    RingMeshOptions options;
    options.capStart = options.capEnd = false;
    return BuildRingMesh(rings, options);
}

}  // namespace

std::vector<Vec3> CheckpointPlaces(const RunwayPose& runway, int count, float farOut, float nearIn, float degrees) {
    std::vector<Vec3> places;
    for (int i = 0; i < count; ++i) {
        // Even steps from the far end to the near one: five rings at the default distances stand
        // at 5000, 3950, 2900, 1850 and 800. A single ring has no step to divide by and stands at
        // farOut.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        places.push_back(runway.GlidePath(farOut + (nearIn - farOut) * t, degrees));
    }
    return places;
}

CheckpointCourse BuildCheckpointCourse(sf::World& world, const RunwayPose& runway, int count) {
    CheckpointCourse out;
    out.root = world.CreateObject("CheckPoints");
    out.root->SetActive(false);
    auto* chime = out.root->AddComponent<sf::AudioSource>();
    chime->playOnEnable = false;
    chime->spatialBlend = 0;
    chime->clip = SoundLibrary::Get(Sound::UiClick);
    out.handler = out.root->AddComponent<game::CheckpointsCollisionHandler>();
    // Has to equal the number of rings made below, which holds because CheckpointPlaces gives one
    // place per count.
    out.handler->totalCheckpoint = count;
    out.handler->checkpoint_audioSource = chime;

    auto mesh = std::make_shared<sf::Mesh>(BuildHoop(kRingRadius, kTube), "checkpoint");
    auto material = sf::Material::Create("Unlit", "Checkpoint");
    material->SetColor("_Color", kRingGlow);
    int index = 0;
    for (const Vec3& at : CheckpointPlaces(runway, count)) {
        sf::SceneObject* ring = world.CreateObject(fmt::format("Checkpoint{0}", ++index), out.root);
        ring->SetTag(std::string(game::Constants::Checkpoint));
        ring->SetLayer(layers::IgnoreRaycast);  // no round or missile stops on it
        ring->transform().SetPositionAndRotation(at, runway.rotation());
        ring->AddComponent<sf::MeshRenderer>(mesh, material);
        // The trigger is a ball filling the hoop, so an aircraft crossing the opening meets it,
        // not only one that touches the rim.
        auto* trigger = ring->AddComponent<sf::SphereCollider>();
        trigger->SetRadius(kRingRadius);
        trigger->SetTrigger(true);
        out.rings.push_back(ring);
    }

    // The course only leads the way down: the landing is what wins, so once the rings are
    // done the player is told so.
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "CourseCanvas");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetMatchWidthOrHeight(1);
    canvas->transform().SetParent(&out.root->transform(), false);
    sf::UiText* prompt = sf::ui::CreateText(canvas->object(), "LandNow", kLandNowText, 30, kRingGlow);
    prompt->uiRect()->SetAnchors({0.5f, 1}, {0.5f, 1});
    prompt->uiRect()->SetPivot({0.5f, 1});
    prompt->uiRect()->SetSizeDelta({900, 44});
    prompt->uiRect()->SetAnchoredPosition({0, -70});
    prompt->SetAlignment(sf::UiHAlign::Center, sf::UiVAlign::Middle);
    out.landNow = &prompt->object();
    out.landNow->SetActive(false);
    // The subscriber keeps its own copy of the pointer, since out is local to this call.
    sf::SceneObject* landNow = out.landNow;
    out.handler->allSpawnerRoundIsEndEvent.Subscribe([landNow] { landNow->SetActive(true); });
    return out;
}

}  // namespace content::desert
