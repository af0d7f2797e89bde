// Keeps a map camera's picture on its frame on screen: the camera draws into the part of the
// screen that a UI panel covers, and stops drawing while the panel is hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class Camera;
class UiRect;
}  // namespace sf

namespace content {

class MapCameraViewport : public sf::Component {
public:
    sf::Ref<sf::Camera> mapCamera;
    sf::Ref<sf::UiRect> frame;

protected:
    void OnLateUpdate() override;
};

}  // namespace content
