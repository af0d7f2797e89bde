// Where the desktop advertisements live in a world: one overlay canvas above every other
// panel, kept across scene loads, that times their loading and playing in real time (a
// paused game, time scale 0, still gets its advertisement) and delivers their callbacks on
// the frame after whatever caused them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/Advertising.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"

namespace sf {

// One advertisement as the desktop provider keeps it; the game's object holds it too.
struct DesktopAdState {
    enum class Kind { Banner, Interstitial, Rewarded };
    enum class Status { New, Loading, Loaded, NoFill, Showing, Gone };

    Kind kind = Kind::Banner;
    std::string unitId;
    Status status = Status::New;
    AdSize size;                 // banners
    AdPosition position = AdPosition::Bottom;
    double loadLeft = 0;         // real seconds until the load ends
    double watchLeft = 0;        // rewarded: real seconds of play still to watch
    bool watched = false;
    FullScreenAd* owner = nullptr;  // none once the game's object is gone
    RewardedAd::RewardCallback onReward;
    Ref<SceneObject> panel;
    Ref<UiText> countdown;
    std::vector<std::function<void()>> queued;  // callbacks for the next frame
};

class DesktopAdHost : public Component {
public:
    static constexpr int kSortingOrder = 1000;    // over every panel of the game
    static constexpr float kUnitsPerPoint = 1.5f; // a banner point in canvas units
    static constexpr double kPlayTimeFallback = 10;

    // The host of `world`, made on first use.
    static DesktopAdHost* In(World& world);

    void Track(const std::shared_ptr<DesktopAdState>& ad);
    // Takes the advertisement off the screen and forgets it.
    void Remove(DesktopAdState& ad);
    // Puts a loaded full-screen advertisement on the screen.
    void Open(const std::shared_ptr<DesktopAdState>& ad);
    // The close control: what the player saw decides what is paid.
    void Close(DesktopAdState& ad);

    UiCanvas* canvas() const { return m_Canvas.get(); }
    // Screen pixels of one canvas unit.
    float pixelsPerUnit() const;

protected:
    void OnUpdate() override;

private:
    void BuildBanner(DesktopAdState& ad);
    void BuildFullScreen(const std::shared_ptr<DesktopAdState>& ad);
    void Tick(DesktopAdState& ad, double dt);

    Ref<UiCanvas> m_Canvas;
    std::vector<std::weak_ptr<DesktopAdState>> m_Ads;
    // The frame's copy of the live advertisements, kept so a frame reuses its storage.
    std::vector<std::shared_ptr<DesktopAdState>> m_Live;
};

}  // namespace sf
