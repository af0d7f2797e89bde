// A switch: a click flips it, its check graphic shows while it is on. In a toggle group at
// most one is on; unless the group allows none, clicking the one that is on keeps it on.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace sf {

class UiToggleGroup;

class UiToggle : public UiSelectable, public IUiPointerClickHandler {
public:
    // Shown while on.
    Ref<UiGraphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    UiToggleGroup* group() const { return m_Group.get(); }
    void SetGroup(UiToggleGroup* group);

    void OnPointerClick(const UiPointerEvent& e) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class UiToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_IsOn = false;
    Ref<UiToggleGroup> m_Group;
};

class UiToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    UiToggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class UiToggle;
    void Add(UiToggle& t);
    void Remove(UiToggle& t);
    void TurnedOn(UiToggle& t, bool notify);

    std::vector<Ref<UiToggle>> m_Toggles;
};

}  // namespace sf
