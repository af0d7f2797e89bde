// A ring `thickness` wide whose outer radius is the pivot's share of the width; a ring as
// thick as its radius is a disc. Range rings of the radar.
#pragma once

#include "engine/ui/UiGraphic.h"

namespace game {

class UICircle : public sf::UiGraphic {
public:
    float thickness = 2;

protected:
    void PopulateMesh(sf::UiMeshBuilder& mesh) override;
};

}  // namespace game
