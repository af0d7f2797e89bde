/*
 * Builds the awaiters that routines co_await: each factory fills a RoutineWait with a kind and its
 * argument, and on suspension the awaiter moves it into the routine's promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace sf {

void Routine::promise_type::unhandled_exception() {
    // Returning from here takes the coroutine to its final suspend point, so the exception does
    // not reach whoever resumed it.
    Log::Error("A routine ended with an exception");
}

detail::WaitAwaiter WaitForSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = seconds;  // made absolute by the world when the routine suspends
    return {std::move(w)};
}

detail::WaitAwaiter WaitForRealSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

detail::WaitAwaiter WaitForFixedStep() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::FixedStep;
    return {std::move(w)};
}

}  // namespace sf
