// The desert world's level creator. One battle scene holds every desert level; when it starts,
// the creator reads the stored level, puts the aircraft at that level's start and switches on
// that level's group. The checkpoint course (level 5) is flown unarmed, and the area around
// the player is tagged as an enemy so the rings' guides treat the aircraft as their target.
// Winning opens the next level, up to as many levels as there are groups.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class LevelCreationDesertManager : public sf::Component {
public:
    static constexpr int CHECKPOINT_LEVEL = 5;

    std::vector<sf::Vec3> airCraftCoordinatesLst;          // start position, entry d - 1 for level d
    std::vector<sf::Vec3> airCraftRotationCoordinatesLst;  // start rotation, Euler degrees
    sf::Ref<sf::SceneObject> airCraft_Obj;
    sf::Ref<sf::SceneObject> checkPointsObj;
    sf::Ref<sf::SceneObject> playerArea_Obj;
    std::vector<sf::Ref<sf::SceneObject>> fire_Controls_Obj_Lst;
    std::vector<sf::Ref<sf::SceneObject>> levelGrpObj_Lst;  // entry i is level i + 1
    // Kept for the scenes that set them; the creator reads neither.
    sf::Ref<sf::SceneObject> airCraftModel_Obj;
    std::vector<sf::Ref<sf::SceneObject>> enemy_levelSpawner_Lst;

    // Shows or hides every fire button and weapon control.
    void FireControls_Handler(bool val);
    // The unlock a won level makes.
    void SetCurrentLevel();

protected:
    void OnStarted() override;

private:
    void PlaceAircraft(int level);
    static void SetActive(const sf::Ref<sf::SceneObject>& object, bool active);
};

}  // namespace game
