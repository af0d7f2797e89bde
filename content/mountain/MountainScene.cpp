/*
 * Builds the mountain battle scene with all ten levels in it, whichever one is being flown. The
 * stored level number decides the briefing, the kill total and which pools are filled. The battle
 * core comes before the levels, since the checkpoint courses report to its mission manager, and
 * the fighter templates come before the patrols that use them. The level creator is made early, so
 * that the win callback can refer to it, but it stays switched off until its lists and panels are
 * set.
 */
#include "content/mountain/MountainScene.h"

#include <algorithm>
#include <fmt/format.h>

#include "content/ai/AIFighterTemplates.h"
#include "content/art/AIFighterModels.h"
#include "content/bundles/BundleLoaders.h"
#include "content/battle/BattleCore.h"
#include "content/mountain/CheckpointCourse.h"
#include "content/mountain/MountainLevels.h"
#include "content/mountain/MountainPatrols.h"
#include "content/mountain/MountainWorld.h"
#include "engine/core/Log.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/ai/Route.h"
#include "game/core/PoolItem.h"
#include "game/core/PoolManager.h"
#include "game/missions/CheckpointsCollisionHandler.h"
#include "game/missions/LevelCreationManager.h"
#include "game/missions/MissionManager.h"
#include "game/progress/StorageManager.h"

namespace content::mountain {
namespace {

using sf::Vec3;

// The aircraft starts this high over the highest ground on its first few kilometres north.
constexpr float kStartClearance = 300;
constexpr float kStartLookAhead = 3000;

// Searches a strip 600 m wide and 3000 m long ahead of the player, every 150 m across and every
// 100 m along. With the highest ground at 800 the aircraft starts at 1100.
Vec3 StartPoint(const Terrain& terrain) {
    float highest = 0;
    for (float z = 0; z <= kStartLookAhead; z += 100) {
        for (float x = -300; x <= 300; x += 150) highest = std::max(highest, terrain.HeightAt(kPlayerStart.x + x, kPlayerStart.y + z));
    }
    return {kPlayerStart.x, highest + kStartClearance, kPlayerStart.y};
}

// One enemy template per fighter type any level flies.
FighterTemplates BuildFighterTemplates(sf::World& world, const AIFighterTemplateKit& kit) {
    // The braces set every slot to null, which is how the loop below tells a type that still needs
    // building. A type flown by several levels is built once and shared.
    FighterTemplates templates{};
    for (const MountainLevel& level : MountainLevels()) {
        for (const SpawnerPlan& plan : level.spawners) {
            auto& slot = templates[static_cast<std::size_t>(plan.fighterType)];
            if (!slot) slot = BuildAIFighterTemplate(world, kAIFighterModelTypes[plan.fighterType], AIFighterSide::Enemy, kit);
        }
    }
    return templates;
}

// Fills the pools the level being flown takes its fighters, rounds and missiles from, so the
// battle itself takes nothing from the heap.
void PreloadLevel(const MountainLevel& level, const AIFighterTemplateKit& kit, const FighterTemplates& templates) {
    // Without a pool manager the loop still runs for the sake of atOnce, which the shared fighter
    // pools are sized by.
    game::PoolManager* pools = game::PoolManager::GetInstance();
    int atOnce = 0;
    for (int type = 0; type < kFighterTypes; ++type) {
        const int most = level.MostAtOnce(type);
        // Adds up the types, as different types can fly together: level 5 has two of type 2 and
        // two of type 3, making 4. A checkpoint level comes to 0.
        atOnce += most;
        game::AIFighterCenterControlSystem* hub = templates[static_cast<std::size_t>(type)];
        if (most == 0 || !hub || !pools) continue;
        if (auto* item = hub->GetComponent<game::PoolItem>()) pools->GetPool_AutoCreate(item)->PreloadUpTo(most);
    }
    PreloadAIFighterPools(kit, atOnce);
}

}  // namespace

void BuildMountainScene(sf::World& world) {
    // Has to exist before PreloadLevel asks for the instance.
    world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    const Terrain terrain = AddMountainWorld(world);
    const std::vector<MountainLevel>& levels = MountainLevels();
    const int stored = game::StorageManager::currentLevel();
    // Stored numbers count from 1 and the table from 0. Outside 1 to 10 this is null, and the
    // briefing, kill total and preloading are skipped.
    const MountainLevel* flying = stored >= 1 && stored <= kLevels ? &levels[static_cast<std::size_t>(stored - 1)] : nullptr;

    // Made first and woken last, once every level's material is in place.
    sf::SceneObject* creatorObject = world.CreateObject("LevelCreationManager");
    // Off before the component is added, so that it doesn't wake with empty lists.
    creatorObject->SetActive(false);
    auto* creator = creatorObject->AddComponent<game::LevelCreationManager>();

    BattleCoreSpec spec;
    spec.world = 0;
    spec.start = StartPoint(terrain);
    spec.area = AreaOverTerrain(FlightMountainsSpec().size);
    if (flying) {
        spec.flow.briefing = flying->briefing;
        // Only the gun and missile levels set a total, such as 3 for level 3. The others keep 0
        // and get no kill counter.
        if (flying->CountsKills()) spec.flow.totalEnemy = flying->Fighters();
    }
    // The callback is kept by the mission flow, so it holds a reference that it checks on each
    // call, not a bare pointer to the creator.
    const sf::Ref<game::LevelCreationManager> unlock = creator;
    spec.flow.unlockNextLevel = [unlock] {
        if (game::LevelCreationManager* c = unlock.get()) c->SetCurrentLevel();
    };
    const BattleCore battle = BuildBattleCore(world, spec);
    game::MissionManager* mission = battle.flow.mission;

    const AIFighterTemplateKit kit = BuildAIFighterTemplateKit(world);
    // Covers the types of every level, not just the one being flown, because the patrols of all
    // levels are built below.
    const FighterTemplates templates = BuildFighterTemplates(world, kit);
    if (flying) PreloadLevel(*flying, kit, templates);

    for (int i = 0; i < kScriptedLevels; ++i) {
        const MountainLevel& level = levels[static_cast<std::size_t>(i)];
        sf::SceneObject* group = world.CreateObject(fmt::format("Level{0}", level.number));
        // Each scripted level hangs under one group that is off from the start, so nothing in it
        // runs while it is being built.
        group->SetActive(false);
        if (level.kind == LevelKind::Checkpoints) {
            game::CheckpointsCollisionHandler* course = BuildCheckpointCourse(world, terrain, level, *group);
            // Flying the course to its end wins the mission through this event; a checkpoint level
            // has no kill total to win by.
            course->allSpawnerRoundIsEndEvent.Subscribe(mission, &game::MissionManager::MissileSuccess);
        } else {
            // Switched on here, because the group above them is off and holds them back. Switching
            // on the group is then enough to start the whole level.
            BuildPatrols(world, terrain, level, templates, group, true);
        }
        // Added in level order, so entry 0 is level 1.
        creator->levelObjArr.emplace_back(group);
    }
    // These levels have no group: routes and spawners stand at the top of the scene, each switched
    // off. The two lists of an entry are filled in step, so the same index in both belongs to the
    // same patrol. Entry 0 is level 6.
    for (int i = kScriptedLevels; i < kLevels; ++i) {
        game::EnemyLevelSpawner entry;
        for (const Patrol& patrol : BuildPatrols(world, terrain, levels[static_cast<std::size_t>(i)], templates, nullptr, false)) {
            entry.LevelsPatrollingPath_Lst.emplace_back(&patrol.route->object());
            entry.LevelsEnemySpawner_Lst.emplace_back(&patrol.spawner->object());
        }
        creator->enemy_levelSpawner_Lst.push_back(entry);
    }

    creator->enemySpawnerCounterObj = battle.spawnerCounterObj;
    creator->gunObj = battle.gunObj;
    creator->gunUIObj = battle.gunUIObj;
    creator->missilesObj = battle.missilesObj;
    creator->missileUIObj = battle.missileUIObj;
    creator->switchObj = battle.switchObj;
    creator->InstructionPanelHead = battle.instructionFrame;
    creator->gunInstructionPanel = battle.flow.gunInstructionPage;
    creator->missileInstructionPanel = battle.flow.missileInstructionPage;
    creator->specialInstructionPanel = battle.flow.specialInstructionPage;
    creator->aircraftObj = battle.aircraft.root;
    // Must come after every assignment above, as the creator wakes here and finds its levels,
    // weapons and panels in place.
    creatorObject->SetActive(true);
    bundles::AddTerrainDownload(world, true);
    // An unknown level number is only logged; the scene has been built all the same.
    if (!flying) sf::Log::Error("TALGameplay: there is no mountain level {0}; levels run from 1 to {1}", stored, kLevels);
}

}  // namespace content::mountain
