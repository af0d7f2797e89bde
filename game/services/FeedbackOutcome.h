// How one feedback submission ended, as the feedback panel tells the player.
#pragma once

namespace game {

enum class FeedbackOutcome {
    Sent,          // the service took it
    NotSent,       // the service was reached but did not take it, or did not answer
    NoConnection,  // it failed and the connection test found no connection either
    Off,           // the service's address is not set
};

}  // namespace game
