/*
 * Passes a switch object's on or off state to the weapon and its on-screen pieces, skipping
 * references that are empty.
 */
#include "content/battle/WeaponSwitch.h"

#include "game/weapons/FighterMissileSystem.h"

namespace content {

// Runs from the enable and disable hooks, so fill the references before activating the object.
void WeaponSwitch::Apply(bool armed) {
    if (sf::Component* w = weapon.get(); w && !w->isDestroyed()) w->SetEnabled(armed);
    for (const auto& piece : shown) {
        if (sf::SceneObject* o = piece.get()) o->SetActive(armed);
    }
}

void MissileTypeSwitch::Apply(bool allowed) {
    if (game::FighterMissileSystem* m = missiles.get(); m && !m->isDestroyed()) m->missileTypeSwitchable = allowed;
    if (sf::SceneObject* b = button.get()) b->SetActive(allowed);
}

}  // namespace content
