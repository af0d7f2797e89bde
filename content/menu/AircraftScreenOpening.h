// Raised each time the menu shows the aircraft screen: the gold may have changed in another
// screen since it was last open, so what the screen shows is read again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace content::menu {

class AircraftScreenOpening : public sf::Component {
public:
    sf::Event<> openedEvent;

protected:
    void OnEnabled() override;
};

}  // namespace content::menu
