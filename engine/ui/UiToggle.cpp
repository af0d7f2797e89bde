/*
 * Switches a check graphic on and off and keeps the toggles of a group exclusive. A toggle is in
 * its group's list only while active and enabled; joining while on, or being turned on, calls
 * TurnedOn, which switches the others off. Clicks and direct changes go through Set, which also
 * enforces the rule that a group may need one toggle on.
 */
#include "engine/ui/UiToggle.h"

#include <algorithm>

namespace sf {

void UiToggle::SetGroup(UiToggleGroup* group) {
    if (group == m_Group.get()) return;
    if (UiToggleGroup* old = m_Group.get()) old->Remove(*this);
    m_Group = group;
    // An inactive toggle only remembers the group; OnEnabled adds it later.
    if (group && isActiveAndEnabled()) {
        group->Add(*this);
        if (m_IsOn) group->TurnedOn(*this, true);
    }
}

void UiToggle::OnEnabled() {
    UiSelectable::OnEnabled();
    if (UiToggleGroup* g = m_Group.get()) {
        g->Add(*this);
        if (m_IsOn) g->TurnedOn(*this, true);
    }
    ShowGraphic();
}

void UiToggle::OnDisabled() {
    if (UiToggleGroup* g = m_Group.get()) g->Remove(*this);
    UiSelectable::OnDisabled();
}

void UiToggle::OnPointerClick(const UiPointerEvent& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void UiToggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    UiToggleGroup* g = isActiveAndEnabled() ? m_Group.get() : nullptr;
    // The last one on in a group that must keep one stays on.
    if (!on && g && !g->allowSwitchOff && g->FirstActiveToggle() == this) return;
    m_IsOn = on;
    // The others are switched off, and their handlers run, before this toggle's own handler is
    // called.
    if (on && g) g->TurnedOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(m_IsOn);
}

void UiToggle::ShowGraphic() {
    if (UiGraphic* check = graphic.get()) check->SetEnabled(m_IsOn);
}

bool UiToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

UiToggle* UiToggleGroup::FirstActiveToggle() const {
    for (const Ref<UiToggle>& r : m_Toggles) {
        if (UiToggle* t = r.get(); t && t->isOn()) return t;
    }
    return nullptr;
}

void UiToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    // Lifted for the loop because Set would otherwise refuse to turn off the last toggle that is
    // on; the old setting is put back afterwards.
    allowSwitchOff = true;
    for (std::size_t i = 0; i < m_Toggles.size(); ++i) {
        if (UiToggle* t = m_Toggles[i].get()) t->Set(false, notify);
    }
    allowSwitchOff = allow;
}

void UiToggleGroup::Add(UiToggle& t) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), Ref<UiToggle>(&t)) == m_Toggles.end())
        m_Toggles.emplace_back(&t);
}

void UiToggleGroup::Remove(UiToggle& t) { std::erase(m_Toggles, Ref<UiToggle>(&t)); }

void UiToggleGroup::TurnedOn(UiToggle& on, bool notify) {
    // By index: a handler may join or leave the group.
    for (std::size_t i = 0; i < m_Toggles.size(); ++i) {
        UiToggle* t = m_Toggles[i].get();
        if (!t || t == &on || !t->m_IsOn) continue;
        // Written directly instead of through Set, which could refuse: while both toggles are on,
        // this one may be the group's first active toggle.
        t->m_IsOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace sf
