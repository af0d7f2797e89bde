// The player fighter's gun. The hub binds the input's machine-gun event to FireGun, so it is
// told every frame whether the trigger is held. It fires pooled Bullets from the muzzle at a
// fixed rate with a little spread and the fighter's own velocity added, counts rounds (or
// shows "∞"), heats while the trigger is held and locks out when it overheats, loops its
// firing sound, shakes the camera on every shot, and drives its HUD: crosshair panel, heat
// gauge, blinking overheat warning and round count.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/PoolItem.h"
#include "game/progress/Weapon_SubDetail.h"

namespace sf {
class AudioSource;
}

namespace game {

class Pool;
class PoolManager;
class Bullet;
class FighterCameraSystem;

class FighterMachineGunSystem : public sf::Component {
public:
    struct MachineGunHUDInfo {
        sf::Ref<sf::SceneObject> fireGunPanel;  // crosshair panel, shown while the trigger is held
        sf::Ref<sf::UiImage> crossHairImage;
        sf::Color crossHairImageNormalColor{1, 1, 1, 1};
        sf::Color crossHairImageOverheatColor{1, 0, 0, 1};
        sf::Ref<sf::UiImage> heatImage;  // filled image; never drawn past 0.75
        sf::Color HeatImageNormalColor{1, 1, 1, 1};
        sf::Color HeatImageOverheatColor{1, 0, 0, 1};
        sf::Ref<sf::UiText> overheatWarningText;
        float overheatFlashingInterval = 0.25f;  // half-period of the warning's blink
        bool OverheatFlashingLock = false;       // blink phase: true shows the warning
        float OverheatFlashingTimer = 0;         // game time of the last blink toggle
        sf::Ref<sf::UiText> bulletNumText;
    };

    // Full gauge drawn at maxHeat.
    static constexpr float HEAT_GAUGE_FULL = 0.75f;

    MachineGunHUDInfo machineGunHUDInfo;
    sf::Ref<PoolItem> bulletPrefab;  // a template carrying a Bullet
    int bulletMaxNum = 1000;
    bool bulletInfinite = false;
    sf::Ref<sf::Transform> openFirePoint;  // rounds leave along its forward axis
    float openFirePosRandomOffset = 0.1f;  // half-width of the spread in the muzzle's x and y
    sf::Ref<PoolItem> openFireEffect;      // muzzle flash
    std::shared_ptr<const sf::AudioClip> openFireAudio;  // looped while firing; none: silent
    int openFireFPS = 25;
    float maxHeat = 10;
    float heatingSpeed = 3;  // per second while the trigger is held
    float CDSpeed = 2;       // per second, always
    bool isGunFiring = false;

    // Held or not, once a frame; a disabled gun holds its fire.
    void FireGun(bool fire);
    // The equipped gun's stored record: statistics and magazine (now, if the gun has started).
    void SetbulletVal(const Weapon_SubDetail& record);
    int GetCurrentBulletVal() const { return m_BulletCurrentNum; }
    void OffGunSound();
    void SetIsGunFireControl(bool val) { isGunFiring = val; }

    float CurrentHeat() const { return m_CurrentHeat; }
    bool IsOverHeat() const { return m_IfOverHeat; }
    // The fighter's velocity as measured each physics step; what rounds start with.
    sf::Vec3 FighterCurrentVelocity() const { return m_FighterCurrentVelocity; }
    sf::AudioSource* AudioSource() const;
    // The Bullet of bulletPrefab, or none.
    Bullet* BulletTemplate() const;

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void ResetState();
    void PreloadForSustainedFire(PoolManager& manager);
    void CoolDown(float dt);
    void HeatHUDUpdate();
    void FireOneRound();
    void TintAmmunition(bool hasAmmunition);

    int m_BulletCurrentNum = 0;
    float m_OpenFireTimer = 0;
    float m_CurrentHeat = 0;
    bool m_IfOverHeat = false;
    float m_FireTimeInterval = 0.04f;
    sf::Vec3 m_FighterCurrentVelocity{0};
    sf::Vec3 m_FighterPreviousFramePos{0};
    sf::Ref<sf::AudioSource> m_AudioSource;
    sf::Ref<game::Pool> m_BulletPool;
    sf::Ref<game::Pool> m_OpenFireEffectPool;
    sf::Ref<FighterCameraSystem> m_FighterCameraSystem;
    bool m_HasStarted = false;
};

}  // namespace game
