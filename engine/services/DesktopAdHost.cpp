/*
 * Draws desktop advertisements on a canvas of their own and moves them through their states. Tick
 * counts a tracked advertisement's loading time down to Loaded or NoFill; a banner then appears by
 * itself, while a full-screen one waits for Open. Close and Remove both end in Gone, but only
 * Close queues callbacks for the game. OnUpdate runs those queued calls and then Tick for each
 * live advertisement. The host holds advertisements weakly, so one that nobody else owns drops out
 * of the list.
 */
#include "engine/services/DesktopAdHost.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/services/DesktopAdvertising.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace sf {
namespace {

// Light paper with dark print and a yellow "AD" badge: nothing in the game looks like it, so
// a player never takes an advertisement for part of the game.
const Color kPaper{0.96f, 0.96f, 0.91f, 1};
const Color kInk{0.08f, 0.08f, 0.1f, 1};
const Color kBadge{1.0f, 0.8f, 0.1f, 1};
const Color kBackdrop{0, 0, 0, 0.88f};
const Color kCloseColor{0.2f, 0.2f, 0.24f, 1};
const Color kCountdownColor{0.75f, 0.28f, 0.05f, 1};
const Vec2 kCardSize{940, 560};

UiText* Text(SceneObject& parent, const char* name, std::string_view text, float size, Vec2 box, Vec2 at,
             Color color = kInk) {
    UiText* label = ui::CreateText(parent, name, text, size, color);
    label->SetFontStyle(UiFontStyle::Bold);
    label->uiRect()->SetSizeDelta(box);
    label->uiRect()->SetAnchoredPosition(at);
    label->SetAlignment(UiHAlign::Center, UiVAlign::Middle);
    label->SetOverflow(true, false);
    // Labels let touches through, so they do not block what lies under them.
    label->raycastTarget = false;
    return label;
}

void Badge(SceneObject& parent, Vec2 at, float height) {
    UiImage* badge = ui::CreateImage(parent, "AdBadge", {height * 1.5f, height}, kBadge);
    badge->uiRect()->SetAnchoredPosition(at);
    badge->raycastTarget = false;
    Text(badge->object(), "AdBadgeText", "AD", height * 0.6f, {height * 1.5f, height}, {0, 0});
}

std::string UnitText(const std::string& unitId) { return unitId.empty() ? "test unit" : "unit " + unitId; }

// Rounds up, so 4.2 seconds left shows 5 and zero appears only at the end. The tiny subtraction
// stops a value such as 3.0000001 from showing as 4.
std::string Countdown(double left) {
    const int seconds = static_cast<int>(std::ceil(left - 1e-6));
    return "REWARD IN " + std::to_string(seconds < 0 ? 0 : seconds) + " S";
}

}  // namespace

// Finds the world's host or builds one, so repeated calls share a canvas. The canvas is marked to
// survive loads, which keeps advertisements and their pending callbacks going across a scene
// change.
DesktopAdHost* DesktopAdHost::In(World& world) {
    if (auto* host = world.FindObjectOfType<DesktopAdHost>(true)) return host;
    UiCanvas* canvas = ui::CreateCanvas(world, "Advertisements");
    canvas->SetScaleMode(UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetMatchWidthOrHeight(1);
    canvas->SetSortingOrder(kSortingOrder);
    world.MarkSurvivesLoads(&canvas->object());
    auto* host = canvas->object().AddComponent<DesktopAdHost>();
    host->m_Canvas = canvas;
    return host;
}

// The fallback of 1 also keeps BuildBanner from dividing by zero when there is no canvas.
float DesktopAdHost::pixelsPerUnit() const { return m_Canvas ? m_Canvas->scaleFactor() : 1.0f; }

// An advertisement listed twice would be ticked twice a frame and count down at double speed,
// hence the search.
void DesktopAdHost::Track(const std::shared_ptr<DesktopAdState>& ad) {
    for (const auto& weak : m_Ads)
        if (weak.lock() == ad) return;
    m_Ads.push_back(ad);
}

// Ends an advertisement without telling the game. Unlike Close it also drops it from the list, so
// later frames no longer run its queued calls. Dead entries are cleared out on the way.
void DesktopAdHost::Remove(DesktopAdState& ad) {
    if (SceneObject* panel = ad.panel.get()) {
        panel->SetActive(false);
        world().Destroy(panel);
    }
    ad.panel = nullptr;
    ad.countdown = nullptr;
    ad.status = DesktopAdState::Status::Gone;
    std::erase_if(m_Ads, [&ad](const std::weak_ptr<DesktopAdState>& w) {
        auto s = w.lock();
        return !s || s.get() == &ad;
    });
}

void DesktopAdHost::Open(const std::shared_ptr<DesktopAdState>& ad) {
    ad->status = DesktopAdState::Status::Showing;
    ad->watched = false;
    // The time must be set before BuildFullScreen, which prints it in the countdown. A negative
    // setting counts as 0, so the reward is earned at the next Tick.
    ad->watchLeft = ServiceSettings::GetNumber("ads.watchSeconds", kPlayTimeFallback);
    if (ad->watchLeft < 0) ad->watchLeft = 0;
    BuildFullScreen(ad);
}

void DesktopAdHost::Close(DesktopAdState& ad) {
    // Makes a second press of the close button harmless: the callbacks are queued only once.
    if (ad.status != DesktopAdState::Status::Showing) return;
    // Closing a rewarded advertisement before its countdown ends pays nothing, but the closed
    // event is still raised.
    const bool pays = ad.kind == DesktopAdState::Kind::Rewarded && ad.watched;
    if (SceneObject* panel = ad.panel.get()) {
        panel->SetActive(false);
        world().Destroy(panel);
    }
    ad.panel = nullptr;
    ad.countdown = nullptr;
    ad.status = DesktopAdState::Status::Gone;
    // A raw pointer, because a shared one inside the advertisement's own queue would keep it alive
    // for ever. It stays valid while the calls run, since OnUpdate holds the advertisement.
    DesktopAdState* state = &ad;
    // Copies are raised, so that a handler may destroy the advertisement it is told about.
    if (pays) {
        // Queued ahead of the closed event, so the game has its reward before it hears of the
        // closing. The owner is looked up when the call runs, as it may be gone by then.
        ad.queued.push_back([state] {
            if (!state->owner || !state->onReward) return;
            RewardedAd::RewardCallback pay = state->onReward;
            pay(AdReward{DesktopAdvertising::kRewardType, DesktopAdvertising::kRewardAmount});
        });
    }
    ad.queued.push_back([state] {
        if (!state->owner) return;
        Event<> closed = state->owner->OnAdFullScreenContentClosed;
        closed.Invoke();
    });
}

void DesktopAdHost::OnUpdate() {
    const double dt = world().unscaledFrameTime();
    // Callbacks may make and destroy advertisements: work on a copy of the list.
    std::vector<std::shared_ptr<DesktopAdState>> live;
    // Takes over the buffer kept from the last frame, to save an allocation. The strong pointers
    // put in it keep each advertisement alive until the loop is done, even if a callback lets go
    // of it.
    live.swap(m_Live);
    live.clear();
    for (const auto& weak : m_Ads)
        if (auto ad = weak.lock()) live.push_back(std::move(ad));
    std::erase_if(m_Ads, [](const std::weak_ptr<DesktopAdState>& w) { return w.expired(); });
    for (const auto& ad : live) {
        std::vector<std::function<void()>> due;
        // The queue is emptied before it is run, so a call that queues another does not change the
        // vector being walked. The new one waits for the next update.
        due.swap(ad->queued);
        for (auto& call : due) call();
        // Runs after the callbacks, so an advertisement they removed is already Gone and Tick
        // leaves it alone.
        Tick(*ad, dt);
    }
    // Handed back emptied, its room kept for the next frame.
    live.clear();
    if (m_Live.capacity() < live.capacity()) m_Live.swap(live);
}

void DesktopAdHost::Tick(DesktopAdState& ad, double dt) {
    using Status = DesktopAdState::Status;
    if (ad.status == Status::Loading) {
        // With 0.5 seconds left and frames of 0.2, the values are 0.3, 0.1 and -0.1, so loading
        // ends on the third frame.
        ad.loadLeft -= dt;
        if (ad.loadLeft > 0) return;
        const bool fill = ServiceSettings::GetNumber("ads.fill", 1) != 0;
        if (!fill) {
            ad.status = Status::NoFill;
            Log::Info("Desktop advertising: no advertisement to fill the {0} ({1}, ads.fill is 0)",
                      ad.kind == DesktopAdState::Kind::Banner         ? "banner"
                      : ad.kind == DesktopAdState::Kind::Interstitial ? "interstitial"
                                                                      : "rewarded advertisement",
                      UnitText(ad.unitId));
            return;
        }
        ad.status = Status::Loaded;
        if (ad.kind == DesktopAdState::Kind::Banner) BuildBanner(ad);
        return;
    }
    // Interstitials have no countdown. Once watched is set this branch is skipped, so the final
    // text is written only once.
    if (ad.status == Status::Showing && ad.kind == DesktopAdState::Kind::Rewarded && !ad.watched) {
        ad.watchLeft -= dt;
        if (ad.watchLeft <= 0) {
            ad.watched = true;
            if (UiText* text = ad.countdown.get()) text->SetText("REWARD EARNED - CLOSE TO COLLECT");
        } else if (UiText* text = ad.countdown.get()) {
            text->SetText(Countdown(ad.watchLeft));
        }
    }
}

void DesktopAdHost::BuildBanner(DesktopAdState& ad) {
    const Vec2 size{ad.size.width * kUnitsPerPoint, ad.size.height * kUnitsPerPoint};
    UiImage* strip = ui::CreateImage(m_Canvas->object(), "AdBanner", size, kPaper);
    const bool bottom = ad.position == AdPosition::Bottom;
    // Anchor and pivot sit on the same screen edge, 0 for the bottom and 1 for the top, so the
    // offset below is the gap from that edge.
    strip->uiRect()->SetAnchors({0.5f, bottom ? 0.0f : 1.0f}, {0.5f, bottom ? 0.0f : 1.0f});
    strip->uiRect()->SetPivot({0.5f, bottom ? 0.0f : 1.0f});
    // Inside the safe area, as a phone's banner sits clear of the gesture bar and the notch.
    const ScreenRect safe = Screen::SafeArea();
    const float scale = pixelsPerUnit();
    const float inset = bottom ? safe.y : static_cast<float>(Screen::Height()) - safe.yMax();
    // Turns pixels into canvas units, with up as positive. At the top, a height of 1080 and a safe
    // area ending at 1020 leave 60 pixels; at a scale of 1.5 the banner moves by -40.
    strip->uiRect()->SetAnchoredPosition({0, (bottom ? inset : -inset) / scale});
    // In strip heights from the left edge, taking positions as centres, the badge spans 0.175 to
    // 0.925 and the text starts at 1.15, so they do not overlap.
    Badge(strip->object(), {-size.x / 2 + size.y * 0.55f, 0}, size.y * 0.5f);
    Text(strip->object(), "AdBannerText", "ADVERTISEMENT", size.y * 0.34f, {size.x - size.y * 1.4f, size.y * 0.5f},
         {size.y * 0.45f, size.y * 0.16f});
    Text(strip->object(), "AdBannerUnit", "desktop test banner, " + UnitText(ad.unitId), size.y * 0.22f,
         {size.x - size.y * 1.4f, size.y * 0.34f}, {size.y * 0.45f, -size.y * 0.24f});
    ad.panel = &strip->object();
}

void DesktopAdHost::BuildFullScreen(const std::shared_ptr<DesktopAdState>& ad) {
    const bool rewarded = ad->kind == DesktopAdState::Kind::Rewarded;
    // The backdrop takes every touch: nothing under an advertisement can be pressed.
    UiImage* backdrop = ui::CreateImage(m_Canvas->object(), rewarded ? "AdRewarded" : "AdInterstitial", {100, 100},
                                        kBackdrop);
    // Replaces the placeholder size of 100 by 100 given above.
    backdrop->uiRect()->Stretch();
    backdrop->raycastTarget = true;
    UiImage* card = ui::CreateImage(backdrop->object(), "AdCard", kCardSize, kPaper);
    card->raycastTarget = true;
    SceneObject& c = card->object();
    Badge(c, {-kCardSize.x / 2 + 60, kCardSize.y / 2 - 45}, 44);
    Text(c, "AdTitle", rewarded ? "REWARDED ADVERTISEMENT" : "ADVERTISEMENT", 40, {kCardSize.x - 200, 60},
         {0, kCardSize.y / 2 - 60});
    Text(c, "AdBody",
         rewarded ? "An advertisement plays here on a phone.\nWatch it to the end to earn your reward."
                  : "A full-screen advertisement shows here on a phone.",
         30, {kCardSize.x - 80, 110}, {0, 70});
    Text(c, "AdUnit", "desktop test advertisement, " + UnitText(ad->unitId), 22, {kCardSize.x - 80, 34}, {0, -10});
    if (rewarded) {
        // Kept so that Tick can rewrite the text; an interstitial leaves it unset.
        ad->countdown = Text(c, "AdCountdown", Countdown(ad->watchLeft), 48, {kCardSize.x - 80, 80}, {0, -95},
                             kCountdownColor);
    }
    UiButton* close = ui::CreateButton(c, "AdCloseButton", rewarded ? "CLOSE" : "CLOSE  X", {230, 76});
    close->GetComponent<UiImage>()->SetColor(kCloseColor);
    close->GetComponent<UiRect>()->SetAnchoredPosition({0, -kCardSize.y / 2 + 60});
    if (auto* label = close->GetComponentInChildren<UiText>(true)) {
        label->SetColor({1, 1, 1, 1});
        label->SetFontStyle(UiFontStyle::Bold);
        label->SetFontSize(32);
    }
    Ref<DesktopAdHost> self(this);
    std::weak_ptr<DesktopAdState> weak = ad;
    // The button holds the advertisement weakly, so the panel does not keep it alive. A press
    // after either side has gone does nothing.
    close->onClick.Subscribe([self, weak] {
        auto state = weak.lock();
        if (self && state) self->Close(*state);
    });
    // The backdrop is the parent of the card and everything on it, so Close and Remove need to
    // destroy only this one object.
    ad->panel = &backdrop->object();
}

}  // namespace sf
