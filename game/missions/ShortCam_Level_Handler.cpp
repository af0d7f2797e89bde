/*
 * Takes the battle's controls away when the component is enabled on a story level and hands them
 * back in StartGamePlay, which an animation event of that name calls. The two methods mirror each
 * other, so what OnEnabled hides or silences has to be restored there. Scene objects are reached
 * through references that may be empty, and an empty one is skipped.
 */
#include "game/missions/ShortCam_Level_Handler.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationEventRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/fighter/FighterFlightSystem.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/progress/StorageManager.h"

namespace game {

// Registered on creation, so the handler is in place before OnStarted plays the animation that
// calls it.
void ShortCam_Level_Handler::OnCreated() {
    RegisterAnimationEvent(*this, "StartGamePlay", [this](const sf::AnimationEventArgs&) { StartGamePlay(); });
}

void ShortCam_Level_Handler::OnEnabled() {
    // Levels 6 to 10 go on; on level 5 or 11 nothing below is hidden, silenced or slowed.
    if (!IsStoryLevel(StorageManager::currentLevel_Desert())) return;
    // Fog would hide the far side of the level the camera shows.
    SetFog(false);
    SetEngineSound(false);
    SetActive(shortStoryObj, true);
    SetFighterSpeedZero();
    SetAircraftHUDControls(false);
    SetActive(gameUIObj, false);
    SetActive(radarObj, false);
}

void ShortCam_Level_Handler::OnStarted() {
    if (auto* animation = object().GetComponent<sf::AnimationController>()) {
        animation->SetEnabled(true);
        animation->Play(CINEMATIC_STATE, -1, 0);
    }
}

// Zeroes the minimum speed together with the cruising speed, so neither keeps the aircraft moving;
// StartGamePlay has the life system set them again.
void ShortCam_Level_Handler::SetFighterSpeedZero() {
    sf::SceneObject* aircraft = AircraftObj.get();
    if (!aircraft) return;
    if (auto* flight = aircraft->GetComponent<FighterFlightSystem>()) {
        flight->speed_Settings.speedMin = 0;
        flight->speed_Settings.speedCruising = 0;
    }
}

void ShortCam_Level_Handler::SetAircraftHUDControls(bool val) {
    for (const sf::Ref<sf::SceneObject>& hud : HUD_Aircraft) SetActive(hud, val);
}

void ShortCam_Level_Handler::StartGamePlay() {
    SetFog(true);
    if (sf::SceneObject* aircraft = AircraftObj.get()) {
        if (auto* life = aircraft->GetComponent<FighterLifeSystem>()) {
            // An aircraft still waiting at the start gate has not been enabled yet, so its
            // life system has not found the flight model it restores.
            if (!life->fighter_flight_system) life->fighter_flight_system = aircraft->GetComponent<FighterFlightSystem>();
            life->SetFighterSpeed();
        }
    }
    SetActive(shortStoryObj, false);
    SetAircraftHUDControls(true);
    // OnEnabled does not switch these off, so they have to be inactive in the scene's own data to
    // stay hidden during the intro.
    for (const sf::Ref<sf::SceneObject>& unlock : UnlockObjs) SetActive(unlock, true);
    SetEngineSound(true);
    SetActive(gameUIObj, true);
    SetActive(radarObj, true);
    // Last: the intro's own object going off ends this component's moments.
    object().SetActive(false);
}

// Fog belongs to the world's renderer, not to this object, so it stays off until it is set back
// explicitly.
void ShortCam_Level_Handler::SetFog(bool on) { world().System<sf::Renderer>().settings().fog.enabled = on; }

// Switches only the sound source, so the flight system itself stays enabled.
void ShortCam_Level_Handler::SetEngineSound(bool on) {
    sf::SceneObject* aircraft = AircraftObj.get();
    if (!aircraft) return;
    if (auto* flight = aircraft->GetComponent<FighterFlightSystem>()) {
        if (sf::AudioSource* engine = flight->engineSoundInfo.engineAudioSource.get()) engine->SetEnabled(on);
    }
}

void ShortCam_Level_Handler::SetActive(const sf::Ref<sf::SceneObject>& object, bool active) {
    if (sf::SceneObject* o = object.get()) o->SetActive(active);
}

}  // namespace game
