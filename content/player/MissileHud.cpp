/*
 * Fits a missile system to an aircraft, builds the canvas that shows its aiming and stock, and
 * returns both together with the indicator for the stock panels. The order of work matters: mounts
 * first become entries in the system's two slot arrays, then the stock panels are built from those
 * same arrays, so that each slot receives the bar drawn for it. A slot added after that step would
 * have no icon. The aim shapes are drawn in code as white images with their coverage in alpha, and
 * take their colour from the UI images that show them. The helpers only create and connect
 * objects; the run-time work is left to the components that receive the pointers set here.
 */
#include "content/player/MissileHud.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/AircraftModels.h"
#include "content/art/ModelTree.h"
#include "content/art/SpriteKit.h"
#include "content/audio/SoundLibrary.h"
#include "content/player/FlightHud.h"
#include "content/world/SafeAreaPanel.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Image.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterCenterControlSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Missile.h"
#include "game/weapons/MissileStateUISettings.h"
#include "game/settings/HudScale.h"

namespace content {
namespace {

using sf::Vec2;
using sf::Vec3;

const sf::Color kHostile{1.0f, 0.78f, 0.2f, 1};
const sf::Color kFriendly{0.35f, 0.85f, 1.0f, 1};
const sf::Color kLocked{1.0f, 0.22f, 0.18f, 1};
// The lock lights share one sprite, so their state shows by colour alone: an unlocked slot is a
// faint green at 35 percent alpha, a locked one an opaque red.
const sf::Color kSlotUnlocked{0.45f, 1.0f, 0.55f, 0.35f};
const sf::Color kSlotLocked{1.0f, 0.25f, 0.2f, 1};
const sf::Color kIndicatorBack{0.02f, 0.05f, 0.03f, 0.45f};

// Seeker settings of the player's aircraft.
constexpr float kSightViewDistance = 5000;
// Shorter than the sight distance, so a unit between 3000 and 5000 away is within sight range but
// beyond attack range.
constexpr float kAttackViewDistance = 3000;
constexpr float kSeekerFieldOfView = 50;

// The image comes by value and is moved into the texture, so its pixels are not copied again.
// Clamping keeps linear filtering at one border from blending in pixels of the opposite one.
sf::SpritePtr Sprite(sf::Image image, const char* name) {
    auto sprite = std::make_shared<sf::Sprite>();
    sprite->texture = std::make_shared<sf::Texture>(std::move(image), sf::TextureFilter::Linear,
                                                    sf::TextureWrap::Clamp, name);
    return sprite;
}

// Coverage of a line `width` pixels wide around distance `d` from the shape's edge.
float Stroke(float d, float width) { return std::clamp(width * 0.5f + 0.5f - std::abs(d), 0.0f, 1.0f); }

// Hostile: four corner brackets of a square.
sf::Image MakeBrackets(int size) {
    sf::Image image(size, size);
    // The line's middle runs 3 pixels inside the image, so that a 3.5 pixel line and its soft rim
    // are not cut off. At size 64, half is 29, the rim fades out at 31.25 and the image ends at
    // 32.
    const float half = size * 0.5f - 3, arm = size * 0.28f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Taking the absolute offset from the centre folds the image into one quadrant, so a
            // single corner worked out here appears in all four. The 0.5 samples the middle of a
            // pixel: at size 64, x = 0 and x = 63 both give 31.5.
            const float px = std::abs(x + 0.5f - size * 0.5f), py = std::abs(y + 0.5f - size * 0.5f);
            float a = 0;
            // At size 64 an arm starts where px reaches 29 - 17.92 = 11.08, which leaves the
            // middle of each side open. The cutoff at half + 2 ends the line just past the corner.
            // Taking the maximum, not the sum, keeps coverage at 1 or less where two arms meet.
            if (px >= half - arm) a = std::max(a, Stroke(py - half, 3.5f) * (px <= half + 2 ? 1.0f : 0.0f));
            if (py >= half - arm) a = std::max(a, Stroke(px - half, 3.5f) * (py <= half + 2 ? 1.0f : 0.0f));
            image.SetPixel(x, y, {1, 1, 1, a});
        }
    }
    return image;
}

// Locked: a closed square with a diamond inside.
sf::Image MakeLockBox(int size) {
    sf::Image image(size, size);
    const float half = size * 0.5f - 3;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = std::abs(x + 0.5f - size * 0.5f), py = std::abs(y + 0.5f - size * 0.5f);
            // The larger offset is constant along a square and the sum of both is constant along a
            // diamond, so one subtraction gives the distance from each outline. At size 64 the
            // square lies 29 pixels out and the diamond's tips 20.3, so the two lines stay apart.
            const float box = Stroke(std::max(px, py) - half, 4);
            const float diamond = Stroke((px + py) - half * 0.7f, 3);
            image.SetPixel(x, y, {1, 1, 1, std::max(box, diamond)});
        }
    }
    return image;
}

// Lock cursor: a diamond outline.
sf::Image MakeDiamond(int size) {
    sf::Image image(size, size);
    const float half = size * 0.5f - 3;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = std::abs(x + 0.5f - size * 0.5f), py = std::abs(y + 0.5f - size * 0.5f);
            // The sum px + py grows by about 1.41 for each pixel crossed at right angles to a
            // slanted side, so a width of 3 here draws a line roughly 2.1 pixels thick.
            image.SetPixel(x, y, {1, 1, 1, Stroke(px + py - half, 3)});
        }
    }
    return image;
}

// One set is made per HUD and passed to the helpers by reference; the shared pointers let one
// sprite serve several images.
struct HudSprites {
    sf::SpritePtr hostile, friendly, locked, cursor, ring, frame, white;
};

// The shapes drawn here are 64 pixels square while markers and cursors are 40 units across, so
// they keep their detail until the canvas is scaled up by more than 1.6.
HudSprites MakeSprites() {
    const SpriteKit kit = SpriteKit::Build();
    HudSprites s;
    s.hostile = Sprite(MakeBrackets(64), "aimHostile");
    s.locked = Sprite(MakeLockBox(64), "aimLocked");
    s.cursor = Sprite(MakeDiamond(64), "aimCursor");
    // Friendly markers and the blinking ring use the same sprite, so changing the kit's ring
    // alters both.
    s.friendly = kit.ring;
    s.ring = kit.ring;
    s.frame = kit.frame;
    s.white = kit.white;
    return s;
}

// Passes everything straight to HudText; what it adds is centred alignment as the default.
sf::UiText* Text(sf::SceneObject& parent, const char* name, const char* text, float size, const sf::Color& color,
                 Vec2 anchor, Vec2 at, Vec2 box, sf::UiHAlign align = sf::UiHAlign::Center) {
    return HudText(parent, name, text, size, color, anchor, at, box, align);
}

// The unit marker: the image, its label above and the unit's name below (the first two
// children, which the missile system writes), and a ring that blinks while "flash" is set.
game::PoolItem* MakeMarkerTemplate(sf::World& world, const HudSprites& sprites) {
    sf::SceneObject* marker = world.CreateTemplate("AimMarker");
    marker->AddComponent<sf::UiRect>()->SetSizeDelta({40, 40});
    auto* image = marker->AddComponent<sf::UiImage>();
    image->SetSprite(sprites.hostile);
    image->raycastTarget = false;
    Text(*marker, "Label", "", 15, kHostile, {0.5f, 1}, {0, 11}, {120, 20});
    Text(*marker, "Name", "", 13, {1, 1, 1, 0.85f}, {0.5f, 0}, {0, -11}, {160, 18});
    // Created after Label and Name so that those two keep the first two child places. The name
    // must stay "Blink", because the animation keys below find the ring by it.
    sf::UiImage* blink = sf::ui::CreateImage(*marker, "Blink", {0, 0}, {1, 1, 1, 0.9f}, sprites.ring);
    blink->raycastTarget = false;
    // Anchors reaching 0.35 beyond each side, with no size of its own, make the ring 1.7 times as
    // large as the marker: 68 units round a marker of 40. It keeps that ratio if the marker is
    // resized.
    blink->uiRect()->SetAnchors({-0.35f, -0.35f}, {1.35f, 1.35f});
    blink->uiRect()->SetSizeDelta({0, 0});

    // Blinking: the ring shows for a quarter second, hides for a quarter second.
    auto steady = std::make_shared<sf::AnimationClip>("Steady", 0.1f, true);
    // A single key holds the ring at scale zero for the whole loop. The state needs this key:
    // leaving Flash while the ring is showing would otherwise give nothing that hides it.
    steady->AddKey("Blink", sf::AnimatedProperty::LocalScale, 0, Vec3(0));
    auto flash = std::make_shared<sf::AnimationClip>("Flash", 0.5f, true);
    flash->AddKey("Blink", sf::AnimatedProperty::LocalScale, 0, Vec3(1));
    // This key repeats full scale just before the drop to zero, so the change takes one
    // millisecond. Without it, interpolation would shrink the ring gradually over the whole
    // quarter second.
    flash->AddKey("Blink", sf::AnimatedProperty::LocalScale, 0.249f, Vec3(1));
    flash->AddKey("Blink", sf::AnimatedProperty::LocalScale, 0.25f, Vec3(0));
    flash->AddKey("Blink", sf::AnimatedProperty::LocalScale, 0.5f, Vec3(0));
    auto* animator = marker->AddComponent<sf::AnimationController>();
    animator->AddBool("flash");
    animator->AddState("Steady", steady);
    animator->AddState("Flash", flash);
    animator->AddTransition("Steady", "Flash").WhenBool("flash", true);
    animator->AddTransition("Flash", "Steady").WhenBool("flash", false);
    return marker->AddComponent<game::PoolItem>();
}

// Makes a source that is started by enabling it, not by a call to Play. The order at the end
// matters: the source is disabled before playOnEnable goes on, so the setup itself makes no sound.
sf::AudioSource* AddSwitchedSound(sf::SceneObject& holder, Sound sound, bool loop, float volume) {
    auto* source = holder.AddComponent<sf::AudioSource>();
    source->clip = SoundLibrary::Get(sound);
    source->loop = loop;
    source->volume = volume;
    source->spatialBlend = 0;
    source->playOnEnable = false;
    source->SetEnabled(false);
    source->playOnEnable = true;  // from now on it sounds while enabled
    return source;
}

// One stock panel: the kind's name, the count, and one icon per slot whose inner image fills
// as the slot reloads. Returns the icons' parent.
sf::SceneObject* BuildStockPanel(sf::SceneObject& parent, const char* name, const char* kindName,
                                 std::vector<game::MissileInfo>& slots, const HudSprites& sprites,
                                 sf::UiText*& kindText, sf::UiText*& countText, sf::SceneObject*& panel) {
    sf::UiImage* back = sf::ui::CreateImage(parent, name, {300, 64}, kIndicatorBack, sprites.frame);
    back->raycastTarget = false;
    back->SetType(sf::UiImageType::Sliced);
    // Handed back through a reference parameter, as the two texts are, because the return value is
    // taken by the icons' parent.
    panel = &back->object();
    kindText = Text(*panel, "Kind", kindName, 20, kHudGreen, {0, 0.5f}, {42, 0}, {70, 30}, sf::UiHAlign::Left);
    countText = Text(*panel, "Count", "0", 24, kHudGreen, {1, 0.5f}, {-44, 0}, {76, 30}, sf::UiHAlign::Right);
    sf::SceneObject* icons = sf::ui::CreateElement(*panel, "Icons", {120, 40});
    auto* row = icons->AddComponent<sf::UiBoxLayout>();
    row->axis = sf::UiAxis::Horizontal;
    // Four slots take 4 x 16 + 3 x 8 = 88 units of the row's 120. A fifth still fits at 112, but a
    // sixth would need 136.
    row->spacing = 8;
    row->childHAlign = sf::UiHAlign::Center;
    row->childVAlign = sf::UiVAlign::Middle;
    // The slots are taken by reference because the bar is stored in the caller's entry; with a
    // copy the pointer would be lost. An empty array simply gives a panel without icons.
    for (game::MissileInfo& slot : slots) {
        // An outline per slot; its inner bar fills as the slot reloads.
        sf::UiImage* outer = sf::ui::CreateImage(*icons, "Icon", {16, 40}, kHudGreen, sprites.frame);
        outer->raycastTarget = false;
        outer->SetType(sf::UiImageType::Sliced);
        // The icon reuses the large panel's frame sprite at only 16 units wide, so its sliced
        // border is shrunk to leave room for the bar inside.
        outer->SetBorderScale(0.3f);
        sf::UiImage* inner = sf::ui::CreateImage(outer->object(), "Inner", {10, 34}, kHudGreen, sprites.white);
        inner->raycastTarget = false;
        inner->SetType(sf::UiImageType::Filled);
        inner->SetFillMethod(sf::UiFillMethod::Vertical);
        inner->SetFillOrigin(sf::UiFillOrigin::Bottom);
        inner->SetFillAmount(0);
        slot.stateImage = inner;
    }
    return icons;
}

}  // namespace

// The aircraft's root must exist, since everything is attached to it. The model and the hub may be
// null: without a model the general slots stay empty and the special mounts hang from the root,
// and without a hub the sounds get their own object.
MissileHud BuildMissileHud(sf::World& world, PlayerAircraft& aircraft, const MissileHudSpec& spec) {
    MissileHud out;
    if (!game::PoolManager::GetInstance()) world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    const HudSprites sprites = MakeSprites();
    sf::SceneObject& root = *aircraft.root;

    // --- the system and its mounts
    auto* system = root.AddComponent<game::FighterMissileSystem>();
    out.system = system;
    system->aimSystemTransform = &root.transform();
    system->sightViewDistance = kSightViewDistance;
    system->attackViewDistance = kAttackViewDistance;
    system->fieldOfView = kSeekerFieldOfView;
    system->targetTagArray = {"Enemy"};
    system->allyTagArray = {"Ally"};
    system->sortTargetList = true;
    // Templates are added in the order given, so an index into this array is the same weapon
    // number that the spec uses.
    for (game::Missile* m : spec.missileTemplates) system->missiles_Arr.emplace_back(m);
    // An index outside the list gives null instead of reading past its end. With a single
    // template, for example, the default general index 0 finds it and the default special index 1
    // gives null.
    const auto pick = [&](int index) -> game::Missile* {
        return index >= 0 && index < static_cast<int>(spec.missileTemplates.size())
                   ? spec.missileTemplates[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    system->generalMisslePrefab = pick(spec.generalTemplate);
    system->specialMisslePrefab = pick(spec.specialTemplate);

    // General missiles hang under the wings, fired left, right, left, right; the special
    // salvo hangs from the model's own special mounts (in the F22's and F35's bays, where their
    // door animations lower it), or else under the belly between the inner mounts.
    Vec3 innerLeft{-1.5f, -0.6f, 0}, innerRight{1.5f, -0.6f, 0};
    for (const char* name : kGeneralMountNames) {
        sf::Transform* mount = aircraft.model ? FindPart(*aircraft.model, name) : nullptr;
        // A mount the model lacks is skipped, so the array can be shorter than the list of names,
        // and the stock panel then shows fewer icons.
        if (!mount) continue;
        game::MissileInfo slot;
        slot.mountPoint = mount;
        system->generalMissileInfoArray.push_back(slot);
        // The inner pair is remembered because the special mounts made below are spread between
        // them; the positions set before the loop serve when a mount is absent.
        if (std::string_view(name) == "mountLeft1") innerLeft = mount->localPosition();
        if (std::string_view(name) == "mountRight1") innerRight = mount->localPosition();
    }
    sf::SceneObject* bayParent = aircraft.model ? aircraft.model : &root;
    for (int i = 0; i < kSpecialMountCount; ++i) {
        const std::string name = "specialMount" + std::to_string(i);
        // The choice is made for each index separately, so a model with only some special mounts
        // keeps those and gets made ones for the rest, in the same slot order.
        if (sf::Transform* own = aircraft.model ? FindPart(*aircraft.model, name) : nullptr) {
            game::MissileInfo slot;
            slot.mountPoint = own;
            system->specialMissileInfoArray.push_back(slot);
            continue;
        }
        // The half step centres each mount in its share of the gap. With four mounts t is 0.125,
        // 0.375, 0.625 and 0.875, which between the default inner mounts gives x = -1.125, -0.375,
        // 0.375 and 1.125.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(kSpecialMountCount);
        sf::SceneObject* bay = world.CreateObject(name, bayParent);
        Vec3 at = innerLeft + (innerRight - innerLeft) * t;
        at.y -= 0.35f;
        // Even mounts move 0.8 along z and odd ones 0.8 the other way, so neighbours are staggered
        // by 1.6 and do not hang directly side by side.
        at.z += (i % 2 ? -0.8f : 0.8f);
        bay->transform().SetLocalPosition(at);
        game::MissileInfo slot;
        slot.mountPoint = &bay->transform();
        system->specialMissileInfoArray.push_back(slot);
    }

    // --- sounds, with the aircraft's other sounds
    sf::SceneObject* sounds = aircraft.hub && aircraft.hub->fighterAudiosourObj ? aircraft.hub->fighterAudiosourObj.get()
                                                                                : world.CreateObject("MissileSounds", &root);
    // The lock tone loops, so it lasts for as long as its source stays enabled. The two clicks
    // play once, and each needs its source disabled and enabled again before it can sound again.
    system->targetLockedSound = AddSwitchedSound(*sounds, Sound::LockToneSteady, true, 0.35f);
    system->switchToSpecialMissile = AddSwitchedSound(*sounds, Sound::UiClick, false, 0.8f);
    system->switchToGeneralMissle = AddSwitchedSound(*sounds, Sound::UiClick, false, 0.8f);

    // --- the HUD canvas, laid out at 1280x720 and scaled with the screen's height
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "MissileHUDCanvas");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({kHudReferenceHeight * 16 / 9, kHudReferenceHeight});
    canvas->object().AddComponent<game::HudScale>();  // the player's HUD scale
    // At 1 the screen's width plays no part in the scale. Before the player's own HUD scale, a
    // 2400 by 1080 screen is scaled by 1.5 and is 1600 units wide, so a wider screen gains room at
    // the sides, not larger marks.
    canvas->SetMatchWidthOrHeight(1);
    out.canvas = &canvas->object();
    sf::SceneObject& hudRoot = canvas->object();

    sf::SceneObject* aimPanel = sf::ui::CreateElement(hudRoot, "AimPanel");
    // The panel covers the whole canvas, so that markers and cursors can be placed anywhere on
    // screen.
    aimPanel->GetComponent<sf::UiRect>()->Stretch();
    game::AimSystemHUDInfo& hud = system->m_AimSystemHUDInfo;
    hud.UIPanel = aimPanel->GetComponent<sf::UiRect>();
    hud.UIItemPrefab = MakeMarkerTemplate(world, sprites);
    // Each entry pairs a sprite with its tint, because the shapes drawn here are plain white; the
    // label's colour is a separate field and has to be changed along with it.
    hud.targetUISpriteItem = {sprites.hostile, kHostile};
    hud.targetUILabelColor = kHostile;
    hud.allyUISpriteItem = {sprites.friendly, kFriendly};
    hud.allyUILabelColor = kFriendly;

    // Both cursors rest on the boresight and run out to the target.
    sf::UiImage* single = sf::ui::CreateImage(*aimPanel, "SingleAimCursor", {40, 40}, {1, 0.9f, 0.3f, 1}, sprites.cursor);
    single->raycastTarget = false;
    hud.aimSingleTargetHUDInfo.aimCursor = single->uiRect();
    hud.aimSingleTargetHUDInfo.targetLockedUISpriteItem = {sprites.locked, kLocked};
    sf::UiImage* multi = sf::ui::CreateImage(*aimPanel, "MultiAimCursor", {40, 40}, {1, 0.5f, 0.9f, 1}, sprites.cursor);
    multi->raycastTarget = false;
    game::AimMultiTargetHUDInfo& multiInfo = hud.aimMultiTargetHUDInfo;
    multiInfo.aimCursor = multi->uiRect();
    multiInfo.targetLockedUISpriteItem = {sprites.locked, kLocked};

    sf::SceneObject* multiPanel = sf::ui::CreateElement(hudRoot, "AimMultiTargetPanel", {260, 30}, {0, -120});
    multiInfo.aimMultiTargetPanel = multiPanel;
    sf::SceneObject* lights = sf::ui::CreateElement(*multiPanel, "MissileAimUIPanel", {260, 30});
    auto* lightRow = lights->AddComponent<sf::UiBoxLayout>();
    lightRow->axis = sf::UiAxis::Horizontal;
    // Four lights take 4 x 22 + 3 x 10 = 118 units, and the row's 260 has room for eight.
    lightRow->spacing = 10;
    lightRow->childHAlign = sf::UiHAlign::Center;
    lightRow->childVAlign = sf::UiVAlign::Middle;
    multiInfo.missileAimUIPanel = lights;
    // A template, not a light on screen: the row is left empty here, and the system receives both
    // the template and the parent to put the lights under.
    sf::SceneObject* light = world.CreateTemplate("MissileAimUI");
    light->AddComponent<sf::UiRect>()->SetSizeDelta({22, 22});
    auto* lightImage = light->AddComponent<sf::UiImage>();
    lightImage->SetSprite(sprites.locked);
    lightImage->raycastTarget = false;
    multiInfo.missileAimUI = light;
    multiInfo.missileAimUIItemUnLockedColor = kSlotUnlocked;
    multiInfo.missileAimUIItemLockedColor = kSlotLocked;

    // --- stock panels at the bottom of the safe area, left of the gun's heat gauge in the
    // middle and clear of the touch controls
    sf::SceneObject* safe = sf::ui::CreateElement(hudRoot, "MissileSafeArea");
    // Only the stock panels go inside the safe area. The aim panel stays on the full canvas,
    // because its marks have to line up with what the camera sees.
    safe->GetComponent<sf::UiRect>()->Stretch();
    safe->AddComponent<content::SafeAreaPanel>();
    sf::UiText *generalKind = nullptr, *generalCount = nullptr, *specialKind = nullptr, *specialCount = nullptr;
    sf::SceneObject *generalPanel = nullptr, *specialPanel = nullptr;
    sf::SceneObject* generalIcons = BuildStockPanel(*safe, "GeneralMissilePanel", "MSL", system->generalMissileInfoArray,
                                                    sprites, generalKind, generalCount, generalPanel);
    sf::SceneObject* specialIcons = BuildStockPanel(*safe, "SpecialMissilePanel", "AAM", system->specialMissileInfoArray,
                                                    sprites, specialKind, specialCount, specialPanel);
    for (sf::SceneObject* panel : {generalPanel, specialPanel}) {
        sf::UiRect* rect = panel->GetComponent<sf::UiRect>();
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        // Both panels take the same place, since one is shown at a time. With a centred pivot, a
        // panel of 300 by 64 spans 420 to 120 units left of the middle, and its lower edge is 8
        // units above the bottom.
        rect->SetAnchoredPosition({-270, 40});
    }
    // General missiles are shown first. The special panel is built all the same and only switched
    // off, so changing kinds needs no new objects.
    specialPanel->SetActive(false);
    system->generalMissileUIPanel = generalPanel;
    system->specialMissileUIPanel = specialPanel;
    system->generalMissileNumText = generalCount;
    system->specialMissileNumText = specialCount;

    auto* indicator = hudRoot.AddComponent<game::MissileStateUISettings>();
    indicator->generalMissileStateUIParent = generalIcons;
    indicator->specialMissileStateUIParent = specialIcons;
    indicator->generalMissileText = generalKind;
    // The count texts are held by the missile system as well as by this indicator, so replacing
    // one of them means setting both pointers.
    indicator->generalMissileNum = generalCount;
    indicator->specialMissileText = specialKind;
    indicator->specialMissileNum = specialCount;
    // Outline and bar have the same colour, so a slot's state is read from how far its bar is
    // filled.
    indicator->OuterMissileColor = kHudGreen;
    indicator->InnerMissileColor = kHudGreen;
    out.indicator = indicator;
    return out;
}

}  // namespace content
