// The mountain world's level creator. For now it holds the unlock a won level makes: the next
// level opens when the newest one is won (an older level replayed opens nothing), ten is the
// last, and past the fifth the desert world opens. Placing each level fills in the rest.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LevelCreationManager : public sf::Component {
public:
    static constexpr int LAST_LEVEL = 10;
    // The desert opens once the unlocked level is past this one.
    static constexpr int DESERT_OPENS_AFTER = 4;

    void SetCurrentLevel();
};

}  // namespace game
