// The connection test run before the game reaches an outside service for the player: one
// request to a well-known page (the setting "ads.probeUrl"). Connected when it answered
// without an error; with the setting unset there is no connection to speak of.
#pragma once

#include <functional>

namespace game {

// `callback` runs on the main thread, later (never inside this call), once the probe has
// answered or failed.
void CheckInternetConnection(std::function<void(bool)> callback, double timeoutSeconds = 10);

}  // namespace game
