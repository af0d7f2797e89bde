/*
 * Checks that one stored integer decides which of two control sets stays active and which spawn
 * point the mission controller is handed. Each case builds its own preference store and world,
 * wires both alternatives into the component, runs a single frame and then reads the result back
 * from the scene.
 */
#include "game/missions/CheckMovementSetting.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/SceneObject.h"
#include "game/missions/CheckMissionController.h"
#include "game/progress/PlayerPrefsManager.h"
#include "support/ScopedPreferenceStore.h"
#include "support/TestWorld.h"

namespace game {
namespace {

// The stored control mode picks the control set shown and the spawner the start gate brings in.
TEST(CheckMovementSetting, StoredModePicksControlsAndSpawner) {
    struct Case {
        std::optional<int> stored;
        bool touchPad;
    };
    for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
        sf::test::ScopedPreferenceStore store;
        // With no value the key stays unset, which has to act like a stored 0.
        if (c.stored) store.Store().SetInt("control_mode", *c.stored);
        sf::test::TestWorld t;
        t->CreateObject("GameState")->AddComponent<PlayerPrefsManager>();
        sf::SceneObject* touchSet = t->CreateObject("TouchPad");
        sf::SceneObject* stickSet = t->CreateObject("Virtual");
        sf::SceneObject* touchSpawn = t->CreateObject("SpawnTP");
        sf::SceneObject* stickSpawn = t->CreateObject("SpawnVT");
        auto* gate = t->CreateObject("Gate")->AddComponent<CheckMissionController>();
        auto* check = t->CreateObject("Check")->AddComponent<CheckMovementSetting>();
        check->TouchPadObj = touchSet;
        check->VirtualObj = stickSet;
        check->spawnPointObj_TP = touchSpawn;
        check->spawnPointObj_VT = stickSpawn;
        check->missionController = gate;
        // The references are assigned after AddComponent, so the result is read after a frame has
        // run. A stored 2 then leaves TouchPad active, Virtual inactive and SpawnTP on the gate.
        t.Frames(1);

        const char* label = c.stored ? "stored" : "none stored";
        EXPECT_EQ(touchSet->activeSelf(), c.touchPad) << label;
        EXPECT_EQ(stickSet->activeSelf(), !c.touchPad) << label;
        EXPECT_EQ(gate->AircraftSpawner.get(), c.touchPad ? touchSpawn : stickSpawn) << label;
    }
}

}  // namespace
}  // namespace game
