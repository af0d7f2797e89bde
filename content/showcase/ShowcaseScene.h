// The showcase: one scene that puts every part of the platform on screen at once, for
// looking at on a new device, for screenshots and for measuring the frame rate.
//
//   the world      terrain under a sky with fog, a sun, lit shapes that turn, a small jet
//                  circling with its exhaust and a trail, an engine hum to the left;
//   the screen     a title, a gauge that fills and empties, a button counting its clicks;
//   a panel        a world-space canvas on its own layer, filmed by an orthographic
//                  camera into a texture that the screen shows in its top-right corner.
#pragma once

namespace sf {
class World;
class Camera;
}

namespace content::showcase {

void BuildShowcaseScene(sf::World& world);

// The parts, for the builder above.
void BuildShowcaseWorld(sf::World& world);
void BuildShowcaseInterface(sf::World& world);

}  // namespace content::showcase
