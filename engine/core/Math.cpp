/*
 * Implements the vector, quaternion and matrix helpers on top of glm. Near-zero vectors normalise
 * to zero, and the rotation builders test for that and return Identity instead of dividing by a
 * tiny length. Cosines are clamped before acos, because rounding can push them just past 1. Angles
 * passed in or returned are degrees, except in the vector RotateTowards, which takes radians.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sf {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // Returning the target prevents overshoot, and the Epsilon test keeps the division below away
    // from zero even when maxDistance is negative.
    if (len <= maxDistance || len < Epsilon) return target;
    return current + d / len * maxDistance;
}

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}
float Magnitude(const Vec3& v) { return glm::length(v); }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v / len * maxLength : v;
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float sq = glm::dot(onNormal, onNormal);
    // Dividing by the squared length means onNormal need not be unit length: (3,4,0) on (0,2,0)
    // gives (0,2,0) * 8/4 = (0,4,0).
    return sq < Epsilon ? Vec3(0) : onNormal * (glm::dot(v, onNormal) / sq);
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) { return v - Project(v, planeNormal); }

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float angle = Angle(from, to);
    Vec3 c = glm::cross(from, to);
    // For a positive turn the cross product points along axis: forward to right gives (0,1,0), so
    // about Up the result is +90. A zero dot product keeps the angle positive.
    return glm::dot(axis, c) < 0 ? -angle : angle;
}

// Direction and length are blended separately: halfway from (2,0,0) to (0,4,0) is a 45 degree turn
// with length 3. An input too short to have a direction falls back to a straight blend.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < Epsilon || lb < Epsilon) return LerpUnclamped(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot);
    float len = la + (lb - la) * t;
    // Nearly parallel vectors give no reliable turning axis, and a straight blend is
    // indistinguishable at this angle.
    if (theta < 1e-4f) return Normalized(LerpUnclamped(na, nb, t)) * len;
    Vec3 axis = glm::cross(na, nb);
    if (glm::length(axis) < 1e-6f) {  // opposite: turn about any perpendicular
        axis = glm::cross(na, std::fabs(na.x) < 0.9f ? Right : Up);
    }
    Quat q = glm::angleAxis(theta * t, glm::normalize(axis));
    return glm::normalize(q * na) * len;
}

// The two limits act independently: from (1,0,0) toward (0,3,0) with Pi/4 and 1, the result is
// turned 45 degrees and has length 2.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < Epsilon || lt < Epsilon) return MoveTowards(current, target, maxMagnitude);
    Vec3 nc = current / lc, nt = target / lt;
    float theta = std::acos(Clamp(glm::dot(nc, nt), -1.0f, 1.0f));
    float len = MoveTowards(lc, lt, maxMagnitude);
    if (theta <= maxRadians) return nt * len;
    Vec3 axis = glm::cross(nc, nt);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(nc, std::fabs(nc.x) < 0.9f ? Right : Up);
    Quat q = glm::angleAxis(maxRadians, glm::normalize(axis));
    return glm::normalize(q * nc) * len;
}

Vec3 Scale(const Vec3& a, const Vec3& b) { return a * b; }

Vec2 Normalized(const Vec2& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec2(0);
}
float Magnitude(const Vec2& v) { return glm::length(v); }
Vec2 ClampMagnitude(const Vec2& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v / len * maxLength : v;
}

// Rotating a vector by q about axis n by angle a with the usual quaternion product gives
// x' = x cos a + z sin a for a turn about y: forward goes to right. That is exactly the
// clockwise-positive convention of our left-handed frame, so plain glm quaternions serve.
Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    // A normalised axis has length about 1 or exactly 0, so 0.5 tells the two apart.
    if (glm::length(n) < 0.5f) return Identity;
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quat Euler(float x, float y, float z) {
    // The rightmost factor acts on a vector first, so this order of the product is what applies z,
    // then x, then y.
    return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read x from the y-row of the forward column.
    Mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Here cos x is positive and cancels inside each atan2, so y comes from the forward column and
    // z from the y-row.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: fold z into y
        // At the poles y and z turn about the same line, so only their combination is defined.
        // With z taken as 0, the x column is (cos y, 0, -sin y).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        // Rounding can turn a tiny negative angle into 360, so values this close to a full turn
        // become 0.
        if (r >= 359.9999f) r = 0.0f;
        return r;
    };
    return {wrap(x * Rad2Deg), wrap(y * Rad2Deg), wrap(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 forward = Normalized(forwardIn);
    if (glm::length(forward) < 0.5f) return Identity;
    // The operand order matters: up cross forward gives +x in this frame, and swapping them would
    // mirror the basis. Up is then rebuilt from the other two, because quat_cast needs
    // perpendicular unit columns.
    Vec3 right = glm::cross(upIn, forward);
    if (glm::length(right) < 1e-6f) {  // up parallel to forward: pick any right
        right = glm::cross(std::fabs(forward.y) < 0.9f ? Up : Back, forward);
    }
    right = glm::normalize(right);
    Vec3 up = glm::cross(forward, right);
    Mat3 m(right, up, forward);  // columns: the rotated x, y and z axes
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (glm::length(a) < 0.5f || glm::length(b) < 0.5f) return Identity;
    float dot = Clamp(glm::dot(a, b), -1.0f, 1.0f);
    if (dot > 0.999999f) return Identity;
    // Opposite directions have no cross product to turn about, so any axis perpendicular to a
    // serves for the half turn.
    if (dot < -0.999999f) {
        Vec3 axis = glm::cross(a, std::fabs(a.x) < 0.9f ? Right : Up);
        return glm::angleAxis(Pi, glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(dot), glm::normalize(glm::cross(a, b)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation, so flipping b on a negative dot product blends along the
    // shorter arc.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                               a.z + (bb.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal. The dot product is the cosine of half the
    // angle, hence the doubling below, and differences under about 0.16 degrees read as 0.
    float dot = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(dot) * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The limit becomes a fraction of the arc: 30 degrees of a 90 degree turn slerps by 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }
Quat Normalized(const Quat& q) { return glm::normalize(q); }

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals rotation times scale, so scale acts first, along the
    // object's own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

Vec3 TransformPoint(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }
// With w = 0 the translation column drops out, but scale still applies, so a unit direction may
// not stay unit length.
Vec3 TransformDirection(const Mat4& m, const Vec3& d) { return Vec3(m * Vec4(d, 0.0f)); }

}  // namespace math
}  // namespace sf
