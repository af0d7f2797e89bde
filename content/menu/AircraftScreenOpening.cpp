/*
 * Turns the component being enabled into an event other code can subscribe to.
 */
#include "content/menu/AircraftScreenOpening.h"

namespace content::menu {

void AircraftScreenOpening::OnEnabled() { openedEvent.Invoke(); }

}  // namespace content::menu
