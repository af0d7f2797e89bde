// A moment once a frame after the physics has put every body where it is drawn, and before
// anything is drawn or heard. Between physics steps a body is drawn ahead of (or between) its
// step poses, so a view or a HUD that follows an aircraft from its step pose lags or leads the
// picture by part of a step, and with frames and steps at different rates it judders. Placed
// here, they agree with what the player sees.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldSystem.h"

namespace game {

class DrawnPoseStage : public sf::WorldSystem {
public:
    explicit DrawnPoseStage(sf::World&) {}

    // After the physics writes the drawn poses (-50), before the UI, audio and renderer.
    int Order() const override { return -40; }

    // Calls `Method` on `component` at this moment every frame until removed; lower `order`
    // first (a camera before the HUD that projects through it).
    template <class T, void (T::*Method)()>
    void Add(T& component, int order) {
        Remove(component);
        auto at = m_Entries.begin();
        while (at != m_Entries.end() && at->order <= order) ++at;
        m_Entries.insert(at, Entry{&component, order, [](sf::Component& c) { (static_cast<T&>(c).*Method)(); }});
    }
    void Remove(const sf::Component& component);

    void OnFrameEnd(sf::World& world) override;

private:
    struct Entry {
        sf::Component* component;  // none once removed while the stage runs
        int order;
        void (*call)(sf::Component&);
    };
    std::vector<Entry> m_Entries;
    bool m_Running = false;
};

}  // namespace game
