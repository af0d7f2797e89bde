#include "content/desert/DesertIntro.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "content/audio/SoundLibrary.h"
#include "game/missions/ShortCam_Level_Handler.h"
#include "game/missions/TypeWriterAnim.h"

namespace content::desert {
namespace {

using sf::Vec3;

constexpr float kIntroCameraDepth = 10;  // over the aircraft's camera while it flies
constexpr int kIntroKeys = 8;
constexpr float kTypingSpeed = 0.035f;   // seconds a letter: a story of a hundred letters in the intro

// Euler angles that look from `at` to `focus`, the yaw kept within half a turn of `near` so the
// keys between two looks interpolate the short way round.
Vec3 LookAngles(const Vec3& at, const Vec3& focus, float nearYaw) {
    Vec3 e = sf::math::EulerAngles(sf::math::LookRotation(focus - at));
    while (e.y - nearYaw > 180) e.y -= 360;
    while (e.y - nearYaw < -180) e.y += 360;
    if (e.x > 180) e.x -= 360;
    if (e.z > 180) e.z -= 360;
    return e;
}

sf::SceneObject* StoryOverlay(sf::World& world, const DesertIntroSpec& spec, game::TypeWriterAnim** writerOut) {
    sf::UiCanvas* canvas = sf::ui::CreateCanvas(world, "StoryCanvas");
    canvas->SetScaleMode(sf::UiScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetMatchWidthOrHeight(1);
    canvas->SetSortingOrder(20);
    sf::SceneObject& root = canvas->object();
    root.SetActive(false);  // the intro shows it

    // A band across the bottom, as a film's subtitles sit.
    sf::UiImage* band = sf::ui::CreateImage(root, "StoryBand", {0, 170}, {0, 0, 0, 0.6f});
    band->uiRect()->SetAnchors({0, 0}, {1, 0});
    band->uiRect()->SetPivot({0.5f, 0});
    band->uiRect()->SetAnchoredPosition({0, 40});
    sf::UiText* text = sf::ui::CreateText(band->object(), "StoryText", "", 30, {0.95f, 0.92f, 0.82f, 1});
    text->uiRect()->Stretch();
    text->uiRect()->SetOffsetMin({60, 16});
    text->uiRect()->SetOffsetMax({-60, -16});
    text->SetAlignment(sf::UiHAlign::Left, sf::UiVAlign::Middle);
    text->SetOverflow(true, false);

    auto* keys = band->object().AddComponent<sf::AudioSource>();
    keys->playOnEnable = false;
    keys->loop = true;
    keys->volume = 0.35f;
    keys->clip = SoundLibrary::Get(Sound::UiClick);
    auto* writer = text->object().AddComponent<game::TypeWriterAnim>();
    writer->typeSound = keys;
    writer->typingSpeed = kTypingSpeed;
    writer->d1 = spec.story;
    *writerOut = writer;
    return &root;
}

}  // namespace

DesertIntro BuildDesertIntro(sf::World& world, sf::SceneObject& group, const DesertIntroSpec& spec) {
    DesertIntro out;
    out.overlay = StoryOverlay(world, spec, &out.story);

    sf::SceneObject* intro = world.CreateObject("ShortCam", &group);
    intro->SetActive(false);
    sf::SceneObject* eye = world.CreateObject("CinematicCamera", intro);
    auto* camera = eye->AddComponent<sf::Camera>();
    camera->depth = kIntroCameraDepth;
    camera->nearClip = 1;
    camera->farClip = 14000;
    camera->fieldOfView = 55;

    auto clip = std::make_shared<sf::AnimationClip>(std::string(game::ShortCam_Level_Handler::CINEMATIC_STATE), kIntroLength);
    // Keys along the straight flight, each looking at the focus, so it stays in the middle of
    // the picture as the camera passes it.
    float yaw = 0;
    for (int k = 0; k <= kIntroKeys; ++k) {
        const float t = static_cast<float>(k) / kIntroKeys;
        const Vec3 at = spec.from + (spec.to - spec.from) * t;
        const Vec3 look = LookAngles(at, spec.focus, yaw);
        yaw = look.y;
        clip->AddKey("CinematicCamera", sf::AnimatedProperty::LocalPosition, t * kIntroLength, at);
        clip->AddKey("CinematicCamera", sf::AnimatedProperty::LocalEulerAngles, t * kIntroLength, look);
    }
    clip->AddEvent(kIntroLength, "StartGamePlay");
    auto* animation = intro->AddComponent<sf::AnimationController>();
    animation->AddState("Waiting", nullptr);
    animation->AddState(std::string(game::ShortCam_Level_Handler::CINEMATIC_STATE), clip);
    animation->SetEnabled(false);  // the handler starts it

    auto* handler = intro->AddComponent<game::ShortCam_Level_Handler>();
    handler->shortStoryObj = out.overlay;
    handler->AircraftObj = spec.aircraft;
    handler->gameUIObj = spec.gameUI;
    handler->radarObj = spec.radar;
    for (sf::SceneObject* piece : spec.hud) handler->HUD_Aircraft.emplace_back(piece);
    intro->SetActive(true);  // wakes with its group
    out.handler = handler;
    return out;
}

}  // namespace content::desert
