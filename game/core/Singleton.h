// Base of the game's single-instance managers: Instance finds the one T in the loaded scenes,
// or makes one when there is none. A second T that comes alive removes itself at once, so
// the first stays the instance. With keepAcrossScenes set, the instance moves to the top of
// the hierarchy and survives scene loads.
//
//   class GameManager : public game::Singleton<GameManager> { ... };
//   GameManager::Instance()->...
//
// Subclasses do their own set-up in OnSingletonCreated, which runs only for the instance
// that stays.
#pragma once

#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/ClassName.h"

namespace game {

template <class T>
class Singleton : public sf::Component {
public:
    // Keep this object across scene loads (set in the scene).
    bool keepAcrossScenes = false;

    static T* Instance();

protected:
    void OnCreated() final;
    virtual void OnSingletonCreated() {}

private:
    // A destroyed instance reads as none, so the next Instance finds or makes another.
    static inline sf::Ref<T> _instance;
    // Recursive: a T being made by Instance may itself read Instance while it is created.
    static inline std::recursive_mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
    std::lock_guard guard(_lock);
    if (!_instance) {
        sf::World* world = sf::World::Current();
        if (!world) return nullptr;
        const std::vector<T*> found = world->FindObjectsOfType<T>();
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            sf::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
        } else if (!_instance) {
            sf::SceneObject* object = world->CreateObject("(singleton) " + sf::ClassNameOf(typeid(T)));
            _instance = object->AddComponent<T>();
        }
    }
    return _instance.get();
}

template <class T>
void Singleton<T>::OnCreated() {
    if (world().template FindObjectsOfType<T>().size() > 1) {
        world().DestroyImmediate(&object());
        return;
    }
    if (keepAcrossScenes) {
        transform().SetParent(nullptr);
        world().MarkSurvivesLoads(&object());
    }
    OnSingletonCreated();
}

}  // namespace game
