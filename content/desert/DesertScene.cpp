#include "content/desert/DesertScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/ai/AIFighterTemplates.h"
#include "content/battle/WeaponSwitch.h"
#include "content/bundles/BundleLoaders.h"
#include "content/missions/BriefingStart.h"
#include "content/units/GroundUnitTemplates.h"
#include "content/world/DesertLayout.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WaterSurface.h"
#include "engine/ui/UiCanvas.h"
#include "game/ai/AIFighterCenterControlSystem.h"
#include "game/ai/AIFighterSpawner.h"
#include "game/core/PoolManager.h"
#include "game/fighter/FighterHUDSystem.h"
#include "game/missions/LevelCreationDesertManager.h"
#include "game/missions/ShortCam_Level_Handler.h"
#include "game/progress/StorageManager.h"

namespace content::desert {
namespace {

using sf::Vec3;

constexpr float kBoatWaterLift = 1.0f;
constexpr float kStartHeight = 800;  // over the highest mesa, under the fighters' ceiling
constexpr float kLandingStartOut = 5800;  // metres short of the threshold on the glide path
// Where the fighter levels and the ground levels start from: east of the runway, inland.
constexpr float kStartInlandX = 9500, kStartInlandZ = 7000;

float YawTowards(const Vec3& from, const Vec3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * sf::math::Rad2Deg;
}

// The whole screen a control sits on: canvases nest (a panel of its own sorting inside the
// controls' screen), and the intro hides the outermost one.
sf::SceneObject* OutermostCanvas(sf::SceneObject& control) {
    sf::SceneObject* outer = nullptr;
    for (sf::Transform* t = &control.transform(); t; t = t->parent()) {
        if (t->object().GetComponent<sf::UiCanvas>()) outer = &t->object();
    }
    return outer;
}

}  // namespace

std::vector<DesertStart> DesertStarts(const DesertWorld& desert, const std::vector<Vec3>& focus) {
    std::vector<DesertStart> starts;
    for (int level = 1; level <= kDesertLevels; ++level) {
        DesertStart s;
        if (level == kCheckpointLevel) {
            s.position = desert.runway.GlidePath(kLandingStartOut);
            s.rotation = {0, desert.runway.heading, 0};
        } else {
            s.position = {kStartInlandX, kStartHeight, kStartInlandZ};
            const Vec3 target = static_cast<std::size_t>(level) <= focus.size() ? focus[level - 1] : desert.runway.centre;
            s.rotation = {0, YawTowards(s.position, target), 0};
        }
        starts.push_back(s);
    }
    return starts;
}

void BuildDesertScene(sf::World& world) {
    world.CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    const DesertLayout layout = DesertBattleLayout();
    DesertWorld desert = AddDesertWorld(world, layout);
    // The water the boats float on. The sea's solid slab (flying into the sea is a crash) has
    // its top at sea level, and a hull resting on it is held still by its grip; the surface
    // the boats float on lies a little above, so their keels ride clear of the slab.
    sf::SceneObject* water = world.CreateObject("SeaSurface");
    water->transform().SetPosition({0, desert.seaLevel + kBoatWaterLift, 0});
    water->AddComponent<sf::WaterSurface>();

    const int level = std::clamp(game::StorageManager::currentLevel_Desert(), 1, kDesertLevels);
    const DesertLevelPlan& plan = DesertLevelPlanOf(level);
    const bool story = game::ShortCam_Level_Handler::IsStoryLevel(level);

    // The starts face each level's action; the focus of a level is known before its units are.
    std::vector<Vec3> focus;
    for (const DesertLevelPlan& p : DesertLevelPlans()) focus.push_back(LevelFocus(desert, p));
    const std::vector<DesertStart> starts = DesertStarts(desert, focus);
    const DesertStart& start = starts[static_cast<std::size_t>(level - 1)];

    auto creatorRef = std::make_shared<sf::Ref<game::LevelCreationDesertManager>>();
    BattleCoreSpec coreSpec;
    coreSpec.world = 1;
    coreSpec.start = start.position;
    coreSpec.startRotation = sf::math::Euler(start.rotation);
    coreSpec.area = AreaOverTerrain(layout.size);
    coreSpec.flow.briefing = {plan.objective};
    // A story level is briefed once its intro has told the story.
    coreSpec.flow.briefingOnStart = !story;
    coreSpec.flow.totalEnemy = plan.totalEnemy();
    coreSpec.flow.unlockNextLevel = [creatorRef] {
        if (auto* creator = creatorRef->get()) creator->SetCurrentLevel();
    };
    BattleCore core = BuildBattleCore(world, coreSpec);

    GroundUnitEffects unitEffects;
    unitEffects.explosion = core.effects.explosion.get();
    DesertLevelKit kit;
    kit.desert = &desert;
    kit.sea = water;
    kit.truck = BuildPatrolTruckTemplate(world, unitEffects);
    kit.boat = BuildPatrolBoatTemplate(world, unitEffects);
    kit.carriers.resize(4, nullptr);
    for (int tanks = 1; tanks <= 3; ++tanks) {
        kit.carriers[static_cast<std::size_t>(tanks)] = BuildTankCarrierTemplate(world, unitEffects, tanks);
    }
    kit.explosion = unitEffects.explosion;
    kit.area = core.area;
    kit.mission = core.flow.mission;
    kit.playerLife = core.life.life;
    if (plan.fighters() > 0) {
        // Only the flown level's fighters are ever sent, so only they are made and pooled.
        const AIFighterTemplateKit aiKit = BuildAIFighterTemplateKit(world);
        game::PoolManager* pools = game::PoolManager::GetInstance();
        for (std::size_t t = 0; t < 2; ++t) {
            kit.fighters.push_back(BuildAIFighterTemplate(world, kAIFighterModelTypes[t], AIFighterSide::Enemy, aiKit));
            // The fighters' pools before the missiles': a waiting fighter already carries its
            // mounted pair, and the missiles filled in after are the ones the fight fires.
            game::PoolItem* item = kit.fighters.back() ? kit.fighters.back()->GetComponent<game::PoolItem>() : nullptr;
            if (pools && item) pools->GetPool_AutoCreate(item);
        }
        PreloadAIFighterPools(aiKit, MostDesertFighters());
    }

    sf::SceneObject* hud = nullptr;
    if (auto* flightHud = core.aircraft.root->GetComponent<game::FighterHUDSystem>()) hud = flightHud->HUDCanvas.get();
    sf::SceneObject* gameUI = core.gunUIObj ? OutermostCanvas(*core.gunUIObj) : nullptr;
    sf::SceneObject* radar = core.maps.canvas;
    std::vector<sf::SceneObject*> weaponHuds;
    for (sf::SceneObject* weapon : {core.gunObj, core.missilesObj}) {
        if (!weapon) continue;
        if (auto* sw = weapon->GetComponent<WeaponSwitch>()) {
            for (const auto& piece : sw->shown) {
                if (piece) weaponHuds.push_back(piece.get());
            }
        }
    }

    std::vector<sf::SceneObject*> groups;
    std::vector<sf::SceneObject*> spawners;
    for (int d = 1; d <= kDesertLevels; ++d) {
        const DesertLevelPlan& p = DesertLevelPlanOf(d);
        const bool storyLevel = game::ShortCam_Level_Handler::IsStoryLevel(d);
        // Fighter templates are made only when the flown level sends fighters; without them the
        // other levels' groups hold their ground and sea units alone.
        DesertLevelGroup group = BuildDesertLevelGroup(world, kit, d, p, storyLevel);
        groups.push_back(group.group);
        for (auto* spawner : group.spawners) spawners.push_back(&spawner->object());
        if (!storyLevel) continue;
        sf::SceneObject* briefing = world.CreateObject("StoryBriefing", group.group);
        briefing->SetActive(false);
        briefing->AddComponent<BriefingStart>();
        group.heldForPlay.push_back(briefing);

        DesertIntroSpec intro;
        intro.focus = group.focus;
        // A pass across the south of the action, high then lower, as a spotter aircraft would fly.
        intro.from = group.focus + Vec3(-800, 260, -700);
        intro.to = group.focus + Vec3(700, 150, -800);
        intro.story = p.story;
        intro.aircraft = core.aircraft.root;
        if (hud) intro.hud.push_back(hud);
        for (sf::SceneObject* weaponHud : weaponHuds) intro.hud.push_back(weaponHud);
        intro.gameUI = gameUI;
        intro.radar = radar;
        const DesertIntro parts = BuildDesertIntro(world, *group.group, intro);
        for (sf::SceneObject* held : group.heldForPlay) parts.handler->UnlockObjs.emplace_back(held);
    }

    const CheckpointCourse course = BuildCheckpointCourse(world, desert.runway, kCheckpointRings);

    sf::SceneObject* area = world.CreateObject("PlayerArea", core.aircraft.root);
    sf::SceneObject* creatorObject = world.CreateObject("LevelCreationDesertManager");
    auto* creator = creatorObject->AddComponent<game::LevelCreationDesertManager>();
    for (const DesertStart& s : starts) {
        creator->airCraftCoordinatesLst.push_back(s.position);
        creator->airCraftRotationCoordinatesLst.push_back(s.rotation);
    }
    creator->airCraft_Obj = core.aircraft.root;
    creator->airCraftModel_Obj = core.aircraft.model;
    for (sf::SceneObject* spawner : spawners) creator->enemy_levelSpawner_Lst.emplace_back(spawner);
    creator->checkPointsObj = course.root;
    creator->playerArea_Obj = area;
    for (sf::SceneObject* control : {core.gunObj, core.gunUIObj, core.missilesObj, core.missileUIObj, core.switchObj}) {
        if (control) creator->fire_Controls_Obj_Lst.emplace_back(control);
    }
    for (sf::SceneObject* g : groups) creator->levelGrpObj_Lst.emplace_back(g);
    *creatorRef = creator;
    bundles::AddTerrainDownload(world, true);
    sf::Log::Info("Desert level {0}: {1} enemies, timer {2} s", level, plan.totalEnemy(), plan.timer);
}

}  // namespace content::desert
