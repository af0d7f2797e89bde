// The battle's mission controller: the briefing typed over a fading backdrop before the
// flight, and the outcomes the aircraft and the level's objectives report into (the won
// mission, the failed one with its offer to continue, the lost one), plus pausing the battle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sf {
class AudioClip;
class AudioSource;
class UiImage;
class UiText;
}  // namespace sf

namespace game {

class MissionManager : public sf::Component {
public:
    // Where the mission stands. Won and lost are final: the aircraft's death, the battle
    // area's time-out and the crash detector all keep reporting after the outcome (a wreck
    // still falls, a timer still runs out), and none of that may undo a win or spend the
    // continue offer a second time.
    enum class Outcome { Flying, ContinueOffered, Won, Lost };

    // True after the mission was won, false after it failed; it outlives scene loads, so a
    // rewarded advertisement watched afterwards knows whether it pays a bonus or a continue.
    static inline bool isMissionSuccessReward = false;

    bool describeMission = false;  // the briefing was started (the backdrop fades on after the text)

    // What the scene does as the briefing starts (before anything flies).
    sf::Event<> missionBeforeStartEvent;
    // What the scene does when the briefing is over and the flight begins.
    sf::Event<> missionStartEvent;
    // What the scene does when the mission is won (the victory panel).
    sf::Event<> missionSuccessEvent;
    // What the scene does when the mission is lost (the failure panel).
    sf::Event<> missionFailureEvent;

    // --- Briefing (scene data)
    sf::Ref<sf::UiImage> BG;            // full-screen backdrop that fades out
    float BGFadeSpeed = 1;              // alpha per second
    sf::Ref<sf::UiText> typeText;       // where the briefing is typed
    float lettersPerSecond = 0.1f;      // in truth seconds per letter
    float sentenceInterval = 1;         // pause before each sentence
    float finalSentenceWait = 2;        // how long the last sentence stays
    std::vector<std::string> sentenceArray;
    std::shared_ptr<const sf::AudioClip> typeAudio;  // optional typing sound
    float audioPitch = 1;

    // The manager created last, or none once it is gone.
    static MissionManager* GetInstance() { return ms_Instance.get(); }

    // Starts the briefing.
    void EnableDescribeMission();
    // The mission is won.
    void MissileSuccess();
    // The player failed: a crash, a time-out, death. May offer to continue.
    void MissionFailure();
    // The mission is lost outright, with nothing left to offer.
    void MissionGameOver();
    // The offered continue was granted: the aircraft flies on and may fail again.
    void MissionContinued();
    Outcome outcome() const { return m_Outcome; }
    // Stops the clock and every sound of the scene / starts them again.
    void PauseGame();
    void UnPauseGame();
    // Loads the battle afresh.
    void ReloadCurrentScene();

    // The typing sound, once the briefing made it.
    sf::AudioSource* TypeAudioSource() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    void FadeBackdrop();
    void TypeSentences(float now);
    void ShowText(const std::string& text);
    void PlayTypeSound();

    static inline sf::Ref<MissionManager> ms_Instance;

    Outcome m_Outcome = Outcome::Flying;

    bool m_Continue = false;
    bool m_IsActive = false;
    bool m_DescriberEnd = false;
    int m_SentenceIndex = 0;
    float m_SentencePauseTimer = 0;
    float m_SentenceStartTimer = 0;
    float m_FinalSentenceWaitTimer = 0;
    sf::Ref<sf::AudioSource> m_TypeAudioSource;
    // What PauseGame stopped, so that resuming does not start sounds that were silent.
    std::vector<sf::Ref<sf::AudioSource>> m_PausedSources;
};

}  // namespace game
