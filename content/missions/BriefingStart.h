// Starts the battle's briefing when the scene starts.
#pragma once

#include "engine/core/Component.h"

namespace content {

class BriefingStart : public sf::Component {
protected:
    void OnStarted() override;
};

}  // namespace content
