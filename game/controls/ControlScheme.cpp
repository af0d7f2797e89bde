#include "game/controls/ControlScheme.h"

#include "engine/storage/PreferenceStore.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {
namespace {

// PlayerPrefsManager's own default for its control key, for the times there is none yet (a
// menu screen in a test, a tool).
constexpr const char* kControlKey = "control_mode";

}  // namespace

ControlSchemeKind ControlScheme::FromStored(int value) {
    if (value == 0) return ControlSchemeKind::Joystick;
    if (value == kTiltValue) return ControlSchemeKind::Tilt;
    return ControlSchemeKind::TouchPad;
}

ControlSchemeKind ControlScheme::Stored() {
    if (const PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) return FromStored(prefs->GetControl());
    return FromStored(sf::PreferenceStore::Current().GetInt(kControlKey, 0));
}

void ControlScheme::Store(ControlSchemeKind kind) {
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get()) prefs->SetControl(ToStored(kind));
    else sf::PreferenceStore::Current().SetInt(kControlKey, ToStored(kind));
}

}  // namespace game
