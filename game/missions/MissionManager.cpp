/*
 * Takes a mission from its briefing to its result. EnableDescribeMission arms the briefing, then
 * OnUpdate fades the backdrop, types the sentences in turn and, after a last wait, raises
 * missionStartEvent. The result is a state machine in m_Outcome: Flying leads to Won, Lost or
 * ContinueOffered, an open offer leads back to Flying or on to Won or Lost, and no method here
 * leaves Won or Lost. Pausing stands apart: it stops the clock and the playing sounds, and
 * remembers which ones to resume.
 */
#include "game/missions/MissionManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/fighter/AircraftJet_Manager.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterRigidbodyHandler.h"
#include "game/missions/MissionFlowParts.h"
#include "game/missions/RewardedAdSource.h"
#include "game/missions/UiControlls.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/weapons/FighterMachineGunSystem.h"

namespace game {
namespace {

constexpr int kMountainWorld = 0;
// Desert levels past this one are too long to be bought back with an advertisement.
constexpr int kLastDesertLevelWithContinue = 5;

// How many 16-bit text units a UTF-8 sequence starting with `lead` stands for.
int Utf16Units(unsigned char lead) { return lead >= 0xF0 ? 2 : 1; }
// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the first
// byte of a letter.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Counts first bytes only: a two-byte accented letter is one unit, while a four-byte emoji is two.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char c : text) {
        if (!IsContinuationByte(c)) units += Utf16Units(c);
    }
    return units;
}

// The leading part of `text` that is `units` 16-bit units long (never splitting a letter).
std::string Utf16Prefix(const std::string& text, int units) {
    std::size_t end = 0;
    int taken = 0;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        // A four-byte letter needs two units, so with one unit left the loop stops before it and
        // the result is one unit short. Zero units give an empty string.
        if (taken + Utf16Units(lead) > units) break;
        taken += Utf16Units(lead);
        ++end;
        while (end < text.size() && IsContinuationByte(static_cast<unsigned char>(text[end]))) ++end;
    }
    return text.substr(0, end);
}

bool ContinueAllowedHere() {
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    // Without a PlayerPrefsManager the world counts as the mountain one, where the level sets no
    // limit on continues.
    const int world = prefs ? prefs->currentWorldVal() : kMountainWorld;
    return world == kMountainWorld || StorageManager::currentLevel_Desert() <= kLastDesertLevelWithContinue;
}

}  // namespace

void MissionManager::OnCreated() { ms_Instance = this; }

sf::AudioSource* MissionManager::TypeAudioSource() const { return m_TypeAudioSource.get(); }

void MissionManager::OnEnabled() { sf::Log::Info("current desert level {0}", StorageManager::currentLevel_Desert()); }

void MissionManager::OnStarted() {
    // The second sentence of the briefing is the chosen mission's own description.
    const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    if (!prefs) return;
    const std::string& description = prefs->currentWorldVal() == kMountainWorld ? prefs->activeMissionDescription
                                                                                : prefs->activeDesertMissionDescription;
    if (description.empty()) return;
    // Grown only when too short, so further sentences set in the scene are kept.
    if (sentenceArray.size() < 2) sentenceArray.resize(2);
    sentenceArray[1] = description;
}

// Can be called again: the index and timers start over, and the audio source made the first time
// is reused.
void MissionManager::EnableDescribeMission() {
    describeMission = true;
    missionBeforeStartEvent.Invoke();
    if (sf::UiImage* bg = BG.get()) bg->object().SetActive(true);
    if (typeAudio && !m_TypeAudioSource) {
        m_TypeAudioSource = object().AddComponent<sf::AudioSource>();
        m_TypeAudioSource->playOnEnable = false;
        m_TypeAudioSource->clip = typeAudio;
        m_TypeAudioSource->pitch = audioPitch;
    }
    ShowText("");

    const float now = sf::Time::GameTime();
    m_IsActive = true;
    m_Continue = false;
    m_DescriberEnd = false;
    m_SentenceIndex = 0;
    m_SentencePauseTimer = now - sentenceInterval;  // the first sentence starts at once
    // With nothing to type, the briefing goes straight to its end, and the back-dated timer leaves
    // no final wait before missionStartEvent.
    if (sentenceArray.empty()) {
        m_IsActive = false;
        m_DescriberEnd = true;
        m_FinalSentenceWaitTimer = now - finalSentenceWait;
    }
}

void MissionManager::OnUpdate() {
    if (!describeMission) return;
    FadeBackdrop();
    const float now = sf::Time::GameTime();
    if (m_IsActive) TypeSentences(now);
    if (m_DescriberEnd && now - m_FinalSentenceWaitTimer >= finalSentenceWait) {
        ShowText("");
        // Cleared before the event goes out, so one briefing raises it once and a handler can
        // begin another.
        m_DescriberEnd = false;
        if (sf::AudioSource* sound = m_TypeAudioSource.get()) sound->Stop();
        missionStartEvent.Invoke();
    }
}

void MissionManager::FadeBackdrop() {
    sf::UiImage* bg = BG.get();
    if (!bg || !bg->object().activeInHierarchy()) return;
    sf::Color color = bg->color();
    // Clamped at zero so that the exact comparison below is met; once the backdrop is hidden, the
    // early return above ends the fade.
    color.a = std::max(0.0f, color.a - BGFadeSpeed * sf::Time::FrameTime());
    bg->SetColor(color);
    if (color.a == 0.0f) bg->object().SetActive(false);
}

// m_Continue tells which timer counts: the pause timer while it is false, the sentence timer while
// it is true. Each sentence ends by handing over to the pause timer.
void MissionManager::TypeSentences(float now) {
    if (!m_Continue && now - m_SentencePauseTimer >= sentenceInterval) {
        m_SentenceStartTimer = now;
        m_Continue = true;
    }
    if (!m_Continue) return;
    const std::string& sentence = sentenceArray[static_cast<std::size_t>(m_SentenceIndex)];
    // Game time is a float: without the nudge 1.11 - 1.01 reads as 0.0999 s and a letter
    // would come a frame late.
    constexpr float kNudge = 1e-4f;
    // lettersPerSecond divides the elapsed time, so it acts as the seconds one letter takes: at
    // 0.1, a sentence 0.35 s old shows 3 letters. Zero or less shows the whole sentence at once.
    const int letters = lettersPerSecond > 0
                            ? static_cast<int>((now - m_SentenceStartTimer + kNudge) / lettersPerSecond)
                            : Utf16Length(sentence);
    if (letters < Utf16Length(sentence)) {
        ShowText(Utf16Prefix(sentence, letters));
        PlayTypeSound();
        return;
    }
    ShowText(sentence);
    PlayTypeSound();
    m_Continue = false;
    m_SentencePauseTimer = now;
    ++m_SentenceIndex;
    if (m_SentenceIndex >= static_cast<int>(sentenceArray.size())) {
        m_IsActive = false;
        m_DescriberEnd = true;
        m_FinalSentenceWaitTimer = now;
    }
}

void MissionManager::ShowText(const std::string& text) {
    // The text is often the same from one frame to the next, so the widget is set only when it
    // differs.
    if (sf::UiText* widget = typeText.get(); widget && widget->text() != text) widget->SetText(text);
}

void MissionManager::PlayTypeSound() {
    sf::AudioSource* sound = m_TypeAudioSource.get();
    // A clip still sounding is left to run out, so quick letters do not keep restarting it.
    if (sound && !sound->isPlaying()) sound->Play();
}

void MissionManager::MissileSuccess() {
    if (m_Outcome == Outcome::Won || m_Outcome == Outcome::Lost) return;
    // A missile already on its way may bring the last one down while the continue is
    // offered: the win takes the offer's place.
    if (m_Outcome == Outcome::ContinueOffered) {
        if (UiControlls* panels = world().FindObjectOfType<UiControlls>(true)) panels->ResumePanelController(false);
    }
    // Set before the event, so a handler that calls back into a result method finds the mission
    // already decided.
    m_Outcome = Outcome::Won;
    isMissionSuccessReward = true;
    missionSuccessEvent.Invoke();
}

// Callers may repeat this, as CountDown does on each tick below zero; only a call made while
// Flying has an effect. The aircraft's systems and sounds are shut down first, in either case.
// Then a continue is offered, with missionFailureEvent held back, or the loss becomes final.
void MissionManager::MissionFailure() {
    if (m_Outcome != Outcome::Flying) return;
    sf::World& w = world();
    AircraftJet_Manager* jet = w.FindObjectOfType<AircraftJet_Manager>(true);
    if (jet) jet->SetAircraftsubObjStatus(false);
    sf::SceneObject* aircraft = mission_flow::PlayerAircraft(w);
    if (auto* hub = aircraft ? aircraft->GetComponent<FighterCenterControlSystem>() : nullptr)
        hub->FighterAllSystemUnbinding();
    isMissionSuccessReward = false;
    mission_flow::SetFighterAudio(w, false);
    if (auto* gun = aircraft ? aircraft->GetComponent<FighterMachineGunSystem>() : nullptr) gun->OffGunSound();
    sf::Log::Info("mission failure call.........");

    // Without an advertising component nothing can pay for a continue.
    RewardedAdSource* ads = w.FindObjectOfType<RewardedAdSource>(true);
    if (ads && ads->canShowRewardedAd() && ContinueAllowedHere()) {
        if (UiControlls* panels = w.FindObjectOfType<UiControlls>(true)) panels->ResumePanelController(true);
        mission_flow::SetBackgroundMusic(w, true);
        if (auto* body = aircraft ? aircraft->GetComponent<FighterRigidbodyHandler>() : nullptr)
            body->RemoveRigidBody();
        m_Outcome = Outcome::ContinueOffered;
        return;
    }
    // A failure without an offer arms the next one.
    if (ads) ads->canShowRewardedAd(true);
    m_Outcome = Outcome::Lost;
    missionFailureEvent.Invoke();
}

// Offers no continue, unlike MissionFailure, and also ends a mission whose offer is still open.
void MissionManager::MissionGameOver() {
    if (m_Outcome == Outcome::Won || m_Outcome == Outcome::Lost) return;
    m_Outcome = Outcome::Lost;
    missionFailureEvent.Invoke();
}

// Ignored unless an offer is open, so a late call cannot revive a won or lost mission.
void MissionManager::MissionContinued() {
    if (m_Outcome == Outcome::ContinueOffered) m_Outcome = Outcome::Flying;
}

void MissionManager::PauseGame() {
    sf::Time::SetTimeScale(0);
    m_PausedSources.clear();
    for (sf::AudioSource* source : world().FindObjectsOfType<sf::AudioSource>()) {
        // Sources that are silent at this moment are not recorded, so UnPauseGame does not start
        // them.
        if (!source->isPlaying()) continue;
        source->Pause();
        m_PausedSources.emplace_back(source);
    }
}

void MissionManager::UnPauseGame() {
    sf::Time::SetTimeScale(1);
    for (const sf::Ref<sf::AudioSource>& source : m_PausedSources) {
        // A source that went away during the pause leaves an empty reference and is skipped.
        if (sf::AudioSource* s = source.get()) s->UnPause();
    }
    m_PausedSources.clear();
}

void MissionManager::ReloadCurrentScene() {
    const std::string scene = world().activeSceneName();
    world().LoadScene(scene);
}

}  // namespace game
