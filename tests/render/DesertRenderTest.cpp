// The desert as a pilot sees it coming in to land, drawn at 1280x720: sand and dunes under
// the haze, the sea off the left wing, the runway ahead with its white threshold bars and
// centre line on dark asphalt, and the mesas standing out of the sand.
#include <gtest/gtest.h>

#include <vector>

#include "content/world/DesertShaping.h"
#include "content/world/DesertWorld.h"
#include "engine/render/Camera.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

// Sand: warm and light, red over green over blue, more yellow than the rock.
bool IsSand(Color c) { return c.r > 0.6f && c.g > 0.66f * c.r && c.g > c.b + 0.06f; }
// Cliff rock: red-brown, redder than the sand.
bool IsRock(Color c) { return c.r > 0.6f && c.g < 0.64f * c.r && c.g > c.b; }
// The mesas' caprock: a dark brown.
bool IsCaprock(Color c) { return c.r > 0.3f && c.r < 0.65f && c.r > c.g + 0.08f && c.g > c.b; }
// Water: blue well over red.
bool IsSea(Color c) { return c.b > c.r + 0.15f && c.b > 0.3f; }
// Paint: bright and grey-white, unlike the sand (too warm) and the haze (too dim, too warm).
bool IsPaint(Color c) { return c.r > 0.8f && c.g > 0.85f && c.b > 0.75f; }
// Asphalt: dark and grey.
bool IsAsphalt(Color c) { return c.r < 0.35f && c.g < 0.35f && c.b < 0.35f && c.r - c.b < 0.06f && c.b - c.r < 0.06f; }

// The desert drawn into a 1280x720 frame from a camera at `eye` looking at `target`.
struct DesertView {
    RenderWorld rw{Api::GL, 1280, 720};
    content::DesertLayout spec = content::DesertBattleLayout();
    content::DesertWorld desert;
    Camera* camera = nullptr;

    DesertView() { desert = content::AddDesertWorld(*rw.world, spec); }
    Image Look(const Vec3& eye, const Vec3& target) {
        camera = rw.AddCamera(eye, math::LookRotation(target - eye), "MainCamera");
        camera->nearClip = 0.5f;
        camera->farClip = 14000;
        return rw.Frame(2);
    }
    Box Around(const Image& frame, const Vec3& world, int half) const {
        const Vec3 p = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
        return {x - half, y - half, x + half, y + half};
    }
    bool OnScreen(const Image& frame, const Vec3& world) const {
        const Vec3 p = camera->WorldToScreenPoint(world);
        return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < frame.width && p.y < frame.height;
    }
    int Share(const Image& frame, Box b, bool (*pred)(Color)) const {
        const int n = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        return 100 * Count(frame, b, pred) / n;
    }
};

TEST(DesertRender, CoastSandAndTheMarkedRunwayShowOnTheApproach) {
    DesertView v;
    const content::RunwayPose& r = v.desert.runway;
    // Short of the threshold and right of the centre line, looking across the runway toward
    // the beach: the runway's near end below, the sea beyond it.
    const Image frame = v.Look(r.threshold() - r.forward() * 350.0f + r.right() * 300.0f + Vec3(0, 200, 0),
                               r.threshold() + r.forward() * 800.0f - r.right() * 1800.0f);

    // Sand between the runway and the beach; water well out beyond the shoreline.
    const Vec3 sand = r.threshold() - r.right() * 900.0f;
    const float seaZ = r.threshold().z + 1500;
    const Vec3 sea{content::CoastLineX(v.spec, seaZ) - 1500, v.spec.seaLevel, seaZ};
    ASSERT_TRUE(v.OnScreen(frame, sand));
    ASSERT_TRUE(v.OnScreen(frame, sea));
    EXPECT_GT(v.Share(frame, v.Around(frame, {sand.x, v.desert.GroundHeight(sand.x, sand.z), sand.z}, 30), IsSand), 95);
    EXPECT_GT(v.Share(frame, v.Around(frame, sea, 4), IsSea), 95);
    // The sea lies on its side of the coast only: none in the foreground, where the sand is.
    EXPECT_EQ(Count(frame, {0, frame.height * 3 / 4, frame.width - 1, frame.height - 1}, IsSea), 0);

    // The threshold bars: white on dark asphalt, both at the runway's near end.
    const Box bars = v.Around(frame, r.World(0, 21), 14);
    EXPECT_GT(Count(frame, bars, IsPaint), 30) << "threshold bars";
    EXPECT_GT(Count(frame, bars, IsAsphalt), 30) << "asphalt between the bars";
    // The centre line is dashed: paint at the nearer dashes, none in the gaps between them.
    std::vector<content::RunwayMark> centre;
    for (const content::RunwayMark& m : content::RunwayMarkings(r.length, r.width))
        if (m.x0 < 0 && m.x1 > 0) centre.push_back(m);
    ASSERT_GE(centre.size(), 9u);
    int dashes = 0, gaps = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        const content::RunwayMark& m = centre[k];
        const float gap = 0.5f * (m.z1 + centre[k + 1].z0);
        dashes += Count(frame, v.Around(frame, r.World(0, 0.5f * (m.z0 + m.z1)), 1), IsPaint) > 0 ? 1 : 0;
        gaps += Count(frame, v.Around(frame, r.World(0, gap), 1), IsPaint) > 0 ? 1 : 0;
    }
    EXPECT_GE(dashes, 7) << "centre-line dashes";
    EXPECT_LE(gaps, 1) << "gaps between the dashes";

    // A warm haze at the horizon under a blue sky.
    const Transform& eye = v.camera->transform();
    const Vec3 level = math::Normalized(Vec3(eye.forward().x, 0, eye.forward().z));
    const Vec3 horizon = v.camera->WorldToScreenPoint(eye.position() + level * 13000.0f + Vec3(0, 400, 0));
    const Color top = At(frame, 640, 5), haze = AtScreen(frame, horizon);
    EXPECT_GT(top.b, top.r + 0.1f);
    EXPECT_GT(haze.r, haze.b);
}

TEST(DesertRender, AMesaShowsItsDarkFlatTopOverRedCliffsOutOfTheSand) {
    DesertView v;
    const content::MesaSpec& mesa = v.spec.mesas.front();
    const Vec3 top{mesa.centre.x, content::MesaTopHeight(v.spec, mesa), mesa.centre.y};
    const Image frame = v.Look(top + Vec3(-1800, 250, -1800), top);

    // Down the side that faces the camera: the top's middle, halfway down its cliff, and the
    // open sand well beyond its scree.
    const sf::Vec2 toEye = math::Normalized(sf::Vec2(-1, -1));
    const Vec3 out(toEye.x, 0, toEye.y);
    const float edge = content::MesaEdge(v.spec, 0, toEye);
    const float foot = v.spec.floorHeight + v.spec.mesaTalusShare * (top.y - v.spec.floorHeight);
    const Vec3 cliff = top + out * (edge + v.spec.mesaCliff * 0.5f) - Vec3(0, (top.y - foot) * 0.5f, 0);
    Vec3 sand = top + out * (edge * 2.2f);
    sand.y = v.desert.GroundHeight(sand.x, sand.z);
    EXPECT_GT(v.Share(frame, v.Around(frame, top, 6), IsCaprock), 95) << "a dark, flat top";
    EXPECT_GT(v.Share(frame, v.Around(frame, cliff, 2), IsRock), 90) << "red rock cliffs";
    EXPECT_GT(v.Share(frame, v.Around(frame, sand, 10), IsSand), 95) << "sand around it";
    EXPECT_EQ(Count(frame, v.Around(frame, sand, 10), IsRock), 0);
    // The dark top reaches across the mesa's width, not only its crown.
    const Vec3 across(-out.z, 0, out.x);
    for (float side : {-0.6f, 0.6f})
        EXPECT_GT(v.Share(frame, v.Around(frame, top + across * (side * mesa.radius), 2), IsCaprock), 90) << side;
}

}  // namespace
}  // namespace sf::test
