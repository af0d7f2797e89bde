// A tank riding a carrier. While enabled it listens on the event hub for route ends; when its
// own carrier (the tank's grandparent) finishes its route, the tank is released: its own route
// and its life switch on (it can now be destroyed), it joins the enemies, its riding part is
// hidden and it is moved under ParentObj, where it stays as the carrier drives on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
class Transform;
}  // namespace sf

namespace game {

class WaypointManager;

class Tank_Manager : public sf::Component {
public:
    sf::Ref<sf::SceneObject> HeadObj;   // hidden once the tank is released
    sf::Ref<sf::SceneObject> ParentObj; // the tank's parent after release (its transform)

    // A vehicle announced the end of its route after `waypointNum` points.
    void GetWaypointNum(int waypointNum);

    bool released() const { return m_Released; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void AddToDigest(sf::StateDigest& digest) const override;

private:
    WaypointManager* Carrier() const;

    bool m_Released = false;
};

}  // namespace game
