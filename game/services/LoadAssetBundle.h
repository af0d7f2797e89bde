// The terrain loader: downloads the asset bundle once per run, keeps it in a static slot and
// hands the terrain template named `assetName`, made solid with mesh colliders, to the
// game-state object's `mountineObj`, which the battle scenes place (LoadDownlodedModel). Runs in the menu and in the battles; a
// download started by one loader finishes for the run even when its scene is left.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/BundleDownload.h"

namespace sf {
class AssetBundle;
class HttpTask;
class World;
}  // namespace sf

namespace game {

class LoadAssetBundle : public sf::Component {
public:
    std::string url;                          // empty: the setting "bundle.url"
    std::string assetName = "talassetbundle";

    // The bundle, once loaded, for the rest of the run.
    static std::shared_ptr<const sf::AssetBundle> assetBundle;
    static bool downloading() { return s_Slot.downloading(); }
    // Drops the kept bundle and forgets a download (tests; each starts a run of its own).
    static void Forget() { s_Slot.Forget(); }

    sf::Routine DownLoadFiles();

protected:
    void OnStarted() override;

private:
    static BundleSlot s_Slot;  // fills `assetBundle`
    // The template of the named object as the game-state object's terrain; reused when it is
    // already the one held, so battle after battle makes no new copy.
    static void TakeTerrain(sf::World& world, const std::string& name);
};

}  // namespace game
