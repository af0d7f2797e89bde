// The machine gun's ammunition read-out: a row of round icons with the gun's label and round
// count, tinted green while there is ammunition and red once it is spent. One per scene,
// reached through instance(); on phones it sits on the gun button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiText.h"

namespace game {

class MachineGunStateUISettings : public sf::Component {
public:
    sf::Ref<sf::Transform> bulletUIParent;  // its child images are the round icons
    sf::Ref<sf::UiText> bulletText;
    sf::Ref<sf::UiText> bulletNum;
    sf::Color bulletColor{1, 1, 1, 1};
    sf::Color bulletColorMobileGreen{0.3f, 1, 0.4f, 1};
    sf::Color bulletColorMobileRed{1, 0.25f, 0.2f, 1};

    // The first read-out enabled while there was none.
    static MachineGunStateUISettings* instance() { return ms_Instance.get(); }

    // Green with ammunition (true), red without.
    void SetColorTint(bool val);
    // The phone's green (true) or the desktop colour.
    void SetColor(bool mobile);

protected:
    void OnEnabled() override;

private:
    void ApplyColor(const sf::Color& color);

    static inline sf::Ref<MachineGunStateUISettings> ms_Instance;
};

}  // namespace game
