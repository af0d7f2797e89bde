#include "game/fighter/DrawnPoseStage.h"

#include <algorithm>

namespace game {

void DrawnPoseStage::Remove(const sf::Component& component) {
    for (Entry& e : m_Entries) {
        if (e.component == &component) e.component = nullptr;
    }
    if (!m_Running) std::erase_if(m_Entries, [](const Entry& e) { return e.component == nullptr; });
}

void DrawnPoseStage::OnFrameEnd(sf::World&) {
    m_Running = true;
    // By index: a call may add an entry (and so grow the list).
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (sf::Component* c = m_Entries[i].component) m_Entries[i].call(*c);
    }
    m_Running = false;
    std::erase_if(m_Entries, [](const Entry& e) { return e.component == nullptr; });
}

}  // namespace game
