/*
 * Keeps a list of named handlers per object id and calls those that match an animation event. The
 * free functions find the registry through the owner's world and pass the work on. Entries hold
 * their owner by Ref, so those of destroyed components are recognised and swept out when the lists
 * are next changed or a scene unloads.
 */
#include "engine/anim/AnimationEventRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace sf {

void RegisterAnimationEvent(Component& owner, std::string name, AnimationEventHandler handler) {
    owner.world().System<AnimationEventRegistry>().Register(owner, std::move(name), std::move(handler));
}

void UnregisterAnimationEvents(Component& owner) {
    if (auto* registry = owner.world().FindSystem<AnimationEventRegistry>()) registry->Unregister(owner);
}

void UnregisterAnimationEvent(Component& owner, std::string_view name) {
    // Unregister takes an empty name to mean all of them, so it must not get through here.
    if (name.empty()) return;
    if (auto* registry = owner.world().FindSystem<AnimationEventRegistry>()) registry->Unregister(owner, name);
}

void AnimationEventRegistry::Register(Component& owner, std::string name, AnimationEventHandler handler) {
    auto& entries = m_ByObject[owner.object().id()];
    std::erase_if(entries, [](const Entry& e) { return !e.owner; });
    for (Entry& e : entries) {
        if (e.owner == &owner && e.name == name) {
            // Replaced in place, so it keeps its turn in the calling order.
            e.handler = std::move(handler);
            return;
        }
    }
    entries.push_back({Ref<Component>(&owner), std::move(name), std::move(handler)});
}

void AnimationEventRegistry::Unregister(Component& owner, std::string_view name) {
    auto it = m_ByObject.find(owner.object().id());
    if (it == m_ByObject.end()) return;
    std::erase_if(it->second, [&](const Entry& e) {
        return !e.owner || (e.owner == &owner && (name.empty() || e.name == name));
    });
    // The iterator is not used again after this erase.
    if (it->second.empty()) m_ByObject.erase(it);
}

int AnimationEventRegistry::Dispatch(SceneObject& object, std::string_view name, const AnimationEventArgs& args) {
    auto it = m_ByObject.find(object.id());
    if (it == m_ByObject.end()) return 0;
    // Handlers may register, unregister or destroy while they run: call from a copy of the
    // list, made into a reused buffer unless a handler's own events are being dispatched.
    std::vector<AnimationEventHandler> nested;
    // A nested dispatch needs its own list: growing m_Calling could move the handler that is
    // running.
    std::vector<AnimationEventHandler>& calling = m_Depth == 0 ? m_Calling : nested;
    const std::size_t first = calling.size();
    for (const Entry& e : it->second) {
        // Names must match exactly, and disabled components are not counted, so the result can be
        // 0 despite a registration.
        if (e.name == name && e.owner && e.owner->isActiveAndEnabled()) calling.push_back(e.handler);
    }
    const int count = static_cast<int>(calling.size() - first);
    ++m_Depth;
    for (std::size_t i = first; i < calling.size(); ++i) calling[i](args);
    --m_Depth;
    calling.resize(first);
    return count;
}

int AnimationEventRegistry::Count(const SceneObject& object) const {
    auto it = m_ByObject.find(object.id());
    if (it == m_ByObject.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return bool(e.owner); }));
}

void AnimationEventRegistry::OnSceneUnloaded(World&) {
    for (auto it = m_ByObject.begin(); it != m_ByObject.end();) {
        std::erase_if(it->second, [](const Entry& e) { return !e.owner; });
        // Erasing returns the next entry, so the loop advances only once either way.
        it = it->second.empty() ? m_ByObject.erase(it) : std::next(it);
    }
}

}  // namespace sf
