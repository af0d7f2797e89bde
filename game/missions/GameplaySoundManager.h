// The battle's background music, heard while the game is paused or a panel is up.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace sf {
class AudioSource;
}

namespace game {

class GameplaySoundManager : public Singleton<GameplaySoundManager> {
public:
    sf::Ref<sf::AudioSource> BGSound;

    void PlayBg();
    void StopBG();
};

}  // namespace game
