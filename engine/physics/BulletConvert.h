// Conversions between our math types and Bullet's. Both use the same quaternion and matrix
// conventions, so a rotation means the same thing on either side.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace sf::bullet {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace sf::bullet
