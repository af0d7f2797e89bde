/*
 * Assembles the scene objects around asset-bundle loading and wires them together; the loading
 * itself is left to the game components attached here. A battle or other scene calls
 * AddTerrainDownload to gain a loader object, while BuildBundlesScene makes a whole screen with
 * its own camera, scene label and play button. Both finish with the same progress bar.
 */
#include "content/bundles/BundleLoaders.h"

#include "content/ui/PanelStyle.h"
#include "content/world/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/services/AssetBundleGameLoad.h"
#include "game/services/BundleProgressBar.h"
#include "game/services/LoadAssetBundle.h"
#include "game/services/LoadDownlodedModel.h"

namespace content::bundles {
namespace {

// A thin bar low on the screen, out of the way of the flight controls.
void AddProgressBar(sf::World& world) {
    sf::UiCanvas* canvas = panel::CreatePanelCanvas(world, "BundleProgress", 40);
    sf::SceneObject& root = canvas->object();
    // The component sits on the canvas root, not on the bar, so it stays active while the bar
    // object is switched off.
    auto* progress = root.AddComponent<game::BundleProgressBar>();
    sf::UiImage* track = sf::ui::CreateImage(root, "Bar", {320, 12}, sf::Color{0, 0, 0, 0.5f});
    track->uiRect()->SetAnchors({0.5f, 0}, {0.5f, 0});
    track->uiRect()->SetAnchoredPosition({0, 28});
    // The fill is 4 units smaller than the track each way, which leaves a 2-unit dark border when
    // centred.
    sf::UiImage* fill = sf::ui::CreateImage(track->object(), "Fill", {316, 8}, panel::kGold);
    // The fill amount crops the image only in Filled mode, so the type is set along with a
    // horizontal direction and an empty start.
    fill->SetType(sf::UiImageType::Filled);
    fill->SetFillMethod(sf::UiFillMethod::Horizontal);
    fill->SetFillAmount(0);
    progress->bar = &track->object();
    progress->fill = fill;
    track->object().SetActive(false);
}

}  // namespace

void AddTerrainDownload(sf::World& world, bool inBattle) {
    sf::SceneObject* loader = world.CreateObject("AssetBundleLoader");
    loader->AddComponent<game::LoadAssetBundle>();
    // Outside a battle only the bundle loader is added; the model loader, which needs the terrain
    // layer number, is left out.
    if (inBattle) loader->AddComponent<game::LoadDownlodedModel>()->terrainLayer = layers::Terrain;
    AddProgressBar(world);
}

void BuildBundlesScene(sf::World& world) {
    sf::SceneObject* eye = world.CreateObject("Camera");
    auto* camera = eye->AddComponent<sf::Camera>();
    camera->clearFlags = sf::CameraClear::SolidColor;
    camera->backgroundColor = panel::kCard;

    sf::UiCanvas* canvas = panel::CreatePanelCanvas(world, "BundleScenes", 10);
    sf::SceneObject& root = canvas->object();
    panel::Label(root, "Title", "DOWNLOADED SCENE", 40, {900, 60}, {0, 150}, panel::kGold);
    // The label starts empty and is handed to the loader below through labelText.
    sf::UiText* label = panel::Label(root, "SceneName", "", 34, {900, 60}, {0, 40}, panel::kText);
    auto* loader = root.AddComponent<game::AssetBundleGameLoad>();
    loader->labelText = label;
    sf::UiButton* play = sf::ui::CreateButton(root, "Play", "PLAY", panel::kButton);
    play->GetComponent<sf::UiImage>()->SetColor(panel::kGo);
    play->GetComponent<sf::UiRect>()->SetAnchoredPosition({0, -100});
    if (auto* text = play->GetComponentInChildren<sf::UiText>(true)) {
        text->SetColor(panel::kText);
        text->SetFontSize(panel::kButtonFont);
    }
    // The click handler captures a Ref instead of the raw pointer and looks it up at each click,
    // so an empty reference makes the click do nothing.
    const sf::Ref<game::AssetBundleGameLoad> ref(loader);
    play->onClick.Subscribe([ref] {
        if (game::AssetBundleGameLoad* l = ref.get()) l->LoadAssetBundleScene();
    });
    AddProgressBar(world);
}

}  // namespace content::bundles
