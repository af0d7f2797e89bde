// The face of the fortune wheel: a gold rim round twelve coloured 30-degree sectors and a
// hub, filling the element's rectangle. Sector i is centred `i + 1` sector widths round from
// the top in the direction the wheel's own z rotation turns, so that the wheel turned back by
// a sector's angle brings that sector under the pointer at the top.
#pragma once

#include "engine/ui/UiGraphic.h"

namespace content::menu {

class WheelFace : public sf::UiGraphic {
public:
    static constexpr int SECTOR_COUNT = 12;

    // The colour of sector i, as its printed prize lies on it.
    static sf::Color SectorColor(int i);
    // The unit direction from the centre to the middle of a sector `degrees` round from the top.
    static sf::Vec2 Direction(float degrees);

protected:
    void PopulateMesh(sf::UiMeshBuilder& mesh) override;
};

}  // namespace content::menu
