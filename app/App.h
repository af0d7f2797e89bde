// The game's command line: parses the options and runs the game, or one of its tools.
#pragma once

namespace sf::app {

int Main(int argc, char** argv);

}  // namespace sf::app
