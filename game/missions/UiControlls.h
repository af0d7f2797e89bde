// The battle's panels around the continue offer (the offer itself, the advertisement's
// waiting panel, no advertisement, no connection) and the first-run instructions.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Singleton.h"
#include "game/progress/InstructionPanelSource.h"

namespace game {

class UiControlls : public Singleton<UiControlls>, public InstructionPanelSource {
public:
    sf::Ref<sf::SceneObject> waitingPanelController;  // the waiting panel
    sf::Ref<sf::SceneObject> waitPanelObjs;           // its countdown and cancel
    sf::Ref<sf::SceneObject> ResumePanel;             // the continue offer
    sf::Ref<sf::SceneObject> waitDefaultTxt;          // "checking" text before the countdown
    sf::Ref<sf::SceneObject> noAdsAvailableObj;
    sf::Ref<sf::SceneObject> instructionPanelObj;
    sf::Ref<sf::SceneObject> InstructionFirstPanelObj;
    sf::Ref<sf::SceneObject> internetConnectionPanel;

    void WaitPanelController(bool val) { Show(waitingPanelController, val); }
    void NoAdsAvailablePanelController(bool val) { Show(noAdsAvailableObj, val); }
    void WaitPanelObjControllers(bool val) { Show(waitPanelObjs, val); }
    void InterConnectionPanelController(bool val) { Show(internetConnectionPanel, val); }
    void waitDefaultTxtController(bool val) { Show(waitDefaultTxt, val); }
    void ResumePanelController(bool val) { Show(ResumePanel, val); }

    sf::SceneObject* GetInstructionPanelObj() const override { return instructionPanelObj.get(); }
    sf::SceneObject* GetFirstInstructionPanel() const override { return InstructionFirstPanelObj.get(); }

    // The continue button.
    void RequestRewardedAd();
    // The decline button: the mission is lost.
    void CheckGameStatus();

private:
    static void Show(const sf::Ref<sf::SceneObject>& object, bool val) {
        if (sf::SceneObject* o = object.get()) o->SetActive(val);
    }
};

}  // namespace game
