// Where a battle scene keeps its first-run instruction panels. The battle's panel holder
// implements it; the game manager opens the panels the first time the game reaches a battle.
#pragma once

namespace sf {
class SceneObject;
}

namespace game {

class InstructionPanelSource {
public:
    virtual ~InstructionPanelSource() = default;

    // The instruction panel's frame, or none.
    virtual sf::SceneObject* GetInstructionPanelObj() const = 0;
    // The panel's first page, or none.
    virtual sf::SceneObject* GetFirstInstructionPanel() const = 0;
};

}  // namespace game
