// An AI fighter's missile mounts. It never decides to launch: the attack state asks which
// mounts are loaded and calls LaunchMissile with a mount and a target. The supply counts the
// mounted missiles too, so an emptied mount is refilled after its delay only while a missile
// is left beyond those that fill the mounts (or always, with an unlimited supply).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolItem.h"

namespace game {

class Pool;

class AIFighterMissileSystem : public sf::Component {
public:
    struct MissileInfo {
        sf::Ref<sf::Transform> mountPoint;
        sf::Ref<sf::SceneObject> MissileGameObject;  // the mounted missile, or none
        float ReloadTimer = 0;                       // seconds left before the mount is refilled
        bool CanReload = false;
    };

    std::vector<MissileInfo> missileInfoArray;
    sf::Ref<PoolItem> misslePrefab;  // a template carrying a Missile
    bool missileInfinite = false;
    int missileNum = 100;  // mounted missiles included
    float missileReloadTime = 6;

    bool IfMissileHasBeenLoaded(int missileIndex) const;
    void LaunchMissile(int missileIndex, sf::SceneObject* target);
    void LoadMissile(int missileIndex);
    void UnLoadMissile(int missileIndex);
    void ResetSettings();
    void CalculateFighterCurrentVelocity();

    int MissileCurrentNum() const { return m_MissileCurrentNum; }
    sf::Vec3 FighterCurrentVelocity() const { return m_FighterCurrentVelocity; }

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    bool ValidIndex(int missileIndex) const;
    void Reload(float dt);

    int m_MissileCurrentNum = 0;
    sf::Ref<game::Pool> m_MissilePool;
    sf::Vec3 m_FighterCurrentVelocity{0};
    sf::Vec3 m_FighterPreviousFramePos{0};
    bool m_HasBeenInit = false;
};

}  // namespace game
