// The analytics service the game reports screen visits and button presses to: a dependency check
// that must finish before events are sent, then events by name.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace sf {

enum class AnalyticsStatus { Available, Unavailable };

class Analytics {
public:
    virtual ~Analytics() = default;

    // Checks that events can be recorded, fixing what it can, then calls `done` with the outcome.
    // `done` may run later and on another thread, so it must not touch game state.
    virtual void CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) = 0;
    // Records one event without parameters. Safe to call from any thread.
    virtual void LogEvent(std::string_view name) = 0;

    // The service in use: until one is set, events are written beside the current preference
    // store (or dropped when that store is kept in memory only). Shared, so that a caller can
    // keep using the service it got while another is being set.
    static std::shared_ptr<Analytics> Current();
    static std::shared_ptr<Analytics> SetCurrent(std::shared_ptr<Analytics> service);
};

}  // namespace sf
