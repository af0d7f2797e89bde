#include "content/menu/UpdatePanel.h"

#include "content/ui/PanelStyle.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "game/services/AppReview.h"
#include "game/services/AppUpdateApi.h"

namespace content::menu {

using namespace panel;

UpdatePanel BuildUpdatePanel(sf::World& world, const SpriteKit& kit) {
    UpdatePanel out;
    // Above the menu's canvas and everything it holds, the gold display included: while the
    // panel is up the menu is paused and nothing under it may take a touch.
    sf::UiCanvas* canvas = CreatePanelCanvas(world, "UpdateCanvas", 40);
    sf::SceneObject* card = Card(canvas->object(), "UpdateAppPanel", {720, 340}, kit, &out.panel);
    Label(*card, "Title", "UPDATE AVAILABLE", 44, {660, 60}, {0, 115}, kGold);
    Label(*card, "Message", "A new version of SKYFIRE is out.\nUpdate to fly with the latest aircraft.", 30,
          {660, 100}, {0, 25}, kText);
    out.update = Button(*card, "UpdateButton", "UPDATE", {-150, -100}, kGo, kit);
    out.close = Button(*card, "CloseButton", "CLOSE", {150, -100}, kPlain, kit);
    out.panel->SetActive(false);

    // One checker a menu: should one be there already, it is the one that stays.
    world.CreateObject("AppUpdateApi")->AddComponent<game::AppUpdateApi>();
    out.checker = game::AppUpdateApi::Instance();
    out.checker->UpdateAppPanelObj = out.panel;
    sf::Ref<game::AppUpdateApi> checker(out.checker);
    out.update->onClick.Subscribe([checker] {
        if (checker) checker->OpenLink();
    });
    out.close->onClick.Subscribe([checker, panel = sf::Ref<sf::SceneObject>(out.panel)] {
        if (panel) panel->SetActive(false);
        if (checker) checker->ClosePopUp();
    });
    return out;
}

game::AppReview* WireRateButton(sf::UiButton& button) {
    auto* review = button.object().AddComponent<game::AppReview>();
    button.onClick.Subscribe([review = sf::Ref<game::AppReview>(review)] {
        if (review) review->In_app_Review_Controller();
    });
    return review;
}

}  // namespace content::menu
