// Mixes every running camera shake into position and rotation offsets of a list of
// transforms (the camera rig's shaken parts). One per battle scene.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/fighter/CameraShakeInstance.h"

namespace game {

struct BeShakeTransformData {
    sf::Ref<sf::Transform> transform;
    float posEffectScale = 1;
    float rotEffectScale = 1;
    float restPosOffsetScale = 1;
    float restRotOffsetScale = 1;
    sf::Vec3 transformOriginalLocalPos{0};
    sf::Vec3 transformOrginalLocalEuler{0};
};

class CameraShakerManager : public sf::Component {
public:
    using ShakePtr = std::shared_ptr<CameraShakeInstance>;

    sf::Vec3 DefaultPosInfluence{0.15f, 0.15f, 0.15f};
    sf::Vec3 DefaultRotInfluence{1, 1, 1};
    sf::Vec3 RestPositionOffset{0};
    sf::Vec3 RestRotationOffset{0};
    std::vector<BeShakeTransformData> beShakeTransformDataArray;
    int bufferStartSize = 3;

    static CameraShakerManager* GetInstance();

    ShakePtr ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    ShakePtr ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                       sf::Vec3 posInfluence, sf::Vec3 rotInfluence);
    ShakePtr StartShake(float magnitude, float roughness, float fadeInTime);
    ShakePtr StartShake(float magnitude, float roughness, float fadeInTime, sf::Vec3 posInfluence,
                        sf::Vec3 rotInfluence);
    ShakePtr GetCameraShakeInstance();
    static sf::Vec3 MultiplyVectors(const sf::Vec3& a, const sf::Vec3& b) { return a * b; }

    const std::vector<ShakePtr>& runningShakes() const { return m_CameraShakeInstance_List; }
    std::size_t bufferedShakes() const { return m_BufferCount; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    static ShakePtr NewInstance();
    void PushBuffer(ShakePtr shake);
    ShakePtr PopBuffer();

    static sf::Ref<CameraShakerManager> ms_Instance;
    sf::Vec3 m_PosAddShake{0};
    sf::Vec3 m_RotAddShake{0};
    std::vector<ShakePtr> m_CameraShakeInstance_List;
    // First in, first out, as a ring over storage that grows only when every slot is taken:
    // a shake a shot then recycles without touching the heap.
    std::vector<ShakePtr> m_CameraShakeInstance_Buffer;
    std::size_t m_BufferHead = 0;
    std::size_t m_BufferCount = 0;
};

}  // namespace game
