// A small bar that fills while an asset bundle downloads and is hidden otherwise. Sits on an
// object that stays active; `bar` is the part shown and hidden, `fill` a filled image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class SceneObject;
class UiImage;
}  // namespace sf

namespace game {

class BundleProgressBar : public sf::Component {
public:
    sf::Ref<sf::SceneObject> bar;
    sf::Ref<sf::UiImage> fill;

protected:
    void OnStarted() override { Show(); }
    void OnUpdate() override { Show(); }

private:
    void Show();
};

}  // namespace game
