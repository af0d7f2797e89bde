/*
 * Turns a level's list of turning points into a course of rings. The points are first set over the
 * terrain and raised, pass by pass, wherever the leg between two of them runs too low. Those
 * centres then place one object per ring, and all the rings share one mesh and one material while
 * each carries its own trigger. The counter goes on the parent last, because its total is the
 * number of rings placed.
 */
#include "content/mountain/CheckpointCourse.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>

#include "content/art/RingMesh.h"
#include "content/audio/SoundLibrary.h"
#include "content/world/Layers.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/progress/Constants.h"

namespace content::mountain {
namespace {

using sf::Vec3;

constexpr float kTube = 4;
constexpr int kAround = 24;      // segments round the ring
constexpr int kTubeSides = 6;    // of the tube's cross-section
constexpr float kSampleSpacing = 10;  // metres between ground checks along a leg

// A torus in the ring's xy plane, facing z.
std::shared_ptr<sf::Mesh> RingModel() {
    std::vector<Ring> rings;
    // The tube's centre line runs at 55 + 4 = 59, so its inner edge comes back to the opening's
    // radius of 55.
    const float centre = kRingRadius + kTube;
    // Runs to kAround inclusive: the 25th section repeats the first (24 % 24 = 0), so the ring
    // closes on exactly the same points.
    for (int i = 0; i <= kAround; ++i) {
        const float a = 2 * sf::math::Pi * static_cast<float>(i % kAround) / kAround;
        const Vec3 out{std::cos(a), std::sin(a), 0};
        Ring section;
        for (int k = 0; k < kTubeSides; ++k) {
            const float b = 2 * sf::math::Pi * static_cast<float>(k) / kTubeSides;
            section.push_back(out * (centre + kTube * std::cos(b)) + Vec3(0, 0, kTube * std::sin(b)));
        }
        rings.push_back(section);
    }
    RingMeshOptions options;
    // The tube meets itself, so it has no ends to cap.
    options.capStart = options.capEnd = false;
    return std::make_shared<sf::Mesh>(BuildRingMesh(rings, options), "checkpointRing");
}

}  // namespace

std::vector<Vec3> CourseRings(const Terrain& terrain, const MountainLevel& level) {
    std::vector<Vec3> rings;
    for (const sf::Vec2 p : level.course) {
        // The course is a flat map: a point's y is metres north and becomes the world's z.
        const float x = kLevelAnchor.x + p.x, z = kLevelAnchor.y + p.y;
        rings.emplace_back(x, terrain.HeightAt(x, z) + level.ringClearance, z);
    }
    // Lift both ends of a leg by what its lowest point lacks; a lifted ring can lower the
    // next leg's margin, so go round until every leg clears.
    for (int pass = 0; pass < 8; ++pass) {
        bool lifted = false;
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            float lack = 0;
            // A 1000 m leg gets 100 steps and is checked at points 1 to 99. The least count of 2
            // still checks the middle of a very short leg. The ends need no check, since the rings
            // there start out ringClearance above the ground.
            const int samples = std::max(2, static_cast<int>(sf::math::Distance(rings[i], rings[i + 1]) / kSampleSpacing));
            for (int s = 1; s < samples; ++s) {
                const Vec3 at = sf::math::Lerp(rings[i], rings[i + 1], static_cast<float>(s) / static_cast<float>(samples));
                // Ground at 500 under a line at 560 lacks 500 + 90 - 560 = 30. The worst sample
                // decides for the whole leg.
                lack = std::max(lack, terrain.HeightAt(at.x, at.z) + kCourseGroundClearance - at.y);
            }
            if (lack > 0) {
                // Equal lifts at both ends raise every point of the line by the same amount, so
                // its slope stays as it was.
                rings[i].y += lack;
                rings[i + 1].y += lack;
                lifted = true;
            }
        }
        if (!lifted) break;
    }
    return rings;
}

game::CheckpointsCollisionHandler* BuildCheckpointCourse(sf::World& world, const Terrain& terrain,
                                                         const MountainLevel& level, sf::SceneObject& parent) {
    const std::vector<Vec3> rings = CourseRings(terrain, level);
    const std::shared_ptr<sf::Mesh> model = RingModel();
    sf::MaterialPtr glow = sf::Material::Create("Lit", "CheckpointRing");
    glow->SetColor("_Color", {1.0f, 0.55f, 0.95f, 1});
    glow->SetColor("_EmissionColor", {0.7f, 0.3f, 0.65f, 1});
    for (std::size_t i = 0; i < rings.size(); ++i) {
        // The first ring has none before it, so the leg after it is carried backwards: r0 - (r1 -
        // r0) makes its way r1 - r0.
        const Vec3 from = i > 0 ? rings[i - 1] : rings[i] - (rings[i + 1] - rings[i]);
        Vec3 way = rings[i] - from;
        // The climb is dropped before normalizing, so a ring stands upright even on a steep leg.
        way.y = 0;
        sf::SceneObject* ring = world.CreateObject(fmt::format("Checkpoint{0}", i + 1), &parent);
        ring->SetTag(std::string(game::Constants::Checkpoint));
        ring->SetLayer(layers::IgnoreRaycast);
        ring->transform().SetPositionAndRotation(rings[i], sf::math::LookRotation(sf::math::Normalized(way)));
        ring->AddComponent<sf::MeshRenderer>(model, glow);
        auto* opening = ring->AddComponent<sf::BoxCollider>();
        // 110 by 110 across the opening and 12 deep along the ring's z, the direction of flight.
        opening->SetSize({kRingRadius * 2, kRingRadius * 2, 12});
        opening->SetTrigger(true);
    }
    auto* chime = parent.AddComponent<sf::AudioSource>();
    chime->playOnEnable = false;
    chime->clip = SoundLibrary::Get(Sound::UiClick);
    chime->spatialBlend = 0;
    game::CheckpointsCollisionHandler config;
    config.totalCheckpoint = static_cast<int>(rings.size());
    config.checkpoint_audioSource = chime;
    return parent.AddComponent<game::CheckpointsCollisionHandler>(config);
}

}  // namespace content::mountain
