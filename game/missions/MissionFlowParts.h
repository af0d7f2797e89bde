// What the mission flow's components reach for in a battle: the player aircraft (as the
// battle's game manager holds it), its sound object, and the background music. Each is
// optional: a battle without one of them skips what would use it.
#pragma once

namespace sf {
class SceneObject;
class World;
}  // namespace sf

namespace game::mission_flow {

// The player aircraft: the game manager's, else the aircraft manager's; none without either.
sf::SceneObject* PlayerAircraft(sf::World& world);
// Switches the aircraft's object of sound sources on or off.
void SetFighterAudio(sf::World& world, bool on);
// Plays (true) or pauses (false) the battle's background music.
void SetBackgroundMusic(sf::World& world, bool on);
// Sets the time scale through the battle's game manager when there is one.
void SetTimeScale(sf::World& world, float scale);

}  // namespace game::mission_flow
