// Puts one of the player's weapons in or out of the battle with an object of its own, so
// that a level can take a weapon away by switching that object off as it would any other
// piece of scene content. The weapon stays on the aircraft (its hub binds it as always) but
// is disabled, and the weapon's HUD goes with it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {
class FighterMissileSystem;
}

namespace content {

class WeaponSwitch : public sf::Component {
public:
    sf::Ref<sf::Component> weapon;                // the gun or the missile system
    std::vector<sf::Ref<sf::SceneObject>> shown;  // its HUD, shown while the weapon is in

protected:
    void OnEnabled() override { Apply(true); }
    void OnDisabled() override { Apply(false); }

private:
    void Apply(bool armed);
};

// Puts the choice between general and special missiles in or out of the battle the same way:
// switched off, neither the keys nor the on-screen button change the missile type.
class MissileTypeSwitch : public sf::Component {
public:
    sf::Ref<game::FighterMissileSystem> missiles;
    sf::Ref<sf::SceneObject> button;  // the on-screen missile-type button

protected:
    void OnEnabled() override { Apply(true); }
    void OnDisabled() override { Apply(false); }

private:
    void Apply(bool allowed);
};

}  // namespace content
