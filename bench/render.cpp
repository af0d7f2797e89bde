// Frames per second of a battle-sized terrain (20 km square, far plane 12 km) at 1280x720,
// drawn offscreen by Mesa's llvmpipe on two threads, flying a fixed path over it. Optional
// arguments, for tuning: the pixel error, the triangle budget, a PNG to write the last frame to.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/GpuCounters.h"
#include "bench/support/OffscreenWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "content/art/TerrainShapes.h"
#include "engine/terrain/TerrainRenderer.h"

using namespace sf;

namespace {

constexpr float kTerrainSize = 20480.0f;
constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 300;

// Height over ground, heading and pitch along the path at frame f.
void PlaceCamera(Transform& t, const TerrainRenderer& terrain, int f) {
    const float s = static_cast<float>(f) / kMeasuredFrames;
    const float heading = 20.0f + 100.0f * s;  // a slow turn over the frames
    const Vec3 forward = math::Euler(0, heading, 0) * math::Forward;
    Vec3 p = Vec3(kTerrainSize * 0.5f, 0, kTerrainSize * 0.5f) + forward * (-3000.0f + 6000.0f * s);
    p.y = terrain.SampleHeight(p) + 500.0f;
    t.SetPosition(p);
    t.SetRotation(math::Euler(8.0f, heading, 0));
}

}  // namespace

int main(int argc, char** argv) {
    auto window = bench::OpenOffscreenWindow("bench_render");
    if (!window) return 1;

    World world;
    Renderer& renderer = world.System<Renderer>();
    auto field = std::make_shared<HeightField>(1025, 1025, kTerrainSize, kTerrainSize);
    content::MountainSettings mountains;
    mountains.height = 1600.0f;
    mountains.featureSize = 7000.0f;
    content::FillMountains(*field, mountains);

    RenderSettings& settings = renderer.settings();
    settings.fog.enabled = true;
    settings.fog.start = 3000.0f;
    settings.fog.end = 12000.0f;
    settings.fog.color = settings.sky.horizon;

    SceneObject* sun = world.CreateObject("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetRotation(math::Euler(50, 30, 0));

    SceneObject* ground = world.CreateObject("Terrain");
    auto* terrain = ground->AddComponent<TerrainRenderer>();
    terrain->heightField = field;
    terrain->material = Material::Create("Terrain");
    terrain->material->SetFloat("_SnowHeight", 1250.0f);
    if (argc > 1) terrain->pixelError = std::stof(argv[1]);
    if (argc > 2) terrain->triangleBudget = std::stoi(argv[2]);

    SceneObject* eye = world.CreateObject("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->nearClip = 1.0f;
    camera->farClip = 12000.0f;

    for (int f = 0; f < kWarmupFrames; ++f) {
        PlaceCamera(eye->transform(), *terrain, f % kMeasuredFrames);
        world.Step(1.0f / 60.0f);
        window->Present();
    }
    renderer.Finish();
    std::uint64_t triangles = 0, chunks = 0, draws = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kMeasuredFrames; ++f) {
        PlaceCamera(eye->transform(), *terrain, f);
        world.Step(1.0f / 60.0f);
        window->Present();
        triangles += renderer.stats().triangles;
        chunks += static_cast<std::uint64_t>(terrain->lastChunkCount());
        draws += static_cast<std::uint64_t>(renderer.stats().drawCalls);
    }
    renderer.Finish();
    // Counted apart from the timed frames: reading the counters waits for each frame.
    bench::GpuCounters counters;
    for (int f = 0; f < kMeasuredFrames; f += 10) {
        PlaceCamera(eye->transform(), *terrain, f);
        counters.Begin();
        world.Step(1.0f / 60.0f);
        counters.End();
        window->Present();
    }
    if (argc > 3) renderer.CaptureScreen().SavePng(argv[3]);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("render.terrain_fps %.1f\n", kMeasuredFrames / seconds);
    std::printf("render.terrain_triangles_per_frame %llu\n", static_cast<unsigned long long>(triangles / kMeasuredFrames));
    std::printf("render.terrain_chunks_per_frame %llu\n", static_cast<unsigned long long>(chunks / kMeasuredFrames));
    std::printf("render.draw_calls_per_frame %llu\n", static_cast<unsigned long long>(draws / kMeasuredFrames));
    if (counters.available()) {
        const double frames = kMeasuredFrames / 10.0;
        std::printf("render.terrain_clipped_triangles_per_frame %.0f\n", counters.clippedTriangles / frames);
        std::printf("render.terrain_fragments_per_pixel %.2f\n",
                    counters.fragmentRuns / frames / (double(window->drawableWidth()) * window->drawableHeight()));
    }
    return 0;
}
