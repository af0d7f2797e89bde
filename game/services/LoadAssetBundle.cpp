#include "game/services/LoadAssetBundle.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/ServiceSettings.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/BundleDownload.h"

namespace game {

std::shared_ptr<const sf::AssetBundle> LoadAssetBundle::assetBundle;
std::shared_ptr<sf::HttpTask> LoadAssetBundle::s_Download;
int LoadAssetBundle::s_Generation = 0;

void LoadAssetBundle::Forget() {
    if (s_Download) s_Download->Cancel();
    s_Download.reset();
    assetBundle.reset();
    ++s_Generation;
}

void LoadAssetBundle::OnStarted() { StartRoutine(DownLoadFiles()); }

void LoadAssetBundle::TakeTerrain(sf::World& world, const std::string& name) {
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    if (!assetBundle || !prefs) return;
    if (sf::SceneObject* held = prefs->mountineObj.get(); held && held->isTemplate() && held->name() == name) return;
    const int node = assetBundle->FindNode(name);
    if (node < 0) {
        sf::Log::Error("asset bundle '{0}' has no object named '{1}'", assetBundle->name(), name);
        return;
    }
    sf::SceneObject* terrain = assetBundle->CreateTemplate(world, node);
    // Solid, as terrain is: weapons and the aircraft meet it. One shape for the run, shared by
    // every battle's copy.
    for (sf::MeshRenderer* part : terrain->GetComponentsInChildren<sf::MeshRenderer>(true)) {
        if (!part->mesh) continue;
        part->object().AddComponent<sf::MeshCollider>()->SetMesh(std::make_shared<const sf::MeshData>(part->mesh->data()));
    }
    prefs->mountineObj = terrain;
}

sf::Routine LoadAssetBundle::DownLoadFiles() {
    if (!assetBundle) {
        if (!s_Download) {
            const std::string address = url.empty() ? sf::ServiceSettings::Get("bundle.url") : url;
            if (address.empty()) {
                sf::ServiceSettings::OffWhenUnset("bundle.url", "Asset-bundle download");
                co_return;
            }
            sf::Log::Info("in using www");
            // Finishes on the main thread whether or not this loader's scene is still there.
            s_Download = BundleDownload::Start(address, [name = assetName, generation = s_Generation](std::shared_ptr<const sf::AssetBundle> bundle,
                                                                            const std::string& error) {
                if (generation != s_Generation) return;
                s_Download.reset();
                if (!bundle) {
                    sf::Log::Error(error);
                    return;
                }
                assetBundle = std::move(bundle);
                if (sf::World* world = sf::World::Current()) TakeTerrain(*world, name);
            });
        }
        // The download's end took the terrain, for whichever loader is still there.
        co_await sf::WaitUntil([] { return !s_Download; });
        co_return;
    }
    TakeTerrain(world(), assetName);
}

}  // namespace game
