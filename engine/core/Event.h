// An ordered callback list. Subscribing an object's member function can be undone by naming
// the same object and member (the most recent match goes); subscribing twice adds twice;
// raising an empty list does nothing. Subscriptions to members hold their object weakly: a
// destroyed subscriber is skipped, and a copy made inside an instantiated tree calls the copy.
#pragma once

#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace sf {

template <class... Args>
class Event {
public:
    using Token = unsigned;

    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Entry e;
        e.target = Ref<ObjectBase>(static_cast<ObjectBase*>(target));
        e.hasTarget = true;
        e.methodType = &typeid(method);
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method, &method, sizeof(method));
        e.call = [method](ObjectBase* o, Args... args) { (static_cast<T*>(o)->*method)(args...); };
        e.token = ++m_NextToken;
        m_Entries.push_back(std::move(e));
    }

    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        ObjectId id = target ? static_cast<ObjectBase*>(target)->id() : ObjectId{};
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
            if (it->removed || !it->hasTarget || it->target.id() != id || it->methodType != &typeid(method)) continue;
            if (std::memcmp(it->method, &method, sizeof(method)) != 0) continue;
            Remove(*it);
            return;
        }
    }

    // A free callback; the token removes it.
    Token Subscribe(std::function<void(Args...)> fn) {
        Entry e;
        e.call = [fn = std::move(fn)](ObjectBase*, Args... args) { fn(args...); };
        const Token token = e.token = ++m_NextToken;
        m_Entries.push_back(std::move(e));
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& e : m_Entries) {
            if (!e.removed && e.token == token) {
                Remove(e);
                return;
            }
        }
    }

    // Calls every subscriber in order. Subscribers added while raising are not called this
    // time; subscribers removed while raising are not called if not reached yet.
    void Invoke(Args... args) {
        ++m_Raising;
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = m_Entries[i];
            if (e.removed) continue;
            if (e.hasTarget) {
                ObjectBase* target = e.target.get();
                if (!target) continue;
                e.call(target, args...);
            } else {
                e.call(nullptr, args...);
            }
        }
        if (--m_Raising == 0 && m_HasRemoved) Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : m_Entries) n += e.removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        for (auto& e : m_Entries) Remove(e);
        if (m_Raising == 0) Compact();
    }

private:
    struct Entry {
        Ref<ObjectBase> target;
        bool hasTarget = false;
        bool removed = false;
        const std::type_info* methodType = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        std::function<void(ObjectBase*, Args...)> call;
        Token token = 0;
    };

    void Remove(Entry& e) {
        e.removed = true;
        m_HasRemoved = true;
        if (m_Raising == 0) Compact();
    }

    void Compact() {
        std::erase_if(m_Entries, [](const Entry& e) { return e.removed; });
        m_HasRemoved = false;
    }

    std::vector<Entry> m_Entries;
    Token m_NextToken = 0;
    int m_Raising = 0;
    bool m_HasRemoved = false;
};

}  // namespace sf
