// The player fighter's missiles: the seeker that picks and locks targets (one for general
// missiles, one per slot for special missiles), the launcher that loads the mounts, reloads
// them from the stock and fires, and the aim HUD that marks every unit in the seeker cone.
// Each concern has its own source file: FighterMissileSystemAim.cpp, ...Launch.cpp, ...HUD.cpp.
//
// Every frame: aim (single or multi), then the HUD pass of that mode (which runs the lock
// process between drawing ally and target markers), then the reloads. Each physics step the
// fighter's velocity is measured for the missiles it launches.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/weapons/AimMode.h"
#include "game/weapons/AimSystemHUDInfo.h"
#include "game/weapons/MissileInfo.h"
#include "game/weapons/MultiTargetStateInfo.h"
#include "game/weapons/SingleTargetStateInfo.h"

namespace sf {
class AudioSource;
class UiText;
}  // namespace sf

namespace game {

class FighterMachineGunSystem;
class Missile;
class Pool;
class PoolManager;
class FighterAnimationSystem;
class FighterCameraSystem;
struct Weapon_SubDetail;

class FighterMissileSystem : public sf::Component {
public:
    // --- Seeker (scene data)
    sf::Ref<sf::Transform> aimSystemTransform;  // cone origin and axis
    float sightViewDistance = 0;
    float attackViewDistance = 0;
    float fieldOfView = 0;  // full apex angle, degrees
    std::vector<std::string> targetTagArray;
    std::vector<std::string> allyTagArray;
    bool sortTargetList = false;  // multi-target slots from screen left to right
    sf::Ref<sf::AudioSource> targetLockedSound;  // sounds while enabled

    // The machine gun on the same fighter: the aim assist turns the fighter only while it fires.
    sf::Ref<FighterMachineGunSystem> machineGun;

    // --- Launcher (scene data)
    std::vector<MissileInfo> generalMissileInfoArray;
    std::vector<MissileInfo> specialMissileInfoArray;  // also the multi-target slot count
    sf::Ref<sf::SceneObject> generalMissileUIPanel;
    sf::Ref<sf::SceneObject> specialMissileUIPanel;
    sf::Ref<sf::UiText> generalMissileNumText;
    sf::Ref<sf::UiText> specialMissileNumText;
    sf::Ref<Missile> generalMisslePrefab;
    sf::Ref<Missile> specialMisslePrefab;
    float generalMissileReloadTime = 6;
    float specialMissileReloadTime = 6;
    int generalMissileNum = 100;  // stock at battle start, loaded missiles included
    int specialMissileNum = 36;
    bool generalMissileInfinite = false;
    bool specialMissileInfinite = false;
    // Off where a level takes the choice of missile away: switching the type does nothing.
    bool missileTypeSwitchable = true;
    sf::Ref<sf::AudioSource> switchToSpecialMissile;  // each sounds while enabled
    sf::Ref<sf::AudioSource> switchToGeneralMissle;
    // Templates of every missile kind, by weapon number (MSL1 and SMSL1 share entry 0, ...).
    std::vector<sf::Ref<Missile>> missiles_Arr;

    // --- HUD (scene data and its run-time state)
    AimSystemHUDInfo m_AimSystemHUDInfo;

    // --- Run-time state
    AimMode CurrentAimMode = AimMode::SingleTarget;
    float m_HalfFieldOfView = 0;
    std::vector<sf::Ref<sf::SceneObject>> m_AllyInSightViewList;
    std::vector<sf::Ref<sf::SceneObject>> m_TargetInSightViewList;
    std::vector<sf::Ref<sf::SceneObject>> m_TargetInAttackViewList;
    std::vector<sf::Ref<sf::SceneObject>> m_TargetList;
    SingleTargetStateInfo singleTargetStateInfo;
    MultiTargetStateInfo multiTargetStateInfo;
    // Raised once a frame with the main target (none when there is none); the radar zooms on it.
    sf::Event<sf::SceneObject*> AttackTargetEvent;

    int m_GeneraMissileCurrentNum = 0;
    int m_SpecialMissileCurrentNum = 0;
    sf::Ref<game::Pool> m_GeneralMissilePool;
    sf::Ref<game::Pool> m_SpecialMissilePool;
    int m_GeneralMissileIndex = 0;
    sf::Vec3 m_FighterCurrentVelocity{0};
    sf::Vec3 m_FighterPreviousFramePos{0};
    sf::Ref<FighterAnimationSystem> m_FighterAnimationSystem;

    // --- Aiming and locking
    void SwitchTarget();
    void SwitchAimMode();
    void UnlockSingleTarget();
    void UnLockMultiTarget();
    static float DistanceOnXZPlane(const sf::Vec3& position1, const sf::Vec3& position2);
    // The target the gun's lead indicator and other readers follow: the selected target in
    // single-target mode (locked or not), the frame's main target in multi-target mode.
    sf::SceneObject* CurrentTarget() const;
    // The selected target is in attack range and locked (single-target mode).
    bool IsTargetLocked() const;
    // The unit the radar should make blink: the selected target in single-target mode, any
    // slot-locked unit in multi-target mode.
    bool IsRadarFlashUnit(const sf::SceneObject* unit) const;

    // --- Loading, switching and launching
    void SetMslVal(const Weapon_SubDetail& record);
    void SetSpecialMslVal(const Weapon_SubDetail& record);
    int GetCurrentMissileVal() const { return m_GeneraMissileCurrentNum; }
    int GetCurrentSpecialMissileVal() const { return m_SpecialMissileCurrentNum; }
    void LaunchMissile();
    void LaunchMissile_Animation();
    void SwitchMissileType();
    void SwitchMissileType_Animation();
    void SwitchMissileType_AnimationEvent(int missileType);
    void LaunchGeneralMissileAnimationEvent(int generalMissileIndex);

    // --- HUD
    void ShowAimMultiTargetUIPanel(bool value);
    void RadarSystemUIItemAnimationEvent(sf::SceneObject* unit, sf::SceneObject* radarUIItem);
    // The unit's marker, or none.
    sf::SceneObject* MarkerOf(const sf::SceneObject* unit) const;

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFixedUpdate() override;
    // The aim and the HUD pass, once a frame where the camera shows the drawn poses (the
    // markers sit on the units as the player sees them, even in a hard turn).
    void FrameUpdate();

private:
    // Units the seeker and its markers are sized for: more than any battle puts in the sky.
    static constexpr std::size_t kTrackedUnits = 64;

    // Aim (FighterMissileSystemAim.cpp)
    void AimInitialize();
    void AimSingleTarget();
    void AimMultiTarget();
    bool InCone(const sf::SceneObject& unit, float distanceLimit) const;
    void BuildInSightList(const std::vector<std::string>& tags, std::vector<sf::Ref<sf::SceneObject>>& list);
    void SingleLockUpdate();
    void MultiLockUpdate();
    void AimAssistUpdate(sf::SceneObject& target);
    void SetLockTone(bool on);
    // Moves the cursor toward the unit's panel point; true once it lies on it.
    bool MoveCursorToward(sf::UiRect& cursor, float speed, const sf::SceneObject& unit);

    // Launcher (FighterMissileSystemLaunch.cpp)
    void ApplyRecord(const Weapon_SubDetail& record, bool special);
    void MissileSystemInitialize();
    void PreloadForLaunches(PoolManager& pools, game::Pool* pool, std::size_t mounts, float reloadTime);
    void UnloadSlot(MissileInfo& slot);
    void LoadSlot(MissileInfo& slot, game::Pool* pool);
    void ReloadUpdate();
    void LaunchGeneralMissile();
    void FireGeneralMissile(int index, sf::SceneObject* target);
    void LaunchSpecialMissiles();
    void SelectMissileKind(bool special);
    void Tint(bool green) const;

    // HUD (FighterMissileSystemHUD.cpp)
    void HUDInitialize();
    void SingleTargetHUDUpdate();
    void MultiTargetHUDUpdate();
    void UpdateUnitItemSize();
    void ClearInvalidUIItems();
    void DrawAllyMarkers();
    void DrawMarker(sf::SceneObject& unit, const std::string& label, const sf::Color& labelColor,
                    const UISpriteItem& look, bool flash);
    void RemoveUIItem(sf::SceneObject& unit);
    void ResetSingleCursor();
    void ResetMultiCursor();
    void ResetCursor(sf::UiRect* cursor, const sf::Vec3& rest);
    // The unit's point in the aim panel, as an anchored position from the panel's centre.
    bool PanelPoint(const sf::SceneObject& unit, sf::Vec2& point) const;

    bool m_AimInitialized = false;
    sf::Ref<sf::SceneObject> m_MainTargetRef;
    std::vector<sf::SceneObject*> m_TagScratch;
    std::vector<std::pair<float, sf::Ref<sf::SceneObject>>> m_SortScratch;
    char m_NumTextScratch[16] = {};
};

}  // namespace game
