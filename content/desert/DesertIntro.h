// The cinematic intro of a story level, built into its level group: a camera that flies past
// the level's action with its eye on it, drawn over the aircraft's own, the
// story overlay typed while it flies, and the handler that holds the aircraft and its HUD
// back until the flight ends and then switches on what the level keeps for play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace game {
class ShortCam_Level_Handler;
class TypeWriterAnim;
}  // namespace game

namespace content::desert {

// Shorter than the start gate's wait: the aircraft arrives with its flying speeds back.
inline constexpr float kIntroLength = 4.5f;

struct DesertIntroSpec {
    sf::Vec3 from{0};   // where the camera starts
    sf::Vec3 to{0};     // where it ends
    sf::Vec3 focus{0};  // what it looks at all the way
    std::vector<std::string> story;
    sf::SceneObject* aircraft = nullptr;
    std::vector<sf::SceneObject*> hud;
    sf::SceneObject* gameUI = nullptr;
    sf::SceneObject* radar = nullptr;
};

struct DesertIntro {
    game::ShortCam_Level_Handler* handler = nullptr;
    game::TypeWriterAnim* story = nullptr;
    sf::SceneObject* overlay = nullptr;
};

DesertIntro BuildDesertIntro(sf::World& world, sf::SceneObject& group, const DesertIntroSpec& spec);

}  // namespace content::desert
