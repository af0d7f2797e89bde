#include "content/battle/BattleCore.h"

#include <algorithm>
#include <vector>

#include <iterator>

#include "content/art/AircraftModels.h"
#include "content/audio/BackgroundMusic.h"
#include "content/battle/WeaponSwitch.h"
#include "content/menu/AircraftShopData.h"
#include "content/player/GunHud.h"
#include "content/player/MissileHud.h"
#include "content/weapons/PlayerWeaponKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiCanvas.h"
#include "game/ai/AIFighterSpawnerCounter.h"
#include "game/fighter/AircraftJet_Manager.h"
#include "game/fighter/D_Pad.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/fighter/FighterLifeSystem.h"
#include "game/fighter/FighterMobileInputSystem.h"
#include "game/fighter/PlayerPlaneManager.h"
#include "game/fighter/VirtualButton.h"
#include "game/fighter/VirtualJoyStick.h"
#include "game/hangar/GameplayAircraftPaintManager.h"
#include "game/missions/CheckMissionController.h"
#include "game/missions/CheckMovementSetting.h"
#include "game/missions/CollisionWithOther.h"
#include "game/missions/GameplaySoundManager.h"
#include "game/missions/MissionManager.h"
#include "game/missions/UiControlls.h"
#include "game/progress/GameManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StorageManager.h"
#include "game/progress/Weapon_SubDetail.h"
#include "game/weapons/FighterMachineGunSystem.h"
#include "game/weapons/FighterMissileSystem.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/GunLeadIndicator.h"
#include "game/weapons/Missile.h"

namespace content {
namespace {

// The aircraft's own stock until the weapon shop has stored records for it.
constexpr int kConfiguredMissiles = 24;
constexpr int kConfiguredSpecialMissiles = 12;

game::PlayerPrefsManager* GameState(sf::World& world, int currentWorld) {
    game::PlayerPrefsManager* prefs = game::PlayerPrefsManager::instance.get();
    // A battle started straight from the command line has had no menu to make it.
    if (!prefs) prefs = world.CreateObject("PlayerPrefsManager")->AddComponent<game::PlayerPrefsManager>();
    prefs->currentWorldVal(currentWorld);
    return prefs;
}

sf::SceneObject* Switch(sf::World& world, const char* name, sf::Component* weapon,
                        std::initializer_list<sf::SceneObject*> hud) {
    sf::SceneObject* object = world.CreateObject(name);
    object->SetActive(false);
    auto* sw = object->AddComponent<WeaponSwitch>();
    sw->weapon = weapon;
    for (sf::SceneObject* piece : hud) sw->shown.emplace_back(piece);
    object->SetActive(true);
    return object;
}

// The aircraft's instruments and controls (its HUD, weapon panels, radar and touch controls are
// canvases of their own) come in with it: until the start gate brings the aircraft in, a
// player watching the briefing sees no instruments reading zero. Each canvas keeps its own
// shown or hidden state (a level may have hidden one) under the spawn point.
void HoldBackWithAircraft(sf::World& world, const std::vector<sf::UiCanvas*>& before, sf::SceneObject& spawner) {
    sf::SceneObject* holder = world.CreateObject("AircraftInstruments", &spawner);
    for (sf::UiCanvas* canvas : world.FindObjectsOfType<sf::UiCanvas>(true)) {
        sf::Transform& t = canvas->transform();
        if (t.parent() || std::find(before.begin(), before.end(), canvas) != before.end()) continue;
        t.SetParent(&holder->transform(), false);
    }
}

}  // namespace

BattleCore BuildBattleCore(sf::World& world, const BattleCoreSpec& spec) {
    BattleCore out;
    out.prefs = GameState(world, spec.world);

    // The spawn point holds the aircraft manager, which holds the aircraft: the start gate
    // switching the spawn point on brings the aircraft in, and a continue moves the manager.
    out.aircraftSpawner = world.CreateObject("AircraftSpawner");
    out.aircraftSpawner->SetActive(false);
    sf::SceneObject* managerObject = world.CreateObject("AircraftJet_Manager", out.aircraftSpawner);
    managerObject->transform().SetPosition(spec.start);
    out.aircraftManager = managerObject->AddComponent<game::AircraftJet_Manager>();
    out.aircraftManager->DefaultPosition = spec.start;

    out.area = AddBattleArea(world, spec.area);
    out.effects = BuildEffectTemplates(world);
    const EffectTemplates& effects = out.effects;

    const PlayerWeaponKit kit = BuildPlayerWeaponKit(world, effects);

    PlayerGun gun;
    MissileHud missiles;
    PlayerAircraftSpec aircraft;
    aircraft.position = spec.start;
    aircraft.rotation = spec.startRotation;
    aircraft.modelNumber = game::StorageManager::selectmodelNumber();
    aircraft.arm = [&](sf::World& w, PlayerAircraft& a) {
        a.root->transform().SetParent(&managerObject->transform());
        out.life = AddPlayerLife(w, a, effects);
        gun = AddPlayerGun(w, a, kit.gun);
        missiles = BuildMissileHud(w, a, kit.missiles);
        missiles.system->machineGun = gun.gun;
        missiles.system->SetMslVal(TunedMissileRecord(*kit.general, game::WpnNm::MSL1, kConfiguredMissiles));
        missiles.system->SetSpecialMslVal(TunedMissileRecord(*kit.special, game::WpnNm::SMSL1, kConfiguredSpecialMissiles));
        missiles.system->AttackTargetEvent.Subscribe(gun.lead, &game::GunLeadIndicator::SetTarget);
        out.maps = AddPlayerMaps(w, a, *out.area);
        // The crash detector: a trigger a little larger than the aircraft's body, so that it
        // meets the ground first and the touch fails the mission at once; only a little
        // deeper than the body, so that an aircraft resting on a runway (which stands
        // kRunwayRaise proud of the ground around it) does not reach the ground beside it.
        auto* crash = a.root->AddComponent<sf::BoxCollider>();
        crash->SetSize({12, 3.4f, 17});
        crash->SetTrigger(true);
        a.root->AddComponent<game::CollisionWithOther>();
    };
    const std::vector<sf::UiCanvas*> canvasesBefore = world.FindObjectsOfType<sf::UiCanvas>(true);
    out.aircraft = BuildPlayerAircraft(world, aircraft);
    HoldBackWithAircraft(world, canvasesBefore, *out.aircraftSpawner);
    out.gun = gun.gun;
    out.missiles = missiles.system;

    out.aircraftManager->AircraftObj = out.aircraft.root;
    out.aircraftManager->aircraftModelObj = out.aircraft.model;
    // The models are built one aircraft at a time: the list holds the chosen one at its number.
    auto* planes = managerObject->AddComponent<game::PlayerPlaneManager>();
    const int models = static_cast<int>(std::size(kPlayerAircraft));
    planes->playerPlaneList.resize(static_cast<std::size_t>(models));
    const int chosen = aircraft.modelNumber >= 0 && aircraft.modelNumber < models ? aircraft.modelNumber : 0;
    planes->playerPlaneList[static_cast<std::size_t>(chosen)] = out.aircraft.model;
    // The paint the player stored in the menu goes on the flown model, the one built here.
    sf::SceneObject* paintObject = world.CreateObject("GameplayAircraftPaintManager");
    paintObject->SetActive(false);
    auto* paint = paintObject->AddComponent<game::GameplayAircraftPaintManager>();
    paint->airCrftPaintClrArr.assign(kPaintPalette.begin(), kPaintPalette.end());
    paint->aircraftModel_ObjArr.resize(static_cast<std::size_t>(models));
    // The model's own body, right under its root: the missiles hung on its mounts have
    // bodies of their own further down.
    if (sf::Transform* body = out.aircraft.model->transform().Find("body"))
        paint->aircraftModel_ObjArr[static_cast<std::size_t>(chosen)] = body->object().GetComponent<sf::MeshRenderer>();
    paintObject->SetActive(true);

    game::FighterMobileInputSystem& touch = *out.aircraft.touch;
    out.gunObj = Switch(world, "MachineGun", out.gun, {&gun.canvas->object()});
    out.gunUIObj = &touch.MachineGunButton->object();
    out.missilesObj = Switch(world, "Missiles", out.missiles, {missiles.canvas});
    out.missileUIObj = &touch.MissileButton->object();
    out.switchObj = world.CreateObject("MissileTypeSwitch");
    out.switchObj->SetActive(false);
    auto* typeSwitch = out.switchObj->AddComponent<MissileTypeSwitch>();
    typeSwitch->missiles = out.missiles;
    typeSwitch->button = &touch.ChangeMissileTypeButton->object();
    out.switchObj->SetActive(true);
    out.touchPadControls = &touch.D_Pad_Right->object();
    out.joystickControls = &touch.joystick_Right_Controller->object();

    game::GameManager* manager = world.CreateObject("GameManager")->AddComponent<game::GameManager>();
    manager->AircraftObj = out.aircraft.root;
    out.gameManager = manager;

    MissionFlowSpec flowSpec = spec.flow;
    flowSpec.aircraftSpawner = out.aircraftSpawner;
    out.flow = AddMissionFlow(world, flowSpec);
    out.instructionFrame = out.flow.panels->instructionPanelObj.get();
    out.firstInstructionPage = out.flow.panels->InstructionFirstPanelObj.get();
    game::MissionManager* mission = out.flow.mission;
    // The battle's theme waits for the pause panel and the continue offer to start it.
    sf::AudioSource* music = BackgroundMusic::Create(world, "BGSound", Sound::BattleTheme, false);
    manager->BGSound = music;
    if (out.flow.sound) out.flow.sound->BGSound = music;
    out.life.life->deathEvent.Subscribe(mission, &game::MissionManager::MissionFailure);
    out.maps.boundary->stayTimeOutEvent.Subscribe(mission, &game::MissionManager::MissionFailure);

    sf::SceneObject* controlsObject = world.CreateObject("CheckMovementSetting");
    controlsObject->SetActive(false);
    out.controls = controlsObject->AddComponent<game::CheckMovementSetting>();
    out.controls->TouchPadObj = out.touchPadControls;
    out.controls->VirtualObj = out.joystickControls;
    // One aircraft flies with either set of controls, so both schemes bring in the same one.
    out.controls->spawnPointObj_TP = out.aircraftSpawner;
    out.controls->spawnPointObj_VT = out.aircraftSpawner;
    out.controls->missionController = out.flow.gate;
    out.flow.gate->fighterMissileSystem_Virtual = out.missiles;
    controlsObject->SetActive(true);

    out.spawnerCounterObj = world.CreateObject("AIFighterSpawnerCounter");
    out.spawnerCounterObj->SetActive(false);
    out.spawnerCounter = out.spawnerCounterObj->AddComponent<game::AIFighterSpawnerCounter>();
    out.spawnerCounter->allSpawnerRoundIsEndEvent.Subscribe(mission, &game::MissionManager::MissileSuccess);
    return out;
}

}  // namespace content
