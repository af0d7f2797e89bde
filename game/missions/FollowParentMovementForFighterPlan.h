// Keeps an object turned as another one is, locally: a model part that must lean with the
// aircraft's own part without being its child.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
}

namespace game {

class FollowParentMovementForFighterPlan : public sf::Component {
public:
    sf::Ref<sf::SceneObject> Parent;  // whose local rotation is copied

protected:
    void OnUpdate() override;
};

}  // namespace game
