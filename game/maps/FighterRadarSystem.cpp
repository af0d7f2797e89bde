/*
 * Redraws the radar by setting the camera and the screen layout first, then placing markers from
 * each table row's tag search. Range tests and arrow placement read the camera root's pose, so
 * UpdateCamera has to run before them. Markers persist between frames in MapMarkerBook until their
 * units go. The missile row also gathers the alert that drives the alarm, and a hidden radar runs
 * only that check. FadeScaleEvent changes the zoom shared by camera, rings and marker size, which
 * take it up when next redrawn.
 */
#include "game/maps/FighterRadarSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/Pool.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Missile.h"

namespace game {
namespace {

float Yaw(const sf::Quat& q) { return sf::math::EulerAngles(q).y; }
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }  // 0 counts as positive

void SetFlash(sf::SceneObject& marker, bool flash) {
    if (auto* animator = marker.GetComponent<sf::AnimationController>(); animator && animator->HasParameter("flash"))
        animator->SetBool("flash", flash);
}

// Scratch list of tagged objects, kept between frames so searching allocates nothing.
std::vector<sf::SceneObject*>& Found() {
    // One list serves the searches here, so a caller has to be done with its results before the
    // next search refills it.
    static std::vector<sf::SceneObject*> found = sf::World::TagSearchList();
    return found;
}

}  // namespace

void FighterRadarSystem::OnStarted() {
    if (PoolItem* prefab = mapItemPrefab.get()) m_RadarUIItemPool = PoolManager::GetInstance()->GetPool_AutoCreate(prefab);
    sf::UiRect* panel = contentPanel_WorldSpace.get();
    m_Markers.Reserve(kMarkerRoom, panel ? &panel->transform() : nullptr);
    // A marker is handed one sprite or another as units come and go: each waiting one gets
    // room for every sprite now.
    if (const Pool* pool = m_RadarUIItemPool.get()) {
        for (std::size_t i = 0; i < pool->GameObjectQueue().size(); ++i) {
            sf::SceneObject* waiting = pool->GameObjectQueue()[i];
            sf::UiImage* image = waiting ? waiting->GetComponent<sf::UiImage>() : nullptr;
            if (!image) continue;
            for (const MapItemInfo& info : mapItemInfos) {
                image->PrepareForSprite(info.unitSprite);
                image->PrepareForSprite(info.directionSprite);
            }
        }
    }
    UpdateCamera();
    SetPlayerRadarSystemPosition();
    ShowUIMapOnScreen(showWhenGameStart);
}

void FighterRadarSystem::UpdateCamera() {
    // A larger scale narrows the view: a range of 4000 at scale 2 gives a size of 2000.
    if (sf::Camera* camera = radarCamera.get()) camera->orthographicSize = Range() / m_CurrentCircleScale;
    sf::Transform* root = radarCameraRoot.get();
    if (!root) return;
    const sf::Vec3 me = transform().position();
    // The root takes x, z and yaw from the aircraft but keeps its own height, pitch and roll, so
    // banking does not tilt the picture.
    root->SetPosition({me.x, root->position().y, me.z});
    const sf::Vec3 angles = sf::math::EulerAngles(root->rotation());
    root->SetRotation(sf::math::Euler(angles.x, Yaw(transform().rotation()), angles.z));
}

void FighterRadarSystem::SetPlayerRadarSystemPosition() {
    const float a = LayOutMapSquare(rootPanel.get(), backgroundPanel.get(), mapSize, mapPositon, mapPositonOffSet);
    m_RadarRadius = a / 2;
    if (sf::UiRect* background = backgroundPanel.get()) m_RadarCenterPosition = background->anchoredPosition();
    const float s = m_CurrentCircleScale, range = Range();
    // A ring's width is its share of the range times the zoom: with a side of 300, range 4000 and
    // ring radius 2000, it is 150 at scale 1 and 300, the full square, at scale 2.
    auto size = [&](const CircleInfo& ring, float share) {
        if (sf::UiRect* r = ring.circleTransform.get()) r->SetSizeDelta(sf::Vec2(a * share * s));
    };
    size(circleInfoArray.radarDetectCircle, 1);
    if (range > 0) {
        size(circleInfoArray.missileAttackCircle, circleInfoArray.missileAttackCircle.radius / range);
        size(circleInfoArray.machineGunAttackCircle, circleInfoArray.machineGunAttackCircle.radius / range);
    }
}

void FighterRadarSystem::ShowUIMapOnScreen(bool show) {
    auto activate = [show](sf::UiRect* panel) {
        if (panel) panel->object().SetActive(show);
    };
    activate(rootPanel_WorldSpace.get());
    activate(rootPanel.get());
    if (!show) {
        m_IsShowUIMap = false;
        return;
    }
    // Hiding keeps the book's entries, so they are recycled here and the first picture starts from
    // fresh markers.
    m_Markers.Clear();
    Draw();
    m_IsShowUIMap = true;
}

void FighterRadarSystem::OnLateUpdate() {
    if (m_IsShowUIMap)
        Draw();
    else
        CheckMissilesWhileHidden();
}

void FighterRadarSystem::Draw() {
    UpdateCamera();
    SetPlayerRadarSystemPosition();
    const float yaw = Yaw(transform().rotation());
    if (sf::UiRect* compass = directionPanel.get()) {
        sf::Transform& t = compass->transform();
        const sf::Vec3 e = sf::math::EulerAngles(t.localRotation());
        // The dial turns with the heading while its children turn back by the same angle, so the
        // letters stay upright.
        t.SetLocalRotation(sf::math::Euler(e.x, e.y, yaw));
        for (int i = 0; i < t.childCount(); ++i) {
            sf::Transform* letter = t.GetChild(i);
            const sf::Vec3 le = sf::math::EulerAngles(letter->localRotation());
            letter->SetLocalRotation(sf::math::Euler(le.x, le.y, -yaw));
        }
    }
    for (const MapItemInfo& info : mapItemInfos) {
        if (info.tag == missileTag)
            DrawMissiles(info);
        else
            DrawUnits(info);
    }
    m_Markers.RemoveInvalid();
}

// Measured from the aircraft, then turned into the camera root's axes, so x runs right and z
// ahead; without a root it stays in world axes.
sf::Vec3 FighterRadarSystem::RadarFrameOffset(const sf::SceneObject& unit) const {
    const sf::Vec3 d = unit.transform().position() - transform().position();
    const sf::Transform* root = radarCameraRoot.get();
    return root ? root->InverseTransformDirection(d) : d;
}

sf::SceneObject* FighterRadarSystem::DrawMarker(sf::SceneObject& unit, const sf::Vec3& d, const MapItemInfo& info,
                                                bool arrow, bool& existed) {
    existed = false;
    game::Pool* pool = m_RadarUIItemPool.get();
    sf::UiRect* panel = contentPanel_WorldSpace.get();
    if (!pool || !panel) return nullptr;
    bool made = false;
    sf::SceneObject* marker = m_Markers.FindOrMake(unit, *pool, panel->transform(), made);
    if (!marker) return nullptr;
    existed = !made;

    // At the default 285 this is 28.5 + 285 = 313.5 at scale 1 and 28.5 + 142.5 = 171 at scale 2;
    // as the view halves there, markers look slightly larger when zoomed in.
    const float e = MarkerSize();
    sf::Vec3 at = unit.transform().position();
    float yaw = Yaw(unit.transform().rotation());
    if (arrow) {
        // On the square's edge, half a marker in, on the line toward the unit, turned as a
        // unit flying toward that edge would be.
        const float range = Range();
        const float sx = SignOf(d.x), sz = SignOf(d.z);
        sf::Vec3 p(0);
        float theta = 0;
        // The larger offset picks the edge and the other is scaled to match. For d = (4000, 0,
        // 2000) and range 2000, x is 2000 less half a marker and z is 2000 * 2000 / 4000 = 1000.
        // The unit is out of range, so with a positive range the divisor is not zero.
        if (std::abs(d.x) >= std::abs(d.z)) {
            p = {range * sx - 0.5f * e * sx, 0, range * d.z / std::abs(d.x)};
            theta = 90 * sx;
        } else {
            p = {range * d.x / std::abs(d.z), 0, range * sz - 0.5f * e * sz};
            theta = 90 - 90 * sz;
        }
        const sf::Transform* root = radarCameraRoot.get();
        at = root ? root->TransformPoint(p) : transform().position() + p;
        const sf::Quat turned = (root ? root->rotation() : sf::math::Identity) * sf::math::Euler(0, theta, 0);
        yaw = Yaw(turned);
    }
    sf::Transform& t = marker->transform();
    t.SetLocalScale(sf::Vec3(1));
    // The canvas lies flat, so world z becomes its y, and a heading, clockwise from above, becomes
    // a negative turn about its z.
    t.SetLocalPosition({at.x, at.z, 0});
    t.SetLocalRotation(sf::math::Euler(0, 0, -yaw));
    if (auto* rect = marker->GetComponent<sf::UiRect>()) rect->SetSizeDelta({e, e});
    if (auto* image = marker->GetComponent<sf::UiImage>()) {
        image->SetSprite(arrow ? info.directionSprite : info.unitSprite);
        image->SetColor(arrow ? info.directionSpriteColor : info.unitColor);
    }
    return marker;
}

void FighterRadarSystem::DrawUnits(const MapItemInfo& info) {
    std::vector<sf::SceneObject*>& found = Found();
    world().FindObjectsWithTag(info.tag, found);
    for (sf::SceneObject* unit : found) {
        const sf::Vec3 d = RadarFrameOffset(*unit);
        const bool inRange = InRange(d);
        if (!inRange && !info.useDirectionSprite) {
            m_Markers.Remove(unit);
            continue;
        }
        bool existed = false;
        sf::SceneObject* marker = DrawMarker(*unit, d, info, !inRange, existed);
        if (marker && existed) RadarUIItemAnimationEvent.Invoke(unit, marker);
    }
}

// The target is compared with this component's own object, so the radar has to sit on the object
// that missiles aim at.
bool FighterRadarSystem::IsMissileAfterMe(const sf::SceneObject& missileObject, bool& tracking) const {
    const Missile* missile = missileObject.GetComponent<Missile>();
    tracking = missile && missile->AttackTargetTracking();
    return missile && missile->AttackTarget() == &object();
}

void FighterRadarSystem::DrawMissiles(const MapItemInfo& info) {
    bool alert = false;
    std::vector<sf::SceneObject*>& found = Found();
    world().FindObjectsWithTag(info.tag, found);
    for (sf::SceneObject* unit : found) {
        bool tracking = false;
        if (!IsMissileAfterMe(*unit, tracking)) continue;
        const sf::Vec3 d = RadarFrameOffset(*unit);
        const bool inRange = InRange(d);
        if (!inRange && !info.useDirectionSprite) {
            m_Markers.Remove(unit);
            continue;
        }
        bool existed = false;
        sf::SceneObject* marker = DrawMarker(*unit, d, info, !inRange, existed);
        if (inRange) {
            if (marker && existed) RadarUIItemAnimationEvent.Invoke(unit, marker);
            // Counts even when no marker could be drawn, so a lack of markers does not silence the
            // alarm.
            alert |= tracking;
        } else if (marker && existed) {
            // The event is not raised for a missile's edge arrow, so a flash set while it was in
            // range is cleared here.
            SetFlash(*marker, false);
        }
    }
    UpdateAlert(alert);
}

void FighterRadarSystem::CheckMissilesWhileHidden() {
    bool alert = false;
    std::vector<sf::SceneObject*>& found = Found();
    world().FindObjectsWithTag("Missile", found);
    for (sf::SceneObject* unit : found) {
        bool tracking = false;
        if (IsMissileAfterMe(*unit, tracking) && tracking && InRange(RadarFrameOffset(*unit))) alert = true;
    }
    UpdateAlert(alert);
}

// The warning blinks with the alarm: hidden for the first half of the clip, shown for the second,
// and hidden again when the finished clip is replayed. A 2 second clip gives 1 second off, then 1
// on. After the alert ends, the warning goes off once the clip has stopped.
void FighterRadarSystem::UpdateAlert(bool alert) {
    m_MissileAlert = alert;
    sf::AudioSource* alarm = missileAlertAudio.get();
    sf::SceneObject* warning = missileAlertUI.get();
    const bool playing = alarm && alarm->isPlaying();
    if (alert) {
        if (alarm && !playing) {
            alarm->Play();
            m_MissileAlertTimer = world().gameTime();
        }
        const float half = alarm && alarm->clip ? alarm->clip->length() / 2 : 0;
        if (warning) warning->SetActive(world().gameTime() - m_MissileAlertTimer > half);
    } else if (!playing && warning) {
        warning->SetActive(false);
    }
}

// Zooms until the ring round the target fills the square. With a range of 6000, a missile ring of
// 3000 and a gun ring of 1500, a target 1000 away heads for scale 4, one at 2000 for scale 2, and
// one at 3000 or beyond for scale 1. Height is ignored; no target eases back to 1.
void FighterRadarSystem::FadeScaleEvent(sf::SceneObject* AttackTarget) {
    const float dt = world().frameTime();
    if (!AttackTarget) {
        m_CurrentCircleScale = sf::math::Lerp(m_CurrentCircleScale, 1.0f, 3 * dt);
        return;
    }
    const sf::Vec3 d = AttackTarget->transform().position() - transform().position();
    const float distance = std::sqrt(d.x * d.x + d.z * d.z);
    const float gun = circleInfoArray.machineGunAttackCircle.radius;
    const float missile = circleInfoArray.missileAttackCircle.radius;
    float ring = Range();
    if (distance <= gun)
        ring = gun;
    else if (distance > gun && distance < missile)
        ring = missile;
    // A ring of zero or less would make the division below meaningless, so the zoom stays as it
    // is.
    if (ring <= 0) return;
    m_CurrentCircleScale = sf::math::MoveTowards(m_CurrentCircleScale, Range() / ring, 3 * dt);
}

}  // namespace game
