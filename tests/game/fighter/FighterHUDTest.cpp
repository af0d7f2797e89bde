/*
 * Runs the fighter's head-up display in a small simulated world and compares its widgets with
 * values worked out separately from the camera, the aircraft and simple arithmetic. Each test
 * builds a fixture whose aircraft, chase camera and canvas are already wired together, changes an
 * attitude, a view or a setting, then steps frames so that the HUD can react. Expected screen
 * positions come from projecting a direction through the same camera. The cockpit tests switch the
 * cockpit layout on before stepping, because the HUD starts in the outside layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHUDSystem.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec2;
using sf::Vec3;

// An 800 x 600 screen, the aircraft at 1000 m with its chase camera, and the HUD's widgets on
// an overlay canvas: a 600 x 400 marker panel, the two read-outs, and the cockpit panel with
// its ladder (a rung every 10 degrees from -40 to 40, laid out at 10 units a degree) and five
// heading ticks 60 units apart (10 degrees at 6 units a degree) near its top.
struct Hud {
    // The raw pointers below refer to objects created in this world and are not deleted here, so
    // they are good only while the fixture lives.
    sf::test::TestWorld t{0.02f};
    sf::SceneObject* aircraft = nullptr;
    sf::Camera* camera = nullptr;
    FighterFlightSystem* flight = nullptr;
    FighterHUDSystem* hud = nullptr;
    sf::UiRect* marker = nullptr;
    sf::UiRect* panel = nullptr;
    sf::UiText* speed = nullptr;
    sf::UiText* alt = nullptr;
    sf::SceneObject* cockpit = nullptr;
    sf::UiRect* horizon = nullptr;
    sf::UiRect* ladder = nullptr;
    // rungs and rungPitch are filled together and share an index: rungs[i] stands for rungPitch[i]
    // degrees. The tests rely on that pairing.
    std::vector<sf::UiRect*> rungs;
    std::vector<float> rungPitch;
    std::vector<sf::UiRect*> ticks;
    sf::UiText* heading = nullptr;

    // Attitude and field of view are taken here so that they are in place before the first frame
    // runs.
    explicit Hud(const sf::Quat& attitude = sf::math::Identity, float fieldOfView = 60) {
        // The renderer and the UI must be given the same size. The tests compare projected camera
        // points with widget positions one to one and subtract 400 and 300 to measure from the
        // screen's centre.
        t->System<sf::Renderer>().SetScreenSize(800, 600);
        t->System<sf::UiSystem>().SetScreenSize({800, 600});
        sf::UiCanvas* canvas = sf::ui::CreateCanvas(t.world(), "HUDCanvas");
        sf::SceneObject& root = canvas->object();
        panel = sf::ui::CreateElement(root, "vectorPanel", {600, 400})->GetComponent<sf::UiRect>();
        marker = sf::ui::CreateElement(panel->object(), "vector", {20, 20})->GetComponent<sf::UiRect>();
        speed = sf::ui::CreateText(root, "speed", "");
        alt = sf::ui::CreateText(root, "alt", "");
        cockpit = sf::ui::CreateElement(root, "cockpit", {800, 600});
        horizon = sf::ui::CreateElement(*cockpit, "hLines", {400, 400})->GetComponent<sf::UiRect>();
        ladder = sf::ui::CreateElement(horizon->object(), "ladder", {300, 2000})->GetComponent<sf::UiRect>();
        for (int degrees = -40; degrees <= 40; degrees += 10) {
            // The -40 degree rung rests at y = -400 and the +20 degree rung at y = 200, which are
            // the home positions checked when the layout is outside.
            const Vec2 at{0, degrees * 10.0f};
            rungs.push_back(sf::ui::CreateElement(ladder->object(), "rung", {160, 6}, at)->GetComponent<sf::UiRect>());
            rungPitch.push_back(static_cast<float>(degrees));
        }
        for (int i = 0; i < 5; ++i) {
            const Vec2 at{(i - 2) * 60.0f, 250};
            ticks.push_back(sf::ui::CreateElement(*cockpit, "tick", {2, 10}, at)->GetComponent<sf::UiRect>());
        }
        heading = sf::ui::CreateText(*cockpit, "heading", "");

        aircraft = t->CreateObject("aircraft");
        aircraft->transform().SetPositionAndRotation({0, 1000, 0}, attitude);
        // The camera is a child of the aircraft, so it pitches, banks and turns with it. A test
        // that gives the aircraft an attitude therefore tilts the view by the same amount.
        auto* eye = t->CreateObject("camera", aircraft);
        eye->SetTag("MainCamera");
        eye->transform().SetLocalPosition({0, 3, -15});
        camera = eye->AddComponent<sf::Camera>();
        // Far enough to contain the points that the tests project 1000 and 5000 units from the
        // eye.
        camera->farClip = 20000;
        camera->fieldOfView = fieldOfView;

        // The aircraft is inactive while the systems are added and the widget references filled
        // in, and is switched on last. The HUD thus becomes active with its references complete.
        aircraft->SetActive(false);
        flight = aircraft->AddComponent<FighterFlightSystem>();
        hud = aircraft->AddComponent<FighterHUDSystem>();
        hud->HUDCanvas = &root;
        hud->vectorHUDInfo.vector = marker;
        hud->vectorHUDInfo.vectorPanel = panel;
        hud->speedAndAltInfo.speedText = speed;
        hud->speedAndAltInfo.altText = alt;
        hud->cockpitHUDInfo.cockpitPanel = cockpit;
        hud->cockpitHUDInfo.hLinesParent = horizon;
        hud->cockpitHUDInfo.hLinesChild = ladder;
        for (auto* tick : ticks) hud->cockpitHUDInfo.DirectionSteps.push_back(tick);
        hud->cockpitHUDInfo.directionText = heading;
        aircraft->SetActive(true);
    }
};

TEST(FighterHUD, ReadOutsShowTheSpeedInKmPerHourAndTheAltitudeInMetres) {
    Hud h;
    h.t.Frames(2);
    EXPECT_EQ(h.speed->text(), "600");
    EXPECT_EQ(h.alt->text(), "1000");

    h.flight->FlightSystemInterface(1, 0, 0.5f, 0);
    h.t.Seconds(3);
    // Rounded to the nearest whole number, as the read-out must be; cutting off the fraction would
    // differ by one about half the time.
    const int altitude = static_cast<int>(std::lround(h.aircraft->transform().position().y));
    const int kmph = static_cast<int>(std::lround(sf::math::Magnitude(h.flight->Get_Velocity_KMPH())));
    // These two guards make sure that the climb and the acceleration really happened, so the
    // comparisons below cannot pass on the starting values. At 1000 km/h a 0.02 s step covers
    // about 5.6 m, so a text written from the previous frame's state could show up as a mismatch.
    ASSERT_GT(altitude, 1100);
    ASSERT_GT(kmph, 1000);
    EXPECT_EQ(h.alt->text(), std::to_string(altitude));
    EXPECT_EQ(h.speed->text(), std::to_string(kmph));
}

TEST(FighterHUD, FlightPathMarkerSitsWhereTheVelocityPointsOnScreenAndStaysInsideItsPanel) {
    struct Case {
        const char* what;
        Vec3 cameraEuler;  // the camera's turn against the aircraft
        bool clamped;
    };
    const Case cases[] = {
        {"looking along the flight path", {0, 0, 0}, false},
        {"camera turned 10 degrees left", {0, -10, 0}, false},
        {"camera pitched 8 degrees down", {8, 0, 0}, false},
        {"camera turned 80 degrees left", {0, -80, 0}, true},
        {"camera looking backwards", {0, 180, 0}, true},
        {"camera looking back over the right shoulder", {0, 160, 0}, true},
    };
    for (const Case& c : cases) {
        Hud h;
        // Turning the camera alone leaves the flight path along the aircraft's nose, so the
        // marker's offset comes from the camera's turn.
        h.camera->transform().SetLocalRotation(sf::math::Euler(c.cameraEuler));
        h.t.Frames(2);
        const Vec2 at = h.marker->anchoredPosition();
        const Vec3 eye = h.camera->transform().position();
        // The point is measured from the eye, not from the aircraft, so it represents a pure
        // direction. Starting at the aircraft would add the camera's 3 up and 15 back as parallax.
        const Vec3 screen = h.camera->WorldToScreenPoint(eye + h.aircraft->transform().forward() * 5000.0f);
        if (!c.clamped) {
            // Screen points count from the bottom-left corner and the marker's position from the
            // centre of its panel, hence the 400 and 300.
            EXPECT_NEAR(at.x, screen.x - 400, 0.5f) << c.what;
            EXPECT_NEAR(at.y, screen.y - 300, 0.5f) << c.what;
        } else {
            // The marker stops with its whole square inside the panel: (600 - 20) / 2 = 290
            // sideways and (400 - 20) / 2 = 190 up and down. Touching either pair of edges is
            // enough here.
            EXPECT_TRUE(std::fabs(std::fabs(at.x) - 290) < 0.5f || std::fabs(std::fabs(at.y) - 190) < 0.5f)
                << c.what << ": at an edge, " << at.x << ", " << at.y;
        }
        EXPECT_LE(std::fabs(at.x), 290.01f) << c.what;
        EXPECT_LE(std::fabs(at.y), 190.01f) << c.what;
    }

    // Straight behind the camera counts as below; behind and to one side, at that side.
    Hud behind;
    behind.camera->transform().SetLocalRotation(sf::math::Euler(0, 180, 0));
    behind.t.Frames(2);
    EXPECT_NEAR(behind.marker->anchoredPosition().y, -190, 0.5f);
    Hud shoulder;
    // With the camera turned 150 degrees right, the flight path lies 150 degrees to its left and
    // so behind it. A plain perspective divide by the negative depth would mirror it to the right,
    // which the expected sign rules out.
    shoulder.camera->transform().SetLocalRotation(sf::math::Euler(0, 150, 0));
    shoulder.t.Frames(2);
    EXPECT_NEAR(shoulder.marker->anchoredPosition().x, -290, 0.5f) << "the flight path is off to the camera's left";

    // Turned left, the flight path shows to the right; the sensitivity scales the offset.
    Hud h;
    h.camera->transform().SetLocalRotation(sf::math::Euler(0, -10, 0));
    h.t.Frames(2);
    const float offset = h.marker->anchoredPosition().x;
    EXPECT_GT(offset, 30);
    // Halving the setting halves the offset because the default leaves it unscaled, as the
    // unclamped cases above show. The offset must be clear of the panel's edge, since a clamped
    // one would not scale.
    h.hud->vectorHUDInfo.vectorSensitive = 0.5f;
    h.t.Frames(1);
    EXPECT_NEAR(h.marker->anchoredPosition().x, 0.5f * offset, 0.5f);
}

TEST(FighterHUD, CockpitLayoutShowsOnlyInTheCockpitAndRepeatedCallsChangeNothing) {
    Hud h;
    h.t.Frames(1);
    EXPECT_FALSE(h.cockpit->activeSelf()) << "outside layout first";
    h.hud->ShowCockpitHUDInterface(true);
    // The switch takes effect within the call; no frame is stepped in between.
    EXPECT_TRUE(h.cockpit->activeSelf());
    EXPECT_TRUE(h.hud->isCockpitLayout());

    // Someone else hides the panel; the camera's next report of the same view leaves it so.
    h.cockpit->SetActive(false);
    // A repeated value is compared with the layout the HUD remembers, not with the panel's actual
    // state, so the call does not bring the panel back.
    h.hud->ShowCockpitHUDInterface(true);
    EXPECT_FALSE(h.cockpit->activeSelf());

    // Going out and in again is a real change of layout, and that does override the outside
    // hiding.
    h.hud->ShowCockpitHUDInterface(false);
    h.hud->ShowCockpitHUDInterface(true);
    EXPECT_TRUE(h.cockpit->activeSelf());
    h.hud->ShowCockpitHUDInterface(false);
    EXPECT_FALSE(h.cockpit->activeSelf());
    EXPECT_FALSE(h.hud->isCockpitLayout());
}

// Where a UI element's centre is on the screen, in pixels from the bottom-left.
Vec2 OnScreen(const sf::UiRect& rect) {
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre even when the
    // element is rotated.
    const auto corners = rect.WorldCorners();
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

// The direction `pitch` degrees above the horizon, straight ahead of `forward` over the ground.
Vec3 Elevated(const Vec3& forward, float pitch) {
    Vec3 ahead{forward.x, 0, forward.z};
    // Looking straight up or down leaves almost no ground direction to normalise, so world forward
    // stands in. The result has unit length: a pitch of 30 gives about 0.87 ahead and 0.5 up.
    ahead = sf::math::Magnitude(ahead) > 1e-4f ? sf::math::Normalized(ahead) : sf::math::Forward;
    const float r = pitch * sf::math::Deg2Rad;
    return ahead * std::cos(r) + sf::math::Up * std::sin(r);
}

TEST(FighterHUD, EachShownRungLiesOverTheDirectionItStandsForAndNoneReachesTheHeadingTape) {
    struct Case {
        Vec3 attitude;  // Euler angles: x down, z banks left
        float fieldOfView;
    };
    const Case cases[] = {
        {{0, 0, 0}, 60},   {{-10, 0, 0}, 60},  {{15, 30, 0}, 60},  {{-30, 0, 0}, 60},
        {{0, 0, 30}, 60},  {{-10, 0, -45}, 60}, {{20, 200, 70}, 60}, {{-5, 0, 0}, 40},
        {{0, 0, 0}, 90},   {{-60, 0, 10}, 62},
    };
    for (const Case& c : cases) {
        Hud h(sf::math::Euler(c.attitude), c.fieldOfView);
        h.hud->ShowCockpitHUDInterface(true);
        h.t.Frames(1);
        const auto name = ::testing::Message() << "attitude " << c.attitude.x << " " << c.attitude.y << " "
                                               << c.attitude.z << ", field of view " << c.fieldOfView;
        const sf::Transform& eye = h.camera->transform();
        // The ticks' bottom edge, with the HUD's clearance below it.
        float tapeBottom = 1e9f;
        // The ticks hang on the cockpit panel rather than on the tilting horizon, so their lower
        // edge stays level and one bottom corner gives its height.
        for (auto* tick : h.ticks) tapeBottom = std::min(tapeBottom, tick->WorldCorners()[0].y);
        const float limit = tapeBottom - h.hud->cockpitHUDInfo.ladderClearance;
        int shown = 0;
        for (std::size_t i = 0; i < h.rungs.size(); ++i) {
            const sf::UiRect& rung = *h.rungs[i];
            // The expected place is found without the ladder's own arithmetic, by projecting the
            // rung's elevation from the eye. Any bank, pitch or field of view is thereby accounted
            // for.
            const Vec3 screen = h.camera->WorldToScreenPoint(eye.position() + Elevated(eye.forward(), h.rungPitch[i]) * 1000.0f);
            float top = -1e9f;
            // On a banked ladder the highest point is a rung's end, not its middle: a 160-wide
            // rung tilted 30 degrees rises 80 * sin 30 = 40 above its centre. Hidden rungs are
            // measured as well, so the HUD has to place them even while they are off.
            for (const Vec3& corner : rung.WorldCorners()) top = std::max(top, corner.y);
            if (rung.object().activeSelf()) {
                ++shown;
                // A point behind the eye can still yield plausible x and y, so depth is checked
                // before they are compared.
                ASSERT_GT(screen.z, 0) << name << ": a shown rung is ahead of the eye";
                const Vec2 at = OnScreen(rung);
                EXPECT_NEAR(at.x, screen.x, 0.5f) << name << ", rung " << h.rungPitch[i];
                EXPECT_NEAR(at.y, screen.y, 0.5f) << name << ", rung " << h.rungPitch[i];
                EXPECT_LE(top, limit + 0.01f) << name << ", rung " << h.rungPitch[i] << " reaches the tape";
            } else if (screen.z > 0 && std::fabs(screen.y - 300) < 250) {
                // Hidden though on screen: only because it would reach the tape.
                EXPECT_GT(top, limit) << name << ", rung " << h.rungPitch[i] << " hidden for nothing";
            }
        }
        // Without this, a HUD that hid the whole ladder could satisfy many of the checks above.
        EXPECT_GE(shown, 2) << name;
    }

    // Level, on a 60-degree view: rungs up to 20 degrees show, the 30-degree one would reach the tape.
    Hud level;
    level.hud->ShowCockpitHUDInterface(true);
    level.t.Frames(1);
    for (std::size_t i = 0; i < level.rungs.size(); ++i) {
        if (level.rungPitch[i] >= -20 && level.rungPitch[i] <= 20) {
            EXPECT_TRUE(level.rungs[i]->object().activeSelf()) << level.rungPitch[i];
        }
        if (level.rungPitch[i] >= 30) {
            EXPECT_FALSE(level.rungs[i]->object().activeSelf()) << level.rungPitch[i];
        }
    }
}

TEST(FighterHUD, TheLadderLiesAlongTheHorizonAndRestsOutsideTheCockpit) {
    struct Case {
        Vec3 attitude;
        float horizonAngle;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0},
        {{-10, 0, 0}, 0},
        {{0, 0, 30}, -30},  // banked left: the horizon turns clockwise
        {{0, 0, -45}, 45},  // banked right
    };
    for (const Case& c : cases) {
        Hud h(sf::math::Euler(c.attitude));
        h.hud->ShowCockpitHUDInterface(true);
        h.t.Frames(1);
        // DeltaAngle folds the angle into the signed half-turn range, so a stored 330 compares as
        // -30.
        const float angle = sf::math::DeltaAngle(0, h.horizon->transform().localEulerAngles().z);
        EXPECT_NEAR(angle, c.horizonAngle, 0.5f) << c.attitude.x << " " << c.attitude.z;
    }

    // Both pitch and bank are non-zero, so a HUD that went on moving the ladder outside the
    // cockpit would shift the rungs from home.
    Hud outside(sf::math::Euler(-10, 0, 20));
    outside.t.Frames(2);
    for (std::size_t i = 0; i < outside.rungs.size(); ++i) {
        EXPECT_EQ(outside.rungs[i]->anchoredPosition().y, outside.rungPitch[i] * 10) << "the ladder rests outside the cockpit";
    }
}

TEST(FighterHUD, HeadingTapeSlidesWithTheHeadingAndTheTextShowsWholeDegrees) {
    struct Case {
        float heading;
        const char* text;
        float slide;  // units left of home: the heading past the nearest 10 degrees, 6 units a degree
    };
    // At 44 the nearest ten is 40, so the slide is 4 * 6 = 24; at 46 it is 50, giving -24. At
    // 359.8 the slide is -0.2 * 6 = -1.2, and the rounded 360 must read 000.
    const Case cases[] = {{0, "000", 0}, {44, "044", 24}, {46, "046", -24}, {90, "090", 0}, {272.5f, "273", 15},
                          {359.8f, "000", -1.2f}};
    for (const Case& c : cases) {
        Hud h(sf::math::Euler(0, c.heading, 0));
        h.hud->ShowCockpitHUDInterface(true);
        h.t.Frames(1);
        EXPECT_EQ(h.heading->text(), c.text) << c.heading;
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(h.ticks[i]->anchoredPosition().x, (i - 2) * 60.0f - c.slide, 0.5f) << c.heading << " tick " << i;
            EXPECT_FLOAT_EQ(h.ticks[i]->anchoredPosition().y, 250);
        }
    }
}

TEST(FighterHUD, LongHeadingTicksMarkEveryThirtyDegreesAllRoundAndShortTicksTheRest) {
    Hud h;
    h.hud->ShowCockpitHUDInterface(true);
    int longSeen = 0;
    // A step of 0.7 meets the tens at many different fractions, and the sweep of 515 headings ends
    // at about 359.8, so ticks past north are covered too.
    for (float heading = 0; heading < 360; heading += 0.7f) {
        h.aircraft->transform().SetRotation(sf::math::Euler(0, heading, 0));
        h.t.Frames(1);
        for (int i = 0; i < 5; ++i) {
            const sf::UiRect& tick = *h.ticks[i];
            // The heading under this tick: the tape's centre is the heading, 6 units a degree.
            const float marked = heading + tick.anchoredPosition().x / 6.0f;
            // At heading 0 the leftmost tick marks -20, and fmod keeps a negative sign, so 3600 is
            // added first. Rounding error may land just under a ten, which is why values close to
            // 10 pass as well.
            const float past10 = std::fmod(marked + 3600.0f, 10.0f);
            EXPECT_TRUE(past10 < 0.05f || past10 > 9.95f) << "a tick marks a whole 10 degrees, not " << marked;
            // Takes the distance to the nearest multiple of 30: 120 gives 0 and counts, 110 gives
            // 10 and does not.
            const bool onThirty = std::fabs(sf::math::DeltaAngle(0, std::round(marked / 30.0f) * 30.0f - marked)) < 0.1f;
            // The cut lies just under the full height of 10, well clear of the short ticks' 5.5.
            const bool isLong = tick.sizeDelta().y > 9.9f;
            EXPECT_EQ(isLong, onThirty) << "heading " << heading << ", tick at " << marked;
            EXPECT_NEAR(tick.sizeDelta().y, isLong ? 10.0f : 5.5f, 1e-3f);
            longSeen += isLong ? 1 : 0;
        }
    }
    EXPECT_GT(longSeen, 0);
}

}  // namespace
}  // namespace game
