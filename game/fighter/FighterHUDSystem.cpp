#include "game/fighter/FighterHUDSystem.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fighter/FighterFlightSystem.h"

namespace game {

using sf::Vec2;
using sf::Vec3;
namespace math = sf::math;

namespace {

// How far ahead the velocity is projected to place the marker: far enough that the camera's
// offset from the aircraft does not matter.
constexpr float kMarkerDistance = 5000.0f;

// The point of `rect`'s own space that an element anchored at `anchor` (fractions) hangs from.
Vec2 AnchorPoint(const sf::UiRectF& rect, Vec2 anchor) { return rect.min() + anchor * rect.size(); }

}  // namespace

void FighterHUDSystem::OnCreated() { m_FighterFlightSystem = GetComponent<FighterFlightSystem>(); }

void FighterHUDSystem::OnStarted() {
    m_HasLastPosition = false;
    m_DirectionStepHomes.clear();
    for (const auto& step : cockpitHUDInfo.DirectionSteps) {
        m_DirectionStepHomes.push_back(step ? step->anchoredPosition() : Vec2(0));
    }
    ApplyLayout();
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

void FighterHUDSystem::OnLateUpdate() {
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
    sf::Camera* camera = mainCamera ? mainCamera.get() : sf::Camera::main();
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

void FighterHUDSystem::PitchLadderUpdate() {
    const sf::Transform& t = transform();
    const Vec3 forward = t.forward();
    const float pitch = std::asin(math::Clamp(forward.y, -1.0f, 1.0f)) * math::Rad2Deg;
    if (auto* ladder = cockpitHUDInfo.hLinesChild.get()) {
        const Vec2 at = ladder->anchoredPosition();
        ladder->SetAnchoredPosition({at.x, -pitch * cockpitHUDInfo.pitchUnitsPerDegree});
    }
    if (auto* horizon = cockpitHUDInfo.hLinesParent.get()) {
        // The world's level line across the nose, seen in the aircraft's own right/up plane.
        Vec3 level = glm::cross(math::Up, forward);
        if (math::Magnitude(level) < 1e-4f) level = t.right();
        level = math::Normalized(level);
        const float angle = std::atan2(glm::dot(level, t.up()), glm::dot(level, t.right())) * math::Rad2Deg;
        horizon->transform().SetLocalRotation(math::AngleAxis(angle, math::Forward));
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
    const float step = cockpitHUDInfo.headingStepDegrees > 0 ? cockpitHUDInfo.headingStepDegrees : 10.0f;
    const float slide = std::fmod(heading, step) * cockpitHUDInfo.headingUnitsPerDegree;
    const auto& steps = cockpitHUDInfo.DirectionSteps;
    for (std::size_t i = 0; i < steps.size() && i < m_DirectionStepHomes.size(); ++i) {
        if (auto* tick = steps[i].get()) tick->SetAnchoredPosition(m_DirectionStepHomes[i] - Vec2(slide, 0));
    }
}

}  // namespace game
