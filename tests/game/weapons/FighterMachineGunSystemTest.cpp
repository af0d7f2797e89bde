/*
 * Steps a small simulated world frame by frame and checks what the gun does to rounds, heat,
 * sound, HUD and ammunition read-out. Most tests build a GunRig, whose constructor wires the HUD
 * and fighter while they are inactive, lets an optional callback change settings, and only then
 * activates the fighter. Hold sets the trigger state and advances the world; TriggerFinger hands
 * that state to the gun in its own update. Effects appear as frames pass, so the order of Hold
 * calls and checks matters, and some checks deliberately come before the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiFactory.h"
#include "game/fighter/CameraShakerManager.h"
#include "game/fighter/FighterCameraSystem.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/MachineGunStateUISettings.h"
#include "tests/game/weapons/WeaponsTestSupport.h"

namespace game {
namespace {

using sf::Vec3;
using namespace game::test;
namespace math = sf::math;

// Holds the trigger or not, every frame, as the hub's binding of the input event does.
class TriggerFinger : public sf::Component {
public:
    sf::Ref<FighterMachineGunSystem> gun;
    // Keeps its last value between Hold calls, so a test that steps the world directly goes on
    // firing or resting as before.
    bool held = false;

protected:
    void OnUpdate() override {
        // A released trigger is passed on as FireGun(false) rather than as no call, so the gun
        // hears of the release in that same frame.
        if (auto* g = gun.get()) g->FireGun(held);
    }
};

const sf::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

struct GunRig {
    // The raw pointers below refer to objects created in this world, so they are of use only as
    // long as the rig lives.
    WeaponsWorld w;
    sf::SceneObject* fighter = nullptr;
    sf::Transform* muzzle = nullptr;
    FighterMachineGunSystem* gun = nullptr;
    TriggerFinger* finger = nullptr;
    Cruise* cruise = nullptr;
    sf::SceneObject* panel = nullptr;
    sf::UiImage* crossHair = nullptr;
    sf::UiImage* heat = nullptr;
    sf::UiText* warning = nullptr;
    sf::UiText* count = nullptr;
    MachineGunStateUISettings* readOut = nullptr;

    // The step is fixed at frameTime seconds, so Hold(n) covers n * frameTime: 10 frames at 0.1 s
    // and 60 frames at 1/60 s are both one second.
    explicit GunRig(float frameTime, const std::function<void(GunRig&)>& configure = {}) : w(frameTime) {
        sf::UiCanvas* canvas = sf::ui::CreateCanvas(w.t.world(), "GunHUD");
        panel = sf::ui::CreateElement(canvas->object(), "fireGunPanel", {400, 400});
        crossHair = sf::ui::CreateImage(*panel, "crossHair", {40, 40});
        warning = sf::ui::CreateText(*panel, "overheat", "OVERHEAT");
        heat = sf::ui::CreateImage(canvas->object(), "heat", {200, 20});
        heat->SetType(sf::UiImageType::Filled);
        count = sf::ui::CreateText(canvas->object(), "rounds", "");
        // Both elements start hidden, so finding one shown later proves that the gun turned it on.
        panel->SetActive(false);
        warning->object().SetActive(false);

        sf::SceneObject* readOutObject = sf::ui::CreateElement(canvas->object(), "ammo");
        // Kept inactive until its references and colours are filled in, so the component never
        // becomes active half wired.
        readOutObject->SetActive(false);
        readOut = readOutObject->AddComponent<MachineGunStateUISettings>();
        sf::SceneObject* icons = sf::ui::CreateElement(*readOutObject, "icons");
        // Three icons give the tint tests a first child to alter and a last child to inspect.
        for (int i = 0; i < 3; ++i) sf::ui::CreateImage(*icons, "icon", {8, 20});
        readOut->bulletUIParent = &icons->transform();
        readOut->bulletText = sf::ui::CreateText(*readOutObject, "label", "GUN");
        readOut->bulletNum = sf::ui::CreateText(*readOutObject, "number", "");
        readOut->bulletColor = kWhite;
        readOut->bulletColorMobileGreen = kGreen;
        readOut->bulletColorMobileRed = kRed;
        readOutObject->SetActive(true);

        fighter = w.t->CreateObject("Fighter");
        fighter->SetLayer(kPlayerLayer);
        fighter->SetActive(false);
        sf::SceneObject* muzzleObject = w.t->CreateObject("GunPoint", fighter);
        muzzleObject->transform().SetLocalPosition({0, 0, 5});
        muzzle = &muzzleObject->transform();
        gun = fighter->AddComponent<FighterMachineGunSystem>();
        gun->bulletPrefab = w.bulletTemplate;
        gun->openFirePoint = muzzle;
        // At 48000 samples a second the clip lasts one second, so a test that still finds it
        // playing after nine seconds also shows that it loops or is started again.
        gun->openFireAudio = sf::AudioClip::FromFloats("gun", 1, 48000, std::vector<float>(48000, 0.5f));
        auto& hud = gun->machineGunHUDInfo;
        hud.fireGunPanel = panel;
        hud.crossHairImage = crossHair;
        hud.crossHairImageNormalColor = kWhite;
        hud.crossHairImageOverheatColor = kRed;
        hud.heatImage = heat;
        hud.HeatImageNormalColor = kWhite;
        hud.HeatImageOverheatColor = kRed;
        hud.overheatWarningText = warning;
        // This counter is separate from readOut->bulletNum: the tests of the count read its text,
        // those of the tint read the colour of the other.
        hud.bulletNumText = count;
        finger = fighter->AddComponent<TriggerFinger>();
        finger->gun = gun;
        cruise = fighter->AddComponent<Cruise>();
        // Runs once all the pointers are set but before the fighter is active, so a changed
        // magazine or a stored record is in place when the gun starts.
        if (configure) configure(*this);
        fighter->SetActive(true);
    }

    // Holds only for a finite magazine that is not refilled. With infinite ammunition and a
    // magazine of 3 the gun reports 1 left, which would give 2 here however many rounds had gone.
    int Fired() const { return gun->bulletMaxNum - gun->GetCurrentBulletVal(); }
    // A gun that has no audio source yet counts as silent.
    bool Playing() const { return gun->AudioSource() && gun->AudioSource()->isPlaying(); }
    // Holds (or releases) the trigger for `frames` frames; the rounds left after each.
    std::vector<int> Hold(int frames, bool held = true) {
        finger->held = held;
        std::vector<int> left;
        for (int i = 0; i < frames; ++i) {
            w.t.Frames(1);
            left.push_back(gun->GetCurrentBulletVal());
        }
        return left;
    }
};

// At 25 rounds a second the interval is 0.04 s. Two frames of 1/60 s make 0.033 s, too short, and
// three make 0.05 s, so shots fall on frames 0, 3, 6 and so on to 57, which is 20 in 60 frames.
TEST(MachineGun, FiresAtMostOneRoundAFrameAndOnTheFirstFrameAfterTheInterval) {
    struct Case {
        float frameTime;
        int frames;
        int rounds;
        int framesBetweenShots;
    };
    // 0.1 s frames cap 25 rounds a second at 10; at 60 fps a round leaves every third frame.
    const Case cases[] = {{0.1f, 10, 10, 1}, {1.0f / 60.0f, 60, 20, 3}};
    for (const Case& c : cases) {
        GunRig rig(c.frameTime);
        const std::vector<int> left = rig.Hold(c.frames);
        EXPECT_EQ(rig.Fired(), c.rounds) << c.frameTime;
        std::vector<int> shotFrames;
        for (std::size_t i = 0; i < left.size(); ++i) {
            // Frame 0 has no earlier sample, so it is compared with the full magazine; otherwise a
            // shot on the very first frame would go unnoticed.
            if (left[i] != (i == 0 ? rig.gun->bulletMaxNum : left[i - 1])) shotFrames.push_back(static_cast<int>(i));
        }
        ASSERT_FALSE(shotFrames.empty());
        EXPECT_EQ(shotFrames.front(), 0) << "the first pull fires at once";
        for (std::size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], c.framesBetweenShots) << c.frameTime;
        // BulletsOut counts rounds in flight, so the match also needs the first round to be still
        // flying after one second.
        EXPECT_EQ(rig.w.BulletsOut(), static_cast<std::size_t>(c.rounds)) << "every round is a pooled Bullet in flight";
    }
}

TEST(MachineGun, OverheatsAfterTenSecondsOfFireAndFiresAgainFiveSecondsLater) {
    GunRig rig(1.0f / 60.0f);
    rig.finger->held = true;
    int frames = 0;
    // The cap of 900 frames, 15 s, makes a gun that never overheats fail the check below instead
    // of looping for ever.
    while (!rig.gun->IsOverHeat() && frames < 900) {
        rig.w.t.Frames(1);
        ++frames;
        // Nine seconds is one second short of the expected overheat, so the sound must still be
        // on.
        if (frames == 9 * 60) {
            EXPECT_TRUE(rig.Playing());
        }
    }
    // Net heating of 1 a second (3 up, 2 down) against a capacity of 10.
    EXPECT_NEAR(frames, 600, 3);
    // One more frame lets the HUD and the sound catch up with the overheated state before they are
    // read.
    rig.Hold(1);
    EXPECT_NEAR(rig.heat->fillAmount(), 0.75f, 0.01f) << "the gauge is never drawn full";
    EXPECT_EQ(rig.crossHair->color(), kRed);
    EXPECT_EQ(rig.heat->color(), kRed);
    EXPECT_FALSE(rig.Playing()) << "an overheated gun keeps its sound off";

    // Still held: nothing leaves until the gun has cooled down to nothing, at 2 a second.
    const int roundsAtOverheat = rig.gun->GetCurrentBulletVal();
    frames = 0;
    while (rig.gun->IsOverHeat() && frames < 600) {
        rig.w.t.Frames(1);
        ++frames;
        // Asked again after the step, because the frame that ends the overheat may also fire; only
        // frames that are still overheated must leave the count alone.
        if (rig.gun->IsOverHeat()) {
            ASSERT_EQ(rig.gun->GetCurrentBulletVal(), roundsAtOverheat) << "nothing leaves while overheated";
        }
    }
    // A heat of 10 falling by 2 a second takes 5 s, or 300 frames.
    EXPECT_NEAR(frames, 300, 3);
    rig.Hold(2);
    EXPECT_LT(rig.gun->GetCurrentBulletVal(), roundsAtOverheat) << "it fires again";
    EXPECT_TRUE(rig.Playing());
    EXPECT_EQ(rig.crossHair->color(), kWhite);
}

TEST(MachineGun, TheOverheatWarningBlinksOnlyWhileTheTriggerIsHeld) {
    GunRig rig(1.0f / 60.0f);
    // 600 frames reach the overheat and 12 more cover its tolerance. The 120 frames sampled next
    // and the 41 after them still fall within the 300 frames of cooling, so the gun stays
    // overheated throughout.
    rig.Hold(10 * 60 + 12);
    ASSERT_TRUE(rig.gun->IsOverHeat());
    std::vector<bool> shown;
    rig.finger->held = true;
    for (int i = 0; i < 120; ++i) {
        rig.w.t.Frames(1);
        shown.push_back(rig.warning->object().activeSelf());
    }
    // Runs of equal frames between toggles, the first and last cut by the window.
    std::vector<int> runs{1};
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (shown[i] == shown[i - 1]) ++runs.back();
        else runs.push_back(1);
    }
    // With the first and last runs cut short, five runs leave at least three whole ones to
    // measure.
    ASSERT_GE(runs.size(), 5u);
    // A quarter of a second is 15 frames at 60 fps; the tolerance accepts runs of 15 to 17.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 16, 1) << "about 0.25 s each way";

    rig.Hold(1, false);
    const bool frozen = rig.warning->object().activeSelf();
    const float fill = rig.heat->fillAmount();
    // The state is read after 20 and after 40 frames. A warning still toggling every 16 frames
    // could match at the first reading only after two toggles, and would then have toggled three
    // times by the second, so one of the two would catch it.
    for (bool state : {true, false}) {
        (void)state;
        rig.Hold(20, false);
        EXPECT_EQ(rig.warning->object().activeSelf(), frozen) << "no blinking with the crosshair down";
    }
    EXPECT_LT(rig.heat->fillAmount(), fill) << "the gauge follows the heat with the crosshair down";
}

TEST(MachineGun, ReleasingTheTriggerStopsTheSoundAndHidesTheCrosshairAtOnce) {
    GunRig rig(1.0f / 60.0f);
    rig.Hold(30);
    EXPECT_TRUE(rig.Playing());
    EXPECT_TRUE(rig.panel->activeSelf());
    EXPECT_TRUE(rig.gun->isGunFiring);
    rig.Hold(1, false);
    EXPECT_FALSE(rig.Playing());
    EXPECT_FALSE(rig.panel->activeSelf());
    EXPECT_FALSE(rig.gun->isGunFiring);
    // Sets the flag directly, with the trigger released and no frame stepped in between.
    rig.gun->SetIsGunFireControl(true);
    EXPECT_TRUE(rig.gun->isGunFiring);

    rig.Hold(10);
    ASSERT_TRUE(rig.Playing());
    rig.gun->OffGunSound();
    // Read before another frame, because the trigger is still held and the next update would call
    // FireGun(true) again.
    EXPECT_FALSE(rig.Playing());
}

TEST(MachineGun, InfiniteAmmunitionShowsInfinityAndNeverRunsOut) {
    GunRig rig(0.1f, [](GunRig& r) {
        r.gun->bulletInfinite = true;
        // Ten shots from a magazine of three: a gun that still counted down would stop after the
        // third.
        r.gun->bulletMaxNum = 3;
    });
    rig.Hold(10);
    // The reported value stands at 1, not at the magazine size, so code that tests for rounds left
    // still finds one.
    EXPECT_EQ(rig.gun->GetCurrentBulletVal(), 1);
    EXPECT_EQ(rig.count->text(), "∞");
    EXPECT_EQ(rig.w.BulletsOut(), 10u);
    EXPECT_TRUE(rig.Playing());
}

TEST(MachineGun, AnEmptyOrNegativeMagazineNeverFiresAndTintsTheReadOutRed) {
    for (int magazine : {0, -5}) {
        GunRig rig(0.1f, [&](GunRig& r) { r.gun->bulletMaxNum = magazine; });
        rig.Hold(10);
        // The gun rewrites the field itself, so -5 is brought up to 0 rather than merely treated
        // as empty.
        EXPECT_EQ(rig.gun->bulletMaxNum, 0);
        EXPECT_EQ(rig.w.BulletsOut(), 0u) << magazine;
        EXPECT_EQ(rig.count->text(), "0");
        EXPECT_FALSE(rig.Playing()) << "the sound stays stopped";
        EXPECT_EQ(rig.readOut->bulletText->color(), kRed);
        EXPECT_EQ(rig.readOut->bulletNum->color(), kRed);
        // Index 2 is the last of the three icons, so a tint that stopped partway along the row
        // would show here.
        EXPECT_EQ(rig.readOut->bulletUIParent->GetChild(2)->object().GetComponent<sf::UiImage>()->color(), kRed);
    }
}

TEST(MachineGun, TheRoundCountFollowsTheShots) {
    GunRig rig(0.1f, [](GunRig& r) { r.gun->bulletMaxNum = 4; });
    rig.Hold(2);
    rig.Hold(1, false);  // the read-out is written in the gun's own update, a frame on
    EXPECT_EQ(rig.count->text(), "2");
    // Two rounds are left for five frames of trigger, so the last three frames must fire nothing
    // and must not take the count below zero.
    rig.Hold(5);
    rig.Hold(1, false);
    EXPECT_EQ(rig.count->text(), "0");
    EXPECT_EQ(rig.w.BulletsOut(), 4u);
    EXPECT_FALSE(rig.Playing()) << "a spent gun stops its sound";
}

TEST(MachineGun, TheStoredRecordSetsMagazineHeatAndTheRoundsFiredAfterwards) {
    struct Case {
        std::optional<Weapon_SubDetail> record;
        int magazine;
        float maxHeat;
        float speed;
        int hitDamage;
        std::optional<sf::Color> readOut;  // none: left as it was
    };
    auto gunRecord = [](int power, int speed, int rate, int ammo) {
        Weapon_SubDetail r;
        r.power = power;
        r.speed = speed;
        r.rate = rate;
        r.ammo = ammo;
        return r;
    };
    // The powers pin down the truncation: 9 gives 0 where rounding would give 1, 10 gives 1 and 25
    // gives 2. The record's rate becomes maxHeat, its ammo the magazine and its speed the speed of
    // each round.
    const Case cases[] = {
        {std::nullopt, 1000, 10, 300, 2, std::nullopt},  // no record: the configured gun
        {gunRecord(9, 400, 12, 500), 500, 12, 400, 0, kGreen},
        {gunRecord(10, 350, 8, 200), 200, 8, 350, 1, kGreen},
        {gunRecord(25, 300, 10, 0), 0, 10, 300, 2, kRed},
    };
    for (const Case& c : cases) {
        GunRig rig(0.1f, [&](GunRig& r) {
            if (c.record) r.gun->SetbulletVal(*c.record);
        });
        // Taken before the first frame, so the row without a record can show that the gun's update
        // left the colour alone.
        const sf::Color untinted = rig.readOut->bulletText->color();
        rig.Hold(1, false);
        EXPECT_EQ(rig.gun->GetCurrentBulletVal(), c.magazine);
        EXPECT_FLOAT_EQ(rig.gun->maxHeat, c.maxHeat);
        EXPECT_EQ(rig.readOut->bulletText->color(), c.readOut.value_or(untinted));
        rig.Hold(1);
        const auto rounds = rig.w.t.world().FindObjectsOfType<Bullet>();
        if (c.magazine == 0) {
            EXPECT_TRUE(rounds.empty());
            // An empty magazine leaves no round whose speed and damage could be read.
            continue;
        }
        ASSERT_EQ(rounds.size(), 1u);
        EXPECT_FLOAT_EQ(rounds[0]->speed, c.speed);
        EXPECT_EQ(rounds[0]->hitDamage, c.hitDamage) << "power / 10, truncated";
    }
}

TEST(MachineGun, RoundsLeaveTheMuzzleWithTheSpreadTheFlashAndTheFightersVelocity) {
    GunRig rig(0.02f, [](GunRig& r) {
        r.gun->openFireEffect = r.w.EffectTemplate(7);
        r.cruise->velocity = {0, 0, 200};
        // The shaker and the fighter's camera system are both added before the fighter becomes
        // active, so the first shot finds them ready.
        sf::SceneObject* shaker = r.w.t->CreateObject("Shaker");
        shaker->AddComponent<CameraShakerManager>();
        r.fighter->AddComponent<FighterCameraSystem>();
    });
    rig.Hold(5, false);  // the gun measures the fighter's speed first
    rig.Hold(1);
    const auto rounds = rig.w.t.world().FindObjectsOfType<Bullet>();
    ASSERT_EQ(rounds.size(), 1u);
    // Measured in the muzzle's own space, where the spread is at most 0.1 sideways and up or down
    // and nothing along the barrel. The round is read in the frame it was fired, before it has
    // moved away.
    const Vec3 local = rig.muzzle->InverseTransformPoint(rounds[0]->transform().position());
    EXPECT_LE(std::abs(local.x), 0.1f + 1e-4f);
    EXPECT_LE(std::abs(local.y), 0.1f + 1e-4f);
    EXPECT_NEAR(local.z, 0, 1e-4f);
    // The fighter's 200 adds to the round's own 300 along the same axis, giving 500.
    EXPECT_NEAR(math::Distance(rounds[0]->GetComponent<sf::RigidBody>()->velocity(), Vec3(0, 0, 500)), 0, 0.01f);
    EXPECT_EQ(rounds[0]->Owner(), rig.fighter);

    const auto flashes = rig.w.EffectsOut();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->object().parent(), &rig.muzzle->object()) << "the flash moves with the gun";
    EXPECT_EQ(CameraShakerManager::GetInstance()->runningShakes().size(), 1u) << "one shake a shot";
}

TEST(MachineGunStateUISettings, TheFirstEnabledIsTheInstanceAndColoursChangeOnlyWhenNew) {
    GunRig rig(0.1f);
    EXPECT_EQ(MachineGunStateUISettings::instance(), rig.readOut);
    sf::SceneObject* second = rig.w.t->CreateObject("second");
    // Active from the start, so this component is enabled while the rig's already holds the
    // instance, and must not take it over.
    second->AddComponent<MachineGunStateUISettings>();
    EXPECT_EQ(MachineGunStateUISettings::instance(), rig.readOut);

    rig.readOut->SetColor(false);
    EXPECT_EQ(rig.readOut->bulletNum->color(), kWhite);
    rig.readOut->SetColor(true);
    EXPECT_EQ(rig.readOut->bulletNum->color(), kGreen);
    // The label's colour decides: an icon changed behind its back keeps its colour.
    sf::UiImage* icon = rig.readOut->bulletUIParent->GetChild(0)->object().GetComponent<sf::UiImage>();
    icon->SetColor(kWhite);
    // The label is already green, so asking for green again returns without touching the icons.
    rig.readOut->SetColorTint(true);
    EXPECT_EQ(icon->color(), kWhite);
    // Red differs from the label's green, so the whole read-out is repainted, including the icon
    // changed by hand.
    rig.readOut->SetColorTint(false);
    EXPECT_EQ(icon->color(), kRed);
}

}  // namespace
}  // namespace game
