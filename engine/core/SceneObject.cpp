#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace sf {

SceneObject::SceneObject(World& world, std::string name)
    : m_World(&world), m_Name(std::move(name)), m_Transform(*this) {}

SceneObject::SceneObject(World& world, std::string name, const SceneObject& source)
    : ObjectBase(source), m_World(&world), m_Name(std::move(name)), m_Transform(source.m_Transform) {
    m_Transform.m_Owner = this;
}

SceneObject::~SceneObject() {
    // Components go first, while the object they belong to is still whole.
    m_Components.clear();
}

void SceneObject::SetTag(std::string tag) {
    if (tag == m_Tag) return;
    std::string old = std::move(m_Tag);
    m_Tag = std::move(tag);
    m_World->IndexTag(*this, old);
}

void SceneObject::SetLayer(int layer) { m_Layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : m_Transform.children()) child->object().SetLayerRecursively(layer);
}

bool SceneObject::inTemplate() const {
    for (const SceneObject* o = this; o; o = o->parent()) {
        if (o->m_IsTemplate) return true;
    }
    return false;
}

bool SceneObject::ParentActive() const {
    const SceneObject* p = parent();
    return p ? p->m_ActiveInHierarchy : !m_IsTemplate;
}

void SceneObject::SetActive(bool active) {
    if (m_Destroyed) return;
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void SceneObject::RefreshActiveInHierarchy() {
    const bool now = m_ActiveSelf && ParentActive() && !m_Destroyed;
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    // A handler may destroy this object at once (a duplicate single-instance manager does):
    // stop touching it as soon as it is gone.
    const Ref<SceneObject> self(this);
    if (now) {
        // Index loops: a handler may add components or children while we walk.
        for (std::size_t i = 0; i < m_Components.size(); ++i) {
            if (!m_ActiveInHierarchy) return;  // a handler switched us off again
            Component& c = *m_Components[i];
            if (c.m_Destroyed) continue;
            if (!c.m_Created) {
                m_World->ComponentCreated(c);
                if (!self) return;
            }
            if (m_ActiveInHierarchy && c.m_Enabled && !c.m_Live && !c.m_Destroyed) {
                m_World->ComponentBecameLive(c);
                if (!self) return;
            }
        }
    } else {
        for (std::size_t i = 0; i < m_Components.size(); ++i) {
            Component& c = *m_Components[i];
            if (c.m_Live) {
                m_World->ComponentLeftLive(c, true);
                if (!self) return;
            }
        }
    }
    // Walk the live list without copying it (this runs each time a pooled copy goes out or
    // back). A handler may reparent children meanwhile: when the slot no longer holds the
    // child just refreshed, look at the same slot again. Refreshing twice changes nothing,
    // so a shift in either direction skips no child.
    const std::vector<Transform*>& children = m_Transform.m_Children;
    for (std::size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        child->object().RefreshActiveInHierarchy();
        if (!self) return;
        if (i < children.size() && children[i] == child) ++i;
    }
}

void SceneObject::ReleaseIdentities() {
    ReleaseIdentity();
    m_Transform.ReleaseIdentity();
    for (auto& c : m_Components) c->ReleaseIdentity();
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_Owner = this;
    m_Components.push_back(std::move(component));
    if (m_ActiveInHierarchy) {
        const Ref<SceneObject> self(this);
        m_World->ComponentCreated(c);
        if (!self) return;  // its created handler destroyed the object
        if (m_ActiveInHierarchy && c.m_Enabled && !c.m_Live && !c.m_Destroyed) m_World->ComponentBecameLive(c);
    }
}

}  // namespace sf
