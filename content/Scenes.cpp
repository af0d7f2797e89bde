#include "content/Scenes.h"

#include "content/bundles/BundleLoaders.h"
#include "content/desert/DesertScene.h"
#include "content/duel/DuelScene.h"
#include "content/duel/DuelSetup.h"
#include "content/flighttest/FlightTestScene.h"
#include "content/menu/MenuScene.h"
#include "content/mountain/MountainScene.h"
#include "content/range/RangeScene.h"
#include "content/showcase/ShowcaseLayout.h"
#include "content/showcase/ShowcaseScene.h"
#include "engine/core/World.h"

namespace content {

// The game opens on the main menu, as a player starts it.
const char* FirstScene() { return menu::kSceneName; }

void RegisterScenes(sf::World& world) {
    // The main menu: the hangar, the shops and the way into the battles.
    world.RegisterScene(menu::kSceneName, menu::BuildMenuScene);
    // An empty scene: the engine's smoke test and a blank start.
    world.RegisterScene("empty", [](sf::World&) {});
    // Every part of the platform on screen at once.
    world.RegisterScene(showcase::kSceneName, showcase::BuildShowcaseScene);
    // The player's aircraft over the mountains, to fly and to tune the flight model.
    world.RegisterScene(flighttest::kSceneName, flighttest::BuildFlightTestScene);
    // The player's weapons against target drones.
    world.RegisterScene(range::kSceneName, range::BuildRangeScene);
    // AI fighters against each other (the player may join the allies).
    world.RegisterScene(duel::kSceneName, duel::BuildDuelScene, duel::DuelSettings());
    world.RegisterScene(mountain::kSceneName, mountain::BuildMountainScene);
    world.RegisterScene(desert::kSceneName, desert::BuildDesertScene);
    // The downloaded bundle's scenes: the last one's name and a button that plays it.
    world.RegisterScene(bundles::kSceneName, bundles::BuildBundlesScene);
}

}  // namespace content
