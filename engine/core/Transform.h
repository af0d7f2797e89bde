// Position, rotation and scale of a scene object, local to its parent, with the world pose
// derived on demand and cached until this transform or an ancestor moves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectBase.h"

namespace sf {

class SceneObject;

enum class Space { World, Self };

class Transform : public ObjectBase {
public:
    explicit Transform(SceneObject& owner) : m_Owner(&owner) {}
    Transform(const Transform& other);  // local pose only; the hierarchy is rebuilt by the copier

    SceneObject& object() const { return *m_Owner; }

    // Local pose
    const Vec3& localPosition() const { return m_LocalPosition; }
    const Quat& localRotation() const { return m_LocalRotation; }
    const Vec3& localScale() const { return m_LocalScale; }
    Vec3 localEulerAngles() const { return math::EulerAngles(m_LocalRotation); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);

    // World pose
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::Forward; }
    Vec3 up() const { return rotation() * math::Up; }
    Vec3 right() const { return rotation() * math::Right; }
    void SetForward(const Vec3& f) { SetRotation(math::LookRotation(f)); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return math::Inverse(rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const { return rotation() * (lossyScale() * v); }
    Vec3 InverseTransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = math::Up);

    // Hierarchy
    Transform* parent() const { return m_Parent; }
    // Keeps the world pose unless told otherwise. Refuses to make a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return m_Children; }
    // Room for `count` more children, so that attaching them later (a missile's trail, a
    // muzzle's flashes) takes nothing from the heap.
    void ReserveChildren(std::size_t count) { m_Children.reserve(m_Children.size() + count); }
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a path of child names separated by '/' ("wing/flap").
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Goes up whenever the world pose of this transform changes (its own or an ancestor's move).
    std::uint64_t changeStamp() const { return m_ChangeStamp; }

private:
    friend class SceneObject;
    friend class World;
    using ObjectBase::ReleaseIdentity;
    void MarkWorldDirty();
    void UpdateWorld() const;

    SceneObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;

    Vec3 m_LocalPosition{0};
    Quat m_LocalRotation = math::Identity;
    Vec3 m_LocalScale{1};

    mutable bool m_WorldDirty = true;
    mutable Vec3 m_WorldPosition{0};
    mutable Quat m_WorldRotation = math::Identity;
    mutable Vec3 m_WorldScale{1};
    std::uint64_t m_ChangeStamp = 0;
};

}  // namespace sf
