// A push button: onClick when a pointer goes down and up on it while it can be used.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace sf {

class UiButton : public UiSelectable, public IUiPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const UiPointerEvent& e) override {
        if (e.button == 0 && IsInteractable()) onClick.Invoke();
    }
};

}  // namespace sf
