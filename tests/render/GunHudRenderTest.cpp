// The gun as a player sees it: holding the trigger brings up the crosshair and sends bright
// tracers ahead of the aircraft and fills the heat arc; the ammunition read-out and the lead
// marker on an enemy crossing ahead are there either way; on a phone-shaped screen all of it
// stays inside the safe area and the read-out rides on the gun button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/player/GunHud.h"
#include "content/player/PlayerAircraft.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/GunLeadIndicator.h"
#include "game/weapons/MachineGunStateUISettings.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

// Stands in for the hub's binding of the fire control.
class Trigger : public Component {
public:
    Ref<game::FighterMachineGunSystem> gun;
    bool held = false;

protected:
    void OnUpdate() override {
        if (auto* g = gun.get()) g->FireGun(held);
    }
};

// Moves sideways at a constant speed, as a crossing fighter would.
class Crossing : public Component {
protected:
    void OnFixedUpdate() override { transform().SetPosition(transform().position() + Vec3(60, 0, 0) * Time::FrameTime()); }
};

bool IsGreen(Color c) { return c.g > 0.6f && c.g - c.r > 0.25f && c.g - c.b > 0.2f; }
bool IsAmber(Color c) { return c.r > 0.7f && c.g > 0.5f && c.r - c.b > 0.35f && c.g < c.r; }
// The tracer's additive glow on the sky: far brighter than anything else ahead of the nose.
bool IsTracer(Color c) { return c.r > 0.93f && c.g > 0.85f; }

struct GunScene {
    RenderWorld r;
    content::PlayerAircraft aircraft;
    content::PlayerGun gun;
    Trigger* trigger = nullptr;
    SceneObject* enemy = nullptr;

    GunScene(int width, int height, bool phone) : r(Api::GL, width, height) {
        InputSystem& input = r.world->System<InputSystem>();
        input.screen().width = width;
        input.screen().height = height;
        input.screen().phoneSafeArea = phone;
        input.SetPlatform(phone ? PlatformKind::Android : PlatformKind::Desktop);
        r.renderer().SetScreenSize(width, height);
        r.world->System<UiSystem>().SetScreenSize({float(width), float(height)});

        r.world->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
        content::PlayerAircraftSpec spec;
        spec.position = {0, 1500, 0};
        aircraft = content::BuildPlayerAircraft(*r.world, spec);
        gun = content::AddPlayerGun(*r.world, aircraft);
        trigger = aircraft.root->AddComponent<Trigger>();
        trigger->gun = gun.gun;

        // A dark block crossing 420 m ahead, a little above the nose.
        enemy = AddMesh(*r.world, Cube(12), Unlit({0.15f, 0.15f, 0.18f, 1}), {-20, 1540, 420});
        enemy->SetTag("Enemy");
        enemy->AddComponent<Crossing>();
    }

    Image Run(int frames, bool held) {
        trigger->held = held;
        return r.Frame(frames);
    }
};

TEST(GunHudRender, TheTriggerBringsUpTheCrosshairTracersAndHeatWhileTheReadOutAndLeadStay) {
    GunScene s(1280, 720, false);
    const Image idle = s.Run(30, false);
    const int w = idle.width, h = idle.height;
    // The lead marker, amber, where the solution says to aim.
    ASSERT_TRUE(s.gun.lead->IsShown());
    const Vec3 at = s.aircraft.camera->WorldToScreenPoint(s.gun.lead->CurrentIntercept()->aimPoint);
    const int x = static_cast<int>(at.x), y = h - 1 - static_cast<int>(at.y);
    EXPECT_GT(Count(idle, {x - 24, y - 24, x + 24, y + 24}, IsAmber), 25) << x << ", " << y;

    const Image firing = s.Run(300, true);  // five seconds: heat 5 of 10
    if (std::getenv("SKYFIRE_KEEP_SHOTS")) {
        idle.SavePng("/tmp/gunhud_idle.png");
        firing.SavePng("/tmp/gunhud_firing.png");
    }

    const Box middle{w / 4, h / 6, 3 * w / 4, 5 * h / 6};
    EXPECT_GT(Count(firing, middle, IsGreen), Count(idle, middle, IsGreen) + 150) << "the crosshair is up";
    // Ahead of the aircraft, above its nose (the tail flames below are warm too).
    const Box ahead{w / 2 - 80, h / 6, w / 2 + 80, h / 2 + 20};
    EXPECT_EQ(Count(idle, ahead, IsTracer), 0);
    EXPECT_GT(Count(firing, ahead, IsTracer), 30) << "tracers ahead of the aircraft";

    const Box heat{w / 2 - 80, h - 160, w / 2 + 80, h - 1};
    EXPECT_GT(Count(firing, heat, IsGreen), Count(idle, heat, IsGreen) + 100) << "the heat arc fills";

    const Box readOut{w - 330, h - 220, w - 1, h - 1};
    EXPECT_GT(Count(idle, readOut, IsGreen), 150) << "rounds and count are shown";
    EXPECT_LT(s.gun.gun->GetCurrentBulletVal(), 1000);
}

TEST(GunHudRender, OnAPhoneTheGunHudStaysInsideTheSafeAreaAndTheReadOutSitsOnTheButton) {
    GunScene s(1280, 600, true);
    const Image firing = s.Run(300, true);
    const int w = firing.width, h = firing.height;
    const ScreenRect safe = Screen::PhoneSafeArea(w, h);
    if (std::getenv("SKYFIRE_KEEP_SHOTS")) firing.SavePng("/tmp/gunhud_phone.png");

    // The read-out now hangs above the gun button.
    game::MachineGunStateUISettings* readOut = s.gun.ammunition;
    ASSERT_NE(s.aircraft.touch->MachineGunButton.get(), nullptr);
    EXPECT_EQ(readOut->transform().parent(), &s.aircraft.touch->MachineGunButton->transform());
    const float scale = h / 720.0f;
    const int buttonLeft = static_cast<int>(w - (420 + 55) * scale), buttonY = static_cast<int>(h - 110 * scale);
    const Box beside{buttonLeft - static_cast<int>(190 * scale), buttonY - 30, buttonLeft, buttonY + 30};
    EXPECT_GT(Count(firing, beside, IsGreen), 120) << "the round count beside the gun button";

    // Nothing of the gun's HUD below the gesture bar's line.
    const int gestureTop = h - static_cast<int>(safe.y);
    EXPECT_EQ(Count(firing, {0, gestureTop, w - 1, h - 1}, IsGreen), 0);
    const Box heat{w / 2 - 80, h - 160, w / 2 + 80, gestureTop - 1};
    EXPECT_GT(Count(firing, heat, IsGreen), 100) << "the heat arc, above the gesture bar";
}

}  // namespace
}  // namespace sf::test
