/*
 * Pays gold through one helper from two entry points, each behind its own flag, so a single panel
 * can pay the victory and the bonus but neither of them twice.
 */
#include "game/missions/MissionVictoryManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiText.h"
#include "game/progress/GameManager.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

// Without a game manager in the world the reward is added straight to the stored total.
void AddCoins(sf::World& world) {
    if (GameManager* manager = world.FindObjectOfType<GameManager>(true)) manager->AddCoin();
    else StorageManager::totalAmount(StorageManager::totalAmount() + GameManager::COIN_REWARD);
}

}  // namespace

void MissionVictoryManager::OnStarted() { RewardBtnController(true); }

void MissionVictoryManager::RewardBtnController(bool val) {
    if (sf::SceneObject* button = victoryRwrdBtn.get()) button->SetActive(val);
}

void MissionVictoryManager::RewardCoinText() {
    if (sf::UiText* text = rwrdCoin_Txt.get()) text->SetText("2,000");
}

void MissionVictoryManager::PayVictory() {
    if (m_VictoryPaid) return;
    m_VictoryPaid = true;
    AddCoins(world());
}

void MissionVictoryManager::PayBonus() {
    // Separate from the victory flag, so the bonus does not depend on whether PayVictory ran
    // first.
    if (m_BonusPaid) return;
    m_BonusPaid = true;
    AddCoins(world());
    RewardBtnController(false);
    RewardCoinText();
}

}  // namespace game
