// A view of the scene: perspective or orthographic, drawn into the screen (a rectangle of
// it) or into a RenderTexture. Cameras draw in rising `depth`; each clears as its flags say
// and draws the layers in its culling mask. Image effects on the same object process its
// picture (see ImageEffect.h).
//
// Screen points are pixels of the camera's target, origin bottom-left, y up; their z is the
// distance in metres in front of the camera. Viewport points are the same in fractions of
// the camera's rectangle.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTexture.h"

namespace sf {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };
enum class Projection { Perspective, Orthographic };

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;  // fractions of the target, from bottom-left
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in metres
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;
    ViewportRect rect;
    std::uint32_t cullingMask = 0xffffffffu;
    RenderTexturePtr targetTexture;  // none: the screen

    bool orthographic() const { return projection == Projection::Orthographic; }
    void SetOrthographic(bool ortho) { projection = ortho ? Projection::Orthographic : Projection::Perspective; }

    // The enabled camera tagged "MainCamera" (the first one enabled), or none.
    static Camera* main();

    // Size of what it draws into: its texture, else the screen.
    int targetWidth() const;
    int targetHeight() const;
    PixelRect pixelRect() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;  // to GL's clip space
    Frustum frustum() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace sf
