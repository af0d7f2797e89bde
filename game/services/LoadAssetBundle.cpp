/*
 * Fetches a bundle into a static slot and turns one named node into a template with mesh
 * colliders, held by the PlayerPrefsManager instance. A fresh download does this from the slot's
 * callback, in whichever world is current at that moment; a bundle already kept is used directly
 * in the loader's own world.
 */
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
BundleSlot LoadAssetBundle::s_Slot(assetBundle);

void LoadAssetBundle::OnStarted() { StartRoutine(DownLoadFiles()); }

void LoadAssetBundle::TakeTerrain(sf::World& world, const std::string& name) {
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    if (!assetBundle || !prefs) return;
    // Only a template with the same name is reused; anything else held is replaced below.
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
        // The download's end takes the terrain, for whichever loader is still there.
        if (!s_Slot.Fetch(url, [name = assetName] {
                // Captures the name and not `this`, because the loader may be gone. With no
                // current world nothing is taken now, and a loader started later takes it from the
                // kept bundle.
                if (sf::World* world = sf::World::Current()) TakeTerrain(*world, name);
            })) {
            co_return;
        }
        // Nothing remains to do after the wait: the slot runs the callback above in the same call
        // that ends the download.
        co_await sf::WaitUntil([] { return !s_Slot.downloading(); });
        co_return;
    }
    TakeTerrain(world(), assetName);
}

}  // namespace game
