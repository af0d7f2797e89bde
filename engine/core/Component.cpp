/*
 * Switches a component between enabled and disabled, and passes its other requests on to its owner
 * object and the world.
 */
#include "engine/core/Component.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/ClassName.h"
#include "engine/core/World.h"

namespace sf {

// The owner is not copied, so a copy belongs to no object until one is set.
Component::Component(const Component& other)
    : ObjectBase(other), m_Cloner(other.m_Cloner), m_Enabled(other.m_Enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return m_Owner->transform(); }
World& Component::world() const { return m_Owner->world(); }
const std::string& Component::name() const { return m_Owner->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == m_Enabled || m_Destroyed) return;
    m_Enabled = enabled;
    // Without an owner active in the hierarchy, only the flag changes.
    if (!m_Owner || !m_Owner->activeInHierarchy()) return;
    if (enabled) {
        if (!m_Created) world().ComponentCreated(*this);
        // Checked anew because the created moment can itself disable the component or already have
        // brought it live.
        if (m_Enabled && !m_Live && m_Owner->activeInHierarchy()) world().ComponentBecameLive(*this);
    } else if (m_Live) {
        world().ComponentLeftLive(*this, false);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

std::string Component::TypeName() const { return ClassNameOf(typeid(*this)); }

}  // namespace sf
