// The missile HUD as a player sees it over the chase view: an amber bracket marker on the
// hostile ahead and a cyan ring on the friendly, the red lock box once the lock is made, and
// the missile stock panel at the bottom of the safe area, at 1280x720 and on a phone screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/player/FlightHud.h"
#include "content/player/MissileHud.h"
#include "content/player/PlayerAircraft.h"
#include "engine/input/Screen.h"
#include "game/weapons/FighterMissileSystem.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

bool IsAmber(Color c) { return c.r > 0.8f && c.g > 0.55f && c.g < 0.9f && c.b < 0.4f; }
bool IsCyan(Color c) { return c.b > 0.8f && c.g > 0.65f && c.r < 0.5f; }
bool IsLockRed(Color c) { return c.r > 0.8f && c.g < 0.4f && c.b < 0.4f; }
bool IsHudGreen(Color c) { return c.g > 0.75f && c.g - c.r > 0.3f && c.g - c.b > 0.25f; }

struct HudScene {
    RenderWorld rw;
    content::PlayerAircraft aircraft;
    content::MissileHud hud;
    SceneObject* bandit = nullptr;
    SceneObject* wingman = nullptr;

    HudScene(int width, int height, bool phone) : rw(Api::GL, width, height) {
        Screen::UsePhoneSafeArea(phone);
        World& w = *rw.world;
        content::PlayerAircraftSpec spec;
        spec.position = {0, 800, 0};
        aircraft = content::BuildPlayerAircraft(w, spec);
        hud = content::BuildMissileHud(w, aircraft, {});
        bandit = w.CreateObject("Bandit");
        bandit->SetTag("Enemy");
        bandit->transform().SetPosition({120, 840, 1500});
        wingman = w.CreateObject("Wingman");
        wingman->SetTag("Ally");
        wingman->transform().SetPosition({-500, 800, 1500});
    }
    ~HudScene() { Screen::UsePhoneSafeArea(false); }

    // A square of `half` pixels around where the unit shows on screen.
    Box Around(const Image& frame, const SceneObject& unit, int half) const {
        const Vec3 p = aircraft.camera->WorldToScreenPoint(unit.transform().position());
        const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
        return {x - half, y - half, x + half, y + half};
    }
};

TEST(MissileHudRender, HostileAndFriendlyMarkersSitOnTheirUnitsAndTheLockTurnsTheHostileRed) {
    HudScene s(1280, 720, false);
    // Flying straight needs no input; the flight model holds the aircraft level at cruise.
    const Image before = s.rw.Frame(3);
    ASSERT_FALSE(s.hud.system->IsTargetLocked());
    const Box onBandit = s.Around(before, *s.bandit, 40);
    const Box onWingman = s.Around(before, *s.wingman, 40);
    EXPECT_GT(Count(before, onBandit, IsAmber), 40) << "amber brackets and label over the hostile";
    EXPECT_GT(Count(before, onWingman, IsCyan), 40) << "a cyan ring over the friendly";
    EXPECT_EQ(Count(before, onWingman, IsAmber), 0);
    EXPECT_EQ(Count(before, onBandit, IsLockRed), 0) << "not locked yet";
    EXPECT_EQ(Count(before, {0, 0, 300, 200}, IsAmber), 0) << "no marker where no unit is";

    const Image locked = s.rw.Frame(90);
    ASSERT_TRUE(s.hud.system->IsTargetLocked());
    EXPECT_GT(Count(locked, s.Around(locked, *s.bandit, 40), IsLockRed), 40) << "the red lock box";
}

TEST(MissileHudRender, TheStockPanelSitsAtTheBottomLeftOfTheMiddleInsideThePhonesSafeArea) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone 1280x600" : "desktop 1280x720");
        HudScene s(1280, phone ? 600 : 720, phone);
        const Image frame = s.rw.Frame(3);
        const int h = frame.height;
        const int bottomInset = phone ? static_cast<int>(std::round(h * 0.03f)) : 0;
        // Left of the gun's heat gauge in the middle: its centre 270 layout units left of it.
        const float scale = static_cast<float>(h) / 720;
        const int cx = 640 - static_cast<int>(270 * scale), half = static_cast<int>(100 * scale);
        const Box panel{cx - half, h - 1 - bottomInset - 100, cx + half, h - 1 - bottomInset};
        EXPECT_GT(Count(frame, panel, IsHudGreen), 200) << "the kind, the count and the slot icons";
        if (phone) {
            EXPECT_EQ(Count(frame, {cx - half, h - bottomInset + 1, cx + half, h - 1}, IsHudGreen), 0)
                << "nothing in the gesture bar";
        }
    }
}

}  // namespace
}  // namespace sf::test
