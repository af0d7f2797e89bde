/*
 * Builds the battle area with its two flat world-space maps, then the player's radar, satellite
 * map, missile warnings and boundary alert that use them. AddBattleArea comes first: it creates
 * the map panels and stores them in the area settings, where AddPlayerMaps picks them up. Each map
 * is drawn by its own downward camera, which sees a single layer and paints into a frame on the
 * screen canvas through MapCameraViewport. Layers therefore tie a map's canvas, markers and camera
 * together, and the three must agree for anything to appear. The game components sit on the
 * aircraft's root and receive the widgets built here.
 */
#include "content/player/MapsHud.h"

#include <algorithm>
#include <string>

#include "content/art/SpriteKit.h"
#include "content/audio/SoundLibrary.h"
#include "content/player/FlightHud.h"
#include "content/player/MapCameraViewport.h"
#include "content/player/PlayerAircraft.h"
#include "content/world/SafeAreaPanel.h"
#include "content/world/Layers.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/PoolItem.h"
#include "game/fighter/FighterDetectValidBattleArea.h"
#include "game/fighter/UICircle.h"
#include "game/fighter/UIRectangle.h"
#include "game/maps/EnvironmentAreaSettings.h"
#include "game/maps/FighterRadarSystem.h"
#include "game/maps/FighterSateliteSystem.h"
#include "game/maps/MissileWarningArrows.h"
#include "game/progress/Constants.h"
#include "game/settings/HudScale.h"

namespace content {
namespace {

using sf::Vec2;

// Map colours: each kind of unit differs in shape as well as colour, so the maps read for a
// player who cannot tell red from green.
const sf::Color kPlayerMark{1, 1, 1, 1};             // aircraft outline
const sf::Color kEnemyMark{1, 0.32f, 0.22f, 1};      // triangle
const sf::Color kAllyMark{0.35f, 0.7f, 1, 1};        // aircraft outline
const sf::Color kMissileMark{1, 0.9f, 0.2f, 1};      // arrow
const sf::Color kCheckpointMark{0.95f, 0.6f, 1, 1};  // ring
const sf::Color kGroundMark{1, 0.62f, 0.2f, 1};      // square: tanks riding their carrier
const sf::Color kMapBackground{0.02f, 0.07f, 0.05f, 0.9f};
// The fill colours the inside of the battle area, and the band colour the strip round it.
const sf::Color kAreaFill{0.05f, 0.2f, 0.12f, 1};
const sf::Color kBandFill{0.25f, 0.06f, 0.05f, 1};
const sf::Color kWarning{1, 0.3f, 0.2f, 1};

// The cameras are orthographic, so this height does not change the map's scale; it only has to
// keep the canvases between the clip planes.
constexpr float kMapHeight = 9000;  // the map cameras' height above the flat canvases

// Gives null for an object without a rect. The callers here dereference the result directly, so
// pass objects made as UI elements.
sf::UiRect* Rect(sf::SceneObject& o) { return o.GetComponent<sf::UiRect>(); }

// One map's panels on its own world-space canvas, drawn only by the camera of `layer`.
game::UIPanel_WorldSpace BuildMapCanvas(sf::World& world, sf::SceneObject& parent, const char* name, int layer,
                                        const BattleAreaSpec& spec) {
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, name, sf::UiRenderMode::WorldSpace);
    // The parent is already turned flat, and this canvas takes its orientation from it.
    canvas->transform().SetParent(&parent.transform(), false);
    canvas->SetSortingOrder(layer);
    game::UIPanel_WorldSpace p;
    sf::SceneObject* root = sf::ui::CreateElement(canvas->object(), "rootPanel");
    // Local y runs along world z on the flat canvas, hence the centre's z in second place. A
    // centre of (10000, 0, 8000) lands at (10000, 8000).
    Rect(*root)->SetAnchoredPosition({spec.centre.x, spec.centre.z});
    p.rootPanel = Rect(*root);
    sf::SceneObject* environment = sf::ui::CreateElement(*root, "environmentPanel");
    auto* band = environment->AddComponent<game::UIRectangle>();
    band->SetColor(kBandFill);
    band->raycastTarget = false;
    p.environmentPanel = Rect(*environment);
    // The image starts one unit square. Its panel is handed over with the others, and
    // AddBattleArea runs the area's layout calls once both maps exist.
    sf::UiImage* fill = sf::ui::CreateImage(*root, "battleAreaPanel", {1, 1}, kAreaFill);
    fill->raycastTarget = false;
    p.battleAreaPanel = fill->uiRect();
    sf::SceneObject* outline = sf::ui::CreateElement(*root, "battleAreaOutlinePanel");
    auto* edge = outline->AddComponent<game::UIRectangle>();
    edge->SetThickness(std::max(spec.width, spec.length) * 0.004f);
    edge->SetColor(kHudGreen);
    edge->raycastTarget = false;
    p.battleAreaOutlinePanel = Rect(*outline);
    // Markers sit at (world x, world z): the content panel's origin is the world's.
    p.contentPanel = Rect(*sf::ui::CreateElement(canvas->object(), "contentPanel"));
    // This has to follow the creation of the panels, because it reaches just the children that
    // exist by now. Markers added later bring their own layer from MarkerTemplate.
    canvas->object().SetLayerRecursively(layer);
    return p;
}

// A marker of the flat maps: an image with a blinking "flash" state, on the map's layer.
game::PoolItem* MarkerTemplate(sf::World& world, const char* name, int layer) {
    sf::SceneObject* prefab = world.CreateTemplate(name);
    // Each map needs its own template because of this layer: a radar marker placed on the
    // satellite map would be culled by that map's camera.
    prefab->SetLayer(layer);
    auto* item = prefab->AddComponent<game::PoolItem>();
    sf::EnsureUiRect(*prefab);
    prefab->AddComponent<sf::UiImage>()->raycastTarget = false;
    prefab->AddComponent<sf::AnimationController>()->AddBool("flash");
    return item;
}

// Builds a rig of two objects: the root carries the position over the ground and the child carries
// the downward tilt. The root can thus be moved or turned about the vertical without disturbing
// the tilt, and callers reach it as the camera's parent.
sf::Camera* MapCamera(sf::World& world, const char* name, sf::Vec3 at, int layer, float depth, sf::UiRect& frame) {
    sf::SceneObject* root = world.CreateObject(name);
    // The given height is ignored, so an aircraft's position can be passed as it is.
    root->transform().SetPosition({at.x, kMapHeight, at.z});
    sf::SceneObject* eye = world.CreateObject("Camera", root);
    eye->transform().SetLocalRotation(sf::math::Euler(90, 0, 0));  // straight down, the top of the picture ahead
    auto* camera = eye->AddComponent<sf::Camera>();
    camera->SetOrthographic(true);
    // One layer alone is drawn, which keeps the scenery and the other map out of the picture.
    camera->cullingMask = sf::layers::Bit(layer);
    camera->clearFlags = sf::CameraClear::SolidColor;
    camera->backgroundColor = kMapBackground;
    camera->nearClip = 10;
    // The canvases at height zero lie 9000 below the camera, midway in a range that ends at 18000.
    camera->farClip = kMapHeight * 2;
    camera->depth = depth;
    auto* viewport = eye->AddComponent<MapCameraViewport>();
    viewport->mapCamera = camera;
    // The viewport follows this frame on screen, so hiding the frame or a parent of it also stops
    // the camera.
    viewport->frame = &frame;
    return camera;
}

sf::UiText* Text(sf::SceneObject& parent, const char* name, const char* text, float size, sf::Color colour,
                 Vec2 anchor, Vec2 at, Vec2 box) {
    return HudText(parent, name, text, size, colour, anchor, at, box);
}

// A full-screen panel inside the safe area, the frame of one map in its corner.
sf::SceneObject* MapScreen(sf::SceneObject& safe, const char* name, sf::SceneObject*& frame) {
    // Returns the whole screen, which is what a map system shows or hides, and passes the frame
    // back through the reference. The frame is a child, so hiding the screen makes it inactive too
    // and MapCameraViewport switches the map's camera off.
    sf::SceneObject* screen = sf::ui::CreateElement(safe, name);
    sf::ui::FillParent(*screen);
    frame = sf::ui::CreateElement(*screen, "backgroundPanel", {200, 200});
    frame->AddComponent<sf::UiMask>();  // zoomed rings end at the frame
    auto* border = frame->AddComponent<game::UIRectangle>();
    border->SetThickness(2);
    border->SetColor(kHudGreen);
    border->raycastTarget = false;
    return screen;
}

game::UICircle* Ring(sf::SceneObject& frame, const char* name, sf::Color colour) {
    sf::SceneObject* o = sf::ui::CreateElement(frame, name, {100, 100});
    auto* ring = o->AddComponent<game::UICircle>();
    ring->thickness = 1.5f;
    ring->SetColor(colour);
    ring->raycastTarget = false;
    return ring;
}

// Adds the radar to the aircraft and connects three sets of parts: the screen frame with its rings
// and compass, the flat panels stored in the area, and the camera rig that looks at those panels.
// The missile alarm is set up here as well, since the radar holds its text and sound.
void BuildRadar(sf::World& world, PlayerAircraft& aircraft, game::EnvironmentAreaSettings& area, sf::SceneObject& safe,
                const SpriteKit& kit, PlayerMaps& out) {
    sf::SceneObject* frame = nullptr;
    sf::SceneObject* screen = MapScreen(safe, "radarScreen", frame);
    auto* radar = aircraft.root->AddComponent<game::FighterRadarSystem>();
    out.radar = radar;
    radar->rootPanel = Rect(*screen);
    radar->backgroundPanel = Rect(*frame);
    radar->rootPanel_WorldSpace = area.radarMap_UIPanels.rootPanel;
    radar->contentPanel_WorldSpace = area.radarMap_UIPanels.contentPanel;
    radar->mapPositon = game::MapPosition::TopLeft;
    // The offset is taken from the top left corner, so a positive x moves the map right and a
    // negative y moves it down, 12 units in from both edges.
    radar->mapPositonOffSet = {12, -12};
    radar->mapSize = 0.36f;
    radar->mapItemSize = 420;
    radar->showWhenGameStart = true;
    radar->mapItemPrefab = MarkerTemplate(world, "RadarMarker", layers::RadarMap);

    auto& rings = radar->circleInfoArray;
    // The distances nest, with the gun's 1000 inside the missile's 3500 and the detection range of
    // 6000 outside both. They are fixed here and not read from the weapons.
    rings.radarDetectCircle = {Ring(*frame, "detectRing", {0.45f, 1, 0.55f, 0.45f})->uiRect(), 6000};
    rings.missileAttackCircle = {Ring(*frame, "missileRing", {1, 0.8f, 0.3f, 0.6f})->uiRect(), 3500};
    rings.machineGunAttackCircle = {Ring(*frame, "gunRing", {1, 0.45f, 0.35f, 0.6f})->uiRect(), 1000};

    using Info = game::FighterRadarSystem::MapItemInfo;
    // The first field names the kind of unit, and the enemy and checkpoint names come from the
    // shared constants so they cannot drift from the tags. Entries with true also carry an arrow
    // and its colour; those with false leave both empty.
    radar->mapItemInfos = {
        Info{"Player", kit.aircraftIcon, kPlayerMark, false, nullptr, {}},
        Info{std::string(game::Constants::EnemyTag), kit.triangle, kEnemyMark, true, kit.arrow, kEnemyMark},
        Info{"Ally", kit.aircraftIcon, kAllyMark, true, kit.arrow, kAllyMark},
        Info{"Missile", kit.arrow, kMissileMark, false, nullptr, {}},
        Info{std::string(game::Constants::Checkpoint), kit.ring, kCheckpointMark, true, kit.arrow, kCheckpointMark},
        // Ground units the player must hit are tagged as enemies; tanks still aboard their
        // carrier keep their own tag.
        Info{"Tank", kit.white, kGroundMark, false, nullptr, {}},
    };

    // Heading letters round the edge, turning with the heading and kept upright.
    sf::SceneObject* compass = sf::ui::CreateElement(*frame, "directionPanel");
    sf::ui::FillParent(*compass);
    radar->directionPanel = Rect(*compass);
    const struct {
        const char* letter;
        Vec2 anchor;
    } letters[] = {{"N", {0.5f, 1}}, {"E", {1, 0.5f}}, {"S", {0.5f, 0}}, {"W", {0, 0.5f}}};
    for (const auto& l : letters) {
        sf::UiText* t = Text(*compass, l.letter, l.letter, 14, kHudGreen, l.anchor, {0, 0}, {20, 20});
        // Moves the letter from the edge toward the middle by 12 units: N, anchored at (0.5, 1),
        // gets (0, -12), and E, at (1, 0.5), gets (-12, 0).
        const Vec2 inward = (Vec2(0.5f) - l.anchor) * 24.0f;
        t->uiRect()->SetAnchoredPosition(inward);
    }

    sf::Camera* camera = MapCamera(world, "RadarCameraRoot", aircraft.root->transform().position(), layers::RadarMap,
                                   10, *Rect(*frame));
    // The radar gets the rig's root apart from the camera, so it can place the root while the
    // child keeps looking down.
    radar->radarCameraRoot = camera->transform().parent();
    radar->radarCamera = camera;

    // The alarm: its warning blinks in the upper middle of the screen, radar shown or not.
    sf::UiText* warning = Text(safe, "missileAlert", "MISSILE", 30, kWarning, {0.5f, 1}, {0, -120}, {300, 40});
    warning->object().SetActive(false);
    radar->missileAlertUI = &warning->object();
    sf::SceneObject* alarmObject = world.CreateObject("MissileAlarm", aircraft.root);
    auto* alarm = alarmObject->AddComponent<sf::AudioSource>();
    // Without this the alarm would sound as soon as the aircraft appears.
    alarm->playOnEnable = false;
    alarm->clip = SoundLibrary::Get(Sound::MissileAlarm);
    alarm->loop = false;
    // Zero makes the sound flat, equally loud wherever the listener is. With looping off, one
    // start plays the clip once.
    alarm->spatialBlend = 0;
    alarm->volume = 0.7f;
    radar->missileAlertAudio = alarm;
}

// Red arrows round the screen toward each missile tracking the aircraft while the alarm sounds.
void BuildMissileWarnings(PlayerAircraft& aircraft, sf::SceneObject& safe, const SpriteKit& kit, PlayerMaps& out) {
    sf::SceneObject* ring = sf::ui::CreateElement(safe, "missileWarnings");
    sf::ui::FillParent(*ring);
    auto* warnings = aircraft.root->AddComponent<game::MissileWarningArrows>();
    // The radar must already be in the result, so BuildRadar has to run before this function.
    warnings->radar = out.radar;
    warnings->viewCamera = aircraft.camera;
    warnings->panel = Rect(*ring);
    // Six hidden arrows are made up front for the component to use, and none of them blocks
    // pointers.
    for (int i = 0; i < 6; ++i) {
        sf::UiImage* arrow = sf::ui::CreateImage(*ring, "missileArrow", {34, 34}, kWarning, kit.arrow);
        arrow->raycastTarget = false;
        arrow->object().SetActive(false);
        warnings->arrows.emplace_back(arrow->uiRect());
    }
}

// Works like BuildRadar, but with a fixed view: the camera starts over the area's centre instead
// of the aircraft, and its size is chosen to take in the whole battle area. It has no rings or
// compass.
void BuildSatellite(sf::World& world, PlayerAircraft& aircraft, game::EnvironmentAreaSettings& area,
                    sf::SceneObject& safe, const SpriteKit& kit, PlayerMaps& out) {
    sf::SceneObject* frame = nullptr;
    sf::SceneObject* screen = MapScreen(safe, "satelliteScreen", frame);
    auto* map = aircraft.root->AddComponent<game::FighterSateliteSystem>();
    out.satellite = map;
    map->rootPanel = Rect(*screen);
    map->backgroundPanel = Rect(*frame);
    map->rootPanel_WorldSpace = area.sateliteMap_UIPanels.rootPanel;
    map->contentPanel_WorldSpace = area.sateliteMap_UIPanels.contentPanel;
    map->mapPosition = game::MapPosition::TopLeft;
    map->mapPositionOffSet = {12, -12};
    map->mapSize = 0.42f;
    // Half the view is half the longer side plus half the band: a 16000 side with a band of 2000
    // gives 8000 + 1000 = 9000.
    const float half = std::max(area.validBattleAreaWidth, area.validBattleAreaLength) * 0.5f + area.invalidBattleAreaThickness * 0.5f;
    map->mapItemSize = half * 0.006f;  // markers a little over a hundredth of the view across
    // Both maps are set to the same corner with the same offset, so just the radar is set to show
    // at the start.
    map->showWhenGameStart = false;
    map->mapItemPrefab = MarkerTemplate(world, "SatelliteMarker", layers::SatelliteMap);
    // Missiles have no entry here, unlike on the radar, and no kind carries an arrow for its
    // second state.
    map->mapItemInfos = {
        {"Player", kit.aircraftIcon, kPlayerMark},
        {std::string(game::Constants::EnemyTag), kit.triangle, kEnemyMark},
        {"Ally", kit.aircraftIcon, kAllyMark},
        {std::string(game::Constants::Checkpoint), kit.ring, kCheckpointMark},
        {"Tank", kit.white, kGroundMark},
    };
    sf::Camera* camera = MapCamera(world, "SatelliteCameraRoot", area.transform().position(), layers::SatelliteMap, 11,
                                   *Rect(*frame));
    // An orthographic size is half the picture's height, so the half extent goes in undoubled.
    camera->orthographicSize = half;
    map->sateliteCameraRoot = camera->transform().parent();
    map->sateliteCamera = camera;
}

// Builds two separate panels for leaving the area, both hidden at first. The seconds are in
// alertPanel and the message is in countDownPanel, so take care which one is changed.
void BuildBoundary(PlayerAircraft& aircraft, game::EnvironmentAreaSettings& area, sf::SceneObject& safe,
                   PlayerMaps& out) {
    auto* boundary = aircraft.root->AddComponent<game::FighterDetectValidBattleArea>();
    out.boundary = boundary;
    boundary->environmentAreaSettings = &area;
    sf::SceneObject* alert = sf::ui::CreateElement(safe, "alertPanel", {420, 60});
    Rect(*alert)->SetAnchors({0.5f, 0.62f}, {0.5f, 0.62f});
    boundary->stayTimeCountdownText = Text(*alert, "stayTime", "5 s", 44, kWarning, {0.5f, 0.5f}, {0, 0}, {200, 56});
    alert->SetActive(false);
    boundary->alertPanel = Rect(*alert);
    sf::SceneObject* countDown = sf::ui::CreateElement(safe, "countDownPanel", {600, 40});
    // At a full height of 720 units, 0.7 and 0.62 put the centres 57.6 apart. The half heights of
    // 20 and 30 add up to 50, so the message clears the seconds below it.
    Rect(*countDown)->SetAnchors({0.5f, 0.7f}, {0.5f, 0.7f});
    Text(*countDown, "message", "RETURN TO THE BATTLE AREA", 26, kWarning, {0.5f, 0.5f}, {0, 0}, {600, 36});
    countDown->SetActive(false);
    boundary->countDownPanel = Rect(*countDown);
}

}  // namespace

// Takes a square terrain with its corner at the world's origin. A size of 20000 and a margin of
// 2000 give a centre of (10000, 0, 10000) and sides of 16000. The margin must stay under half the
// size, or the sides shrink to zero or below.
BattleAreaSpec AreaOverTerrain(float size, float margin) {
    BattleAreaSpec spec;
    spec.centre = {size * 0.5f, 0, size * 0.5f};
    spec.width = spec.length = size - 2 * margin;
    return spec;
}

// Stores the sizes first, then builds the flat canvases, then runs the layout calls. Keep that
// order, since the layout is for the panels and sizes stored before it.
game::EnvironmentAreaSettings* AddBattleArea(sf::World& world, const BattleAreaSpec& spec) {
    sf::SceneObject* object = world.CreateObject("EnvironmentArea");
    object->transform().SetPosition(spec.centre);
    auto* area = object->AddComponent<game::EnvironmentAreaSettings>();
    area->validBattleAreaWidth = spec.width;
    area->validBattleAreaLength = spec.length;
    area->invalidBattleAreaThickness = spec.band;

    // Both maps lie flat, local x along world x and local y along world z, at the ground's
    // zero; only their own cameras see them.
    sf::UiCanvas* holder = sf::ui::CreateCanvas(world, "MapCanvas_WorldSpace", sf::UiRenderMode::WorldSpace);
    holder->transform().SetRotation(sf::math::Euler(90, 0, 0));
    holder->object().SetLayer(layers::RadarMap);
    area->UICanvas_WorldSpace = &sf::EnsureUiRect(holder->object());
    area->radarMap_UIPanels = BuildMapCanvas(world, holder->object(), "RadarMap", layers::RadarMap, spec);
    area->sateliteMap_UIPanels = BuildMapCanvas(world, holder->object(), "SatelliteMap", layers::SatelliteMap, spec);
    // The area stays where the scene's ground is; the canvases are laid out round it.
    area->Set_UICanvas_WorldSpace();
    // Each map is laid out by its own call, so a new map needs one here too.
    area->SetRadarMapUI_UICanvasWorldSpace();
    area->SetSateliteMapUI_UICanvasWorldSpace();
    return area;
}

// The area must come from AddBattleArea, whose panels the maps use, and the aircraft must have a
// root to carry the components. A missing camera is allowed for when the culling mask is changed
// at the end.
PlayerMaps AddPlayerMaps(sf::World& world, PlayerAircraft& aircraft, game::EnvironmentAreaSettings& area) {
    PlayerMaps out;
    const SpriteKit kit = SpriteKit::Build();
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "MapsCanvas");
    out.canvas = &canvas->object();
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({kHudReferenceHeight * 16 / 9, kHudReferenceHeight});
    canvas->object().AddComponent<game::HudScale>();  // the player's HUD scale
    canvas->SetMatchWidthOrHeight(1);
    // The maps and alerts all hang under this element, which keeps them clear of screen cut-outs.
    sf::SceneObject* safe = sf::ui::CreateElement(canvas->object(), "safeArea");
    safe->AddComponent<SafeAreaPanel>();
    sf::ui::FillParent(*safe);

    // The radar comes first because the missile warnings take it from the result.
    BuildRadar(world, aircraft, area, *safe, kit, out);
    BuildSatellite(world, aircraft, area, *safe, kit, out);
    BuildMissileWarnings(aircraft, *safe, kit, out);
    BuildBoundary(aircraft, area, *safe, out);
    // The main view never shows the flat maps.
    if (aircraft.camera) aircraft.camera->cullingMask &= ~(sf::layers::Bit(layers::RadarMap) | sf::layers::Bit(layers::SatelliteMap));
    return out;
}

}  // namespace content
