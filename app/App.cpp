#include "app/App.h"

#include <cstdio>

namespace sf::app {

int Main(int, char**) {
    std::fprintf(stderr, "usage: skyfire [options]\n");
    return 2;
}

}  // namespace sf::app
