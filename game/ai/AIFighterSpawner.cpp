/*
 * Runs the rounds one after another, keeping an index, an opened flag and a count of fighters
 * unsent or still alive. Start-up ties each round to a pool and prepares the copies waiting there.
 * Each update then opens the current round if needed, sends at most one fighter once the delay has
 * passed, and closes the round when the count reaches zero. The count is lowered from outside as
 * fighters die, and here when a round has no template. The path builders at the end take no part
 * in this.
 */
#include "game/ai/AIFighterSpawner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/core/PoolManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"

namespace game {
namespace {

// Where the level-editing tooling keeps the fighter templates and their route.
constexpr const char* kAIFighterConfigFolder = "Assets/Prefabs/FighterConfigs/AIFighters";
constexpr const char* kAIFighterRoutePath = "Assets/Prefabs/FighterConfigs/AIFighterRoute/AIFighter_Route";
constexpr const char* kTemplateExtension = ".prefab";

// Desert level 7 opens with every fighter over one spot of the coast. The spot lies offshore,
// and at height 0 the fighters would start in the sea (a crash); they start at fighting
// height over it instead.
constexpr int kDesertWorld = 1;
constexpr int kFixedStartDesertLevel = 7;
constexpr sf::Vec3 kFixedStartPoint{3631, 700, 9918};

// The enumerator's value is the index, so the table must keep the enum's order: F18_C is 12 and
// picks the thirteenth name. A value outside the table gives null, which the path builder turns
// into an empty file name.
const char* UsaName(AIFighterSpawner::AIFighterUSA type) {
    static constexpr const char* kNames[] = {"F2",    "F4_E",  "F4_G",   "F5_A",  "F5_E",  "F14_A",
                                             "F14_B", "F15_A", "F15_PE", "F15_E", "F16_A", "F16_C",
                                             "F18_C", "F18_E", "F18_H",  "F20"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : nullptr;
}

const char* RussiaName(AIFighterSpawner::AIFighterRussia type) {
    static constexpr const char* kNames[] = {"Mig29", "Mig33", "Mig_MFI", "Su27", "Su32", "Su34", "Su35", "Su37"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : nullptr;
}

// MirageIII, value 3, gives "Mirage_III", and MirageV, value 4, gives "Mirage_V".
const char* EuropeName(AIFighterSpawner::AIFighterEurope type) {
    // Two file names differ from their enumerators.
    static constexpr const char* kNames[] = {"Mirage2000", "Mirage2000_C", "Mirage2000_N", "Mirage_III", "Mirage_V",
                                             "Rafale_C",   "Rafale_M",     "Typhoon",      "Jaguar",     "Saab39"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : nullptr;
}

}  // namespace

// An empty round list counts as ended from the start.
bool AIFighterSpawner::IsEnd() const {
    return m_CurrentRoundIndex >= static_cast<int>(spawnAIFighterRoundArray.size());
}

void AIFighterSpawner::OnStarted() {
    PoolManager* pools = PoolManager::GetInstance();
    for (SpawnAIFighterRound& round : spawnAIFighterRoundArray) {
        AIFighterCenterControlSystem* prefab = round.aiFighterPrefab.get();
        if (pools && prefab) round.m_AiFighterPool = pools->GetPool_AutoCreate(prefab);
        // The copies waiting now were started while the scene loaded: give them this round's
        // machine too, so that no hand-out builds one mid-battle.
        const Pool* pool = round.m_AiFighterPool.get();
        // Without a template the round's pool stays null, so the loop is skipped and prefab is not
        // dereferenced inside it.
        for (std::size_t i = 0; pool && i < pool->GameObjectQueue().size(); ++i) {
            sf::SceneObject* waiting = pool->GameObjectQueue()[i];
            if (auto* hub = waiting ? waiting->GetComponent<AIFighterCenterControlSystem>() : nullptr) {
                hub->PrepareDifficultyMode(round.aiDifficultyMode);
                game::RouteProgressTracker* tracker = hub->RouteProgressTracker();
                if (Route* followed = route.get(); tracker && followed && patrolMode == AIPatrolMode::FollowTheRoute) {
                    // Passes the template's name because Spawn later gives the fighter that same
                    // name.
                    tracker->PrepareFollowTarget(*followed, prefab->object().name());
                }
            }
        }
    }
}

void AIFighterSpawner::OnUpdate() {
    if (IsEnd()) return;
    SpawnAIFighterRound& round = spawnAIFighterRoundArray[static_cast<std::size_t>(m_CurrentRoundIndex)];
    // Opens the round once. The timer starts here, so the first fighter waits out the interval
    // too, and the count starts at the full spawnNum, so fighters not yet sent keep the round from
    // closing.
    if (!m_CurrentRoundLock) {
        round.m_SpawnTimer = sf::Time::GameTime();
        m_CurrentRoundFighterNum = round.spawnNum;
        m_CurrentRoundLock = true;
    }
    // With spawnNum 3 and an interval of 3, a fighter leaves on the first update more than 3
    // seconds after the opening, and the next two each more than 3 seconds after the one before.
    if (round.spawnNum - round.m_SpawnNumCounter >= 1 && sf::Time::GameTime() - round.m_SpawnTimer > round.spawnInterval) {
        Spawn(round);
    }
    // Tested after Spawn, so a round that just wrote off its unsent fighters can close in this
    // same update; a round with spawnNum 0 closes in the update that opens it.
    if (m_CurrentRoundFighterNum == 0) {
        m_CurrentRoundLock = false;
        ++m_CurrentRoundIndex;
    }
}

void AIFighterSpawner::Spawn(SpawnAIFighterRound& round) {
    const float now = sf::Time::GameTime();
    Pool* pool = round.m_AiFighterPool.get();
    AIFighterCenterControlSystem* prefab = round.aiFighterPrefab.get();
    if (!pool || !prefab) {
        // A round without a template cannot send anyone; count its fighters as sent and gone
        // so the battle does not wait for them forever.
        sf::Log::Error(fmt::format("{0}: round {1} has no fighter template", object().name(), m_CurrentRoundIndex));
        // Takes off just the unsent fighters: with spawnNum 3 and one already sent and still
        // flying, the count drops from 3 to 1 and the round waits for that one to die.
        m_CurrentRoundFighterNum -= round.spawnNum - round.m_SpawnNumCounter;
        round.m_SpawnNumCounter = round.spawnNum;
        return;
    }
    sf::SceneObject* fighter =
        pool->SpawnGameObjectPoolItem(RandomPos(spawnPosRandomRadius), transform().rotation());
    // Must be set before SetAiFighterPos runs, since that method moves whatever aiFighter refers
    // to.
    aiFighter = fighter;
    // Neither the counter nor the timer has changed yet, so the next update tries this spawn
    // again.
    if (!fighter) return;
    PlayerPrefsManager* prefs = PlayerPrefsManager::instance.get();
    // Both tests are needed, as the desert level number alone does not say that the desert is the
    // world being played. Without preferences the random position stands.
    if (StorageManager::currentLevel_Desert() == kFixedStartDesertLevel && prefs && prefs->crnt_Val == kDesertWorld) {
        SetAiFighterPos();
    }
    fighter->SetName(prefab->object().name());

    AIFighterCenterControlSystem* hub = fighter->GetComponent<AIFighterCenterControlSystem>();
    if (hub) {
        hub->ResetDifficultyMode(round.aiDifficultyMode);
        hub->AIFighterSpawner = this;
        hub->patrolMode = patrolMode;
        if (game::RouteProgressTracker* tracker = hub->RouteProgressTracker()) {
            const bool followRoute = patrolMode == AIPatrolMode::FollowTheRoute;
            // Cleared in the other patrol modes, so a fighter reused from the pool does not keep
            // an earlier route; the battle area below is handled the same way.
            tracker->route = followRoute ? route : sf::Ref<Route>();
            tracker->IsActive = followRoute;
            tracker->progressStyle = progressStyle;
        }
        hub->environmentAreaSettings =
            patrolMode == AIPatrolMode::InValidBattleArea ? environmentAreaSettings : sf::Ref<EnvironmentAreaSettings>();
        hub->patrolAroundSpawner_MaxDistance = patrolAroundSpawner_MaxDistance;
        if (game::AIFighterLifeSystem* life = hub->AIFighterLifeSystem()) life->deathEvent = AIFighterDeathEvent;
    }
    ++round.m_SpawnNumCounter;
    round.m_SpawnTimer = now;
}

// Picks a direction, then a distance, in the spawner's local space: a = 0.6, b = 0.8 and r = 50
// give (30, 0, 40) before the transform. As the distance is uniform, points crowd toward the
// centre.
sf::Vec3 AIFighterSpawner::RandomPos(float radius) const {
    const float a = sf::Random::Range(-1.0f, 1.0f);
    const float b = sf::Random::Range(-1.0f, 1.0f);
    const sf::Vec3 direction = sf::math::Normalized(sf::Vec3{a, 0, b});
    const float r = sf::Random::Range(0.0f, radius);
    return transform().TransformPoint(direction * r);
}

void AIFighterSpawner::SetAiFighterPos() {
    if (sf::SceneObject* fighter = aiFighter.get()) fighter->transform().SetPosition(kFixedStartPoint);
}

std::string AIFighterSpawner::GetAIFighterRoutePath() const {
    return std::string(kAIFighterRoutePath) + kTemplateExtension;
}

// The defaults give "Assets/Prefabs/FighterConfigs/AIFighters/Enemy/Russia/Su35.prefab". A country
// other than 0 or 1 is read as Europe, and a type outside its table leaves the path ending in a
// slash.
std::string AIFighterSpawner::GetAIFighterConfigurationRelativePath(const AIFighterTypeInfo& info) const {
    const char* side = faction == AIFaction::Ally ? m_AllyFaction : m_EnemyFaction;
    const char* country = m_Europe;
    const char* type = nullptr;
    switch (static_cast<int>(info.AIFighterCountry)) {
        case 0: country = m_USA, type = UsaName(info.AIFighterUSA); break;
        case 1: country = m_Russia, type = RussiaName(info.AIFighterRussia); break;
        default: type = EuropeName(info.AIFighterEurope); break;
    }
    const std::string file = type ? std::string(type) + kTemplateExtension : std::string();
    return fmt::format("{0}/{1}/{2}/{3}", kAIFighterConfigFolder, side, country, file);
}

}  // namespace game
