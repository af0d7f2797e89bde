// The groups every sound is mixed through; each has its own volume under the master volume.
#pragma once

#include <cstddef>

namespace sf {

enum class MixerGroup { Effects, Music, Interface };

inline constexpr std::size_t MixerGroupCount = 3;

}  // namespace sf
