// The collision layers the game's scenes put their objects on. Weapons, life systems and the
// radar take layer masks as settings; these are the numbers the scenes and templates fill in.
#pragma once

namespace content::layers {

constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;  // effects, markers and anything a sweep must never stop on
constexpr int UI = 5;
constexpr int Terrain = 8;
constexpr int Player = 9;   // the player's aircraft and its children
constexpr int Enemy = 10;   // hostile units: drones, AI fighters, ground targets
constexpr int Ally = 11;    // friendly AI units
constexpr int Bullet = 12;
constexpr int Missile = 13;
constexpr int Ground = 14;  // buildings, runways and other solid scenery
constexpr int RadarMap = 16;      // the radar's flat map, seen only by the radar camera
constexpr int SatelliteMap = 17;  // the satellite map's, seen only by its camera

// Masks are built with sf::layers::Bit.

}  // namespace content::layers
