// The player's machine gun: the gun itself at the model's "gunPoint" with its looping sound,
// and its HUD on a canvas of its own. The crosshair (with the blinking overheat warning) shows
// while the trigger is held and sits where the gun points; the heat gauge, a 270-degree arc,
// and the ammunition read-out (round icons, "GUN" and the round count) stay up inside the
// safe area, and on phones the read-out rides on the gun button. The lead marker shows where
// to aim at the nearest enemy ahead within gun range.
//
// The fighter hub binds the input's machine-gun event to the gun's FireGun; this only builds.
#pragma once

#include "content/player/PlayerAircraft.h"
#include "engine/core/World.h"

namespace game {
class FighterMachineGunSystem;
class GunLeadIndicator;
class MachineGunStateUISettings;
class PoolItem;
}  // namespace game

namespace sf {
class UiCanvas;
}

namespace content {

struct PlayerGunSpec {
    game::PoolItem* bulletTemplate = nullptr;  // none: a tracer round (content/weapons) without impact effects
    game::PoolItem* muzzleFlash = nullptr;     // none: no flash
    float volume = 0.6f;                       // of the firing loop
};

struct PlayerGun {
    game::FighterMachineGunSystem* gun = nullptr;
    game::MachineGunStateUISettings* ammunition = nullptr;
    game::GunLeadIndicator* lead = nullptr;
    sf::UiCanvas* canvas = nullptr;
};

// Gives the built aircraft its gun and the gun's HUD. Call it while building the scene, before
// the first frame, so the gun starts with the stored record applied by the game manager.
PlayerGun AddPlayerGun(sf::World& world, const PlayerAircraft& aircraft, const PlayerGunSpec& spec = {});

}  // namespace content
