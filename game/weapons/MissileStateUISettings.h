// Colours the missile indicator: the stock texts and every missile icon (outer image, and the
// inner image that is its first child), green while missiles are left, red when none are.
// One per scene; the first one enabled is the instance launchers talk to.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace sf {
class UiText;
}

namespace game {

class MissileStateUISettings : public sf::Component {
public:
    sf::Ref<sf::SceneObject> generalMissileStateUIParent;
    sf::Ref<sf::SceneObject> specialMissileStateUIParent;
    sf::Ref<sf::UiText> generalMissileText;
    sf::Ref<sf::UiText> generalMissileNum;
    sf::Ref<sf::UiText> specialMissileText;
    sf::Ref<sf::UiText> specialMissileNum;
    sf::Color OuterMissileColor{0.45f, 1.0f, 0.55f, 0.95f};
    sf::Color InnerMissileColor{0.45f, 1.0f, 0.55f, 0.95f};
    sf::Color OuterMissileColorMobileGreen{0.3f, 0.9f, 0.4f, 0.95f};
    sf::Color InnerMissileColorMobileGreen{0.55f, 1.0f, 0.6f, 0.95f};
    sf::Color OuterMissileColorMobileRed{0.9f, 0.2f, 0.15f, 0.95f};
    sf::Color InnerMissileColorMobileRed{1.0f, 0.4f, 0.3f, 0.95f};

    // The instance, or none while no indicator is enabled (or it is gone).
    static MissileStateUISettings* instance();

    // Green pair when true, red pair when false.
    void SetColorTint(bool val);
    // Green pair when true, the plain pair when false.
    void SetColor(bool mobile);

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void Paint(const sf::Color& outer, const sf::Color& inner);

    static inline sf::Ref<MissileStateUISettings> ms_Instance;
};

}  // namespace game
