// Paints the battle's aircraft models as the player stored them in the menu's paint screen;
// with nothing stored every model keeps its own paint.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/progress/AircraftsPaintColor.h"

namespace sf {
class MeshRenderer;
}

namespace game {

class GameplayAircraftPaintManager : public sf::Component {
public:
    // In carousel order; a battle that builds only the flown model leaves the others empty.
    std::vector<sf::Ref<sf::MeshRenderer>> aircraftModel_ObjArr;
    std::vector<sf::Color> airCrftPaintClrArr;  // the menu's swatch colours, in the same order
    AircraftsPaintColor aircrftPaintClr;

    void SetAircraftPaintFromStorage();

protected:
    void OnEnabled() override;
};

}  // namespace game
