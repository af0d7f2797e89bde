// A callback list that any thread may subscribe to, unsubscribe from or raise without a lock.
//
// The published list is immutable: a change copies it, edits the copy and publishes the copy
// with a compare-and-swap, starting again from the newer list when another thread published
// first. Raising walks one snapshot, so a change made during a raise (by a callback or by
// another thread) takes effect from the next raise on. Subscribing twice calls twice;
// unsubscribing removes the most recent match.
//
// Replaced lists are freed once no thread can still be reading them: every reader (a raise,
// or a change while it copies) counts itself in m_Readers, and a replaced list waits on a
// retired stack until someone sees the count at zero. This is used instead of
// std::atomic<std::shared_ptr>, which libc++ (Android) lacks and which libstdc++ 12 implements
// with a spin bit whose unlock in load() is relaxed (a real race on weakly ordered CPUs).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class AtomicCallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    AtomicCallbackList() = default;
    AtomicCallbackList(const AtomicCallbackList&) = delete;
    AtomicCallbackList& operator=(const AtomicCallbackList&) = delete;
    ~AtomicCallbackList() {
        delete m_Current.load();
        FreeChain(m_Retired.load());
    }

    // A free callback; keep the id to unsubscribe it.
    SubscriptionId Subscribe(Callback callback) { return Add(nullptr, {}, std::move(callback)); }

    // A member function of an object; undone by naming the same object and member.
    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        Add(owner, KeyOf(method), [owner, method](Args... args) { (owner->*method)(args...); });
    }

    bool Unsubscribe(SubscriptionId id) {
        return Edit([id](List& list) { return EraseLast(list, [id](const Entry& e) { return e.id == id; }); });
    }

    template <class T>
    bool Unsubscribe(T* owner, void (T::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        const void* target = owner;
        return Edit([&](List& list) {
            return EraseLast(list, [&](const Entry& e) { return e.owner == target && e.method == key; });
        });
    }

    void Clear() {
        Retire(m_Current.exchange(nullptr));
        Reclaim();
    }

    // Calls every subscriber of the current snapshot in subscription order; nothing when empty.
    void Invoke(Args... args) const {
        ReadGuard guard(*this);
        if (const Node* node = m_Current.load()) {
            for (const Entry& entry : node->list) entry.call(args...);
        }
    }

    std::size_t Count() const {
        ReadGuard guard(*this);
        const Node* node = m_Current.load();
        return node ? node->list.size() : 0;
    }
    bool Empty() const { return m_Current.load() == nullptr; }

private:
    // Identifies a member function pointer by its bytes and type, so the same member of the
    // same object can be found again for removal.
    struct MethodKey {
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        const std::type_info* type = nullptr;
        bool operator==(const MethodKey& other) const {
            if (type == nullptr || other.type == nullptr) return type == other.type;
            return *type == *other.type && bytes == other.bytes;
        }
    };

    struct Entry {
        SubscriptionId id;
        const void* owner;
        MethodKey method;
        Callback call;
    };
    using List = std::vector<Entry>;

    struct Node {
        List list;
        Node* nextRetired = nullptr;
    };

    // Counts the calling thread as a reader of m_Current for its scope; the last reader out
    // frees what was retired meanwhile.
    class ReadGuard {
    public:
        explicit ReadGuard(const AtomicCallbackList& owner) : m_Owner(owner) {
            m_Owner.m_Readers.fetch_add(1);
        }
        ~ReadGuard() {
            if (m_Owner.m_Readers.fetch_sub(1) == 1 && m_Owner.m_Retired.load() != nullptr) m_Owner.Reclaim();
        }
        ReadGuard(const ReadGuard&) = delete;
        ReadGuard& operator=(const ReadGuard&) = delete;

    private:
        const AtomicCallbackList& m_Owner;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member function pointer larger than expected");
        MethodKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        key.type = &typeid(M);
        return key;
    }

    template <class Match>
    static bool EraseLast(List& list, Match match) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (match(*it)) {
                list.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    SubscriptionId Add(const void* owner, MethodKey method, Callback callback) {
        const SubscriptionId id = ms_NextId.fetch_add(1, std::memory_order_relaxed);
        Edit([&](List& list) {
            list.push_back(Entry{id, owner, method, callback});
            return true;
        });
        return id;
    }

    // The compare-and-swap loop. The copy is made while counted as a reader, so the list being
    // copied cannot be freed under us even if another thread replaces it meanwhile.
    template <class Change>
    bool Edit(Change change) {
        Node* replaced = nullptr;
        {
            ReadGuard guard(*this);
            Node* current = m_Current.load();
            for (;;) {
                Node* next = new Node{current ? current->list : List{}};
                if (!change(next->list)) {
                    delete next;
                    return false;
                }
                if (next->list.empty()) {
                    delete next;  // an empty list is published as none, so a raise costs one load
                    next = nullptr;
                }
                if (m_Current.compare_exchange_weak(current, next)) {
                    replaced = current;
                    break;
                }
                delete next;
            }
        }
        Retire(replaced);
        Reclaim();
        return true;
    }

    void Retire(Node* node) {
        if (!node) return;
        node->nextRetired = m_Retired.load();
        while (!m_Retired.compare_exchange_weak(node->nextRetired, node)) {
        }
    }

    // Takes the whole retired stack (everything on it was replaced before this point); frees it
    // if no reader is active now, otherwise puts it back for a later reclaim.
    void Reclaim() const {
        Node* chain = m_Retired.exchange(nullptr);
        if (!chain) return;
        if (m_Readers.load() == 0) {
            FreeChain(chain);
            return;
        }
        Node* tail = chain;
        while (tail->nextRetired) tail = tail->nextRetired;
        tail->nextRetired = m_Retired.load();
        while (!m_Retired.compare_exchange_weak(tail->nextRetired, chain)) {
        }
    }

    static void FreeChain(Node* node) {
        while (node) {
            Node* next = node->nextRetired;
            delete node;
            node = next;
        }
    }

    std::atomic<Node*> m_Current{nullptr};
    mutable std::atomic<Node*> m_Retired{nullptr};
    mutable std::atomic<int> m_Readers{0};
    inline static std::atomic<SubscriptionId> ms_NextId{1};
};

}  // namespace game
