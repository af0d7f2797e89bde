// What effect geometry needs to know of the camera that will draw it, and how it is blended.
#pragma once

#include "engine/core/Math.h"

namespace sf {

enum class FxBlend { Additive, Alpha };

struct FxView {
    Vec3 position{0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};

    static FxView FromPose(const Vec3& position, const Quat& rotation) {
        return {position, rotation * math::Right, rotation * math::Up, rotation * math::Forward};
    }
};

}  // namespace sf
