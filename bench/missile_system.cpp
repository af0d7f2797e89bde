// Cost of the player's missile seeker and aim HUD with 24 hostiles and 4 friendlies weaving
// through the seeker cone (markers handed out and taken back as they cross its edge), in
// single- and multi-target mode with target switches, and proof that warm frames allocate
// nothing. Prints one line per measure.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/support/CountingAllocator.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/weapons/FighterMissileSystem.h"

namespace {

// Swings across the cone's edge and back: in sight for part of each cycle.
struct Weave : sf::Component {
    float phase = 0;
    float radius = 800;
    void OnUpdate() override {
        // At 0.7 rad a second a full swing there and back takes about 9 s.
        phase += sf::Time::FrameTime() * 0.7f;
        const float yaw = std::sin(phase) * 45;
        // The offset is turned about the vertical axis, so the horizontal distance from the origin
        // stays at the radius. The factor 1.3 keeps the climb out of step with the swing, so the
        // path does not simply repeat each cycle.
        transform().SetPosition(sf::math::Euler(0, yaw, 0) * sf::Vec3(0, std::cos(phase * 1.3f) * 60, radius));
    }
};

}  // namespace

int main() {
    sf::World world;
    world.System<sf::Renderer>().SetScreenSize(1280, 720);
    world.System<sf::UiSystem>().SetScreenSize({1280, 720});
    world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();

    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "AimCanvas");
    sf::SceneObject* panel = sf::ui::CreateElement(canvas->object(), "AimPanel", {1280, 720});
    sf::UiImage* single = sf::ui::CreateImage(*panel, "SingleCursor", {40, 40});
    sf::UiImage* multi = sf::ui::CreateImage(*panel, "MultiCursor", {40, 40});
    sf::SceneObject* lights = sf::ui::CreateElement(canvas->object(), "Lights", {200, 30});
    sf::SceneObject* light = world.CreateTemplate("Light");
    light->AddComponent<sf::UiRect>();
    light->AddComponent<sf::UiImage>();

    sf::SceneObject* marker = world.CreateTemplate("Marker");
    marker->AddComponent<sf::UiRect>();
    marker->AddComponent<sf::UiImage>();
    marker->AddComponent<sf::AnimationController>()->AddBool("flash");
    sf::ui::CreateText(*marker, "Label", "");
    sf::ui::CreateText(*marker, "Name", "");
    auto* markerItem = marker->AddComponent<game::PoolItem>();

    sf::SceneObject* fighter = world.CreateObject("Fighter");
    // Kept inactive while the camera, the seeker and its HUD are wired up, and switched on once
    // the fields below are filled in, so the system does not run half configured.
    fighter->SetActive(false);
    sf::SceneObject* eye = world.CreateObject("MainCamera", fighter);
    eye->SetTag("MainCamera");
    eye->AddComponent<sf::Camera>()->farClip = 20000;
    auto* system = fighter->AddComponent<game::FighterMissileSystem>();
    system->aimSystemTransform = &fighter->transform();
    system->sightViewDistance = 2000;
    system->attackViewDistance = 1200;
    system->fieldOfView = 50;
    system->targetTagArray = {"Enemy"};
    system->allyTagArray = {"Ally"};
    system->sortTargetList = true;
    system->specialMissileInfoArray.resize(4);
    // A reference, so the settings land in the system itself and the marker count printed at the
    // end is the live one.
    game::AimSystemHUDInfo& hud = system->m_AimSystemHUDInfo;
    hud.UIPanel = panel->GetComponent<sf::UiRect>();
    hud.UIItemPrefab = markerItem;
    hud.aimSingleTargetHUDInfo.aimCursor = single->uiRect();
    hud.aimMultiTargetHUDInfo.aimCursor = multi->uiRect();
    hud.aimMultiTargetHUDInfo.missileAimUIPanel = lights;
    hud.aimMultiTargetHUDInfo.missileAimUI = light;
    fighter->SetActive(true);

    for (int i = 0; i < 28; ++i) {
        const bool ally = i >= 24;
        sf::SceneObject* unit = world.CreateObject((ally ? "Ally" : "Bandit") + std::to_string(i));
        unit->SetTag(ally ? "Ally" : "Enemy");
        auto* weave = unit->AddComponent<Weave>();
        // Steps of 0.9 rad put about seven units in each cycle, so they cross the cone's edge at
        // different moments instead of all together.
        weave->phase = static_cast<float>(i) * 0.9f;
        // Radii run from 500 to 2120. Hostiles 0 to 11 (up to 1160) lie within the attack distance
        // of 1200 and the rest (up to 1880) within the sight distance of 2000, while the last two
        // friendlies, at 2060 and 2120, stay beyond it.
        weave->radius = 500 + 60.0f * static_cast<float>(i);
    }

    const float dt = 1.0f / 60.0f;
    // Both modes with target switches, as a pilot plays.
    const auto play = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            if (f % 45 == 0) system->SwitchTarget();
            // Hits frames 300, 900, 1500 and 2100 of a 2400-frame call. With two modes, that gives
            // each one 1200 frames, and the even number of switches ends the call in the mode it
            // began with.
            if (f % 600 == 300) system->SwitchAimMode();
            world.Step(dt);
        }
    };
    // The same length as the measured run, and the frame counter restarts at zero in each call, so
    // the warm-up goes through the same schedule of switches.
    play(2400);  // warm: every marker made, every list at its size

    const int frames = 2400;
    const long before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    play(frames);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Taken before the first print, so the output's own allocations stay out of the count.
    const long allocations = bench::AllocationCount() - before;
    std::printf("missile_system.aim_hud_markers_shown_last_frame %zu\n", hud.AimSystemGameObject_UIItemDic.size());
    // The mean covers the whole world step, the units' weaving included, not the seeker and HUD
    // alone.
    std::printf("missile_system.aim_hud_frame_ms_28_units %.4f\n", ms / frames);
    std::printf("missile_system.aim_hud_allocations_per_warm_frame %.4f\n", static_cast<double>(allocations) / frames);
    // One allocation in the 2400 frames is enough to fail the run; the time has no limit to meet.
    return allocations == 0 ? 0 : 1;
}
