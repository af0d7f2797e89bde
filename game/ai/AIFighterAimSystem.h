// Which one target an AI fighter pursues, and whether that target is in missile range and in
// the gun's narrow cone. Each frame it lists the tagged objects inside its sight cone, keeps
// the current target while it stays in the cone and in sight, and otherwise takes the
// candidate at its current index (not the nearest), so a fighter that loses a target in a
// crowd moves on to whatever now stands at that place in the list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class AIFighterAimSystem : public sf::Component {
public:
    struct SingleTargetStateInfo {
        sf::Ref<sf::SceneObject> target;  // none once destroyed
        bool isTargetInFireGunRange = false;
        bool isTargetInMissileAttackRange = false;
        int currentTargetIndex = 0;
    };

    sf::Ref<sf::Transform> aimSystemTransform;  // the eye; none: the fighter's own transform
    float sightViewDistance = 1000;
    float attackViewDistance = 500;
    float attackBestDistance = 250;
    float avoidCollideWithTargetDistance = 100;
    float fieldOfView = 120;       // full apex angle, degrees
    float fireGunFieldOfView = 5;  // full apex angle, degrees
    std::vector<std::string> attackTargetTagArray;
    SingleTargetStateInfo singleTargetStateInfo;

    void UnlockSingleTarget();
    // Drops the target and moves the index on, so the next update takes the next candidate.
    void SwitchTarget();
    void ResetSettings();

    sf::SceneObject* CurrentTarget() const { return singleTargetStateInfo.target.get(); }
    const std::vector<sf::Ref<sf::SceneObject>>& AttackTargetInSightViewList() const {
        return m_AttackTargetInSightViewList;
    }

protected:
    void AddToDigest(sf::StateDigest& digest) const override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    const sf::Transform& Eye() const;
    float AngleTo(const sf::SceneObject& unit) const;
    float DistanceTo(const sf::SceneObject& unit) const;
    void ListCandidates();
    void UpdateTarget();

    std::vector<sf::Ref<sf::SceneObject>> m_AttackTargetInSightViewList;
    std::vector<sf::SceneObject*> m_TagScratch;  // reused so that a frame's search allocates nothing
    float m_HalfFieldOfView = 60;
    float m_FireGunHalfFieldOfView = 2.5f;
    bool m_HasBeenInit = false;
};

}  // namespace game
