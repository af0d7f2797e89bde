// Where Bullet's memory comes from. Bullet makes and drops small arrays in every collision
// test (compound shapes do so for each pair, each step); served from free lists, a battle
// step takes nothing from the system once the lists are warm.
#pragma once

#include <cstddef>

namespace sf {

class BulletMemory {
public:
    // Before Bullet allocates anything; later calls do nothing. Under AddressSanitizer Bullet
    // keeps plain malloc, so that misuse of its memory is still caught.
    static void Install();
    static bool pooled();
    // Blocks handed out by the system since Install (slabs and large blocks), for tests.
    static std::size_t systemAllocations();
};

}  // namespace sf
