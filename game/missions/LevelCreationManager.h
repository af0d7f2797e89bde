// The mountain world's level creator. The battle scene holds every level at once; when it
// starts, the creator reads the stored level and switches on what that level flies: one of
// the scripted level groups (the first five levels, which teach the weapons one by one and
// show their instruction page for a few seconds), or the routes and spawners of an AI level
// with the spawner-round counter that ends it. It also makes the unlock a won level earns:
// the next level opens when the newest one is won (an older level replayed opens nothing),
// ten is the last, and past the fourth the desert world opens.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/missions/EnemyLevelSpawner.h"

namespace game {

class LevelCreationManager : public sf::Component {
public:
    static constexpr int LAST_LEVEL = 10;
    // The desert opens once the unlocked level is past this one.
    static constexpr int DESERT_OPENS_AFTER = 4;
    // Seconds a level's instruction page stays up.
    static constexpr float INSTRUCTION_TIME = 4;

    std::vector<sf::Ref<sf::SceneObject>> levelObjArr;  // scripted groups: entry n-1 is level n
    std::vector<EnemyLevelSpawner> enemy_levelSpawner_Lst;  // AI levels, the first one after the groups first
    sf::Ref<sf::SceneObject> enemySpawnerCounterObj;    // on only in AI levels
    sf::Ref<sf::SceneObject> gunObj;
    sf::Ref<sf::SceneObject> gunUIObj;
    sf::Ref<sf::SceneObject> missilesObj;
    sf::Ref<sf::SceneObject> missileUIObj;
    sf::Ref<sf::SceneObject> switchObj;
    sf::Ref<sf::SceneObject> InstructionPanelHead;
    sf::Ref<sf::SceneObject> gunInstructionPanel;
    sf::Ref<sf::SceneObject> missileInstructionPanel;
    sf::Ref<sf::SceneObject> specialInstructionPanel;
    sf::Ref<sf::SceneObject> specialMslObj;
    sf::Ref<sf::SceneObject> aircraftObj;
    sf::Ref<sf::SceneObject> level3ExplosionObj;

    // The unlock a won level makes.
    void SetCurrentLevel();

protected:
    void OnStarted() override;

private:
    void SetUpAILevel(int level);
    void SetUpScriptedLevel(int level);
    // Opens the instruction frame on `page` instead of the first-run page, for a few seconds.
    void ShowInstructions(const sf::Ref<sf::SceneObject>& page);
    sf::Routine CloseInstructions();
};

}  // namespace game
