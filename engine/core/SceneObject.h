// A named object in the scene: a tag, a layer, an active flag, a transform and components.
// The world owns objects and their components; keep Refs to them across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectBase.h"
#include "engine/core/Transform.h"

namespace sf {

class Component;
class World;

class SceneObject : public ObjectBase {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    World& world() const { return *m_World; }
    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int layer() const { return m_Layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Survives scene loads (applies to the root of its tree).
    bool survivesLoads() const { return m_SurvivesLoads; }
    // A template: an inactive tree kept for the run, copied by Instantiate.
    bool isTemplate() const { return m_IsTemplate; }
    // Part of a template's tree (the template itself or below it).
    bool inTemplate() const;
    bool isDestroyed() const { return m_Destroyed; }

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    SceneObject* parent() const { return m_Transform.parent() ? &m_Transform.parent()->object() : nullptr; }

    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // On this object, then its descendants depth-first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // On this object, then the nearest ancestor that has one.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    // The copy of `source` made by Instantiate: same name, new identity, no components yet.
    SceneObject(World& world, std::string name, const SceneObject& source);
    void AttachComponent(std::unique_ptr<Component> component);
    void ReleaseIdentities();
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    bool ParentActive() const;

    World* m_World;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_SurvivesLoads = false;
    bool m_IsTemplate = false;
    bool m_Destroyed = false;
    bool m_DestroyQueued = false;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    int m_WorldIndex = -1;  // slot in the world's object list
};

}  // namespace sf

#include "engine/core/Component.h"

namespace sf {

template <class T, class... A>
T* SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(std::is_copy_constructible_v<T>, "components are copied by Instantiate");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    raw->m_Cloner = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    const Ref<T> added(raw);
    AttachComponent(std::move(component));
    return added.get();  // none if its created handler destroyed it at once
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : m_Components) {
        if (c->m_Destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_Components) {
        if (c->m_Destroyed) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_Transform.children()) {
        if (T* t = child->object().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !m_ActiveInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : m_Transform.children()) {
        for (T* t : child->object().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent()) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace sf
