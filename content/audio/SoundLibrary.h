// Every sound of the game, made by code at start-up and kept for the run. Templates and game
// components take their clips from here: SoundLibrary::Get(Sound::MachineGunLoop).
#pragma once

#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"

namespace content {

enum class Sound {
    JetEngineHum,       // loop: the turbine's rumble, whine and air noise; pitch follows throttle
    AfterburnerRoar,    // loop: broadband roar with crackle
    MachineGunLoop,     // loop: rounds at 20 a second
    MissileIgnition,    // one shot: the motor lights
    MissileFlightLoop,  // loop: rocket hiss in flight
    MissileAlarm,       // a missile is tracking you: fast two-tone beeps, one second, loopable
    LockToneSteady,     // loop: a target is locked
    LockToneSearching,  // loop: the seeker is looking
    Explosion,          // one shot
    UiClick,            // one shot
    VictoryJingle,      // one shot, stereo
    FailureJingle,      // one shot, stereo
    HangarTheme,        // loop, stereo: the main menu's calm music
    BattleTheme,        // loop, stereo: the battle's driving music
};

struct SoundInfo {
    Sound sound;
    const char* name;
    bool loops;  // made to be played looping: its end flows into its start
};

class SoundLibrary {
public:
    static std::span<const SoundInfo> All();
    static const SoundInfo& Info(Sound sound);

    // The cached clip, made on first request (or waited for, when a worker is making it).
    static std::shared_ptr<const sf::AudioClip> Get(Sound sound);
    // The cached clip when it is made; otherwise none, and a worker thread starts making it
    // (ask again on a later frame). For clips too long to make within a frame: the themes.
    static std::shared_ptr<const sf::AudioClip> GetWhenReady(Sound sound);
    // Makes every clip now, so no frame of the game pays for it later.
    static void Warm();
    // A fresh clip, not cached (the same samples every time).
    static std::shared_ptr<const sf::AudioClip> Make(Sound sound);
};

}  // namespace content
