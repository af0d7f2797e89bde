// The field-of-view marker: two thick arms from the pivot upward, opening by viewAngle.
#pragma once

#include "engine/ui/UiGraphic.h"

namespace game {

class UIView : public sf::UiGraphic {
public:
    float viewAngle = 60;  // degrees between the arms
    float thickness = 2;

protected:
    void PopulateMesh(sf::UiMeshBuilder& mesh) override;
};

}  // namespace game
