#include "content/showcase/ShowcaseSpinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content::showcase {

void ShowcaseSpinner::OnUpdate() { transform().Rotate(axis, degreesPerSecond * sf::Time::FrameTime()); }

}  // namespace content::showcase
