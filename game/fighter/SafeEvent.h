// Raises a callback list with its arguments; an empty list (no subscribers, as after the
// fighter hub unbinds) does nothing.
#pragma once

#include "engine/core/Event.h"

namespace game {

struct SafeEvent {
    static void Invoke(sf::Event<>& action) { action.Invoke(); }
    template <class T>
    static void Invoke(sf::Event<T>& action, T t) { action.Invoke(t); }
    template <class T, class U>
    static void Invoke(sf::Event<T, U>& action, T t, U u) { action.Invoke(t, u); }
    template <class T, class U, class V>
    static void Invoke(sf::Event<T, U, V>& action, T t, U u, V v) { action.Invoke(t, u, v); }
};

}  // namespace game
