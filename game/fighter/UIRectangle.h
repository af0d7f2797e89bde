// A rectangular frame of thick lines, symmetric about the pivot: with a centred pivot it
// lines the rectangle's edge. The maps draw the battle area's band with it.
#pragma once

#include "engine/ui/UiGraphic.h"

namespace game {

class UIRectangle : public sf::UiGraphic {
public:
    float thickness = 2;

    void SetThickness(float value) {
        thickness = value;
        SetDirty();
    }

protected:
    void PopulateMesh(sf::UiMeshBuilder& mesh) override;
};

}  // namespace game
