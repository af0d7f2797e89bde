// What effect geometry needs to know of the camera that will draw it.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace sf {

struct FxView {
    Vec3 position{0};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};

    static FxView FromPose(const Vec3& position, const Quat& rotation) {
        return {position, rotation * math::Right, rotation * math::Up, rotation * math::Forward};
    }
    // The camera's axes are the rows of its view matrix.
    static FxView From(const RenderView& v) {
        const Mat4& m = v.view;
        return {v.position, math::Normalized(Vec3(m[0][0], m[1][0], m[2][0])),
                math::Normalized(Vec3(m[0][1], m[1][1], m[2][1])), math::Normalized(Vec3(m[0][2], m[1][2], m[2][2]))};
    }
};

}  // namespace sf
