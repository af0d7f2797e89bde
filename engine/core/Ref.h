// A weak, typed reference: reads as none once its target is destroyed, compares by
// identity and can key a map. Copies made while a tree is instantiated point into the copy.
#pragma once

#include <type_traits>

#include "engine/core/ObjectBase.h"

namespace sf {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_Id(target ? static_cast<const ObjectBase*>(target)->id() : ObjectId{}) {}
    Ref(const Ref& other) : m_Id(IdRemap::Translate(other.m_Id)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(const Ref& other) {
        m_Id = IdRemap::Translate(other.m_Id);
        return *this;
    }
    Ref& operator=(T* target) { return *this = Ref(target); }

    T* get() const {
        ObjectBase* object = ObjectBase::Resolve(m_Id);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return m_Id; }
    void reset() { m_Id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_Id == b.m_Id; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    ObjectId m_Id;
};

}  // namespace sf

template <class T>
struct std::hash<sf::Ref<T>> {
    std::size_t operator()(const sf::Ref<T>& r) const noexcept { return std::hash<sf::ObjectId>()(r.id()); }
};
