#include "game/ai/TerrainDetail.h"

#include "engine/terrain/TerrainRenderer.h"

namespace game {

void TerrainDetail::OnStarted() {
    // Only the terrain on this object: tiles nearby carry their own tuning.
    if (auto* terrain = GetComponent<sf::TerrainRenderer>()) terrain->pixelError = heightmapPixelError;
}

}  // namespace game
