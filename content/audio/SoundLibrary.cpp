/*
 * Turns the synthesised sample recipes into named audio clips and keeps each one for later
 * requests. A table describes the sounds, Make runs the recipe for one, and a cache shared by the
 * whole process holds the results under one mutex. Get blocks until the clip exists, while
 * GetWhenReady starts a background thread and returns null until a later call finds the work
 * finished. Both fill the same slots, so they can be mixed freely for one sound.
 */
#include "content/audio/SoundLibrary.h"

#include <array>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "content/audio/CockpitSounds.h"
#include "content/audio/EngineSounds.h"
#include "content/audio/InterfaceSounds.h"
#include "content/audio/MusicSounds.h"
#include "content/audio/Synth.h"
#include "content/audio/WeaponSounds.h"

namespace content {
namespace {

constexpr SoundInfo kSounds[] = {
    {Sound::JetEngineHum, "JetEngineHum", true},
    {Sound::AfterburnerRoar, "AfterburnerRoar", true},
    {Sound::MachineGunLoop, "MachineGunLoop", true},
    {Sound::MissileIgnition, "MissileIgnition", false},
    {Sound::MissileFlightLoop, "MissileFlightLoop", true},
    {Sound::MissileAlarm, "MissileAlarm", true},
    {Sound::LockToneSteady, "LockToneSteady", true},
    {Sound::LockToneSearching, "LockToneSearching", true},
    {Sound::Explosion, "Explosion", false},
    {Sound::UiClick, "UiClick", false},
    {Sound::VictoryJingle, "VictoryJingle", false},
    {Sound::FailureJingle, "FailureJingle", false},
    {Sound::HangarTheme, "HangarTheme", true},
    {Sound::BattleTheme, "BattleTheme", true},
};
constexpr std::size_t kCount = sizeof(kSounds) / sizeof(kSounds[0]);

// Info() indexes the table by the enum's value.
constexpr bool TableInEnumOrder() {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (static_cast<std::size_t>(kSounds[i].sound) != i) return false;
    }
    return true;
}
// The order check alone would pass a table missing its last rows, so the count is checked too:
// BattleTheme sits at index 13, and 13 + 1 matches the 14 rows.
static_assert(TableInEnumOrder() && kCount == static_cast<std::size_t>(Sound::BattleTheme) + 1);

// Clips made and clips being made; the game thread and the tests ask, workers only make.
struct Cache {
    std::mutex mutex;
    // Null until the clip is first collected; a filled slot is returned as it is from then on.
    std::array<std::shared_ptr<const sf::AudioClip>, kCount> clips;
    // Valid only from the start of a background making until its result is collected, since get()
    // empties a future.
    std::array<std::future<std::shared_ptr<const sf::AudioClip>>, kCount> making;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::shared_ptr<const sf::AudioClip> Mono(const char* name, std::vector<float> samples) {
    return sf::AudioClip::FromFloats(name, 1, synth::SampleRate, std::move(samples));
}

// Takes interleaved samples, two floats a frame, so the recipe must already have paired left with
// right.
std::shared_ptr<const sf::AudioClip> Stereo(const char* name, std::vector<float> samples) {
    return sf::AudioClip::FromFloats(name, 2, synth::SampleRate, std::move(samples));
}

}  // namespace

std::span<const SoundInfo> SoundLibrary::All() { return kSounds; }

const SoundInfo& SoundLibrary::Info(Sound sound) { return kSounds[static_cast<std::size_t>(sound)]; }

std::shared_ptr<const sf::AudioClip> SoundLibrary::Make(Sound sound) {
    const char* name = Info(sound).name;
    switch (sound) {
        case Sound::JetEngineHum: return Mono(name, sounds::JetEngineHum());
        case Sound::AfterburnerRoar: return Mono(name, sounds::AfterburnerRoar());
        case Sound::MachineGunLoop: return Mono(name, sounds::MachineGunLoop());
        case Sound::MissileIgnition: return Mono(name, sounds::MissileIgnition());
        case Sound::MissileFlightLoop: return Mono(name, sounds::MissileFlightLoop());
        case Sound::MissileAlarm: return Mono(name, sounds::MissileAlarm());
        case Sound::LockToneSteady: return Mono(name, sounds::LockToneSteady());
        case Sound::LockToneSearching: return Mono(name, sounds::LockToneSearching());
        case Sound::Explosion: return Mono(name, sounds::Explosion());
        case Sound::UiClick: return Mono(name, sounds::UiClick());
        case Sound::VictoryJingle: return Stereo(name, sounds::VictoryJingle());
        case Sound::FailureJingle: return Stereo(name, sounds::FailureJingle());
        case Sound::HangarTheme: return Stereo(name, sounds::HangarTheme());
        case Sound::BattleTheme: return Stereo(name, sounds::BattleTheme());
    }
    // With no default label above, a compiler that checks enum switches can point out a new sound
    // left without a case.
    return nullptr;
}

std::shared_ptr<const sf::AudioClip> SoundLibrary::Get(Sound sound) {
    Cache& cache = TheCache();
    const auto index = static_cast<std::size_t>(sound);
    std::lock_guard lock(cache.mutex);
    auto& slot = cache.clips[index];
    if (slot) return slot;
    auto& making = cache.making[index];
    // Waits for a worker already on this sound rather than making it twice. The lock stays held
    // meanwhile, so requests for other sounds wait too.
    slot = making.valid() ? making.get() : Make(sound);
    return slot;
}

std::shared_ptr<const sf::AudioClip> SoundLibrary::GetWhenReady(Sound sound) {
    Cache& cache = TheCache();
    const auto index = static_cast<std::size_t>(sound);
    std::lock_guard lock(cache.mutex);
    auto& slot = cache.clips[index];
    if (slot) return slot;
    auto& making = cache.making[index];
    if (!making.valid()) {
        // Detached, so quitting never waits for a theme nobody will hear; the worker touches
        // nothing but its own promise.
        auto promise = std::make_shared<std::promise<std::shared_ptr<const sf::AudioClip>>>();
        // Stored before the thread starts, so the next call sees a valid future and starts no
        // second worker. The worker's shared pointer keeps the promise alive after this function
        // returns.
        making = promise->get_future();
        std::thread([promise, sound] { promise->set_value(Make(sound)); }).detach();
        return nullptr;
    }
    // A zero wait only polls, so an unfinished clip costs the caller no delay here.
    if (making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    slot = making.get();
    return slot;
}

// Makes whatever is still lacking one by one on the calling thread, returning once the whole table
// is cached.
void SoundLibrary::Warm() {
    for (const auto& info : kSounds) Get(info.sound);
}

}  // namespace content
