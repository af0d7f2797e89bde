#include "content/player/GunHud.h"

#include "content/art/ModelTree.h"
#include "content/art/SpriteKit.h"
#include "content/audio/SoundLibrary.h"
#include "content/player/FlightHud.h"
#include "content/world/SafeAreaPanel.h"
#include "content/weapons/TracerBullet.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Platform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/GunLeadIndicator.h"
#include "game/weapons/MachineGunStateUISettings.h"
#include "game/settings/HudScale.h"

namespace content {
namespace {

using sf::Vec2;

const sf::Color kOverheatRed{1.0f, 0.28f, 0.22f, 0.95f};
const sf::Color kGaugeTrack{0.45f, 1.0f, 0.55f, 0.35f};
const sf::Color kAmmoGreen{0.35f, 1.0f, 0.45f, 1};
const sf::Color kAmmoRed{1.0f, 0.3f, 0.25f, 1};
const sf::Color kLeadAmber{1.0f, 0.82f, 0.3f, 0.95f};
// The read-out hangs off the left side of a holder the size of the gun button, in the lower
// right corner; on phones it hangs off the gun button itself the same way (the missile button
// is above the gun button, the right stick to its right).
const Vec2 kReadOutHolderOffset{-110, 95};

sf::UiImage* Picture(sf::SceneObject& parent, const char* name, Vec2 size, Vec2 at, sf::Color color,
                     sf::SpritePtr sprite = nullptr) {
    sf::UiImage* image = sf::ui::CreateImage(parent, name, size, color, std::move(sprite));
    image->raycastTarget = false;
    image->uiRect()->SetAnchoredPosition(at);
    return image;
}

sf::UiText* Label(sf::SceneObject& parent, const char* name, const char* text, float size, Vec2 box, Vec2 at,
                  sf::Color color, sf::UiHAlign align = sf::UiHAlign::Center) {
    sf::UiText* label = sf::ui::CreateText(parent, name, text, size, color);
    label->raycastTarget = false;
    label->SetFontStyle(sf::UiFontStyle::Bold);
    label->uiRect()->SetSizeDelta(box);
    label->uiRect()->SetAnchoredPosition(at);
    label->SetAlignment(align, sf::UiVAlign::Middle);
    return label;
}

// A ring with four ticks, and the overheat warning under it (a child, so it follows the
// crosshair wherever the gun points).
void BuildCrosshair(sf::SceneObject& canvas, const SpriteKit& kit, game::FighterMachineGunSystem& gun) {
    sf::SceneObject* panel = sf::ui::CreateElement(canvas, "fireGunPanel");
    panel->GetComponent<sf::UiRect>()->Stretch();
    sf::UiImage* ring = Picture(*panel, "crossHair", {56, 56}, {0, 0}, kHudGreen, kit.ring);
    for (Vec2 at : {Vec2(0, 38), Vec2(0, -38), Vec2(38, 0), Vec2(-38, 0)}) {
        const Vec2 size = at.x == 0 ? Vec2(3, 16) : Vec2(16, 3);
        Picture(ring->object(), "tick", size, at, kHudGreen);
    }
    Picture(ring->object(), "pip", {4, 4}, {0, 0}, kHudGreen);
    sf::UiText* warning = Label(ring->object(), "overheatWarningText", "OVERHEAT", 26, {240, 36}, {0, -70}, kOverheatRed);
    warning->object().SetActive(false);
    panel->SetActive(false);

    auto& hud = gun.machineGunHUDInfo;
    hud.fireGunPanel = panel;
    hud.crossHairImage = ring;
    hud.crossHairImageNormalColor = kHudGreen;
    hud.crossHairImageOverheatColor = kOverheatRed;
    hud.overheatWarningText = warning;
}

// A 270-degree arc around "HEAT": the gun never draws more than three quarters of a ring.
void BuildHeatGauge(sf::SceneObject& safeArea, const SpriteKit& kit, game::FighterMachineGunSystem& gun) {
    sf::SceneObject* holder = sf::ui::CreateElement(safeArea, "HeatGauge", {110, 110});
    sf::UiRect* rect = holder->GetComponent<sf::UiRect>();
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetAnchoredPosition({0, 75});
    auto arc = [&](const char* name, sf::Color color, float fill) {
        sf::UiImage* image = Picture(*holder, name, {110, 110}, {0, 0}, color, kit.ring);
        image->SetType(sf::UiImageType::Filled);
        image->SetFillMethod(sf::UiFillMethod::Radial360);
        image->SetFillOrigin(sf::UiRadialOrigin::Bottom);
        image->SetFillClockwise(true);
        image->SetFillAmount(fill);
        // Turned so the empty quarter sits at the bottom and the arc opens upwards.
        image->transform().SetLocalRotation(sf::math::Euler(0, 0, -45));
        return image;
    };
    arc("heatTrack", kGaugeTrack, game::FighterMachineGunSystem::HEAT_GAUGE_FULL);
    sf::UiImage* heat = arc("heatImage", kHudGreen, 0);
    Label(*holder, "heatLabel", "HEAT", 18, {90, 24}, {0, 0}, kHudGreen);

    auto& hud = gun.machineGunHUDInfo;
    hud.heatImage = heat;
    hud.HeatImageNormalColor = kHudGreen;
    hud.HeatImageOverheatColor = kOverheatRed;
}

// Round icons, "GUN" and the count, beside a holder the size of the gun button; on phones the
// touch source moves the read-out onto the button itself, where it sits the same way.
game::MachineGunStateUISettings* BuildAmmunitionReadOut(sf::SceneObject& safeArea, const SpriteKit& kit,
                                                        game::FighterMachineGunSystem& gun) {
    sf::SceneObject* holder = sf::ui::CreateElement(safeArea, "GunReadOutHolder", {110, 110});
    sf::UiRect* holderRect = holder->GetComponent<sf::UiRect>();
    holderRect->SetAnchors({1, 0}, {1, 0});
    holderRect->SetAnchoredPosition(kReadOutHolderOffset);

    sf::SceneObject* readOut = sf::ui::CreateElement(*holder, "MachineGunState", {170, 56});
    sf::UiRect* rect = readOut->GetComponent<sf::UiRect>();
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({1, 0.5f});
    rect->SetAnchoredPosition({-10, 0});
    Picture(*readOut, "backing", {170, 56}, {0, 0}, {0, 0, 0, 0.35f}, kit.panel)->SetType(sf::UiImageType::Sliced);

    sf::SceneObject* icons = sf::ui::CreateElement(*readOut, "bulletUIParent", {50, 40}, {-55, 0});
    for (int i = 0; i < 5; ++i) Picture(*icons, "round", {6, 26}, {-20.0f + 10.0f * static_cast<float>(i), 0}, kAmmoGreen);
    sf::UiText* label = Label(*readOut, "bulletText", "GUN", 16, {60, 20}, {25, 14}, kAmmoGreen);
    sf::UiText* count = Label(*readOut, "bulletNum", "0", 24, {100, 28}, {25, -10}, kAmmoGreen);

    readOut->SetActive(false);
    auto* settings = readOut->AddComponent<game::MachineGunStateUISettings>();
    settings->bulletUIParent = &icons->transform();
    settings->bulletText = label;
    settings->bulletNum = count;
    settings->bulletColor = kHudGreen;
    settings->bulletColorMobileGreen = kAmmoGreen;
    settings->bulletColorMobileRed = kAmmoRed;
    readOut->SetActive(true);

    gun.machineGunHUDInfo.bulletNumText = count;
    return settings;
}

sf::UiRect* BuildLeadMarker(sf::SceneObject& canvas, const SpriteKit& kit) {
    sf::SceneObject* panel = sf::ui::CreateElement(canvas, "LeadPanel");
    panel->GetComponent<sf::UiRect>()->Stretch();
    sf::UiImage* ring = Picture(*panel, "leadMarker", {40, 40}, {0, 0}, kLeadAmber, kit.ring);
    Picture(ring->object(), "leadDot", {8, 8}, {0, 0}, kLeadAmber, kit.hardDot);
    ring->object().SetActive(false);
    return ring->uiRect();
}

bool PlaysByTouch(const PlayerAircraft& aircraft) {
    const sf::PlatformKind platform = sf::Platform::Kind();
    return platform == sf::PlatformKind::Android || platform == sf::PlatformKind::IPhone ||
           (aircraft.hub && aircraft.hub->OpenMobileInputMode);
}

}  // namespace

PlayerGun AddPlayerGun(sf::World& world, const PlayerAircraft& aircraft, const PlayerGunSpec& spec) {
    PlayerGun out;
    if (!aircraft.root) return out;
    const SpriteKit kit = SpriteKit::Build();

    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "GunHUDCanvas");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({kHudReferenceHeight * 16 / 9, kHudReferenceHeight});
    canvas->object().AddComponent<game::HudScale>();  // the player's HUD scale
    canvas->SetMatchWidthOrHeight(1);
    canvas->SetSortingOrder(5);  // over the flight HUD, under the touch controls
    out.canvas = canvas;
    sf::SceneObject& root = canvas->object();
    sf::SceneObject* safeArea = sf::ui::CreateElement(root, "SafeArea");
    safeArea->GetComponent<sf::UiRect>()->Stretch();
    safeArea->AddComponent<SafeAreaPanel>();

    sf::Transform* gunPoint = aircraft.model ? FindPart(*aircraft.model, "gunPoint") : nullptr;
    // Configured whole before it joins the aircraft, which may already be running: the gun
    // makes its audio source when it is created.
    game::FighterMachineGunSystem config;
    config.bulletPrefab = spec.bulletTemplate ? spec.bulletTemplate : BuildTracerBulletTemplate(world);
    config.openFirePoint = gunPoint ? gunPoint : &aircraft.root->transform();
    config.openFireEffect = spec.muzzleFlash;
    config.openFireAudio = SoundLibrary::Get(Sound::MachineGunLoop);
    BuildCrosshair(root, kit, config);
    BuildHeatGauge(*safeArea, kit, config);
    out.ammunition = BuildAmmunitionReadOut(*safeArea, kit, config);
    out.gun = aircraft.root->AddComponent<game::FighterMachineGunSystem>(config);
    if (sf::AudioSource* loop = out.gun->AudioSource()) loop->volume = spec.volume;

    game::GunLeadIndicator lead;
    lead.machineGun = out.gun;
    lead.leadMarker = BuildLeadMarker(root, kit);
    lead.boresight = out.gun->machineGunHUDInfo.crossHairImage->uiRect();
    lead.mainCamera = aircraft.camera;
    out.lead = aircraft.root->AddComponent<game::GunLeadIndicator>(lead);

    const bool touch = PlaysByTouch(aircraft);
    out.ammunition->SetColor(touch);
    if (game::FighterMobileInputSystem* source = aircraft.touch) {
        source->machineGunStateUISettings = out.ammunition;
        // A source already switched on has placed its read-outs: place this one too.
        if (source->isActive()) source->ActiveMobileInput(true);
    }
    return out;
}

}  // namespace content
