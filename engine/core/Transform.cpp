/*
 * Stores position, rotation and scale relative to the parent and derives the world values from
 * them on demand. A change marks the node and its whole subtree dirty, and the next world read
 * recomputes the chain from the nearest clean ancestor down. World-space setters convert through
 * the parent into local values, so they rely on the same marking. SetParent changes both ends of a
 * link together and notifies the owner last.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace sf {
namespace {
std::uint64_t g_ChangeCounter = 0;
}

// Links to parent and children are not copied. The owner stays null until SceneObject's copying
// constructor sets it, so object() must not be used before then.
Transform::Transform(const Transform& other)
    : ObjectBase(other),
      m_Owner(nullptr),
      m_LocalPosition(other.m_LocalPosition),
      m_LocalRotation(other.m_LocalRotation),
      m_LocalScale(other.m_LocalScale) {}

void Transform::MarkWorldDirty() {
    m_WorldDirty = true;
    // The counter is shared by all transforms, so a later change has a larger stamp, whichever
    // node it hits.
    m_ChangeStamp = ++g_ChangeCounter;
    for (Transform* child : m_Children) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    if (!m_WorldDirty) return;
    if (m_Parent) {
        // The parent goes first because its world fields are read directly below. Stopping at a
        // clean node is sound since marking reaches all descendants: a clean node has clean
        // ancestors.
        m_Parent->UpdateWorld();
        m_WorldRotation = glm::normalize(m_Parent->m_WorldRotation * m_LocalRotation);
        // Scale, then rotate, then move: local x 1 under an unrotated parent at x 10 with scale 2
        // lands at 12.
        m_WorldPosition = m_Parent->m_WorldPosition + m_Parent->m_WorldRotation * (m_Parent->m_WorldScale * m_LocalPosition);
        // A per-axis product, which cannot express the skew of a rotated child under an uneven
        // scale.
        m_WorldScale = m_Parent->m_WorldScale * m_LocalScale;
    } else {
        m_WorldRotation = m_LocalRotation;
        m_WorldPosition = m_LocalPosition;
        m_WorldScale = m_LocalScale;
    }
    m_WorldDirty = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    m_LocalPosition = p;
    MarkWorldDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    m_LocalRotation = glm::normalize(q);
    MarkWorldDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    m_LocalScale = s;
    MarkWorldDirty();
}
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    m_LocalPosition = p;
    m_LocalRotation = glm::normalize(q);
    MarkWorldDirty();
}

Vec3 Transform::position() const {
    UpdateWorld();
    return m_WorldPosition;
}
Quat Transform::rotation() const {
    UpdateWorld();
    return m_WorldRotation;
}
Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return m_WorldScale;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(m_Parent ? math::Inverse(m_Parent->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (m_Parent) {
        m_LocalPosition = m_Parent->InverseTransformPoint(p);
        m_LocalRotation = glm::normalize(math::Inverse(m_Parent->rotation()) * q);
    } else {
        m_LocalPosition = p;
        m_LocalRotation = glm::normalize(q);
    }
    // One marking covers both values, so the subtree is walked once.
    MarkWorldDirty();
}

Mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return math::TRS(m_WorldPosition, m_WorldRotation, m_WorldScale);
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& p) const {
    UpdateWorld();
    return m_WorldPosition + m_WorldRotation * (m_WorldScale * p);
}

static Vec3 SafeDivide(const Vec3& v, const Vec3& s) {
    // An axis scaled to zero has no inverse and yields 0 instead of infinity or NaN: (6, 4, 5) by
    // (2, 0, 1) gives (3, 0, 5).
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: with the origin at x 10 and scale 2, 12 becomes 2,
    // then 1.
    return SafeDivide(math::Inverse(m_WorldRotation) * (p - m_WorldPosition), m_WorldScale);
}
Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    UpdateWorld();
    // A vector has no place, so the world position is left out.
    return SafeDivide(math::Inverse(m_WorldRotation) * v, m_WorldScale);
}

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(m_LocalRotation * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self) SetLocalRotation(m_LocalRotation * math::AngleAxis(degrees, axis));
    else SetRotation(math::AngleAxis(degrees, axis) * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 d = worldPoint - position();
    // A point at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(d) > math::Epsilon) SetRotation(math::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before relinking: if the world values are still dirty, they would otherwise be computed
    // from the new parent.
    Vec3 p = position();
    Quat r = rotation();
    Vec3 s = lossyScale();
    if (m_Parent) std::erase(m_Parent->m_Children, this);
    m_Parent = parent;
    if (parent) parent->m_Children.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            m_LocalPosition = parent->InverseTransformPoint(p);
            m_LocalRotation = glm::normalize(math::Inverse(parent->rotation()) * r);
            m_LocalScale = SafeDivide(s, parent->lossyScale());
        } else {
            m_LocalPosition = p;
            m_LocalRotation = r;
            m_LocalScale = s;
        }
    }
    // Needed even when the local values are kept, because the same locals mean another place under
    // the new parent.
    MarkWorldDirty();
    // Comes last, with links and values settled: it may run component handlers, and one of them
    // may destroy this object.
    m_Owner->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? m_Children[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Each name is looked up among direct children only, and the first match wins. "Arm/Hand"
    // finds Arm here, then Hand below it; an empty path returns this transform.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->object().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at the node itself, so it counts as its own child; SetParent relies on this
    // to refuse parenting a node to itself.
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& list = m_Parent->m_Children;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& list = m_Parent->m_Children;
    // Removed before clamping, so the index refers to the list without this node: among three
    // siblings, 5 becomes 2, the last slot.
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()));
}

// Each SetParent call takes the child out of m_Children, which moves the loop forward; children
// keep their world placement.
void Transform::DetachChildren() {
    while (!m_Children.empty()) m_Children.back()->SetParent(nullptr, true);
}

}  // namespace sf
