// A behaviour attached to a scene object. The world calls its moments:
//   created   once, when added to an object active in the hierarchy or when its object first
//             becomes active;
//   enabled / disabled   whenever "enabled and object active in the hierarchy" turns true /
//             false (disabled also comes before destruction);
//   started   once, before the first frame update (or physics step) after the first enable;
//   update, fixedUpdate, lateUpdate   each frame, each physics step, after all updates,
//             only while enabled;
//   contacts and triggers   begin / stay / end, after each physics step;
//   destroyed once, last.
// Settings are public fields copied when the object is instantiated; keep run-time state in
// fields a copy may carry too, and reset it when started or enabled.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ObjectBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace sf {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
class StateDigest;

class Component : public ObjectBase {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& object() const { return *m_Owner; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return m_Live; }
    bool isDestroyed() const { return m_Destroyed; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Runs `routine` on this component until it ends, is stopped, or the object is disabled
    // or destroyed. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The class name without namespace, for logs and names.
    std::string TypeName() const;

    // Adds the run-time values that decide how the run goes on from here and that the
    // object's transform does not show: life, ammunition, score, a velocity, a timer. The
    // world calls it for every component when the state digest is taken (--digest, replay
    // tests), so two runs that differ in any of them have different digests.
    virtual void AddToDigest(StateDigest&) const {}

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStarted() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroyed() {}

    virtual void OnCollisionBegin(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionEnd(const Collision&) {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentEvents;
    using ObjectBase::ReleaseIdentity;

    using Cloner = Component* (*)(const Component&);

    SceneObject* m_Owner = nullptr;
    Cloner m_Cloner = nullptr;
    bool m_Enabled = true;
    // Run-time lifecycle flags; a copy starts with none of them.
    bool m_Created = false;
    bool m_Started = false;
    bool m_Live = false;
    bool m_Destroyed = false;
    bool m_StartQueued = false;
    int m_LiveIndex = -1;
};

// Delivers contact and trigger moments; the physics layer calls these.
class ComponentEvents {
public:
    static void CollisionBegin(Component& c, const Collision& k) { c.OnCollisionBegin(k); }
    static void CollisionStay(Component& c, const Collision& k) { c.OnCollisionStay(k); }
    static void CollisionEnd(Component& c, const Collision& k) { c.OnCollisionEnd(k); }
    static void TriggerBegin(Component& c, Collider& k) { c.OnTriggerBegin(k); }
    static void TriggerStay(Component& c, Collider& k) { c.OnTriggerStay(k); }
    static void TriggerEnd(Component& c, Collider& k) { c.OnTriggerEnd(k); }
};

}  // namespace sf

#include "engine/core/SceneObject.h"

namespace sf {
template <class T> T* Component::GetComponent() const { return m_Owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_Owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_Owner->GetComponentInParent<T>(); }
}  // namespace sf
