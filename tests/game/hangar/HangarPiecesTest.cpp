// The pieces of the hangar that work outside its screen: the showcase glide of a model onto
// the stand, the battle's paint from the stored paint list, and the weapon mounts moved to
// where the flown model carries them.
#include <gtest/gtest.h>

#include <vector>

#include "content/art/AircraftModels.h"
#include "content/battle/BattleCore.h"
#include "content/menu/AircraftShopData.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/hangar/GameplayAircraftPaintManager.h"
#include "game/hangar/ModelAnimation.h"
#include "game/hangar/WeaoponPositionManager.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/FighterMissileSystem.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::Vec3;

// Each frame leaves 85 percent of the remaining distance: from -20 the holder goes to -17, then to
// -14.45. After 62 frames less than a thousandth of a unit is left, well inside the tolerance,
// though the formula alone never lands exactly on the end point.
TEST(ModelAnimation, ClosesFifteenPercentOfTheWayEachFrameAndWaitsAtItsStartWhenPutAway) {
    sf::test::TestWorld t;
    sf::SceneObject* holder = t->CreateObject("Holder");
    // The holder stays inactive during setup, so its position and the final position are in place
    // before the component starts. The start position is then taken from where the holder stands,
    // -20 on z.
    holder->SetActive(false);
    holder->transform().SetLocalPosition({0, 0, -20});
    sf::SceneObject* turntable = t->CreateObject("Turntable", holder);
    auto* glide = holder->AddComponent<ModelAnimation>();
    glide->finalPosition = {0, 0, 0};
    holder->SetActive(true);
    EXPECT_EQ(glide->initialPosition, Vec3(0, 0, -20));

    t.Frames(1);
    EXPECT_NEAR(holder->transform().localPosition().z, -17.0f, 1e-4f);
    t.Frames(1);
    EXPECT_NEAR(holder->transform().localPosition().z, -14.45f, 1e-4f);
    t.Frames(60);
    EXPECT_NEAR(holder->transform().localPosition().z, 0.0f, 0.01f) << "settled on the stand within a second";

    // The child is turned by 70 degrees as if the player had spun the model. Putting the holder
    // away must reset both the glide and this turn, or the next showing would begin with the model
    // askew.
    turntable->transform().SetLocalRotation(sf::math::Euler(0, 70, 0));
    holder->SetActive(false);
    EXPECT_EQ(holder->transform().localPosition(), Vec3(0, 0, -20));
    EXPECT_LT(sf::math::Angle(turntable->transform().localRotation(), sf::math::Identity), 0.01f);
    holder->SetActive(true);
    // The first step after showing it again lands on -17 once more, which proves that the glide
    // restarts from its beginning and does not carry on from the stand.
    t.Frames(1);
    EXPECT_NEAR(holder->transform().localPosition().z, -17.0f, 1e-4f) << "it glides in again";
}

TEST(WeaoponPositionManager, PutsTheFourMountsWhereTheStoredModelCarriesThem) {
    sf::test::ScopedPreferenceStore prefs;
    // The model number has to be stored before the aircraft is activated below, because the mounts
    // are expected in place right after activation, without a frame in between.
    StorageManager::selectmodelNumber(2);
    sf::test::TestWorld t;
    sf::SceneObject* aircraft = t->CreateObject("Aircraft");
    // Kept inactive until the four transforms and the four position lists are filled, as the
    // component uses them on activation.
    aircraft->SetActive(false);
    auto* mounts = aircraft->AddComponent<WeaoponPositionManager>();
    std::vector<sf::Transform*> points;
    for (const char* name : {"Left1", "Left3", "Right1", "Right3"})
        points.push_back(&t->CreateObject(name, aircraft)->transform());
    mounts->Left1_Trans = points[0];
    mounts->Left3_Trans = points[1];
    mounts->right1_Trans = points[2];
    mounts->right3_Trans = points[3];
    // Every model gets its own distance from the centre, so a wrong index would show. Model 2 has
    // x = 3 for the inner mounts and 5 for the outer ones, negative on the left; model 0 would
    // give 1 and 3. The lists need an entry for the stored model number, so three entries are just
    // enough here.
    for (int m = 0; m < 3; ++m) {
        const float x = 1.0f + static_cast<float>(m);
        mounts->left1.push_back({-x, -0.3f, 0});
        mounts->left3.push_back({-x - 2, -0.2f, -1});
        mounts->right1.push_back({x, -0.3f, 0});
        mounts->right3.push_back({x + 2, -0.2f, -1});
    }
    aircraft->SetActive(true);
    EXPECT_EQ(points[0]->localPosition(), Vec3(-3, -0.3f, 0));
    EXPECT_EQ(points[1]->localPosition(), Vec3(-5, -0.2f, -1));
    EXPECT_EQ(points[2]->localPosition(), Vec3(3, -0.3f, 0));
    EXPECT_EQ(points[3]->localPosition(), Vec3(5, -0.2f, -1));
}

// Five battle models with paint of their own, as a scene that holds them all would have.
struct BattleModels {
    sf::test::TestWorld t;
    sf::SceneObject* holder = nullptr;
    GameplayAircraftPaintManager* paint = nullptr;
    std::vector<sf::MaterialPtr> bodies;
    // The colour a body starts with, kept so that the case without a stored list can show that the
    // material was left untouched.
    const sf::Color own{0.3f, 0.3f, 0.3f, 1};

    BattleModels() {
        holder = t->CreateObject("Paint");
        // Nothing is painted until a test activates the holder, which gives the constructor time
        // to fill in the palette and the models.
        holder->SetActive(false);
        paint = holder->AddComponent<GameplayAircraftPaintManager>();
        paint->airCrftPaintClrArr.assign(content::kPaintPalette.begin(), content::kPaintPalette.end());
        for (int i = 0; i < 5; ++i) {
            // A material per body keeps the paint apart: with a shared one, the last model painted
            // would set the colour of all five.
            auto material = sf::Material::Create("Unlit");
            material->SetColor(own);
            bodies.push_back(material);
            auto* r = t->CreateObject("Body")->AddComponent<sf::MeshRenderer>(nullptr, material);
            paint->aircraftModel_ObjArr.emplace_back(r);
        }
    }
};

TEST(GameplayAircraftPaintManager, PaintsEachBattleModelWithItsStoredPaletteEntryAndNothingWithoutAList) {
    {
        // The two blocks each open a preference store of their own, and the first is gone before
        // the second begins, so the list stored here cannot reach the case without one.
        sf::test::ScopedPreferenceStore prefs;
        StorageManager::storedAirCraftPaintColor(R"({"aircraftPaintColorIndexArr":[0,0,4,7,0]})");
        BattleModels b;
        b.holder->SetActive(true);
        EXPECT_EQ(b.bodies[2]->color(), content::kPaintPalette[4]);
        EXPECT_EQ(b.bodies[3]->color(), content::kPaintPalette[7]);
        EXPECT_EQ(b.bodies[0]->color(), content::kPaintPalette[0]);
        EXPECT_EQ(b.paint->aircrftPaintClr.aircraftPaintColorIndexArr, (std::vector<int>{0, 0, 4, 7, 0}));
    }
    {
        sf::test::ScopedPreferenceStore prefs;
        BattleModels b;
        b.holder->SetActive(true);
        for (const sf::MaterialPtr& body : b.bodies) EXPECT_EQ(body->color(), b.own);
        // The index list is filled with five zeros even when nothing was stored, although no body
        // was painted. The zeros alone therefore cannot tell a missing list from a stored one that
        // asks for palette entry 0.
        EXPECT_EQ(b.paint->aircrftPaintClr.aircraftPaintColorIndexArr, (std::vector<int>(5, 0)));
    }
}

// The battle builds only the flown model; the stored paint reaches it, and only when stored,
// and its missiles hang where that model carries them.
TEST(GameplayAircraftPaintManager, TheBattleAircraftWearsTheStoredPaintOfTheFlownModel) {
    struct Case {
        const char* stored;
        sf::Color expected;
    } const cases[] = {
        {R"({"aircraftPaintColorIndexArr":[1,0,4,0,0]})", content::kPaintPalette[4]},
        {"", content::kPlayerPaint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        sf::test::ScopedPreferenceStore prefs;
        StorageManager::gameOpenFirstTime(1);
        // The model number and the paint list go into the store before the battle is built, as the
        // build picks the model from the one and the colour from the other. With model 2 flown,
        // entry 2 of the list counts, which is palette entry 4.
        StorageManager::selectmodelNumber(2);
        StorageManager::storedAirCraftPaintColor(c.stored);
        sf::test::TestWorld t;
        content::BattleCoreSpec spec;
        spec.start = {0, 1500, 0};
        spec.area.width = spec.area.length = 20000;
        const content::BattleCore core = content::BuildBattleCore(t.world(), spec);
        t.Frames(1);
        ASSERT_EQ(core.aircraft.model->name(), content::AircraftName(content::AircraftType::F35));
        // The missiles hang from the flown model's own mounts, where that model carries them.
        ASSERT_EQ(core.missiles->generalMissileInfoArray.size(), 4u);
        for (const MissileInfo& slot : core.missiles->generalMissileInfoArray) {
            ASSERT_TRUE(slot.mountPoint);
            // This checks that the mount belongs to the flown model's hierarchy and leaves its
            // exact position open, so mounts may be moved on the model without breaking the test.
            EXPECT_TRUE(slot.mountPoint->IsChildOf(core.aircraft.model->transform())) << slot.mountPoint->object().name();
        }
        sf::Transform* body = core.aircraft.model->transform().Find("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->object().GetComponent<sf::MeshRenderer>()->material()->color(), c.expected);
    }
}

}  // namespace
}  // namespace game
