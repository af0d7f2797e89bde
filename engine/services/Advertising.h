// The advertising service: banners, full-screen interstitials and rewarded advertisements,
// each made for a unit identifier, loaded with a request, shown and destroyed by the game.
// Every callback runs on the main thread during a frame, never inside the call that caused
// it, so a handler may destroy the advertisement that called it and ask for a new one.
//
// Until a provider is set, the desktop one is used: it draws each advertisement in the game
// as a clearly labelled panel (DesktopAdvertising.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace sf {

// What an advertisement is asked for with. The game sends the default one.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdPosition { Top, Bottom };

// A banner's size in density-independent points.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Takes it off the screen for good.
    virtual void Destroy() = 0;
    // Its width on the screen in pixels (0 while it is not on the screen).
    virtual float GetWidthInPixels() const = 0;
    virtual float GetHeightInPixels() const = 0;
};

// What both full-screen kinds tell the game.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    using RewardCallback = std::function<void(const AdReward&)>;
    virtual bool CanShowAd() const = 0;
    // `onReward` runs only for an advertisement watched to its end, before the closed callback.
    virtual void Show(RewardCallback onReward) = 0;
};

class Advertising {
public:
    virtual ~Advertising() = default;

    // Readies the provider; `done` runs once it is ready (on the main thread, later).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(std::string_view unitId) = 0;

    static AdRequest DefaultRequest() { return {}; }

    // The provider in use (the desktop one until another is set); the previous one back.
    static std::shared_ptr<Advertising> Current();
    static std::shared_ptr<Advertising> SetCurrent(std::shared_ptr<Advertising> provider);
};

}  // namespace sf
