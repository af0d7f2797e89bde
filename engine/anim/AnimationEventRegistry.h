// Which operations an object's components offer to animation events, by name. A component
// registers when it is created (a copy made by Instantiate registers its own, since the
// handlers hold `this`); a clip's event calls every registration of that name on the
// controller's object.
//
//   void OnCreated() override {
//       RegisterAnimationEvent(*this, "LaunchGeneralMissile_AnimEvent",
//                              [this](const AnimationEventArgs& a) { LaunchGeneralMissile_AnimEvent(a.intParameter); });
//   }
//
// Registrations end with their component; registering the same name again replaces it. Only
// components that are enabled on an active object are called.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationEventArgs.h"
#include "engine/core/ObjectBase.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace sf {

class Component;
class SceneObject;
class World;

using AnimationEventHandler = std::function<void(const AnimationEventArgs&)>;

void RegisterAnimationEvent(Component& owner, std::string name, AnimationEventHandler handler);
// Every registration of the component, or the one of that name.
void UnregisterAnimationEvents(Component& owner);
void UnregisterAnimationEvent(Component& owner, std::string_view name);

class AnimationEventRegistry : public WorldSystem {
public:
    explicit AnimationEventRegistry(World&) {}

    void Register(Component& owner, std::string name, AnimationEventHandler handler);
    void Unregister(Component& owner, std::string_view name = {});
    // Calls every live registration of `name` on the object's components, in registration
    // order; returns how many were called.
    int Dispatch(SceneObject& object, std::string_view name, const AnimationEventArgs& args);
    // Live registrations on the object.
    int Count(const SceneObject& object) const;

    void OnSceneUnloaded(World&) override;

private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        AnimationEventHandler handler;
    };
    std::unordered_map<ObjectId, std::vector<Entry>> m_ByObject;
    std::vector<AnimationEventHandler> m_Calling;  // reused between dispatches
    int m_Depth = 0;
};

}  // namespace sf
