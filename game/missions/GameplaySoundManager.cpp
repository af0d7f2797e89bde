#include "game/missions/GameplaySoundManager.h"

#include "engine/audio/AudioSource.h"

namespace game {

void GameplaySoundManager::PlayBg() {
    sf::AudioSource* music = BGSound.get();
    if (!music) return;
    // A paused track goes on where it stopped rather than from the top.
    if (music->isPaused()) music->UnPause();
    else if (!music->isPlaying()) music->Play();
}

void GameplaySoundManager::StopBG() {
    if (sf::AudioSource* music = BGSound.get()) music->Pause();
}

}  // namespace game
