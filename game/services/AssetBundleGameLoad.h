// The scene loader: downloads the asset bundle once per run (a slot of its own), lists the
// scenes in it and keeps the last one's name for the play button, which loads that scene.
// A bundle scene is registered with the world as "bundle/<name>", so a bundle can never
// stand in for one of the game's own scenes.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/BundleDownload.h"

namespace sf {
class AssetBundle;
class HttpTask;
class UiText;
class World;
}  // namespace sf

namespace game {

class AssetBundleGameLoad : public sf::Component {
public:
    std::string url;  // empty: the setting "bundle.url"
    static std::shared_ptr<const sf::AssetBundle> assetBundle;
    std::string SceneNameToLoadAB;
    sf::Ref<sf::UiText> labelText;

    static bool downloading() { return s_Slot.downloading(); }
    static void Forget() { s_Slot.Forget(); }
    // The world's name for a bundle scene.
    static std::string WorldSceneName(const std::string& sceneName) { return "bundle/" + sceneName; }
    // A scene path's file name without its extension.
    static std::string SceneNameOf(const std::string& path);
    // The bundle scene's nodes, with a camera over them and a light.
    static void BuildScene(sf::World& world, const sf::AssetBundle& bundle, int scene);

    sf::Routine DownLoadFiles();
    // The play button.
    void LoadAssetBundleScene();

protected:
    void OnStarted() override;

private:
    static BundleSlot s_Slot;  // fills `assetBundle`
    int m_SceneIndex = -1;
};

}  // namespace game
