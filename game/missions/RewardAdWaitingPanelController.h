// The panel shown while a rewarded advertisement counts down: the seconds left, and a cancel.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace sf {
class UiText;
}

namespace game {

class RewardAdWaitingPanelController : public Singleton<RewardAdWaitingPanelController> {
public:
    sf::Ref<sf::UiText> counterTxt;

    void SetCounterTxt(std::string_view val);
    // Cancel: back to "5", and no advertisement.
    void StopADCounter();
};

}  // namespace game
