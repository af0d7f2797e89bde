/*
 * Gives each object an id of slot index and generation, and resolves ids back to live objects.
 * Construction allocates and binds a slot; destruction releases it for reuse. While an IdRemap is
 * active, a copy takes the id reserved for its original, so the id can be known before the copy
 * exists.
 */
#include "engine/core/ObjectBase.h"

#include <cassert>
#include <vector>

namespace sf {
namespace {

struct Slot {
    ObjectBase* object = nullptr;
    std::uint32_t generation = 1;
    bool reserved = false;
};

// All identities live on the main thread; the table is a plain vector with a free list.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<std::uint32_t> freeSlots;

    ObjectId Allocate() {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back(Slot{});
        }
        slots[index].reserved = true;
        return ObjectId{index, slots[index].generation};
    }

    void Bind(ObjectId id, ObjectBase* object) {
        Slot& slot = slots[id.index];
        assert(slot.generation == id.generation && slot.reserved);
        slot.object = object;
    }

    void Release(ObjectId id) {
        if (id.IsNone() || id.index >= slots.size()) return;
        Slot& slot = slots[id.index];
        // A stale id is ignored, so the destructor's release after ReleaseIdentity cannot free the
        // slot twice or evict a new owner.
        if (slot.generation != id.generation) return;
        slot.object = nullptr;
        slot.reserved = false;
        // Ids already handed out go stale: {5, 1} no longer matches once slot 5 is reused as {5,
        // 2}.
        ++slot.generation;
        freeSlots.push_back(id.index);
    }

    ObjectBase* Resolve(ObjectId id) const {
        if (id.IsNone() || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

thread_local const IdRemap* t_ActiveRemap = nullptr;

}  // namespace

ObjectBase::ObjectBase() : m_Id(TheRegistry().Allocate()) { TheRegistry().Bind(m_Id, this); }

ObjectBase::ObjectBase(const ObjectBase& other) {
    // Without an active remap, or for an original that was not reserved, the copy gets a fresh id.
    ObjectId reserved = t_ActiveRemap ? t_ActiveRemap->Lookup(other.m_Id) : ObjectId{};
    m_Id = reserved.IsNone() ? TheRegistry().Allocate() : reserved;
    TheRegistry().Bind(m_Id, this);
}

ObjectBase::~ObjectBase() { TheRegistry().Release(m_Id); }

ObjectBase* ObjectBase::Resolve(ObjectId id) { return TheRegistry().Resolve(id); }

void ObjectBase::ReleaseIdentity() { TheRegistry().Release(m_Id); }

// Remaps nest per thread through m_Previous, so they must be destroyed in reverse order on the
// thread that made them.
IdRemap::IdRemap() : m_Previous(t_ActiveRemap) { t_ActiveRemap = this; }

IdRemap::~IdRemap() {
    t_ActiveRemap = m_Previous;
    // Reserved ids whose copy was never made go back to the registry.
    for (auto& [key, id] : m_Table) {
        // A null result also covers copies already destroyed; their ids are stale, so Release
        // ignores them.
        if (!TheRegistry().Resolve(id)) TheRegistry().Release(id);
    }
}

ObjectId IdRemap::Reserve(ObjectId original) {
    ObjectId id = TheRegistry().Allocate();
    m_Table[original.Key()] = id;
    return id;
}

ObjectId IdRemap::Lookup(ObjectId original) const {
    auto it = m_Table.find(original.Key());
    return it == m_Table.end() ? ObjectId{} : it->second;
}

const IdRemap* IdRemap::Active() { return t_ActiveRemap; }

}  // namespace sf
