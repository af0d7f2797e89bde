// Where the downloaded asset bundle meets the player: the terrain download that starts with
// the menu and the battles (placing the terrain in a battle), with a bar while it arrives,
// and a scene of its own ("bundles") that lists the bundle's scenes and plays the last one.
#pragma once

namespace sf {
class World;
}

namespace content::bundles {

constexpr const char* kSceneName = "bundles";

// The terrain loader; in a battle also the placement of the downloaded terrain.
void AddTerrainDownload(sf::World& world, bool inBattle);
// The scene loader's screen: the chosen scene's name and a PLAY button.
void BuildBundlesScene(sf::World& world);

}  // namespace content::bundles
