// Identity of everything a Ref can point at (scene objects, transforms, components).
// An id is a slot index plus a generation: once the object is gone its slot's generation
// moves on, so every id that named it resolves to none.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace sf {

struct ObjectId {
    std::uint32_t index = 0;       // 0 is "none"
    std::uint32_t generation = 0;

    bool IsNone() const { return index == 0; }
    std::uint64_t Key() const { return (std::uint64_t(generation) << 32) | index; }
    friend bool operator==(ObjectId a, ObjectId b) { return a.index == b.index && a.generation == b.generation; }
};

class ObjectBase {
public:
    ObjectBase();
    // A copy is a new identity. While a copy of a tree is made (see IdRemap), the copy takes
    // the id reserved for it, so references inside the tree can already name it.
    ObjectBase(const ObjectBase& other);
    ObjectBase& operator=(const ObjectBase&) { return *this; }  // identity never copies
    ObjectBase(ObjectBase&&) = delete;
    virtual ~ObjectBase();

    ObjectId id() const { return m_Id; }

    // The object behind an id, or none when it is gone.
    static ObjectBase* Resolve(ObjectId id);

protected:
    // From now on every id of this object resolves to none, though the memory lives on
    // until the world frees it (objects destroyed inside their own callbacks).
    void ReleaseIdentity();

private:
    ObjectId m_Id;
};

// While alive on a thread, copies of Refs and objects translate ids through this table.
// Instantiate fills it with "template id -> copy id" before copying the tree.
class IdRemap {
public:
    IdRemap();
    ~IdRemap();
    IdRemap(const IdRemap&) = delete;
    IdRemap& operator=(const IdRemap&) = delete;

    // Reserves a fresh id that the copy of `original` will take.
    ObjectId Reserve(ObjectId original);
    ObjectId Lookup(ObjectId original) const;  // none if not in the table

    static const IdRemap* Active();
    // The id a copied reference should hold: remapped when its target is inside the copied tree.
    static ObjectId Translate(ObjectId id) {
        const IdRemap* active = Active();
        if (!active) return id;
        ObjectId mapped = active->Lookup(id);
        return mapped.IsNone() ? id : mapped;
    }

private:
    std::unordered_map<std::uint64_t, ObjectId> m_Table;
    const IdRemap* m_Previous;
};

}  // namespace sf

template <>
struct std::hash<sf::ObjectId> {
    std::size_t operator()(sf::ObjectId id) const noexcept { return std::hash<std::uint64_t>()(id.Key()); }
};
