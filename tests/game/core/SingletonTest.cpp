/*
 * Checks how Singleton finds, makes, keeps and replaces the one instance of each type. Instance
 * returns the instance it holds while that lives; otherwise it searches the world and makes an
 * object if there is none. A component that comes alive beside a living one destroys its own
 * object, and one marked keepAcrossScenes outlives scene loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/Singleton.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using sf::LogLevel;
using sf::Ref;
using sf::SceneObject;

// Compared with the logged error, so it must match the text in Singleton letter for letter, double
// space included.
const char* const kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

class RadioManager : public Singleton<RadioManager> {
public:
    int setUps = 0;

protected:
    void OnSingletonCreated() override { ++setUps; }
};

class ScoreBoard : public Singleton<ScoreBoard> {};

TEST(Singleton, InstanceMakesOneWhenTheSceneHasNoneAndKeepsReturningIt) {
    sf::test::TestWorld t;
    RadioManager* first = RadioManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) RadioManager");
    EXPECT_EQ(first->setUps, 1);
    EXPECT_EQ(RadioManager::Instance(), first);
    EXPECT_EQ(t->FindObjectsOfType<RadioManager>().size(), 1u);
    EXPECT_NE(static_cast<void*>(ScoreBoard::Instance()), static_cast<void*>(first)) << "each type has its own instance";
    EXPECT_EQ(t.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST(Singleton, InstanceFindsTheOnePlacedInTheScene) {
    sf::test::TestWorld t;
    RadioManager* placed = t->CreateObject("Radio")->AddComponent<RadioManager>();
    EXPECT_EQ(RadioManager::Instance(), placed);
    EXPECT_EQ(t->objectCount(), 1u);
}

TEST(Singleton, ASecondOneDestroysItselfAtOnceAndTheFirstStays) {
    sf::test::TestWorld t;
    RadioManager* first = t->CreateObject("Radio")->AddComponent<RadioManager>();
    SceneObject* second = t->CreateObject("Radio again");
    Ref<SceneObject> secondRef(second);
    // Creation destroys the object, so it is held back until both references are taken; on an
    // active object AddComponent would run it at once.
    second->SetActive(false);
    Ref<RadioManager> duplicate(second->AddComponent<RadioManager>());
    second->SetActive(true);  // created now

    EXPECT_FALSE(secondRef) << "gone before the frame ends";
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(RadioManager::Instance(), first);
    EXPECT_EQ(first->setUps, 1);
    t.Frames(1);
    EXPECT_EQ(RadioManager::Instance(), first);
}

TEST(Singleton, ADestroyedInstanceIsReplacedOnTheNextRead) {
    sf::test::TestWorld t;
    Ref<RadioManager> first(RadioManager::Instance());
    t->DestroyImmediate(&first->object());
    RadioManager* next = RadioManager::Instance();
    ASSERT_NE(next, nullptr);
    // References are compared, not addresses, since the new component may be given the memory of
    // the destroyed one.
    EXPECT_NE(Ref<RadioManager>(next), first);
}

TEST(Singleton, TwoAliveAtOnceAreReportedAndTheFirstFoundIsUsed) {
    sf::test::TestWorld t;
    // The first is switched off while the second comes alive, so the second sees no rival;
    // switching the first back on leaves two.
    SceneObject* a = t->CreateObject("a");
    RadioManager* first = a->AddComponent<RadioManager>();
    a->SetActive(false);
    RadioManager* second = t->CreateObject("b")->AddComponent<RadioManager>();
    a->SetActive(true);
    // Makes sure that both are alive, as the error below depends on the search finding two.
    ASSERT_EQ(t->FindObjectsOfType<RadioManager>().size(), 2u);

    RadioManager* instance = RadioManager::Instance();
    EXPECT_EQ(instance, t->FindObjectsOfType<RadioManager>().front());
    EXPECT_TRUE(instance == first || instance == second);
    EXPECT_EQ(t.log().Count(LogLevel::Error, kTooMany), 1);
    EXPECT_EQ(RadioManager::Instance(), instance) << "found once, then kept";
    // Still one error after the second read: the kept instance is returned without another search,
    // which would report the pair again.
    EXPECT_EQ(t.log().Count(LogLevel::Error, kTooMany), 1);
}

TEST(Singleton, KeepAcrossScenesDetachesTheObjectAndSurvivesLoads) {
    sf::test::TestWorld t;
    t->RegisterScene("menu", [](sf::World& w) {
        SceneObject* managers = w.CreateObject("Managers");
        SceneObject* radio = w.CreateObject("Radio", managers);
        // Switched off so that the flag is set before creation runs; otherwise AddComponent would
        // create the radio with the flag still at its default.
        radio->SetActive(false);
        radio->AddComponent<RadioManager>()->keepAcrossScenes = true;
        radio->SetActive(true);
        SceneObject* board = w.CreateObject("Board", managers);
        board->AddComponent<ScoreBoard>();
    });
    t->RegisterScene("battle", [](sf::World&) {});
    ASSERT_TRUE(t->LoadSceneNow("menu"));
    Ref<RadioManager> radio(RadioManager::Instance());
    Ref<ScoreBoard> board(ScoreBoard::Instance());
    // The radio must leave its parent, because Managers goes away with the menu scene and would
    // take its children along. The board, without the flag, stays a child and is gone after the
    // load.
    EXPECT_EQ(radio->object().parent(), nullptr);
    EXPECT_TRUE(radio->object().survivesLoads());
    EXPECT_NE(board->object().parent(), nullptr);

    ASSERT_TRUE(t->LoadSceneNow("battle"));
    EXPECT_TRUE(radio);
    EXPECT_EQ(RadioManager::Instance(), radio.get());
    EXPECT_FALSE(board);
}

}  // namespace
}  // namespace game
