// Counts the test program's heap allocations (every operator new), so that a test can prove a
// path takes nothing from the heap once warm. Sanitizer builds keep their own allocator and
// count nothing: there AllocationCounting() is false.
#pragma once

namespace sf::test {

bool AllocationCounting();
long AllocationCount();

}  // namespace sf::test
