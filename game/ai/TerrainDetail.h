// Tunes the terrain on its own object once, when the scene starts. Our TerrainRenderer has a
// setting for the height-map pixel error only; it has no trees, detail objects, base map or
// terrain shadows, and its quadtree always refines down to the full grid. The other fields
// are kept so a scene can carry its tuning, and stay inert until the renderer grows them:
//   heightmapMaximumLOD      would cap the quadtree's finest level (0: full detail)
//   basemapDistance          would set where the base texture map takes over (skipped when
//                            the object has a "ReliefTerrain" add-on, which keeps its own)
//   castShadows              would let the terrain cast shadows
//   draw                     false would set the tree and detail distances to 0 (none drawn)
//   treeDistance, detailObjectDistance, detailObjectDensity, treeBillboardDistance,
//   treeCrossFadeLength, treeMaximumFullLODCount   would feed tree and detail drawing
#pragma once

#include "engine/core/Component.h"

namespace game {

class TerrainDetail : public sf::Component {
public:
    int heightmapMaximumLOD = 0;
    float heightmapPixelError = 5;
    float basemapDistance = 5000;
    bool castShadows = false;
    bool draw = true;
    float treeDistance = 20000;
    float detailObjectDistance = 250;
    float detailObjectDensity = 1;
    float treeBillboardDistance = 200;
    float treeCrossFadeLength = 50;
    int treeMaximumFullLODCount = 50;

protected:
    void OnStarted() override;
};

}  // namespace game
