// A fighter with the missile system on a 1280 x 720 screen: the main camera sits on the
// fighter looking along its nose (so a unit straight ahead lands at the aim panel's centre),
// the aim panel fills the screen, both lock cursors rest 200 units below the centre, and the
// fighter has four general and four special mounts. Five missile templates, one per weapon
// number. Units are plain tagged objects placed in front of the fighter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/Missile.h"
#include "game/weapons/MissileStateUISettings.h"
#include "support/TestWorld.h"

namespace game::test {

// A unit between 1000 and 2000 out, say at 1500, is within the system's sight distance but beyond
// its attack distance.
inline constexpr float kSight = 2000;
inline constexpr float kAttack = 1000;
inline constexpr float kFieldOfView = 60;
inline constexpr float kCursorRestY = -200;


// The type is derived from the number by enum order: SMSL1 and everything after it becomes a
// special missile, everything before it a general one. A new weapon number therefore has to be
// placed on the right side of SMSL1.
inline Weapon_SubDetail MissileRecord(WpnNm number, int ammo, int power = 40, int speed = 30, int rate = 60) {
    Weapon_SubDetail r;
    r.wpnNm_Value = number;
    r.wpn_Type = static_cast<int>(number) >= static_cast<int>(WpnNm::SMSL1) ? wpnType::specialmissile : wpnType::missile;
    r.power = power;
    r.speed = speed;
    r.rate = rate;
    r.ammo = ammo;
    return r;
}

// Owns the world and keeps raw pointers to the objects a test wants to inspect or change. The
// constructor builds everything around an inactive fighter, and Finish then activates it. The
// objects belong to the world, so a pointer is good for as long as the world keeps its object
// alive.
struct MissileSystemRig {
    sf::test::TestWorld t;
    sf::SceneObject* fighter = nullptr;
    FighterMissileSystem* system = nullptr;
    FighterMachineGunSystem* gun = nullptr;
    sf::UiRect* panel = nullptr;
    sf::UiRect* singleCursor = nullptr;
    sf::UiRect* multiCursor = nullptr;
    sf::SceneObject* multiPanel = nullptr;
    sf::SceneObject* slotImagePanel = nullptr;
    sf::SceneObject* generalPanel = nullptr;
    sf::SceneObject* specialPanel = nullptr;
    sf::SceneObject* generalIcons = nullptr;  // missile icons, each with an inner image
    sf::AudioSource* lockTone = nullptr;
    sf::AudioSource* toSpecial = nullptr;
    sf::AudioSource* toGeneral = nullptr;
    MissileStateUISettings* indicator = nullptr;
    std::vector<Missile*> templates;
    std::vector<sf::UiImage*> generalStateImages, specialStateImages;
    const sf::Color lockedColor{1, 0, 0, 1};
    const sf::Color unlockedColor{0, 0, 1, 1};

    struct Options {
        int generalSlots = 4;
        int specialSlots = 4;
        sf::Vec2 panelSize{1280, 720};
        bool sortTargetList = false;
        bool build = true;  // false: the caller adds more and calls Finish
    };

    // Options{} has to be built here. As a default argument of the other constructor, GCC and
    // Clang reject it, since the member defaults of a nested struct are not ready until the
    // enclosing class is complete.
    MissileSystemRig() : MissileSystemRig(Options{}) {}

    explicit MissileSystemRig(const Options& o) : t(1.0f / 60.0f) {
        t->System<sf::Renderer>().SetScreenSize(1280, 720);
        t->System<sf::UiSystem>().SetScreenSize({1280, 720});
        t->CreateObject("PoolManager")->AddComponent<PoolManager>();

        sf::UiCanvas* canvas = sf::ui::CreateCanvas(t.world(), "AimCanvas");
        sf::SceneObject& root = canvas->object();
        panel = sf::ui::CreateElement(root, "AimPanel", o.panelSize)->GetComponent<sf::UiRect>();
        singleCursor = sf::ui::CreateImage(panel->object(), "SingleCursor", {10, 10})->uiRect();
        singleCursor->SetAnchoredPosition({0, kCursorRestY});
        multiPanel = sf::ui::CreateElement(panel->object(), "MultiPanel", {400, 100});
        multiCursor = sf::ui::CreateImage(panel->object(), "MultiCursor", {10, 10})->uiRect();
        multiCursor->SetAnchoredPosition({0, kCursorRestY});
        slotImagePanel = sf::ui::CreateElement(*multiPanel, "SlotImages", {400, 40});
        generalPanel = sf::ui::CreateElement(root, "GeneralMissiles", {200, 60});
        specialPanel = sf::ui::CreateElement(root, "SpecialMissiles", {200, 60});

        fighter = t->CreateObject("Fighter");
        fighter->SetTag("Player");
        // The fighter stays inactive while its components are added and their fields filled in, so
        // the systems come to life in Finish with everything already wired.
        fighter->SetActive(false);
        auto* eye = t->CreateObject("MainCamera", fighter);
        eye->SetTag("MainCamera");
        // The camera is a child of the fighter with no offset, and its far clip is ten times
        // kSight, so a unit at the edge of sight is not cut off by it.
        eye->AddComponent<sf::Camera>()->farClip = 20000;

        // Named Missile1 to Missile5. missiles_Arr is filled in the same order, so index 2 there
        // holds Missile3; the first two also serve as the general and special prefabs.
        for (int i = 0; i < 5; ++i) templates.push_back(MakeMissileTemplate("Missile" + std::to_string(i + 1)));

        auto* sounds = t->CreateObject("Sounds", fighter);
        lockTone = AddSilentSource(*sounds);
        toSpecial = AddSilentSource(*sounds);
        toGeneral = AddSilentSource(*sounds);

        gun = fighter->AddComponent<FighterMachineGunSystem>();  // unarmed: the assist reads its firing flag
        system = fighter->AddComponent<FighterMissileSystem>();
        system->aimSystemTransform = &fighter->transform();
        system->sightViewDistance = kSight;
        system->attackViewDistance = kAttack;
        system->fieldOfView = kFieldOfView;
        system->targetTagArray = {"Enemy", "Target"};
        system->allyTagArray = {"Ally"};
        system->sortTargetList = o.sortTargetList;
        system->targetLockedSound = lockTone;
        system->switchToSpecialMissile = toSpecial;
        system->switchToGeneralMissle = toGeneral;
        system->machineGun = gun;
        system->generalMissileUIPanel = generalPanel;
        system->specialMissileUIPanel = specialPanel;
        system->generalMissileNumText = sf::ui::CreateText(*generalPanel, "num", "");
        system->specialMissileNumText = sf::ui::CreateText(*specialPanel, "num", "");
        for (Missile* m : templates) system->missiles_Arr.emplace_back(m);
        system->generalMisslePrefab = templates[0];
        system->specialMisslePrefab = templates[1];
        // The state images go into the rig's lists in mount order, so generalStateImages[2]
        // belongs to generalMissileInfoArray[2].
        AddMounts(system->generalMissileInfoArray, o.generalSlots, "general", generalStateImages, *generalPanel);
        AddMounts(system->specialMissileInfoArray, o.specialSlots, "special", specialStateImages, *specialPanel);

        AimSystemHUDInfo& hud = system->m_AimSystemHUDInfo;
        hud.UIPanel = panel;
        hud.UIItemPrefab = MakeMarkerTemplate();
        // The four marker states get different colours: yellow target, green ally, red for a
        // single lock, magenta for a multi lock. A test can then tell the state from the colour.
        hud.targetUISpriteItem.color = {1, 1, 0, 1};
        hud.allyUISpriteItem.color = {0, 1, 0, 1};
        hud.aimSingleTargetHUDInfo.aimCursor = singleCursor;
        hud.aimSingleTargetHUDInfo.targetLockedUISpriteItem.color = {1, 0, 0, 1};
        hud.aimMultiTargetHUDInfo.aimCursor = multiCursor;
        hud.aimMultiTargetHUDInfo.aimMultiTargetPanel = multiPanel;
        hud.aimMultiTargetHUDInfo.targetLockedUISpriteItem.color = {1, 0, 1, 1};
        hud.aimMultiTargetHUDInfo.missileAimUIPanel = slotImagePanel;
        hud.aimMultiTargetHUDInfo.missileAimUI = MakeSlotImageTemplate();
        hud.aimMultiTargetHUDInfo.missileAimUIItemLockedColor = lockedColor;
        hud.aimMultiTargetHUDInfo.missileAimUIItemUnLockedColor = unlockedColor;

        auto* indicatorObject = t->CreateObject("MissileIndicator");
        indicator = indicatorObject->AddComponent<MissileStateUISettings>();
        generalIcons = sf::ui::CreateElement(*generalPanel, "Icons", {100, 20});
        for (int i = 0; i < 2; ++i) {
            sf::UiImage* icon = sf::ui::CreateImage(*generalIcons, "Icon", {10, 20});
            sf::ui::CreateImage(icon->object(), "Inner", {6, 16});
        }
        indicator->generalMissileStateUIParent = generalIcons;
        // The indicator and the system share one number text, so what either of them does to it
        // shows on the same object.
        indicator->generalMissileNum = system->generalMissileNumText;

        if (o.build) Finish();
    }

    // Activates the fighter and runs one frame, so the systems have started before a test looks at
    // them. With build = false the fighter stays inactive until the caller calls this, and extra
    // parts or changed settings belong before that call.
    void Finish() {
        fighter->SetActive(true);
        t.Frames(1);
    }

    // Adds a source that is set to loop but starts disabled, so a test that finds it enabled knows
    // that something turned it on.
    sf::AudioSource* AddSilentSource(sf::SceneObject& holder) {
        auto* source = holder.AddComponent<sf::AudioSource>();
        source->loop = true;
        source->SetEnabled(false);
        return source;
    }

    Missile* MakeMissileTemplate(const std::string& name) {
        sf::SceneObject* m = t->CreateTemplate(name);
        return m->AddComponent<Missile>();
    }

    sf::SceneObject* MakeSlotImageTemplate() {
        sf::SceneObject* slot = t->CreateTemplate("SlotImage");
        slot->AddComponent<sf::UiRect>()->SetSizeDelta({20, 20});
        slot->AddComponent<sf::UiImage>();
        return slot;
    }

    PoolItem* MakeMarkerTemplate() {
        sf::SceneObject* marker = t->CreateTemplate("Marker");
        marker->AddComponent<sf::UiRect>();
        marker->AddComponent<sf::UiImage>();
        auto* animator = marker->AddComponent<sf::AnimationController>();
        animator->AddBool("flash");
        sf::ui::CreateText(*marker, "Label", "");
        sf::ui::CreateText(*marker, "Name", "");
        return marker->AddComponent<PoolItem>();
    }

    // Appends n slots, so a second call on the same array extends it. Each info is filled in
    // completely before it is copied into the array; later changes to the local would not reach
    // the slot.
    void AddMounts(std::vector<MissileInfo>& slots, int n, const std::string& kind, std::vector<sf::UiImage*>& images,
                   sf::SceneObject& panelObject) {
        for (int i = 0; i < n; ++i) {
            auto* mount = t->CreateObject(kind + "Mount" + std::to_string(i), fighter);
            // Mounts alternate left and right and move outward: x is -1, 2, -3, 4 for i = 0 to 3,
            // all 1 below the fighter.
            mount->transform().SetLocalPosition({(i % 2 ? 1.0f : -1.0f) * (1.0f + i), -1, 0});
            MissileInfo info;
            info.mountPoint = &mount->transform();
            sf::UiImage* image = sf::ui::CreateImage(panelObject, kind + "State" + std::to_string(i), {10, 10});
            info.stateImage = image;
            images.push_back(image);
            slots.push_back(info);
        }
    }

    // A unit `distance` metres out, `degrees` to the right of the fighter's nose.
    sf::SceneObject* Unit(const std::string& name, const std::string& tag, float degrees, float distance) {
        auto* unit = t->CreateObject(name);
        unit->SetTag(tag);
        Place(*unit, degrees, distance);
        return unit;
    }

    // Distance is measured from the world origin, which is where the rig leaves the fighter, and
    // the height is always 0. For 30 degrees and 1000 the unit lands at about (500, 0, 866).
    void Place(sf::SceneObject& unit, float degrees, float distance) {
        unit.transform().SetPosition(sf::math::Euler(0, degrees, 0) * sf::Vec3(0, 0, distance));
    }

    // Presses launch once; returns how many mounted missiles left with that press, and keeps
    // the target each was fired at.
    int Fire(bool animated = false) {
        // The mounted missiles are noted before the press, because the slots may no longer hold
        // them afterwards. General slots come first, which also sets the order in targets.
        std::vector<Missile*> mounted;
        for (auto* slots : {&system->generalMissileInfoArray, &system->specialMissileInfoArray}) {
            for (const MissileInfo& slot : *slots) {
                if (Missile* m = Mounted(slot)) mounted.push_back(m);
            }
        }
        if (animated) system->LaunchMissile_Animation();
        else system->LaunchMissile();
        return CountLeft(mounted);
    }

    // Counts the missiles in the list that have launched and appends the target of each to
    // targets, which this rig never clears. A missile passed again while still launched is counted
    // and recorded a second time.
    int CountLeft(const std::vector<Missile*>& mounted) {
        int n = 0;
        for (Missile* m : mounted) {
            if (!m->IsLaunched()) continue;
            ++n;
            targets.push_back(m->AttackTarget());
        }
        return n;
    }

    std::vector<sf::SceneObject*> targets;  // of every missile seen leaving, in order

    int LoadedGeneral() const { return Loaded(system->generalMissileInfoArray); }
    int LoadedSpecial() const { return Loaded(system->specialMissileInfoArray); }
    static int Loaded(const std::vector<MissileInfo>& slots) {
        int n = 0;
        for (const MissileInfo& slot : slots) n += Mounted(slot) ? 1 : 0;
        return n;
    }

    // Checks the object first, since a slot without a missile holds a null pointer; Loaded and
    // Fire both rely on the null result to skip it.
    static Missile* Mounted(const MissileInfo& slot) {
        return slot.MissileGameObject ? slot.MissileGameObject->GetComponent<Missile>() : nullptr;
    }
};

}  // namespace game::test
