// An AI fighter with all eight components for the brain's tests: the weapons rig's fighter
// (gun, two missile mounts, bullet and missile templates, a pool manager) plus flight, aim,
// sensor, life, route tracker and the hub. It attacks and fears objects tagged "Player".
#pragma once

#include "engine/core/SceneObject.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "tests/game/ai/AIWeaponsRig.h"

namespace game::test {

inline constexpr const char* kPlayerTag = "Player";

struct AIFighterParts {
    AIFighterFlightSystem* flight = nullptr;
    AIFighterAimSystem* aim = nullptr;
    AIFighterMachineGunSystem* gun = nullptr;
    AIFighterMissileSystem* missiles = nullptr;
    AIFighterSensorSystem* sensor = nullptr;
    AIFighterLifeSystem* life = nullptr;
    RouteProgressTracker* tracker = nullptr;
    AIFighterCenterControlSystem* hub = nullptr;

    // The six systems a fighter needs beyond its weapons, then the hub.
    void AddBrain(sf::SceneObject* fighter, AIDifficultyMode mode) {
        flight = fighter->AddComponent<AIFighterFlightSystem>();
        aim = fighter->AddComponent<AIFighterAimSystem>();
        aim->attackTargetTagArray = {kPlayerTag};
        sensor = fighter->AddComponent<AIFighterSensorSystem>();
        sensor->hostileTags = {kPlayerTag};
        life = fighter->AddComponent<AIFighterLifeSystem>();
        tracker = fighter->AddComponent<RouteProgressTracker>();
        hub = fighter->AddComponent<AIFighterCenterControlSystem>();
        hub->difficultyMode = mode;
    }

    FSMState* Current() const { return hub->FiniteStateMachine()->GetCurrentFSMState(); }
    std::string CurrentName() const { return Current()->Name(); }
    template <class State> State* Find() const {
        for (FSMState* s : hub->FiniteStateMachine()->FSMStateList()) {
            if (auto* found = dynamic_cast<State*>(s)) return found;
        }
        return nullptr;
    }
};

struct AIFighterBrainRig : AIFighterParts {
    AIWeaponsRig w;
    sf::test::TestWorld& t = w.t;
    sf::SceneObject* fighter = w.fighter;

    // Not yet active: a test may configure the hub before its start.
    explicit AIFighterBrainRig(AIDifficultyMode mode, float frameTime = 1.0f / 16.0f) : w(frameTime) {
        gun = w.AddGun(1);
        missiles = w.AddMissiles(2);
        AddBrain(fighter, mode);
        life->unitDieEffect = t->CreateTemplate("Explosion")->AddComponent<PoolItem>();
    }

    // Switched on and one frame run: the machine is built and in patrol.
    void Activate() { w.Activate(); }

    sf::SceneObject* Player(const sf::Vec3& position) {
        sf::SceneObject* p = t->CreateObject("player");
        p->SetTag(kPlayerTag);
        p->transform().SetPosition(position);
        return p;
    }
};

}  // namespace game::test
