/*
 * Turns a camera's transform and lens settings into matrices, a pixel rectangle and conversions
 * between world, viewport and screen points. Results are worked out anew on each call, so a
 * changed clip plane or target shows at once. Going out, a point passes through the view matrix,
 * the projection and the divide by w; coming back, it is interpolated between the near and far
 * planes. Screen points add only the offset and size of pixelRect().
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace sf {

void Camera::OnEnabled() { world().System<Renderer>().AddCamera(this); }
void Camera::OnDisabled() { world().System<Renderer>().RemoveCamera(this); }

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    Renderer* r = w->FindSystem<Renderer>();
    return r ? r->mainCamera() : nullptr;
}

int Camera::targetWidth() const {
    if (targetTexture) return targetTexture->width();
    return world().System<Renderer>().screenWidth();
}

int Camera::targetHeight() const {
    if (targetTexture) return targetTexture->height();
    return world().System<Renderer>().screenHeight();
}

PixelRect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    const float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    const float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    PixelRect r;
    // Edges are rounded rather than sizes, so neighbouring rectangles meet without a gap: on a
    // target 101 wide, the halves run from 0 to 51 and from 51 to 101. The minimum of 1 keeps
    // aspect() and the screen conversions from dividing by zero.
    r.x = static_cast<int>(std::lround(x0 * w));
    r.y = static_cast<int>(std::lround(y0 * h));
    r.width = std::max(1, static_cast<int>(std::lround(x1 * w)) - r.x);
    r.height = std::max(1, static_cast<int>(std::lround(y1 * h)) - r.y);
    return r;
}

float Camera::aspect() const {
    PixelRect r = pixelRect();
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The scale is fixed at 1, so the camera object's own scale does not stretch the view.
    return glm::inverse(math::TRS(t.position(), t.rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // Left-handed projections: the view looks along +z, as the world's frame does.
    if (orthographic()) {
        const float h = orthographicSize, w = orthographicSize * a;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, a, nearClip, farClip);
}

Frustum Camera::frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 viewPoint = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * viewPoint;
    const float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // z is the distance in front of the camera, not clip depth. Behind a perspective camera it is
    // negative and x and y come out mirrored, so check z first.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, viewPoint.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const PixelRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // The points under the viewport point on the near and far planes, in the camera's
    // frame; the wanted one lies between them at the asked distance.
    const Mat4 inverseProjection = glm::inverse(projectionMatrix());
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vec4 a = inverseProjection * Vec4(nx, ny, -1.0f, 1.0f);
    Vec4 b = inverseProjection * Vec4(nx, ny, 1.0f, 1.0f);
    const Vec3 nearPoint = Vec3(a) / a.w, farPoint = Vec3(b) / b.w;
    // Interpolating by z holds for both projections, since the two points lie on one straight view
    // line. With planes at 0.3 and 1000 and a distance of 10, t is 9.7 / 999.7, about 0.0097.
    const float t = (viewport.z - nearPoint.z) / (farPoint.z - nearPoint.z);
    const Vec3 local = nearPoint + (farPoint - nearPoint) * t;
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const PixelRect r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    // The ray starts on the near plane, not at the eye.
    const Vec3 a = ViewportToWorldPoint({viewport.x, viewport.y, nearClip});
    const Vec3 b = ViewportToWorldPoint({viewport.x, viewport.y, farClip});
    return {a, math::Normalized(b - a)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const PixelRect r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height});
}

}  // namespace sf
