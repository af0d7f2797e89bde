// A stable identifier of this installation: 32 random hexadecimal digits made on first use and
// kept in the file "device_id" beside the preference store, so it survives restarts (and a
// `prefs reset`). With a store kept in memory it lasts for the run only.
#pragma once

#include <string>

namespace sf {

class DeviceId {
public:
    static const std::string& Get();
    // Forget the cached value, so the next Get reads the current store's file again (tests).
    static void Reset();
};

}  // namespace sf
