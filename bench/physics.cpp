// Ray casts against a battle-sized terrain: a 512 x 512 height field with hills, rays from
// the air in random directions, the way bullets, missiles and the AI's probes cast them.
// Prints one line: microseconds per ray cast.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"

int main() {
    using namespace sf;
    World world;
    constexpr int kSamples = 512;
    constexpr float kSize = 4096.0f;  // 8 m cells
    auto field = std::make_shared<HeightField>(kSamples, kSamples, kSize, kSize);
    for (int z = 0; z < kSamples; ++z) {
        for (int x = 0; x < kSamples; ++x) {
            field->at(x, z) = 120.0f * std::sin(0.031f * x) * std::cos(0.027f * z) + 40.0f * std::sin(0.11f * (x + z));
        }
    }
    world.CreateObject("terrain")->AddComponent<TerrainCollider>()->SetHeightField(field);
    PhysicsWorld& physics = world.System<PhysicsWorld>();

    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> across(0.0f, kSize), height(200.0f, 600.0f), unit(-1.0f, 1.0f);
    struct Ray {
        Vec3 origin, direction;
    };
    std::vector<Ray> rays(200000);
    for (Ray& r : rays) {
        r.origin = Vec3(across(rng), height(rng), across(rng));
        r.direction = Vec3(unit(rng), -std::fabs(unit(rng)) - 0.05f, unit(rng));
    }
    auto castAll = [&] {
        int hits = 0;
        for (const Ray& r : rays) hits += physics.Raycast(r.origin, r.direction, 1500.0f).has_value();
        return hits;
    };
    castAll();  // warm: trees built, caches filled
    const auto start = std::chrono::steady_clock::now();
    const int hits = castAll();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "%d of %zu rays hit the terrain\n", hits, rays.size());
    std::printf("physics.raycast_heightfield_us %.3f\n", seconds * 1e6 / static_cast<double>(rays.size()));
    return hits > 0 ? 0 : 1;
}
