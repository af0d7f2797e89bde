// The victory panel: the mission's gold, and a button that offers a bonus for watching an
// advertisement. Each is paid at most once a mission, however often the panel is reached.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace sf {
class SceneObject;
class UiText;
}  // namespace sf

namespace game {

class MissionVictoryManager : public Singleton<MissionVictoryManager> {
public:
    sf::Ref<sf::SceneObject> victoryRwrdBtn;  // the bonus button
    sf::Ref<sf::UiText> rwrdCoin_Txt;         // what the panel says was won

    void RewardBtnController(bool val);
    void RewardCoinText();

    // The mission's gold (the game manager's coins); only the first call pays.
    void PayVictory();
    // The advertisement's bonus: gold, the button gone, the doubled amount shown; once.
    void PayBonus();

    bool victoryPaid() const { return m_VictoryPaid; }
    bool bonusPaid() const { return m_BonusPaid; }

protected:
    void OnStarted() override;

private:
    bool m_VictoryPaid = false;
    bool m_BonusPaid = false;
};

}  // namespace game
