// An AI fighter's gun. It never decides to shoot: the attack state calls FireGun every frame
// with whether to hold the trigger. It fires pooled Bullets from its muzzles in turn, at a
// fixed rate with a little spread and the fighter's own velocity added, counts its rounds,
// heats while the trigger is held and ignores the trigger once overheated until the heat is
// gone, and loops a firing sound while it shoots.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/PoolItem.h"

namespace sf {
class AudioSource;
}

namespace game {

class Pool;

class AIFighterMachineGunSystem : public sf::Component {
public:
    sf::Ref<PoolItem> bulletPrefab;  // a template carrying a Bullet
    int bulletMaxNum = 1000;
    bool bulletInfinite = false;
    std::vector<sf::Ref<sf::Transform>> openFirePoints;  // used in turn; rounds leave along forward
    float openFirePosRandomOffset = 0.1f;                 // half-width of the spread in a muzzle's x and y
    sf::Ref<PoolItem> openFireEffect;                     // muzzle flash
    std::shared_ptr<const sf::AudioClip> openFireAudio;  // looped while firing; none: silent
    int openFireFPS = 25;
    float maxHeat = 10;
    float heatingSpeed = 3;  // per second while the trigger is held
    float CDSpeed = 2;       // per second

    void FireGun(bool fire);
    void ResetSettings();
    void UpdateCurrentHeatValue();
    void CalculateFighterCurrentVelocity();

    int BulletCurrentNum() const { return m_BulletCurrentNum; }
    int OpenFirePointIndex() const { return m_OpenFirePointIndex; }
    float CurrentHeat() const { return m_CurrentHeat; }
    bool IsOverHeat() const { return m_IfOverHeat; }
    sf::Vec3 FighterCurrentVelocity() const { return m_FighterCurrentVelocity; }
    sf::AudioSource* AudioSource() const;

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void CreateAudioSource();
    void FireOneShot();

    int m_BulletCurrentNum = 0;
    int m_OpenFirePointIndex = 0;
    float m_OpenFireTimer = 0;
    float m_CurrentHeat = 0;
    bool m_IfOverHeat = false;
    float m_FireTimeInterval = 0.04f;
    sf::Vec3 m_FighterCurrentVelocity{0};
    sf::Vec3 m_FighterPreviousFramePos{0};
    sf::Ref<sf::AudioSource> m_AudioSource;
    sf::Ref<game::Pool> m_BulletPool;
    sf::Ref<game::Pool> m_OpenFireEffectPool;
    bool m_HasBeenInit = false;
};

}  // namespace game
