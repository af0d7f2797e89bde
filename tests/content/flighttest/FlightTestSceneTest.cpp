// The flight test scene played headless through the real input path: the keys fly the
// aircraft the way a player expects, V switches between chase and cockpit, the stored model
// number picks the aircraft, and a mountain in the way is hit, not flown through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/Scenes.h"
#include "content/art/AircraftModels.h"
#include "content/flighttest/FlightTestScene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/terrain/TerrainRenderer.h"
#include "engine/ui/UiRect.h"
#include "game/fighter/CameraShakerManager.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterHUDSystem.h"
#include "game/fighter/FighterHardwareInputSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/progress/Constants.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace content::flighttest {
namespace {

using sf::Vec3;

constexpr float kFrame = 0.02f;  // one physics step a frame

// The scene loaded in a world of its own, with a store of its own; `modelNumber` is stored
// first when given.
struct FlightTest {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    sf::InputSystem& input = t->System<sf::InputSystem>();
    game::FighterCenterControlSystem* hub = nullptr;
    game::FighterHardwareInputSystem* keyboard = nullptr;
    game::FighterFlightSystem* flight = nullptr;
    game::FighterCameraSystem* camera = nullptr;
    game::FighterHUDSystem* hud = nullptr;
    sf::SceneObject* aircraft = nullptr;

    explicit FlightTest(std::optional<int> modelNumber = std::nullopt, float frameTime = kFrame,
                        sf::PlatformKind platform = sf::PlatformKind::Desktop)
        : t(frameTime) {
        if (modelNumber) game::StorageManager::selectmodelNumber(*modelNumber);
        RegisterScenes(t.world());
        input.screen().width = 1280;
        input.screen().height = 720;
        input.SetPlatform(platform);
        EXPECT_TRUE(t->LoadSceneNow(kSceneName));
        hub = t->FindObjectOfType<game::FighterCenterControlSystem>();
        EXPECT_NE(hub, nullptr);
        if (!hub) return;
        aircraft = &hub->object();
        keyboard = aircraft->GetComponent<game::FighterHardwareInputSystem>();
        flight = aircraft->GetComponent<game::FighterFlightSystem>();
        camera = aircraft->GetComponent<game::FighterCameraSystem>();
        hud = aircraft->GetComponent<game::FighterHUDSystem>();
    }

    void Play(const std::string& text) {
        sf::InputScript script;
        std::string error;
        ASSERT_TRUE(sf::InputScript::Parse(text, script, error)) << error;
        input.PlayScript(std::move(script));
    }
    void Seconds(float s) { t.Seconds(s); }
    sf::Camera* Eye() {
        for (sf::Camera* c : t->FindObjectsOfType<sf::Camera>()) {
            if (c->object().CompareTag("MainCamera")) return c;
        }
        return nullptr;
    }
    sf::Transform& tr() { return aircraft->transform(); }
    const sf::HeightField& terrain() {
        sf::SceneObject* ground = t.world().FindWithTag(game::Constants::Terrain);
        return *ground->GetComponent<sf::TerrainRenderer>()->heightField;
    }
    float HeightAboveGround() {
        const Vec3 p = tr().position();
        return p.y - terrain().SampleHeight(p.x, p.z);
    }
};

TEST(FlightTestScene, TheAircraftStartsOnTheKeyboardFlyingLevelWellAboveTheMountains) {
    FlightTest f;
    ASSERT_NE(f.hub, nullptr);
    f.Seconds(2);
    EXPECT_EQ(f.hub->chosenInput(), f.keyboard);
    EXPECT_GT(f.HeightAboveGround(), 200) << "clear of the peaks";
    EXPECT_NEAR(f.tr().forward().y, 0, 0.02f) << "untouched, it holds its height";
    EXPECT_NEAR(f.flight->Get_Speed_KMPH(), f.flight->speed_Settings.speedCruising, 1);
}

TEST(FlightTestScene, HoldingWGivesFullThrottleAndTheAircraftSpeedsUpTowardItsMaximum) {
    FlightTest f;
    ASSERT_NE(f.hub, nullptr);
    f.Seconds(0.2f);
    f.Play("0.00 key down W\n");
    f.Seconds(0.5f);
    EXPECT_FLOAT_EQ(f.keyboard->SpeedControlInput, 1.0f);

    const float top = f.flight->speed_Settings.speedMax;
    float last = f.flight->Get_Speed_KMPH();
    const float start = last;
    int falls = 0;
    for (int frame = 0; frame < 250; ++frame) {  // five seconds
        f.t.Frames(1);
        const float speed = f.flight->Get_Speed_KMPH();
        if (speed < last) ++falls;
        EXPECT_LE(speed, top);
        last = speed;
    }
    EXPECT_EQ(falls, 0) << "the speed only rises while W is held";
    EXPECT_GT(last, start + 0.5f * (top - start)) << "more than half way to the maximum after five seconds";
    // The HUD reads out what the flight model flies.
    ASSERT_NE(f.hud, nullptr);
    EXPECT_NEAR(f.hud->shownSpeed(), last, 2);
    ASSERT_NE(f.hud->speedAndAltInfo.speedText.get(), nullptr);
    EXPECT_EQ(f.hud->speedAndAltInfo.speedText->text(), fmt::format("{0}", f.hud->shownSpeed()));
}

TEST(FlightTestScene, IClimbsKDivesJBanksLeftAndLBanksRight) {
    struct Case {
        const char* key;
        float seconds;   // held this long
        float climb;     // height gained at least (negative: lost at least)
        float noseUp;    // y of the nose's direction: at least (or, negative, at most)
        float rightWing; // y of the right wing's direction: at least (or, negative, at most)
    };
    const Case cases[] = {
        {"I", 2.0f, 60, 0.2f, 0},     // pitch up: the nose rises and the aircraft climbs
        {"K", 2.0f, -60, -0.2f, 0},   // pitch down: it dives
        {"J", 0.6f, 0, 0, 0.3f},      // roll left: the right wing goes up
        {"L", 0.6f, 0, 0, -0.3f},     // roll right: the right wing goes down
    };
    auto atLeast = [](float value, float bound) { return bound >= 0 ? value >= bound : value <= bound; };
    for (const Case& c : cases) {
        FlightTest f;
        ASSERT_NE(f.hub, nullptr);
        f.Seconds(0.2f);
        const float height = f.tr().position().y;
        f.Play(fmt::format("0.00 key down {0}\n", c.key));
        f.Seconds(c.seconds);
        const float climbed = f.tr().position().y - height;
        if (c.climb != 0) {
            EXPECT_TRUE(atLeast(climbed, c.climb)) << c.key << " climbed " << climbed;
        }
        if (c.noseUp != 0) {
            EXPECT_TRUE(atLeast(f.tr().forward().y, c.noseUp)) << c.key << " nose " << f.tr().forward().y;
        }
        if (c.rightWing != 0) {
            EXPECT_TRUE(atLeast(f.tr().right().y, c.rightWing)) << c.key << " right wing " << f.tr().right().y;
            EXPECT_NEAR(f.tr().forward().y, 0, 0.15f) << c.key << ": a roll, not a pitch";
        } else {
            EXPECT_NEAR(f.tr().right().y, 0, 0.05f) << c.key << ": wings stay level";
        }
    }
}

TEST(FlightTestScene, EveryControlFallsBackToZeroWithinAThirdOfASecondOfItsRelease) {
    struct Case {
        const char* key;
        float game::FighterBaseInputSystem::*value;
        float held;
    };
    using B = game::FighterBaseInputSystem;
    const Case cases[] = {
        {"W", &B::SpeedControlInput, 1}, {"S", &B::SpeedControlInput, -1}, {"D", &B::YawInput, 1},
        {"A", &B::YawInput, -1},         {"I", &B::PitchInput, 1},         {"K", &B::PitchInput, -1},
        {"J", &B::RollInput, 1},         {"L", &B::RollInput, -1},
    };
    for (const Case& c : cases) {
        FlightTest f;
        ASSERT_NE(f.hub, nullptr);
        f.Seconds(0.1f);
        f.Play(fmt::format("0.00 key down {0}\n0.50 key up {0}\n", c.key));
        f.Seconds(0.4f);
        EXPECT_FLOAT_EQ(f.keyboard->*c.value, c.held) << c.key << " held";
        f.Seconds(0.1f + 0.16f);
        const float halfWay = f.keyboard->*c.value;
        EXPECT_GT(halfWay * c.held, 0.3f) << c.key << " eases back, not at once";
        EXPECT_LT(halfWay * c.held, 0.7f) << c.key;
        f.Seconds(0.2f);
        EXPECT_FLOAT_EQ(f.keyboard->*c.value, 0.0f) << c.key << " released";
    }
}

TEST(FlightTestScene, VSwitchesBetweenTheChaseViewAndTheCockpit) {
    FlightTest f;
    ASSERT_NE(f.hub, nullptr);
    f.Seconds(0.5f);
    f.Play("0.00 key down V\n0.10 key up V\n1.00 key down V\n1.10 key up V\n");
    sf::Camera* eye = f.Eye();
    ASSERT_NE(eye, nullptr);
    // Where the camera sits, seen from the aircraft: behind, or in the cockpit.
    auto seen = [&] { return f.tr().InverseTransformPoint(eye->transform().position()); };

    const Vec3 chase = seen();
    EXPECT_EQ(f.camera->currentPointIndex(), 0);
    EXPECT_LT(chase.z, -10) << "behind the aircraft";
    EXPECT_GT(chase.y, 1) << "and above it";
    EXPECT_LT(eye->transform().forward().y, -0.01f) << "looking a little down on it";
    EXPECT_FALSE(f.hud->isCockpitLayout());

    f.Seconds(0.5f);
    const Vec3 cockpit = seen();
    EXPECT_EQ(f.camera->currentPointIndex(), 1);
    EXPECT_LT(sf::math::Magnitude(cockpit), 8) << "on the aircraft";
    EXPECT_GT(cockpit.z, 0) << "ahead of its middle, where the pilot sits";
    EXPECT_LT(sf::math::Angle(eye->transform().forward(), f.tr().forward()), 0.5f)
        << "the pilot looks along the nose, where the HUD's ladder and flight-path marker assume";
    EXPECT_TRUE(f.hud->isCockpitLayout());

    f.Seconds(1);
    EXPECT_EQ(f.camera->currentPointIndex(), 0) << "two views: the second press is back to the chase";
    EXPECT_LT(seen().z, -10);
    EXPECT_FALSE(f.hud->isCockpitLayout());
}

// Frames of 1/60 s over physics steps of 1/50 s: the aircraft is drawn between its steps, and
// the camera must follow the aircraft as drawn, not as last stepped.
TEST(FlightTestScene, AtSixtyFramesASecondTheCameraHoldsItsPlaceOnTheAircraftAtCruiseAndTopSpeed) {
    struct Case {
        const char* name;
        const char* script;
        float settle;     // seconds before measuring
        float minSpeed;   // km/h the aircraft flies at least while measured
    };
    const Case cases[] = {
        {"cruise", "", 2, 590},
        {"top speed", "0.00 key down W\n", 12, 2700},
    };
    for (const Case& c : cases) {
        FlightTest f(std::nullopt, 1.0f / 60.0f);
        ASSERT_NE(f.hub, nullptr);
        sf::Camera* eye = f.Eye();
        ASSERT_NE(eye, nullptr);
        ASSERT_NE(f.camera->cockpitPoint.get(), nullptr);
        if (*c.script) f.Play(c.script);
        f.Seconds(c.settle);
        EXPECT_GT(f.flight->Get_Speed_KMPH(), c.minSpeed) << c.name;

        // Chase view: the distance to the aircraft as drawn, frame by frame.
        float nearest = 1e9f, farthest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            f.t.Frames(1);
            const float d = sf::math::Distance(eye->transform().position(), f.tr().position());
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        EXPECT_GT(nearest, 15) << c.name << ": behind the aircraft";
        EXPECT_LT(farthest - nearest, 0.03f * nearest) << c.name << ": the chase distance swings from " << nearest
                                                       << " to " << farthest << " m";

        // Cockpit view: the eye at the cockpit point as drawn, every frame.
        f.camera->ChangeViewInterface();
        f.t.Frames(1);
        float worst = 0;
        for (int frame = 0; frame < 60; ++frame) {
            f.t.Frames(1);
            const Vec3 seat = f.camera->cockpitPoint->position();
            worst = std::max(worst, sf::math::Distance(eye->transform().position(), seat));
            EXPECT_LT(sf::math::Angle(eye->transform().forward(), f.tr().forward()), 0.5f) << c.name << " frame " << frame;
        }
        EXPECT_LT(worst, 0.05f) << c.name << ": the eye is " << worst << " m from the cockpit point";
    }
}

// Where a UI element's centre is, in fractions of the 1280 x 720 screen, for an input script.
std::string TouchAt(const sf::SceneObject& element) {
    const auto corners = element.GetComponent<sf::UiRect>()->WorldCorners();
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return fmt::format("{0:.4f} {1:.4f}", centre.x / 1280.0f, centre.y / 720.0f);
}

TEST(FlightTestScene, OnAPhoneWithTheRightStickHiddenTheRightPadShowsAndFliesTheAircraft) {
    FlightTest f(std::nullopt, kFrame, sf::PlatformKind::Android);
    ASSERT_NE(f.hub, nullptr);
    f.Seconds(0.1f);
    auto* touch = f.aircraft->GetComponent<game::FighterMobileInputSystem>();
    ASSERT_NE(touch, nullptr);
    ASSERT_EQ(f.hub->chosenInput(), touch);
    game::VirtualJoyStick* stick = touch->joystick_Right_Controller.get();
    game::D_Pad* pad = touch->D_Pad_Right.get();
    ASSERT_TRUE(stick && pad);
    EXPECT_FALSE(pad->object().activeInHierarchy()) << "the stick is the right hand's control";

    stick->object().SetActive(false);
    f.t.Frames(1);
    ASSERT_TRUE(pad->object().activeInHierarchy()) << "the pad takes the stick's place";

    // Hold the pad's up button for half a second, then let go.
    const game::VirtualButton* up = pad->upButton.get();
    ASSERT_NE(up, nullptr);
    f.Play(fmt::format("0.00 touch 1 down {0}\n0.50 touch 1 up {0}\n", TouchAt(up->object())));
    f.Seconds(0.1f);
    EXPECT_TRUE(up->IsPressed());
    const float early = touch->PitchInput;
    EXPECT_GT(early, 0.1f) << "the pad answers at once";
    EXPECT_LT(early, 0.9f) << "and ramps, as a pad does";
    const float noseBefore = f.tr().forward().y;
    f.Seconds(0.35f);
    EXPECT_FLOAT_EQ(touch->PitchInput, 1.0f) << "full deflection while held";
    EXPECT_GT(f.tr().forward().y, noseBefore + 0.05f) << "the nose comes up";
    f.Seconds(0.45f);
    EXPECT_FALSE(up->IsPressed());
    EXPECT_FLOAT_EQ(touch->PitchInput, 0.0f) << "back to rest after the finger lifts";

    stick->object().SetActive(true);
    f.t.Frames(1);
    EXPECT_FALSE(pad->object().activeInHierarchy()) << "the stick back, the pad goes";
}

TEST(FlightTestScene, TheStoredModelNumberChoosesTheAircraftAndAnUnknownOneTheFirst) {
    struct Case {
        std::optional<int> stored;
        const char* model;
    };
    const Case cases[] = {
        {0, "F18"}, {1, "F22"}, {2, "F35"}, {3, "Mirage2000"}, {4, "Typhoon"},
        {std::nullopt, "F18"}, {5, "F18"}, {-1, "F18"}, {99, "F18"},
    };
    for (const Case& c : cases) {
        FlightTest f(c.stored);
        ASSERT_NE(f.hub, nullptr);
        const auto name = ::testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
        sf::SceneObject* model = nullptr;
        for (int i = 0; i < f.tr().childCount(); ++i) {
            const std::string child = f.tr().GetChild(i)->object().name();
            for (AircraftType type : kPlayerAircraft) {
                if (child == AircraftName(type)) {
                    EXPECT_EQ(model, nullptr) << name << ": one model only";
                    model = &f.tr().GetChild(i)->object();
                }
            }
        }
        ASSERT_NE(model, nullptr) << name;
        EXPECT_EQ(model->name(), c.model) << name;
        f.Seconds(0.5f);
        EXPECT_GT(f.HeightAboveGround(), 200) << name << ": it flies";
    }
}

// The highest point of the terrain's inner part (away from its edges), on a grid of `step` metres.
Vec3 Peak(const sf::HeightField& field, float margin, float step) {
    Vec3 best{0, -1e9f, 0};
    for (float z = margin; z <= field.sizeZ - margin; z += step) {
        for (float x = margin; x <= field.sizeX - margin; x += step) {
            const float h = field.SampleHeight(x, z);
            if (h > best.y) best = {x, h, z};
        }
    }
    return best;
}

// Distance over the ground, heights left out.
float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Approach {
    Vec3 start;
    sf::Quat heading;
};

// A start `runUp` metres out in the open from where the ground first rises above `height`
// below the peak, heading straight at the peak, from whichever side has room for it.
std::optional<Approach> ApproachTo(const sf::HeightField& field, const Vec3& peak, float height, float runUp) {
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const sf::Quat heading = sf::math::Euler(0, yaw, 0);
        const Vec3 back = heading * sf::math::Back;
        Vec3 p = peak;
        float walked = 0;
        while (walked < 5000 && field.SampleHeight(p.x, p.z) > height - 150) {
            p += back * 10.0f;
            walked += 10;
        }
        p += back * runUp;
        const bool inside = p.x > 100 && p.z > 100 && p.x < field.sizeX - 100 && p.z < field.sizeZ - 100;
        if (walked < 5000 && inside) return Approach{{p.x, height, p.z}, heading};
    }
    return std::nullopt;
}

TEST(FlightTestScene, FlyingStraightIntoAMountainHitsItsSlope) {
    struct Case {
        float aboveThePeak;  // flight height relative to the peak
        bool hits;
    };
    const Case cases[] = {{-60, true}, {+250, false}};
    for (const Case& c : cases) {
        FlightTest f;
        ASSERT_NE(f.hub, nullptr);
        f.t.Frames(1);  // started: the hub has made its connections
        const sf::HeightField& field = f.terrain();
        const Vec3 peak = Peak(field, 4000, 50);
        const float height = peak.y + c.aboveThePeak;
        const std::optional<Approach> approach = ApproachTo(field, peak, peak.y - 60, 600);
        ASSERT_TRUE(approach) << "a way in to the peak at " << peak.x << ", " << peak.z;
        f.aircraft->GetComponent<sf::RigidBody>()->SetPosition({approach->start.x, height, approach->start.z});
        f.tr().SetRotation(approach->heading);
        const float toPeak = Flat(peak, approach->start);

        auto* shaker = game::CameraShakerManager::GetInstance();
        ASSERT_NE(shaker, nullptr);
        std::vector<Vec3> contacts;
        std::size_t shakesAtContact = 0;
        // Subscribed after the hub's camera row, so the camera has had its say.
        f.flight->Collision_Event.Subscribe([&] {
            if (contacts.empty()) shakesAtContact = shaker->runningShakes().size();
            contacts.push_back(f.tr().position());
        });
        f.Seconds(1);
        EXPECT_TRUE(contacts.empty()) << "open air for the first second";
        // At cruising speed, until well past the peak.
        const float cruise = f.flight->speed_Settings.speedCruising / 3.6f;
        f.Seconds((toPeak + 300) / cruise);
        if (!c.hits) {
            EXPECT_TRUE(contacts.empty()) << "over the peak, nothing to hit";
            continue;
        }
        ASSERT_FALSE(contacts.empty()) << "the slope is hit";
        const Vec3 at = contacts.front();
        EXPECT_LT(at.y - field.SampleHeight(at.x, at.z), 15) << "at the terrain's surface";
        const float flown = Flat(at, approach->start);
        EXPECT_LT(flown, toPeak + 50) << "on the near side of the peak";
        EXPECT_GE(shakesAtContact, 1u) << "the camera shakes";
    }
}

}  // namespace
}  // namespace content::flighttest

namespace content::flighttest {
namespace {

// The aircraft moved to `x`, `z` at its height, keeping its heading and speed.
void MoveTo(FlightTest& f, float x, float z) {
    const sf::Vec3 at(x, f.tr().position().y, z);
    f.tr().SetPosition(at);
    if (auto* body = f.aircraft->GetComponent<sf::RigidBody>()) body->SetPosition(at);
}

TEST(FlightTestScene, FiveSecondsOutsideTheBattleAreaEndTheFlight) {
    FlightTest f;
    ASSERT_NE(f.hub, nullptr);
    f.Seconds(0.5f);
    MoveTo(f, 10000, -1500);  // 2.5 km south of the area, too far to fly back in time
    f.Seconds(4.5f);
    EXPECT_FALSE(f.t->quitRequested()) << "the countdown is still running";
    f.Seconds(1);
    EXPECT_EQ(f.t->quitRequested(), std::optional<int>(0));
    EXPECT_TRUE(f.t.log().Has(sf::LogLevel::Info, "Out of the battle area too long: the flight is over"));
}

}  // namespace
}  // namespace content::flighttest
