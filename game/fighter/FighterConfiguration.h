// One aircraft's tuning values for every player subsystem, authored together on its template.
// Nothing reads it while flying: each subsystem carries its own copy of these settings under
// the same names; this is where an aircraft's numbers are kept side by side.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/LayerMask.h"
#include "game/core/PoolItem.h"

namespace game {

class FighterConfiguration : public sf::Component {
public:
    enum class LifeMode { Normal = 0, Recover = 1 };

    struct MissileMountInfo {
        sf::Ref<sf::Transform> mountPoint;  // where the missile hangs
        int stateUI_Index = 0;              // the HUD's missile-state icon of this mount
    };
    struct DamageEffectInfo {
        int triggerLife = 50;            // shown while life is at or below this
        sf::Ref<sf::SceneObject> effect;
    };

    // Flight: speeds in km/h, accelerations, turn rates, tail flames, high-speed effect, engine sound.
    float speedMax = 2850;
    float speedCruising = 600;
    float speedMin = 150;
    float acceleR = 2.4f;
    float deceleR = 9.5f;
    float thrustMinWait = 0;
    float powerAfterBurnerR = 1.5f;
    sf::Vec3 addRotR{8.5f, 8, 6.5f};
    float pitchUpToDownR = 0.8f;
    std::vector<sf::Ref<sf::ParticleEffect>> tailFlameArray;
    float tailFlameMaxSpeed = 35;
    float tailFlameSpeedDamping = 1;
    float minRate = 0;
    float maxRate = 15;
    float minColorAlpha = 0;
    float maxColorAlpha = 0.2f;
    float fadeSpeedDamping = 10;
    float minPitch = 1;
    float neutralPitch = 1.2f;
    float maxPitch = 1.5f;
    float fadePitchSpeed = 0.6f;

    // Camera.
    sf::Ref<sf::Transform> bodyPoint;
    sf::Ref<sf::Transform> cockpitPoint;
    bool additional = false;
    sf::Ref<sf::Transform> additionalPoint;

    // Machine gun.
    sf::Ref<PoolItem> bulletPrefab;
    bool bulletInfinite = false;
    int bulletMaxNum = 1000;
    sf::Ref<sf::Transform> openFirePoint;
    float openFirePositionRandomOffset = 0.1f;
    int openFireFPS = 8;
    sf::Ref<PoolItem> openFireEffect;
    std::shared_ptr<const sf::AudioClip> openFireAudio;
    float maxHeat = 100;
    float heatingSpeed = 25;
    float coolDownSpeed = 15;

    // Missile system.
    sf::Ref<sf::Transform> aimStartPoint;
    sf::Ref<sf::SceneObject> generalMissileStateUI;
    std::string generalMissileDisplayName = "MSL";
    sf::Ref<PoolItem> generalMissilePrefab;
    bool generalMissileInfinite = false;
    int generalMissileMaxNum = 100;
    float generalMissileReloadTime = 6;  // seconds
    std::vector<MissileMountInfo> generalMissileMountInfos;
    sf::Ref<sf::SceneObject> specialMissileStateUI;
    std::string specialMissileDisplayName = "AAM";
    sf::Ref<PoolItem> specialMissilePrefab;
    bool specialMissileInfinite = false;
    int specialMissileMaxNum = 30;
    float specialMissileReloadTime = 6;  // seconds
    std::vector<MissileMountInfo> specialMissileMountInfos;

    // Life.
    LifeMode lifeMode = LifeMode::Normal;
    int lifeMax = 200;
    int recoverDelta = 50;
    float recoverInterval = 10;  // seconds
    int collideLossPercent = 50;
    sf::LayerMask collideLossLayerMask = 0xFFFFFFFFu;  // all layers
    std::vector<DamageEffectInfo> damageEffectInfos;
    sf::Ref<PoolItem> unitDieEffect;
};

}  // namespace game
