#include "content/duel/DuelScene.h"

#include <array>

#include <fmt/format.h>

#include "content/ai/AIFighterTemplates.h"
#include "content/art/AIFighterModels.h"
#include "content/duel/DuelCamera.h"
#include "content/duel/DuelReferee.h"
#include "content/duel/DuelSetup.h"
#include "content/effects/EffectTemplates.h"
#include "content/player/MapsHud.h"
#include "content/player/PlayerAircraft.h"
#include "content/range/RangePlayer.h"
#include "content/world/Environment.h"
#include "content/world/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/progress/StorageManager.h"

namespace content::duel {
namespace {

using sf::Vec3;
using Spawner = game::AIFighterSpawner;

constexpr float kStartAboveTerrain = 400;  // over the highest peak
// A side's spawners stand abreast, one per type, so fighters sent at the same moment never
// appear inside one another (a touch between two fighters destroys both); each sends its next
// one after the last has flown well clear.
constexpr float kSpawnerSpacing = 250;
constexpr float kSpawnDiscRadius = 60;
constexpr float kSpawnInterval = 1;
constexpr float kEndPauseDrawn = 5;  // seconds the outcome stays on screen before the run ends

struct Side {
    AIFighterSide side;
    Spawner::AIFaction faction;
    Vec3 start;
    sf::Quat facing;
    int fighters;  // flown by the AI
    game::AIDifficultyMode difficulty;
};


// The player's aircraft with the range's gun and missiles, at the allies' start. A crash
// counts as an ally down; staying out of the area too long puts it back at the start.
void AddPlayer(sf::World& world, const Side& allies, game::EnvironmentAreaSettings& area, DuelReferee& referee) {
    PlayerAircraftSpec aircraft;
    aircraft.position = allies.start - allies.facing * Vec3(0, 0, 300);
    aircraft.rotation = allies.facing;
    aircraft.modelNumber = game::StorageManager::selectmodelNumber();
    const range::RangePlayer player = range::BuildRangePlayer(world, aircraft, area, "DuelPlayerReturn");
    player.life.life->deathEvent.Subscribe(&referee, &DuelReferee::PlayerDown);
}

// One spawner per fighter type the side flies, each sending its fighters in one round.
void AddSpawners(sf::World& world, const Side& side, const std::array<int, 6>& typeCounts,
                 const std::array<game::AIFighterCenterControlSystem*, 6>& templates,
                 game::EnvironmentAreaSettings& area, std::vector<sf::Ref<Spawner>>& out) {
    int used = 0;
    for (int count : typeCounts) used += count > 0 ? 1 : 0;
    const Vec3 across = side.facing * Vec3(1, 0, 0);
    int place = 0;
    for (std::size_t t = 0; t < typeCounts.size(); ++t) {
        if (typeCounts[t] == 0 || !templates[t]) continue;
        const Vec3 at = side.start + across * ((static_cast<float>(place++) - static_cast<float>(used - 1) * 0.5f) * kSpawnerSpacing);
        const char* sideName = side.faction == Spawner::AIFaction::Ally ? "Ally" : "Enemy";
        sf::SceneObject* object =
            world.CreateObject(fmt::format("{0}Spawner_{1}", sideName, AIFighterModelName(kAIFighterModelTypes[t])));
        object->transform().SetPositionAndRotation(at, side.facing);
        auto* spawner = object->AddComponent<Spawner>();
        spawner->faction = side.faction;
        spawner->patrolMode = game::AIPatrolMode::InValidBattleArea;
        spawner->environmentAreaSettings = &area;
        spawner->spawnPosRandomRadius = kSpawnDiscRadius;
        Spawner::SpawnAIFighterRound round;
        round.aiFighterPrefab = templates[t];
        round.aiDifficultyMode = side.difficulty;
        round.spawnNum = typeCounts[t];
        round.spawnInterval = kSpawnInterval;
        spawner->spawnAIFighterRoundArray.push_back(round);
        out.emplace_back(spawner);
    }
}

}  // namespace

void BuildDuelScene(sf::World& world) {
    const DuelSetup setup = DuelSetupFromSettings(world);
    world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    ApplyDaySky(world.System<sf::Renderer>().settings(), 3000, 11500);
    AddSun(world);
    const TerrainSpec spec = FlightMountainsSpec();
    const Terrain terrain = AddFlightMountains(world);

    BattleAreaSpec areaSpec;
    areaSpec.centre = {spec.size * 0.5f, 0, spec.size * 0.5f};
    areaSpec.width = areaSpec.length = kDuelAreaSize;
    game::EnvironmentAreaSettings* area = AddBattleArea(world, areaSpec);

    auto* referee = world.CreateObject("DuelReferee")->AddComponent<DuelReferee>();
    referee->match = setup.Describe();
    referee->playerAmongAllies = setup.player;
    referee->timeLimit = setup.timeLimit;
    referee->endPause = world.System<sf::Renderer>().canDraw() ? kEndPauseDrawn : 0;

    const float height = terrain.field->maxHeight() + kStartAboveTerrain;
    const Vec3 centre{areaSpec.centre.x, height, areaSpec.centre.z};
    const Side allies{AIFighterSide::Ally, Spawner::AIFaction::Ally, centre - Vec3(0, 0, kSideStartDistance),
                      sf::math::LookRotation({0, 0, 1}), setup.AIAllies(), setup.allyDifficulty};
    const Side enemies{AIFighterSide::Enemy, Spawner::AIFaction::Enemy, centre + Vec3(0, 0, kSideStartDistance),
                       sf::math::LookRotation({0, 0, -1}), setup.enemies, setup.enemyDifficulty};

    // The i-th fighter of each side flies the same type, so no side gains from its aircraft;
    // which types come first changes with the seed.
    const int firstType = sf::Random::Range(0, 6);
    const AIFighterTemplateKit kit = BuildAIFighterTemplateKit(world);
    game::PoolManager* pools = game::PoolManager::GetInstance();
    for (const Side* side : {&allies, &enemies}) {
        std::array<int, 6> typeCounts{};
        for (int i = 0; i < side->fighters; ++i) ++typeCounts[static_cast<std::size_t>((firstType + i) % 6)];
        std::array<game::AIFighterCenterControlSystem*, 6> templates{};
        for (std::size_t t = 0; t < templates.size(); ++t) {
            if (typeCounts[t] == 0) continue;
            templates[t] = BuildAIFighterTemplate(world, kAIFighterModelTypes[t], side->side, kit);
            // The fighters' pools first: each waiting fighter already carries its mounted
            // missiles, so the missiles left to fill in below are the ones fired in the fight.
            game::PoolItem* item = templates[t] ? templates[t]->GetComponent<game::PoolItem>() : nullptr;
            if (pools && item) pools->GetPool_AutoCreate(item)->PreloadUpTo(typeCounts[t]);
        }
        AddSpawners(world, *side, typeCounts, templates, *area,
                    side == &allies ? referee->allySpawners : referee->enemySpawners);
    }
    PreloadAIFighterPools(kit, setup.allies + setup.enemies);

    if (setup.player) {
        AddPlayer(world, allies, *area, *referee);
    } else {
        sf::SceneObject* eye = world.CreateObject("DuelCamera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition(centre + Vec3(800, 300, -kSideStartDistance - 600));
        auto* camera = eye->AddComponent<sf::Camera>();
        camera->nearClip = 1;
        camera->farClip = 12000;
        camera->fieldOfView = 62;
        auto* onlooker = eye->AddComponent<DuelCamera>();
        onlooker->spawners = referee->allySpawners;
        onlooker->spawners.insert(onlooker->spawners.end(), referee->enemySpawners.begin(), referee->enemySpawners.end());
    }
    sf::Log::Info("Duel: {0}, {1} s at most", setup.Describe(), setup.timeLimit);
}

}  // namespace content::duel
