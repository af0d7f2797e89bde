/*
 * Runs the active camera shakes and applies their sum to a set of transforms. ShakeOnce and
 * StartShake take an instance from a ring buffer, set it up and add it to the active list.
 * OnUpdate sums the active shakes, returns finished ones to the buffer and writes each transform
 * from the rest pose recorded in OnCreated. That pose must be captured before the first update,
 * because later poses already contain shake.
 */
#include "game/fighter/CameraShakerManager.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace game {

sf::Ref<CameraShakerManager> CameraShakerManager::ms_Instance;

CameraShakerManager* CameraShakerManager::GetInstance() { return ms_Instance.get(); }

CameraShakerManager::ShakePtr CameraShakerManager::NewInstance() {
    auto shake = std::make_shared<CameraShakeInstance>();
    shake->DeleteOnInactive = true;
    shake->roughMod = 1;
    shake->magnMod = 1;
    return shake;
}

void CameraShakerManager::PushBuffer(ShakePtr shake) {
    std::vector<ShakePtr>& ring = m_CameraShakeInstance_Buffer;
    // A full ring is unrolled into a larger one, oldest first. With 8 slots and the head at 6,
    // entry 3 comes from slot (6 + 3) % 8 = 1 and lands in slot 3, which is why the head restarts
    // at 0.
    if (m_BufferCount == ring.size()) {
        std::vector<ShakePtr> grown(std::max<std::size_t>(8, ring.size() * 2));
        for (std::size_t i = 0; i < m_BufferCount; ++i) grown[i] = std::move(ring[(m_BufferHead + i) % ring.size()]);
        ring = std::move(grown);
        m_BufferHead = 0;
    }
    ring[(m_BufferHead + m_BufferCount) % ring.size()] = std::move(shake);
    ++m_BufferCount;
}

// The buffer must not be empty; GetCameraShakeInstance checks that first. Moving the pointer out
// leaves the slot null, so the ring no longer shares ownership.
CameraShakerManager::ShakePtr CameraShakerManager::PopBuffer() {
    ShakePtr front = std::move(m_CameraShakeInstance_Buffer[m_BufferHead]);
    m_BufferHead = (m_BufferHead + 1) % m_CameraShakeInstance_Buffer.size();
    --m_BufferCount;
    return front;
}

void CameraShakerManager::OnCreated() {
    ms_Instance = this;
    const std::size_t room = static_cast<std::size_t>(std::max(bufferStartSize, 16));
    m_CameraShakeInstance_List.reserve(room);
    // Resized, not just reserved, because the ring indexes its slots directly. A bufferStartSize
    // of 4 gives 16 slots holding 4 shakes.
    m_CameraShakeInstance_Buffer.resize(room);
    for (int i = 0; i < bufferStartSize; ++i) PushBuffer(NewInstance());
    for (auto& data : beShakeTransformDataArray) {
        if (sf::Transform* t = data.transform.get()) {
            data.transformOriginalLocalPos = t->localPosition();
            data.transformOrginalLocalEuler = t->localEulerAngles();
        }
    }
}

void CameraShakerManager::OnDestroyed() {
    // A manager created later has already replaced ms_Instance, and destroying this one must not
    // clear that.
    if (ms_Instance.get() == this) ms_Instance.reset();
}

CameraShakerManager::ShakePtr CameraShakerManager::GetCameraShakeInstance() {
    if (m_BufferCount == 0) return NewInstance();
    ShakePtr shake = PopBuffer();
    // Reset on the way out rather than on return, so values left by the previous use don't leak
    // into the next shake.
    shake->Reset();
    return shake;
}

CameraShakerManager::ShakePtr CameraShakerManager::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                                             float fadeOutTime) {
    return ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, DefaultPosInfluence, DefaultRotInfluence);
}

CameraShakerManager::ShakePtr CameraShakerManager::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                                             float fadeOutTime, sf::Vec3 posInfluence,
                                                             sf::Vec3 rotInfluence) {
    ShakePtr shake = GetCameraShakeInstance();
    // With a fade-in the shake climbs from 0 and sustain holds until the level reaches 1. Without
    // one it starts at 1 with sustain off, so it is fading out from the start.
    shake->sustain = fadeInTime > 0;
    shake->fadeOutWhenFadedIn = true;
    shake->currentFadeTime = fadeInTime > 0 ? 0.0f : 1.0f;
    shake->Magnitude = magnitude;
    shake->Roughness = roughness;
    shake->fadeInDuration = fadeInTime;
    shake->fadeOutDuration = fadeOutTime;
    // A random place in the noise keeps shakes with equal settings from moving alike.
    shake->tick = sf::Random::Range(-100.0f, 100.0f);
    shake->PositionInfluence = posInfluence;
    shake->RotationInfluence = rotInfluence;
    m_CameraShakeInstance_List.push_back(shake);
    return shake;
}

CameraShakerManager::ShakePtr CameraShakerManager::StartShake(float magnitude, float roughness, float fadeInTime) {
    return StartShake(magnitude, roughness, fadeInTime, DefaultPosInfluence, DefaultRotInfluence);
}

CameraShakerManager::ShakePtr CameraShakerManager::StartShake(float magnitude, float roughness, float fadeInTime,
                                                              sf::Vec3 posInfluence, sf::Vec3 rotInfluence) {
    ShakePtr shake = GetCameraShakeInstance();
    shake->Magnitude = magnitude;
    shake->Roughness = roughness;
    shake->sustain = true;
    shake->fadeOutWhenFadedIn = false;
    shake->tick = sf::Random::Range(-1000.0f, 1000.0f);
    shake->PositionInfluence = posInfluence;
    shake->RotationInfluence = rotInfluence;
    // Otherwise the level stays at the 0 of a blank instance and climbs over fadeInTime.
    if (fadeInTime == 0) shake->currentFadeTime = 1;
    shake->fadeInDuration = fadeInTime;
    shake->fadeOutDuration = 0;
    m_CameraShakeInstance_List.push_back(shake);
    return shake;
}

void CameraShakerManager::OnUpdate() {
    m_PosAddShake = sf::Vec3(0);
    m_RotAddShake = sf::Vec3(0);
    // Walks backwards so an erase shifts just entries already visited: removing index 2 of 5 moves
    // 3 and 4, and index 1 comes next.
    for (std::size_t i = m_CameraShakeInstance_List.size(); i-- > 0;) {
        ShakePtr& shake = m_CameraShakeInstance_List[i];
        if (shake->CurrentState() == CameraShakeInstance::CameraShakeState::Inactive) {
            // A shake with DeleteOnInactive off stays listed at no effect, and StartFadeIn can
            // bring it back.
            if (shake->DeleteOnInactive) {
                // Pushed before the erase, because shake refers to the list element that the erase
                // removes.
                PushBuffer(shake);
                m_CameraShakeInstance_List.erase(m_CameraShakeInstance_List.begin() + static_cast<std::ptrdiff_t>(i));
            }
            continue;
        }
        m_PosAddShake += MultiplyVectors(shake->UpdateShake(), shake->PositionInfluence);
        m_RotAddShake += MultiplyVectors(shake->UpdateShake(), shake->RotationInfluence);
    }
    for (const auto& data : beShakeTransformDataArray) {
        sf::Transform* t = data.transform.get();
        if (!t) continue;
        // Written from the stored rest pose, not added to the current one, so shake never
        // accumulates and the transform settles back when the sum is zero. A rest y of 1, a shake
        // of 0.2 and a posEffectScale of 0.5 give 1.1, plus the scaled RestPositionOffset, which
        // applies even without a shake.
        t->SetLocalPosition(data.transformOriginalLocalPos + m_PosAddShake * data.posEffectScale +
                            RestPositionOffset * data.restPosOffsetScale);
        t->SetLocalEulerAngles(data.transformOrginalLocalEuler + m_RotAddShake * data.rotEffectScale +
                               RestRotationOffset * data.restRotOffsetScale);
    }
}

}  // namespace game
