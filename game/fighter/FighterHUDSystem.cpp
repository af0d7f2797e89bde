#include "game/fighter/FighterHUDSystem.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/fighter/DrawnPoseStage.h"
#include "game/fighter/FighterFlightSystem.h"

namespace game {

using sf::Vec2;
using sf::Vec3;
namespace math = sf::math;

namespace {

// How far ahead the velocity is projected to place the marker: far enough that the camera's
// offset from the aircraft does not matter.
constexpr float kMarkerDistance = 5000.0f;

// After the camera (0) at the drawn-pose stage: the HUD projects through where it is now.
constexpr int kHudOrder = 10;
// Rungs standing for directions this far off the view's axis or more are not drawn: they
// would sit far off the screen, and at 90 degrees behind the eye.
constexpr float kMaxRungOffAxis = 80.0f;

// The point of `rect`'s own space that an element anchored at `anchor` (fractions) hangs from.
Vec2 AnchorPoint(const sf::UiRectF& rect, Vec2 anchor) { return rect.min() + anchor * rect.size(); }

}  // namespace

void FighterHUDSystem::OnCreated() { m_FighterFlightSystem = GetComponent<FighterFlightSystem>(); }

void FighterHUDSystem::OnEnabled() {
    world().System<DrawnPoseStage>().Add<FighterHUDSystem, &FighterHUDSystem::HUDUpdate>(*this, kHudOrder);
}

void FighterHUDSystem::OnDisabled() {
    if (auto* stage = world().FindSystem<DrawnPoseStage>()) stage->Remove(*this);
}

void FighterHUDSystem::OnStarted() {
    m_HasLastPosition = false;
    m_DirectionStepHomes.clear();
    m_DirectionStepSizes.clear();
    for (const auto& step : cockpitHUDInfo.DirectionSteps) {
        m_DirectionStepHomes.push_back(step ? step->anchoredPosition() : Vec2(0));
        m_DirectionStepSizes.push_back(step ? step->sizeDelta() : Vec2(0));
    }
    CollectRungs();
    ApplyLayout();
}

void FighterHUDSystem::CollectRungs() {
    m_Rungs.clear();
    sf::UiRect* ladder = cockpitHUDInfo.hLinesChild.get();
    if (!ladder) return;
    const float perDegree = cockpitHUDInfo.pitchUnitsPerDegree > 0 ? cockpitHUDInfo.pitchUnitsPerDegree : 10.0f;
    const sf::Transform& t = ladder->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        sf::SceneObject& child = t.GetChild(i)->object();
        sf::UiRect* rect = child.GetComponent<sf::UiRect>();
        if (!rect) continue;
        Rung rung;
        rung.rect = rect;
        rung.home = rect->anchoredPosition();
        rung.pitch = rung.home.y / perDegree;
        rung.shown = child.activeSelf();
        m_Rungs.push_back(rung);
    }
}

void FighterHUDSystem::ShowCockpitHUDInterface(bool value) {
    if (value == m_IsCockpit) return;
    m_IsCockpit = value;
    ApplyLayout();
}

void FighterHUDSystem::ApplyLayout() {
    if (auto* panel = cockpitHUDInfo.cockpitPanel.get(); panel && panel->activeSelf() != m_IsCockpit) {
        panel->SetActive(m_IsCockpit);
    }
}

Vec3 FighterHUDSystem::Velocity() const {
    if (auto* flight = m_FighterFlightSystem.get()) return flight->Get_Velocity_KMPH() / MPS_To_KMPH;
    return Vec3(0);
}

sf::Camera* FighterHUDSystem::ViewCamera() const { return mainCamera ? mainCamera.get() : sf::Camera::main(); }

void FighterHUDSystem::HUDUpdate() {
    Vec3 velocity = Velocity();
    // Without a flight model, measure how the aircraft moved.
    const Vec3 position = transform().position();
    const float dt = sf::Time::FrameTime();
    if (!m_FighterFlightSystem && m_HasLastPosition && dt > 0) velocity = (position - m_LastPosition) / dt;
    m_LastPosition = position;
    m_HasLastPosition = true;

    SpeedAndAltUpdate(velocity);
    VectorUpdate(velocity);
    if (m_IsCockpit) {
        PitchLadderUpdate();
        HeadingUpdate();
    }
}

void FighterHUDSystem::SpeedAndAltUpdate(const Vec3& velocity) {
    const int speed = static_cast<int>(std::lround(math::Magnitude(velocity) * MPS_To_KMPH));
    const int altitude = static_cast<int>(std::lround(transform().position().y));
    if (speed != m_ShownSpeed) {
        m_ShownSpeed = speed;
        if (auto* text = speedAndAltInfo.speedText.get()) text->SetText(fmt::format("{0}", speed));
    }
    if (altitude != m_ShownAltitude) {
        m_ShownAltitude = altitude;
        if (auto* text = speedAndAltInfo.altText.get()) text->SetText(fmt::format("{0}", altitude));
    }
}

void FighterHUDSystem::VectorUpdate(const Vec3& velocity) {
    sf::UiRect* marker = vectorHUDInfo.vector.get();
    sf::UiRect* panel = vectorHUDInfo.vectorPanel.get();
    sf::Camera* camera = ViewCamera();
    if (!marker || !panel || !camera) return;

    const Vec3 direction = math::Magnitude(velocity) > 0.01f ? math::Normalized(velocity) : transform().forward();
    const Vec3 eye = camera->transform().position();
    Vec3 screen = camera->WorldToScreenPoint(eye + direction * kMarkerDistance);
    const Vec2 centre(camera->targetWidth() * 0.5f, camera->targetHeight() * 0.5f);
    Vec2 point(screen.x, screen.y);
    if (screen.z <= 0) {
        // Behind this view: the projection mirrors the point through the centre, so the
        // marker goes to the edge on the other side; straight behind counts as below.
        Vec2 away = centre - point;
        if (math::Magnitude(away) < 1.0f) away = Vec2(0, -1);
        point = centre + math::Normalized(away) * 1e6f;
    }

    Vec2 local;
    if (!panel->ScreenPointToLocal(point, local)) return;
    const sf::UiRectF area = panel->rect();
    Vec2 offset = (local - area.center()) * vectorHUDInfo.vectorSensitive;
    const Vec2 room = glm::max(area.size() * 0.5f - marker->size() * 0.5f, Vec2(0));
    offset = glm::clamp(offset, -room, room);
    marker->SetAnchoredPosition(area.center() + offset - AnchorPoint(area, marker->anchorMin()));
}

float FighterHUDSystem::LadderFocalLength(const sf::Camera* camera) const {
    const sf::UiRect* ladder = cockpitHUDInfo.hLinesChild.get();
    const float perDegree = cockpitHUDInfo.pitchUnitsPerDegree > 0 ? cockpitHUDInfo.pitchUnitsPerDegree : 10.0f;
    // Without a perspective camera to match, the layout's own scale (true for small angles).
    const float fallback = perDegree * math::Rad2Deg;
    if (!camera || camera->orthographic() || !ladder) return fallback;
    const float halfFov = math::Clamp(camera->fieldOfView, 1.0f, 179.0f) * 0.5f * math::Deg2Rad;
    const float pixels = static_cast<float>(camera->pixelRect().height) * 0.5f / std::tan(halfFov);
    // An overlay canvas's world is the screen's pixels: the ladder's world scale is pixels
    // per UI unit.
    const float scale = ladder->transform().lossyScale().y;
    return pixels > 0 && scale > 0 ? pixels / scale : fallback;
}

bool FighterHUDSystem::TapeBottom(float& bottom) const {
    const sf::SceneObject* panel = cockpitHUDInfo.cockpitPanel.get();
    if (!panel) return false;
    bool any = false;
    const auto& steps = cockpitHUDInfo.DirectionSteps;
    for (std::size_t i = 0; i < steps.size() && i < m_DirectionStepSizes.size(); ++i) {
        const sf::UiRect* tick = steps[i].get();
        if (!tick) continue;
        // From its centre and its long height, so that ticks turning short move nothing.
        const Vec3 centre = tick->transform().TransformPoint(Vec3(tick->rect().center(), 0));
        const float y = panel->transform().InverseTransformPoint(centre).y - m_DirectionStepSizes[i].y * 0.5f;
        bottom = any ? std::min(bottom, y) : y;
        any = true;
    }
    return any;
}

void FighterHUDSystem::PitchLadderUpdate() {
    // What the camera sees is what the ladder must match; without one, the aircraft's nose.
    const sf::Camera* camera = ViewCamera();
    const sf::Transform& view = camera ? camera->transform() : transform();
    const Vec3 forward = view.forward();
    const float pitch = std::asin(math::Clamp(forward.y, -1.0f, 1.0f)) * math::Rad2Deg;
    if (auto* horizon = cockpitHUDInfo.hLinesParent.get()) {
        // The world's level line across the view, seen in the view's own right/up plane.
        Vec3 level = glm::cross(math::Up, forward);
        if (math::Magnitude(level) < 1e-4f) level = view.right();
        level = math::Normalized(level);
        const float angle = std::atan2(glm::dot(level, view.up()), glm::dot(level, view.right())) * math::Rad2Deg;
        horizon->transform().SetLocalRotation(math::AngleAxis(angle, math::Forward));
    }

    // A rung standing for pitch p lies over the direction p degrees up, straight ahead in the
    // view's vertical plane: tan(p - pitch) times the focal length off the centre. The bank
    // is the horizon's turn above.
    const float focal = LadderFocalLength(camera);
    float top = 0;
    const bool clipped = TapeBottom(top);
    top -= cockpitHUDInfo.ladderClearance;
    const sf::SceneObject* panel = cockpitHUDInfo.cockpitPanel.get();
    for (Rung& rung : m_Rungs) {
        sf::UiRect* rect = rung.rect.get();
        if (!rect) continue;
        const float off = rung.pitch - pitch;
        bool show = std::fabs(off) < kMaxRungOffAxis;
        if (show) {
            rect->SetAnchoredPosition({rung.home.x, focal * std::tan(off * math::Deg2Rad)});
            if (clipped && panel) {
                for (const Vec3& corner : rect->WorldCorners()) {
                    if (panel->transform().InverseTransformPoint(corner).y > top) show = false;
                }
            }
        }
        if (show != rung.shown) {
            rung.shown = show;
            rect->object().SetActive(show);
        }
    }
}

void FighterHUDSystem::HeadingUpdate() {
    const Vec3 forward = transform().forward();
    float heading = std::atan2(forward.x, forward.z) * math::Rad2Deg;
    if (heading < 0) heading += 360.0f;
    const int shown = static_cast<int>(std::lround(heading)) % 360;
    if (shown != m_ShownHeading) {
        m_ShownHeading = shown;
        if (auto* text = cockpitHUDInfo.directionText.get()) text->SetText(fmt::format("{0:03}", shown));
    }
    // The tape's centre is the heading; each tick marks a fixed heading, a whole number of
    // steps, and slides past with it, so a long tick always marks the same headings.
    const CockpitHUDInfo& info = cockpitHUDInfo;
    const float step = info.headingStepDegrees > 0 ? info.headingStepDegrees : 10.0f;
    const float spacing = step * info.headingUnitsPerDegree;
    const float nearest = std::round(heading / step);
    const float slide = (heading - nearest * step) * info.headingUnitsPerDegree;
    const int every = std::max(info.headingLongTickEvery, 1);
    const auto& steps = info.DirectionSteps;
    for (std::size_t i = 0; i < steps.size() && i < m_DirectionStepHomes.size(); ++i) {
        sf::UiRect* tick = steps[i].get();
        if (!tick) continue;
        const Vec2 home = m_DirectionStepHomes[i];
        tick->SetAnchoredPosition(home - Vec2(slide, 0));
        const int stepsOff = spacing != 0 ? static_cast<int>(std::lround(home.x / spacing)) : 0;
        const int marked = static_cast<int>(nearest) + stepsOff;
        const bool isLong = ((marked % every) + every) % every == 0;
        const Vec2 size = m_DirectionStepSizes[i];
        tick->SetSizeDelta({size.x, isLong ? size.y : size.y * info.headingShortTickScale});
    }
}

}  // namespace game
