// Places the downloaded terrain in a battle scene when the scene starts: a copy of the
// game-state object's `mountineObj`, tagged "Terrain" and on the terrain layer. With no
// terrain it does nothing; while the bundle is still arriving it waits for it first.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LoadDownlodedModel : public sf::Component {
public:
    int terrainLayer = 8;  // the layer named "Terrain"; the scene sets it

protected:
    void OnStarted() override;

private:
    sf::Routine Place();
};

}  // namespace game
