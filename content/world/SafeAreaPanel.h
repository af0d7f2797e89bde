// Keeps its rectangle on the screen's safe area (in its overlay canvas's units), so that on a
// phone nothing anchored inside it goes under the camera cut-out or the gesture bar.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/Screen.h"

namespace content {

class SafeAreaPanel : public sf::Component {
protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void Fit();

    sf::ScreenRect m_Fitted{-1, -1, -1, -1};
    float m_FittedScale = 0;
};

}  // namespace content
