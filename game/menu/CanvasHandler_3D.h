// The main menu's controller: the gold display, the switch between the menu's screens, the
// lock panel over a locked aircraft, and the level buttons that start a battle. Menus keep no
// state of their own: every value shown is read from storage when it is shown, every choice
// is written at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"

namespace sf {
class UiText;
}

namespace game {

// A mountain level button's record: the level it starts and its description.
struct mission {
    int ms_number = 1;
    std::string msg;
};

struct missionDesert {
    int ms_numberDesert = 1;
    std::string msgDesert;
};

class CanvasHandler_3D : public Singleton<CanvasHandler_3D> {
public:
    sf::Ref<sf::SceneObject> allMenuScreen;
    sf::Ref<sf::SceneObject> controlScreen;
    sf::Ref<sf::SceneObject> levelScreen;
    sf::Ref<sf::SceneObject> missionScreen;
    sf::Ref<sf::SceneObject> aircraftSelectionScreen;
    std::vector<mission> mission_;
    std::vector<missionDesert> missionDesert_;
    sf::Ref<sf::SceneObject> airCraftSelection_LockPanel;
    sf::Ref<sf::SceneObject> ModificationBtnObj;
    sf::Ref<sf::SceneObject> selectBtnObj;
    sf::Ref<sf::UiText> airCraftPurchase_value_Txt;
    sf::Ref<sf::UiText> gold_Val_Txt;
    sf::Ref<sf::SceneObject> removeAdObj;
    // The aircraft shop's price of a model as shown (set by the aircraft screen).
    std::function<std::string(int)> purchaseValueOf;

    // Gold as the player reads it: "12,500" (grouped in the current culture), "0" for none.
    static std::string FormatGold(int val);

    void Set_Gold_Value_Txt(int val);
    // Adds `val` to the stored gold and shows the new amount.
    void Add_GoldVal_Controll(int val);
    void Fetch_Stored_GoldVal();
    sf::SceneObject* GetRemoveAdObj() const { return removeAdObj.get(); }

    // Shows the lock panel over a locked aircraft; the select and paint buttons only without it.
    void AirCraftSelection_LockPanelController(bool val);
    void SelectBtnObjController(bool val);
    // The price of the aircraft on show, on the lock panel.
    void SetairCraftPurchaseValueToText(int currentModelIndex);

    void ClickOnSetting();
    void BackToMenuScreen();
    void ClickSelectBtn();

    // A mountain level button: stores the level and loads the mountain battle.
    void SelectMissionNumber(int ms_number);
    // The level word sent with the level button's analytics event: "One" to "Five", else none.
    static std::string GetlevelNum(int num);
    void SetMissionAndJumpToGamePaly(int number);
    void SelectDesertMissionNumber(int ms_numberDesert);
    void SetDesertMissionAndJumpTOPlay(int number);

    // The menu's banner advertisement (the controller's, when the game has one).
    void RequestBannerAdCall();

protected:
    void OnStarted() override;
};

}  // namespace game
