#include "content/battle/WeaponSwitch.h"

namespace content {

void WeaponSwitch::Apply(bool armed) {
    if (sf::Component* w = weapon.get(); w && !w->isDestroyed()) w->SetEnabled(armed);
    for (const auto& piece : shown) {
        if (sf::SceneObject* o = piece.get()) o->SetActive(armed);
    }
}

}  // namespace content
