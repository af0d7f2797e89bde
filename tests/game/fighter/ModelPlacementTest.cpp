// Which aircraft model a battle shows: the scene's own models by stored model number, the
// placer's copy of a model template, and the in-battle picker that pauses while it is open.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/fighter/ModelSelectHandlerForGamePlay.h"
#include "game/fighter/PlaceSelectedModel.h"
#include "game/fighter/PlayerPlaneManager.h"
#include "game/progress/StorageManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// Tells the models apart, on the scene's models and on copies of templates alike.
class ModelNumber : public sf::Component {
public:
    // Stays at -1 until set, the same value ShownModels reports for a child without this
    // component, so neither can pass for a real model.
    int number = -1;
};

// The model numbers of the placer's children that are shown.
std::vector<int> ShownModels(const sf::Transform& placer) {
    std::vector<int> shown;
    for (int i = 0; i < placer.childCount(); ++i) {
        const sf::SceneObject& child = placer.GetChild(i)->object();
        // Hidden children are left out, so the result describes what a player would see even if a
        // replaced copy is still waiting to be removed.
        if (!child.activeInHierarchy()) continue;
        const auto* tag = child.GetComponent<ModelNumber>();
        shown.push_back(tag ? tag->number : -1);
    }
    return shown;
}

TEST(PlayerPlaneManager, ShowsOnlyTheStoredModelAndTheFirstWhenTheNumberIsNoModel) {
    struct Case {
        int stored;
        int shown;
    };
    // With five models the valid numbers are 0 to 4. The values 5 and -1 lie just outside each end
    // and fall back to model 0.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{5, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.stored);
        sf::test::ScopedPreferenceStore prefs;
        sf::test::TestWorld t;
        StorageManager::selectmodelNumber(c.stored);
        sf::SceneObject* holder = t->CreateObject("PlayerPlanes");
        // Kept inactive so the list is complete before the manager starts and reads it.
        holder->SetActive(false);
        auto* planes = holder->AddComponent<PlayerPlaneManager>();
        std::vector<sf::SceneObject*> models;
        for (int i = 0; i < 5; ++i) {
            models.push_back(t->CreateObject("Plane", holder));
            // Models 0, 2 and 4 begin shown, so for a stored 2 the manager has to hide 0 and 4 as
            // well as keep 2.
            models.back()->SetActive(i % 2 == 0);  // as the scene left them
            planes->playerPlaneList.emplace_back(models.back());
        }
        holder->SetActive(true);
        t.Frames(1);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(models[i]->activeSelf(), i == c.shown) << i;
        // In these cases the shown number differs from the stored one only on a fallback, which
        // must log exactly one warning.
        const bool outOfRange = c.stored != c.shown;
        EXPECT_EQ(t.log().CountAtLeast(sf::LogLevel::Warning), outOfRange ? 1 : 0);
    }
}

struct Placement {
    sf::test::ScopedPreferenceStore prefs;
    sf::test::TestWorld t;
    PlaceSelectedModel* placer = nullptr;

    explicit Placement(int stored) {
        // The number is stored before the holder is switched on, because the placer makes its
        // first copy when it starts.
        StorageManager::selectmodelNumber(stored);
        sf::SceneObject* holder = t->CreateObject("ModelPlace");
        holder->SetActive(false);
        placer = holder->AddComponent<PlaceSelectedModel>();
        for (int i = 0; i < 3; ++i) {
            sf::SceneObject* model = t->CreateTemplate("Aircraft");
            model->AddComponent<ModelNumber>()->number = i;
            // A nested part makes the template more than a single object. It sits below the copy,
            // so children() still counts one for each placed model.
            t->CreateObject("Canopy", model);
            placer->models.emplace_back(model);
        }
        holder->SetActive(true);
        t.Frames(1);
    }

    int children() const { return placer->transform().childCount(); }
};

TEST(PlaceSelectedModel, PlacesACopyOfTheStoredModelWhenItStartsAndReplacesItWhenAskedAgain) {
    Placement p(1);
    ASSERT_EQ(PlaceSelectedModel::instnce.get(), p.placer);
    EXPECT_EQ(ShownModels(p.placer->transform()), std::vector<int>{1});
    EXPECT_EQ(p.children(), 1);

    StorageManager::selectmodelNumber(2);
    // The placer does not watch the stored number; it reads it again when this is called.
    p.placer->ModelInstantiate();
    EXPECT_EQ(ShownModels(p.placer->transform()), std::vector<int>{2}) << "at once";
    p.t.Frames(1);
    EXPECT_EQ(ShownModels(p.placer->transform()), std::vector<int>{2});
    EXPECT_EQ(p.children(), 1);
    // The count also shows that templates are not found as scene objects, since three of them
    // carry a ModelNumber too.
    EXPECT_EQ(p.t->FindObjectsOfType<ModelNumber>().size(), 1u) << "the old copy is gone";

    StorageManager::selectmodelNumber(0);
    p.placer->ModelInstantiate();
    // The second call has to replace the copy made by the first within the same frame, or two
    // models would remain after the next one.
    p.placer->ModelInstantiate();  // twice in one frame
    p.t.Frames(1);
    EXPECT_EQ(ShownModels(p.placer->transform()), std::vector<int>{0});
    EXPECT_EQ(p.t->FindObjectsOfType<ModelNumber>().size(), 1u);
}

TEST(ModelSelectHandlerForGamePlay, ThePickerPausesTheBattleAndChoosingAModelResumesWithThatModelPlaced) {
    Placement p(0);
    sf::SceneObject* canvas = p.t->CreateObject("MainCanvas");
    sf::SceneObject* rig = p.t->CreateObject("MainCameraRig");
    sf::SceneObject* panel = p.t->CreateObject("ModelSelection");
    panel->SetActive(false);
    auto* picker = p.t->CreateObject("Picker")->AddComponent<ModelSelectHandlerForGamePlay>();
    picker->mainCanvas = canvas;
    picker->mainCameraRig = rig;
    picker->modelSelectionObj = panel;
    p.t.Frames(1);

    picker->ClickOnSelectModel();
    EXPECT_EQ(sf::Time::TimeScale(), 0);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    // Frames keep running with a time scale of 0, but game time must not advance, so the two
    // readings can be compared exactly.
    const float pausedAt = sf::Time::GameTime();
    p.t.Frames(10);
    EXPECT_EQ(sf::Time::GameTime(), pausedAt) << "the battle stands still while the player picks";

    // The choice has to be stored before SelectModel, which places whatever number is stored at
    // that moment.
    StorageManager::selectmodelNumber(2);  // the panel's choice
    picker->SelectModel();
    EXPECT_EQ(sf::Time::TimeScale(), 1);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // One frame lets game time move again, which the last check needs to tell a resumed battle
    // from a paused one.
    p.t.Frames(1);
    EXPECT_EQ(ShownModels(p.placer->transform()), std::vector<int>{2});
    EXPECT_GT(sf::Time::GameTime(), pausedAt);
}

}  // namespace
}  // namespace game
