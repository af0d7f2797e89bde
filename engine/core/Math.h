// Vectors, rotations and the small helpers the game uses everywhere.
// Frame: left-handed, x right, y up, z forward, one unit one metre. A positive rotation about
// an axis turns clockwise seen from the axis's positive end, so yaw +90 deg takes forward
// (0,0,1) to right (1,0,0). Euler angles are degrees, applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace sf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};

// Component-wise product (tints).
inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

namespace math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;

inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Back{0, 0, -1};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Down{0, -1, 0};
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Left{-1, 0, 0};
inline const Vec3 Zero{0, 0, 0};
inline const Vec3 One{1, 1, 1};
inline const Quat Identity{1, 0, 0, 0};  // w, x, y, z

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3 Normalized(const Vec3& v);  // zero stays zero
float Magnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
// Unsigned angle in degrees between two directions.
float Angle(const Vec3& from, const Vec3& to);
// Angle in degrees from `from` to `to`, signed by the turn about `axis` (clockwise positive).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Turns `current` toward `target` by at most maxRadians and changes its length by at most maxMagnitude.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude);
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
Vec3 Scale(const Vec3& a, const Vec3& b);  // component-wise product
Vec2 Normalized(const Vec2& v);
float Magnitude(const Vec2& v);
Vec2 ClampMagnitude(const Vec2& v, float maxLength);

// Rotation from Euler angles in degrees: z first, then x, then y.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees (each in [0, 360)) that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (z) is `forward` and whose up (y) is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);      // t clamped to [0, 1]
Quat Lerp(const Quat& a, const Quat& b, float t);       // normalised, t clamped
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
Quat Inverse(const Quat& q);
Quat Normalized(const Quat& q);

// Matrices of translation, rotation and scale (column vectors, as GL uses them).
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
Vec3 TransformPoint(const Mat4& m, const Vec3& p);
Vec3 TransformDirection(const Mat4& m, const Vec3& d);

}  // namespace math
}  // namespace sf
