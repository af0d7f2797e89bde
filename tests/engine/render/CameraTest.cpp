// Camera projections without drawing: the conversions between world, screen and viewport
// points that aiming, HUD markers and touch picking use.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestWorld.h"

namespace sf {
namespace {

// A world with an 800 by 400 screen, so a full view has aspect 2, and one camera without a tag.
// The camera lives in `w`, so its pointer is good only as long as the rig is.
struct CameraRig {
    test::TestWorld w;
    Camera* camera;
    explicit CameraRig(const Vec3& position = {0, 0, 0}, const Quat& rotation = math::Identity) {
        w->System<Renderer>().SetScreenSize(800, 400);
        SceneObject* o = w->CreateObject("Camera");
        o->transform().SetPositionAndRotation(position, rotation);
        camera = o->AddComponent<Camera>();
        camera->nearClip = 0.5f;
        camera->farClip = 2000.0f;
    }
};

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CameraProjection, LeftHandedScreenLayout) {
    CameraRig rig;
    const Camera& c = *rig.camera;
    // A screen point's z is the depth in front of the camera, in world units, so a point straight
    // ahead lands in the middle of the screen and keeps its 10.
    ExpectNear(c.WorldToScreenPoint({0, 0, 10}), {400, 200, 10}, 1e-3f);
    EXPECT_GT(c.WorldToScreenPoint({1, 0, 10}).x, 400) << "x is to the right";
    EXPECT_GT(c.WorldToScreenPoint({0, 1, 10}).y, 200) << "y is up, screen origin bottom-left";
    EXPECT_LT(c.WorldToScreenPoint({0, 0, -10}).z, 0) << "behind the camera";
    // The top edge of the view at distance d is d * tan(fov / 2) up.
    const float top = 10 * std::tan(30 * math::Deg2Rad);
    EXPECT_NEAR(c.WorldToScreenPoint({0, top, 10}).y, 400, 0.05f);
    // With aspect 2 the right edge is twice as far out as the top edge: about 5.77 up and 11.55
    // across at depth 10.
    EXPECT_NEAR(c.WorldToScreenPoint({top * 2, 0, 10}).x, 800, 0.05f) << "aspect 2";
}

TEST(CameraProjection, RaysAndViewportPointsRoundTrip) {
    // The last case draws to screen x 400 to 800. The points tried below start at x 500, so they
    // lie inside the view in each case.
    const struct {
        const char* name;
        bool ortho;
        ViewportRect rect;
    } cases[] = {{"perspective", false, {}}, {"orthographic", true, {}}, {"right half", false, {0.5f, 0, 0.5f, 1}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CameraRig rig({10, 50, -20}, math::Euler(20, 35, 5));
        Camera& c = *rig.camera;
        c.SetOrthographic(k.ortho);
        c.orthographicSize = 30;
        c.rect = k.rect;
        for (Vec2 screen : {Vec2(600, 100), Vec2(500, 390), Vec2(790, 10)}) {
            const Ray ray = c.ScreenPointToRay(screen);
            // Any distance along the ray must land on the same pixel; 300 is just one of them.
            const Vec3 back = c.WorldToScreenPoint(ray.GetPoint(300));
            EXPECT_NEAR(back.x, screen.x, 0.05f);
            EXPECT_NEAR(back.y, screen.y, 0.05f);
            // Here z is the depth along the camera's forward axis, not the distance along the ray,
            // which is why 120 comes back as z.
            const Vec3 world = c.ScreenToWorldPoint({screen.x, screen.y, 120});
            ExpectNear(c.WorldToScreenPoint(world), {screen.x, screen.y, 120}, 0.05f);
        }
        const Vec3 centre = c.ViewportToWorldPoint({0.5f, 0.5f, 40});
        ExpectNear(centre, c.transform().position() + c.transform().forward() * 40.0f, 1e-2f);
    }
}

TEST(CameraProjection, OrthographicSizeIsHalfTheViewHeight) {
    CameraRig rig({0, 100, 0}, math::Euler(90, 0, 0));  // looking straight down, top of view towards +z
    Camera& c = *rig.camera;
    c.SetOrthographic(true);
    c.orthographicSize = 250;
    // Half the height is 250, so the top edge is 250 from the centre and the right edge 250 * 2 =
    // 500. Below, z = -125 is a quarter of the way up: (-125 + 250) / 500 = 0.25.
    ExpectNear(c.ViewportToWorldPoint({0.5f, 1.0f, 100}), {0, 0, 250}, 1e-2f);
    ExpectNear(c.ViewportToWorldPoint({1.0f, 0.5f, 100}), {500, 0, 0}, 1e-2f);  // aspect 2
    EXPECT_NEAR(c.WorldToViewportPoint({0, 0, -125}).y, 0.25f, 1e-4f);
}

TEST(CameraProjection, RenderTextureSetsTheTargetSize) {
    CameraRig rig;
    rig.camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    rig.camera->rect = {0.25f, 0, 0.5f, 1};
    // The rectangle is a fraction of the texture, not of the screen: x is 0.25 * 256 = 64 and the
    // width 0.5 * 256 = 128. With a height of 128 the aspect is 1.
    const PixelRect r = rig.camera->pixelRect();
    EXPECT_EQ(r.x, 64);
    EXPECT_EQ(r.width, 128);
    EXPECT_EQ(r.height, 128);
    EXPECT_FLOAT_EQ(rig.camera->aspect(), 1.0f);
}

TEST(CameraRegistry, MainCameraIsTheEnabledOneTaggedMainCamera) {
    CameraRig rig;
    // The rig's camera is enabled but has no tag, so it does not count as the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject* o = rig.w->CreateObject("Main");
    o->SetTag("MainCamera");
    auto* main = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    o->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Deactivating the object also takes its camera off the renderer's list, which leaves the
    // rig's.
    EXPECT_EQ(rig.w->System<Renderer>().cameras().size(), 1u);
}

TEST(RendererHeadless, KeepsItsListsAndDrawsNothing) {
    test::TestWorld w;
    Renderer& r = w->System<Renderer>();
    EXPECT_FALSE(r.canDraw());
    w->CreateObject("Camera")->AddComponent<Camera>();
    // The line is to last 0.5 seconds. Its age has to advance without any drawing, or a headless
    // run would collect lines for good.
    r.AddDebugLine({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 0.5f, true);
    w.Frames(3);
    EXPECT_TRUE(r.CaptureScreen().empty());
    EXPECT_EQ(r.stats().drawCalls, 0);
    EXPECT_EQ(r.debugLineCount(), 1u) << "half a second of lines outlives three frames";
    w.Seconds(1);
    EXPECT_EQ(r.debugLineCount(), 0u);
}

}  // namespace
}  // namespace sf
