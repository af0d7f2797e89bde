// What the AI life system needs of a level's kill counter: in the levels that count kills one
// by one, each destroyed unit is handed over to it (the counter untags and deactivates the
// unit). The level's counter registers itself in `instance` while it lives and clears it when
// it goes; with none registered, kills are not counted this way.
#pragma once

namespace sf {
class SceneObject;
}

namespace game {

class LevelCompletionChecker {
public:
    virtual ~LevelCompletionChecker() = default;

    virtual void check_LevelCompletion(sf::SceneObject* unit) = 0;

    static inline LevelCompletionChecker* instance = nullptr;
};

}  // namespace game
