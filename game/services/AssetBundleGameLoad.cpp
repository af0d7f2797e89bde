/*
 * Lists the scenes of a downloaded bundle, shows one name on a label and, on request, registers
 * that scene with the world and loads it. The bundle sits in a static slot, so a component started
 * later skips the download and goes straight to the listing. The listing has to run before the
 * load request, because it sets the name and index the request needs. Building happens in the
 * registered callback.
 */
#include "game/services/AssetBundleGameLoad.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiText.h"
#include "game/services/BundleDownload.h"

namespace game {

std::shared_ptr<const sf::AssetBundle> AssetBundleGameLoad::assetBundle;
// Holds a reference to the pointer above, so a finished download appears in assetBundle with no
// copying step.
BundleSlot AssetBundleGameLoad::s_Slot(assetBundle);

std::string AssetBundleGameLoad::SceneNameOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // "a/Desert.v2.unity" gives "Desert.v2": only the last extension goes. A leading dot is not an
    // extension, so ".hidden" stays whole instead of becoming empty.
    if (const auto dot = file.rfind('.'); dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}

void AssetBundleGameLoad::OnStarted() { StartRoutine(DownLoadFiles()); }

sf::Routine AssetBundleGameLoad::DownLoadFiles() {
    if (!assetBundle) {
        if (!s_Slot.Fetch(url)) co_return;
        co_await sf::WaitUntil([] { return !s_Slot.downloading(); });
        // Still null after the wait when the download failed or was forgotten.
        if (!assetBundle) co_return;
    }
    const std::vector<std::string> paths = assetBundle->scenePaths();
    sf::Log::Info("scenes.Length::{0}", paths.size());
    // Each pass overwrites the name and index together, so the last path wins: three paths leave
    // index 2. An empty list leaves the index of a fresh component at -1, which the play request
    // refuses.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SceneNameToLoadAB = SceneNameOf(paths[i]);
        m_SceneIndex = static_cast<int>(i);
        sf::Log::Info("sceneNameinpath(foreach)::{0}", SceneNameToLoadAB);
    }
    if (sf::UiText* label = labelText.get()) label->SetText(SceneNameToLoadAB);
}

void AssetBundleGameLoad::LoadAssetBundleScene() {
    if (!assetBundle || m_SceneIndex < 0 || SceneNameToLoadAB.empty()) {
        sf::Log::Warning("No downloaded scene to play");
        return;
    }
    const std::string name = WorldSceneName(SceneNameToLoadAB);
    if (!world().HasScene(name)) {
        // The lambda owns a share of the bundle and captures no component, so the scene can still
        // be built after Forget or after this loader is gone.
        world().RegisterScene(name, [bundle = assetBundle, index = m_SceneIndex](sf::World& w) { BuildScene(w, *bundle, index); });
    }
    world().LoadScene(name);
    sf::Log::Info("Click On Button To Play The Scene");
}

void AssetBundleGameLoad::BuildScene(sf::World& world, const sf::AssetBundle& bundle, int scene) {
    if (scene < 0 || static_cast<std::size_t>(scene) >= bundle.scenes().size()) return;
    sf::Bounds bounds;
    bool any = false;
    for (int root : bundle.scenes()[static_cast<std::size_t>(scene)].roots) {
        sf::SceneObject* object = bundle.Instantiate(world, root);
        for (sf::MeshRenderer* r : object->GetComponentsInChildren<sf::MeshRenderer>()) {
            const sf::Bounds b = r->worldBounds();
            // The first renderer replaces the default box, which would otherwise stretch the
            // result towards its own position.
            if (!any) bounds = b;
            bounds.Encapsulate(b.min());
            bounds.Encapsulate(b.max());
            any = true;
        }
    }
    // A bundle scene brings no camera of its own: look at all of it from above and behind.
    const float reach = std::max(10.0f, glm::length(bounds.extents) * 2.2f);
    sf::SceneObject* eye = world.CreateObject("Camera");
    // Extents of length 20 give a reach of 44, so the camera stands 22 above the centre and 44
    // behind it. The far clip grows past 1000 only once reach exceeds 250.
    const sf::Vec3 from = bounds.center + sf::Vec3(0, reach * 0.5f, -reach);
    eye->transform().SetPositionAndRotation(from, sf::math::LookRotation(bounds.center - from));
    auto* camera = eye->AddComponent<sf::Camera>();
    camera->farClip = std::max(1000.0f, reach * 4);
    sf::SceneObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<sf::Light>();
}

}  // namespace game
