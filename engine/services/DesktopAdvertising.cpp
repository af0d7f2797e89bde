/*
 * Makes banner, interstitial and rewarded objects that do no drawing or timing of their own: each
 * shares a DesktopAdState with the DesktopAdHost of the world that was current at its
 * construction. A load marks the state Loading, sets its countdown and has the host track it. A
 * full-screen show goes through only from Loaded; otherwise a failure callback is queued on the
 * state instead of running inside the call. Destroying an object removes its state from the host
 * and marks it Gone, and the destructors do the same.
 */
#include "engine/services/DesktopAdvertising.h"

#include <string>

#include "engine/core/Continuations.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/DesktopAdHost.h"
#include "engine/services/ServiceSettings.h"

namespace sf {
namespace {

// Applies only when the setting's text is empty or not a number; an untouched setting already
// yields 0.5 from the table in ServiceSettings.
constexpr double kLoadSecondsFallback = 0.5;

// The state is shared because the host lists it by weak_ptr: the game's object can go away without
// the host's list keeping the state alive.
std::shared_ptr<DesktopAdState> NewState(DesktopAdState::Kind kind, std::string_view unitId) {
    auto state = std::make_shared<DesktopAdState>();
    state->kind = kind;
    state->unitId = std::string(unitId);
    return state;
}

// Empty when no world is current. The ad classes call this once, in their constructors, so an ad
// made before there is a world stays without a host.
Ref<DesktopAdHost> CurrentHost() {
    World* world = World::Current();
    return world ? Ref<DesktopAdHost>(DesktopAdHost::In(*world)) : Ref<DesktopAdHost>();
}

void StartLoad(DesktopAdState& state, DesktopAdHost* host, const std::shared_ptr<DesktopAdState>& shared) {
    state.status = DesktopAdState::Status::Loading;
    state.loadLeft = ServiceSettings::GetNumber("ads.loadSeconds", kLoadSecondsFallback);
    if (!host) {
        Log::Warning("Desktop advertising: no world to show an advertisement in");
        return;
    }
    host->Remove(state);  // a second load starts over
    // Set again after Remove, so the ad is tracked as Loading whatever status the removal left
    // behind.
    state.status = DesktopAdState::Status::Loading;
    host->Track(shared);
}

// The queue runs on the host's next frame; without a host nothing could be shown anyway.
void Fail(DesktopAdState& state, std::string message) {
    state.status = DesktopAdState::Status::Gone;
    // A raw pointer, because the callback is stored inside the state itself: a captured shared_ptr
    // would make the state own itself and never be freed.
    DesktopAdState* s = &state;
    state.queued.push_back([s, message = std::move(message)] {
        // Tested when the callback runs, not when it is queued, since Destroy may clear the owner
        // in between.
        if (!s->owner) return;
        Event<const AdError&> failed = s->owner->OnAdFullScreenContentFailed;  // a handler may destroy the ad
        failed.Invoke(AdError{message});
    });
}

// Any number other than 0 turns the failure on; empty or unparsable text leaves it off.
bool FailsToOpen() { return ServiceSettings::GetNumber("ads.failToOpen", 0) != 0; }

class DesktopBanner final : public BannerView {
public:
    DesktopBanner(std::string_view unitId, AdSize size, AdPosition position)
        : m_State(NewState(DesktopAdState::Kind::Banner, unitId)), m_Host(CurrentHost()) {
        m_State->size = size;
        m_State->position = position;
    }
    ~DesktopBanner() override { Destroy(); }
    void LoadAd(const AdRequest&) override { StartLoad(*m_State, m_Host.get(), m_State); }
    void Destroy() override {
        if (DesktopAdHost* host = m_Host.get()) host->Remove(*m_State);
        m_State->status = DesktopAdState::Status::Gone;
    }
    float GetWidthInPixels() const override { return Pixels(m_State->size.width); }
    float GetHeightInPixels() const override { return Pixels(m_State->size.height); }

private:
    float Pixels(int points) const {
        const DesktopAdHost* host = m_Host.get();
        // A 320-point width at 2 screen pixels per canvas unit gives 320 * 1.5 * 2 = 960 pixels.
        // Without a host there is no scale to apply, so the size is 0.
        return host ? points * DesktopAdHost::kUnitsPerPoint * host->pixelsPerUnit() : 0.0f;
    }
    std::shared_ptr<DesktopAdState> m_State;
    Ref<DesktopAdHost> m_Host;
};

// What the interstitial and the rewarded advertisement share.
template <class Base>
class DesktopFullScreen : public Base {
public:
    DesktopFullScreen(DesktopAdState::Kind kind, std::string_view unitId)
        : m_State(NewState(kind, unitId)), m_Host(CurrentHost()) {
        m_State->owner = this;
    }
    ~DesktopFullScreen() override { Destroy(); }
    void Load(const AdRequest&) override { StartLoad(*m_State, m_Host.get(), m_State); }
    void Destroy() override {
        // Cleared before anything else, so a callback still queued on the state finds no owner and
        // does not reach into a destroyed object.
        m_State->owner = nullptr;
        if (DesktopAdHost* host = m_Host.get()) host->Remove(*m_State);
        m_State->status = DesktopAdState::Status::Gone;
    }

protected:
    bool Ready() const { return m_State->status == DesktopAdState::Status::Loaded && m_Host; }
    void Open() {
        // Tracking comes before the checks because the failures below are only queued: an ad shown
        // without ever being loaded would otherwise be unknown to the host, and its callback would
        // not be delivered.
        if (DesktopAdHost* host = m_Host.get()) host->Track(m_State);  // its callbacks come through the host
        if (!Ready()) {
            // Fail also marks the state Gone, so after either failure the ad needs another Load
            // before Ready can be true.
            Fail(*m_State, "the advertisement is not loaded");
            return;
        }
        if (FailsToOpen()) {
            Fail(*m_State, "the desktop provider was set to fail to open (ads.failToOpen = 1)");
            return;
        }
        m_Host->Open(m_State);
    }
    std::shared_ptr<DesktopAdState> m_State;
    Ref<DesktopAdHost> m_Host;
};

class DesktopInterstitial final : public DesktopFullScreen<InterstitialAd> {
public:
    explicit DesktopInterstitial(std::string_view unitId)
        : DesktopFullScreen(DesktopAdState::Kind::Interstitial, unitId) {}
    bool IsLoaded() const override { return Ready(); }
    void Show() override { Open(); }
};

class DesktopRewarded final : public DesktopFullScreen<RewardedAd> {
public:
    explicit DesktopRewarded(std::string_view unitId) : DesktopFullScreen(DesktopAdState::Kind::Rewarded, unitId) {}
    bool CanShowAd() const override { return Ready(); }
    void Show(RewardCallback onReward) override {
        // Stored before Open, so the callback is in place on the state by the time the host has
        // the ad on screen. It replaces the one from an earlier Show.
        m_State->onReward = std::move(onReward);
        Open();
    }
};

}  // namespace

void DesktopAdvertising::Initialize(std::function<void()> done) {
    // Posted rather than called, so the caller's own code finishes before `done` runs; an empty
    // `done` is skipped.
    if (done) Continuations::Post(std::move(done));
}

std::unique_ptr<BannerView> DesktopAdvertising::CreateBanner(std::string_view unitId, AdSize size, AdPosition position) {
    return std::make_unique<DesktopBanner>(unitId, size, position);
}

std::unique_ptr<InterstitialAd> DesktopAdvertising::CreateInterstitial(std::string_view unitId) {
    return std::make_unique<DesktopInterstitial>(unitId);
}

std::unique_ptr<RewardedAd> DesktopAdvertising::CreateRewarded(std::string_view unitId) {
    return std::make_unique<DesktopRewarded>(unitId);
}

}  // namespace sf
