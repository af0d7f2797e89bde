// Brings AI fighters into a battle in rounds. Each round names a fighter template, a difficulty,
// how many fighters and the delay before each one; the fighters come from the template's pool,
// appear at random points on a disc round the spawner and are told their difficulty, patrol
// mode, route or battle area, patrol radius and death event. A round ends once as many of its
// fighters have died as it sent; the next starts on the following frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ai/AIDifficultyMode.h"
#include "game/ai/Route.h"
#include "game/ai/RouteProgressTracker.h"
#include "game/core/Pool.h"
#include "game/core/PoolItem.h"
#include "game/maps/EnvironmentAreaSettings.h"

namespace game {

class AIFighterCenterControlSystem;

class AIFighterSpawner : public sf::Component {
public:
    enum class AIFaction : int { Enemy = 0, Ally = 1 };
    enum class AIFighterCountry : int { USA = 0, Russia = 1, Europe = 2 };
    enum class AIFighterUSA : int {
        F2 = 0, F4_E = 1, F4_G = 2, F5_A = 3, F5_E = 4, F14_A = 5, F14_B = 6, F15_A = 7,
        F15_PE = 8, F15_E = 9, F16_A = 10, F16_C = 11, F18_C = 12, F18_E = 13, F18_H = 14, F20 = 15
    };
    enum class AIFighterRussia : int { Mig29 = 0, Mig33 = 1, Mig_MFI = 2, Su27 = 3, Su32 = 4, Su34 = 5, Su35 = 6, Su37 = 7 };
    enum class AIFighterEurope : int {
        Mirage2000 = 0, Mirage2000_C = 1, Mirage2000_N = 2, MirageIII = 3, MirageV = 4,
        Rafale_C = 5, Rafale_M = 6, Typhoon = 7, Jaguar = 8, Saab39 = 9
    };

    // The country picks which of the three type fields applies.
    struct AIFighterTypeInfo {
        AIFighterSpawner::AIFighterCountry AIFighterCountry = AIFighterSpawner::AIFighterCountry::Russia;
        AIFighterSpawner::AIFighterUSA AIFighterUSA = AIFighterSpawner::AIFighterUSA::F18_C;
        AIFighterSpawner::AIFighterRussia AIFighterRussia = AIFighterSpawner::AIFighterRussia::Su35;
        AIFighterSpawner::AIFighterEurope AIFighterEurope = AIFighterSpawner::AIFighterEurope::Rafale_C;
    };

    struct SpawnAIFighterRound {
        AIFighterTypeInfo previousAIFighterTypeInfo;  // level-editing tooling only
        AIFighterTypeInfo aiFighterTypeInfo;          // level-editing tooling only
        AIDifficultyMode aiDifficultyMode = AIDifficultyMode::Easy;
        sf::Ref<AIFighterCenterControlSystem> aiFighterPrefab;
        int spawnNum = 3;
        float spawnInterval = 3;  // seconds before each spawn

        Pool* aiFighterPool() const { return m_AiFighterPool.get(); }
        int spawnNumCounter() const { return m_SpawnNumCounter; }  // never reset
        float spawnTimer() const { return m_SpawnTimer; }           // game time of the start or last spawn

    private:
        friend class AIFighterSpawner;
        sf::Ref<Pool> m_AiFighterPool;
        int m_SpawnNumCounter = 0;
        float m_SpawnTimer = 0;
    };

    // The tooling's names for the template folders.
    static constexpr const char* m_AllyFaction = "Ally";
    static constexpr const char* m_EnemyFaction = "Enemy";
    static constexpr const char* m_USA = "USA";
    static constexpr const char* m_Russia = "Russia";
    static constexpr const char* m_Europe = "Europe";

    AIFaction faction = AIFaction::Enemy;
    std::vector<SpawnAIFighterRound> spawnAIFighterRoundArray;
    float spawnPosRandomRadius = 100;
    AIPatrolMode patrolMode = AIPatrolMode::FollowTheRoute;
    sf::Ref<Route> route;
    RouteProgressTracker::ProgressStyle progressStyle = RouteProgressTracker::ProgressStyle::SmoothAlongRoute;
    sf::Ref<EnvironmentAreaSettings> environmentAreaSettings;
    float patrolAroundSpawner_MaxDistance = 3000;
    sf::Event<> AIFighterDeathEvent;
    sf::Ref<sf::SceneObject> aiFighter;  // the fighter spawned last

    // Fighters of the current round not yet dead; the die state counts them down.
    int CurrentRoundFighterNum() const { return m_CurrentRoundFighterNum; }
    void CurrentRoundFighterNum(int value) { m_CurrentRoundFighterNum = value; }
    int CurrentRoundIndex() const { return m_CurrentRoundIndex; }
    bool IsEnd() const;

    // A point on the spawner's own horizontal plane within `radius` of it (the spawner's
    // scale applies).
    sf::Vec3 RandomPos(float radius) const;
    // Desert level 7 opens with every fighter at one fixed point.
    void SetAiFighterPos();

    // Template paths for the level-editing tooling; nothing calls them during play.
    std::string GetAIFighterRoutePath() const;
    std::string GetAIFighterConfigurationRelativePath(const AIFighterTypeInfo& aiFighterTypeInfo) const;

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void Spawn(SpawnAIFighterRound& round);

    int m_CurrentRoundIndex = 0;
    bool m_CurrentRoundLock = false;
    int m_CurrentRoundFighterNum = 0;
};

}  // namespace game
