#include "game/missions/PauseControl.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Platform.h"
#include "game/controls/ControlInput.h"
#include "game/missions/MissionManager.h"
#include "game/missions/PauseGameManager.h"

namespace game {
namespace {

bool Shown(const sf::Ref<sf::SceneObject>& object) {
    const sf::SceneObject* o = object.get();
    return o && o->activeInHierarchy();
}

}  // namespace

bool PauseControl::paused() const { return Shown(pausePanel); }

bool PauseControl::Blocked() const {
    for (const sf::Ref<sf::SceneObject>& panel : blockingPanels) {
        if (Shown(panel)) return true;
    }
    return false;
}

bool PauseControl::Pause(bool fromFocusLoss) {
    sf::SceneObject* panel = pausePanel.get();
    if (!panel || paused() || Blocked()) return false;
    // The key pauses the flight only (the briefing has no pause button); a focus loss pauses
    // whatever runs, the briefing or the seconds before the aircraft arrives included, for
    // nothing may run on while nobody watches.
    const bool flying = Shown(pauseButton);
    if (!flying && !fromFocusLoss) return false;
    // Everything that plays stops first; the panel then starts its own music over the silence.
    if (MissionManager* mission = MissionManager::GetInstance()) mission->PauseGame();
    panel->SetActive(true);
    return true;
}

void PauseControl::Resume() {
    sf::SceneObject* panel = pausePanel.get();
    if (!panel || !paused()) return;
    if (PauseGameManager* manager = panel->GetComponent<PauseGameManager>()) manager->ResumeGameControl();
    panel->SetActive(false);
    if (MissionManager* mission = MissionManager::GetInstance()) mission->UnPauseGame();
}

// A world without input (a render test's) has neither key nor focus to follow; asking for the
// system would make one, and with it a screen of another size than the one drawn.
void PauseControl::OnEnabled() { FollowFocus(); }

void PauseControl::FollowFocus() {
    sf::InputSystem* input = world().FindSystem<sf::InputSystem>();
    if (!input || m_FocusToken != 0) return;
    m_FocusToken = input->focusChanged.Subscribe([this](bool focused) { FocusChanged(focused); });
    // Started in the background (a window opened behind another): the battle waits too.
    if (!input->hasFocus()) FocusChanged(false);
}

void PauseControl::OnDisabled() {
    if (m_FocusToken == 0) return;
    if (sf::InputSystem* input = world().FindSystem<sf::InputSystem>()) input->focusChanged.Unsubscribe(m_FocusToken);
    m_FocusToken = 0;
}

void PauseControl::FocusChanged(bool focused) {
    if (focused) return;
    if (Pause(true)) sf::Log::Info("The game lost the focus: paused");
}

void PauseControl::OnUpdate() {
    FollowFocus();  // input may come up after the battle's objects
    const sf::InputSystem* input = world().FindSystem<sf::InputSystem>();
    if (!input) return;
    // The phone's back button (Escape) pauses whatever the player bound the key to.
    const bool back = sf::Platform::IsMobile() && input->GetKeyDown(sf::KeyCode::Escape);
    if (!back && !ControlInput::Pressed(ControlAction::Pause)) return;
    if (paused()) Resume();
    else Pause();
}

}  // namespace game
