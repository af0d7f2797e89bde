#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/World.h"

namespace sf {

Component::Component(const Component& other)
    : ObjectBase(other), m_Cloner(other.m_Cloner), m_Enabled(other.m_Enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return m_Owner->transform(); }
World& Component::world() const { return m_Owner->world(); }
const std::string& Component::name() const { return m_Owner->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == m_Enabled || m_Destroyed) return;
    m_Enabled = enabled;
    if (!m_Owner || !m_Owner->activeInHierarchy()) return;
    if (enabled) {
        if (!m_Created) world().ComponentCreated(*this);
        if (m_Enabled && !m_Live && m_Owner->activeInHierarchy()) world().ComponentBecameLive(*this);
    } else if (m_Live) {
        world().ComponentLeftLive(*this, false);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace sf
