#include "content/world/DesertLayout.h"

namespace content {

DesertLayout DesertBattleLayout() {
    DesertLayout spec;
    spec.dunes.swellHeight = 40;
    spec.dunes.swellSize = 4000;
    spec.dunes.duneHeight = 22;
    spec.dunes.duneSpacing = 420;  // ten samples a crest: the grid draws the dunes, not noise

    // The runway runs north-north-east a few kilometres inland, so the landing comes in
    // over open sand from the south with the sea off the left wing.
    spec.runway.centre = {7000, 9000};
    spec.runway.heading = 12;

    // Out east and north, none within reach of the runway's approach or climb-out.
    spec.mesas = {
        {{12500, 6000}, 650, 260}, {{14800, 9800}, 450, 300}, {{11000, 13500}, 520, 220},
        {{16500, 14800}, 800, 240}, {{15500, 3800}, 380, 190}, {{11000, 17500}, 420, 280},
        {{17800, 11500}, 300, 320}, {{10200, 3000}, 300, 200},
    };

    // From the beach south of the runway, east past its southern end, then between the
    // mesas to the far desert.
    spec.landingBeachZ = 5500;
    spec.groundRoute = {{6000, 5600}, {8200, 6200}, {9800, 7600}, {12000, 8600}, {13600, 11600}, {15200, 12400}};
    return spec;
}

}  // namespace content
