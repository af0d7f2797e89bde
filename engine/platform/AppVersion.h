// The installed application's version, as the version service and the feedback store see it.
#pragma once

#include <string_view>

namespace sf {

inline constexpr std::string_view kAppVersion = "1.0.0";

}  // namespace sf
