// What render tests share: an offscreen window (GL or GLES), a world drawing into it, simple
// shapes, and pixel reading.
#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"
#include "support/TempDir.h"

namespace sf::test {

enum class Api { GL, GLES };
inline const char* ApiName(Api api) { return api == Api::GL ? "GL" : "GLES"; }

// A world whose frames are drawn into an offscreen window.
class RenderWorld {
public:
    explicit RenderWorld(Api api = Api::GL, int width = 160, int height = 120) {
        WindowSettings s;
        s.width = width;
        s.height = height;
        s.offscreen = true;
        s.gles = api == Api::GLES;
        s.frameCap = FrameCap::Unlimited;
        s.vsync = false;
        std::string error;
        window = Window::Open(s, error);
        EXPECT_TRUE(window) << error;
        world = std::make_unique<World>();
        Random::Seed(1);  // each test draws the same frames whatever ran before it
    }
    ~RenderWorld() {
        world.reset();  // components let go of the renderer before the context goes
        window.reset();
    }

    Renderer& renderer() { return world->System<Renderer>(); }
    // Steps `frames` frames and returns the last one as drawn.
    Image Frame(int frames = 1) {
        Image shot;
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0f / 60.0f);
            shot = renderer().CaptureScreen();
            window->Present();
        }
        return shot;
    }

    Camera* AddCamera(const Vec3& position, const Quat& rotation = math::Identity, const char* name = "Camera") {
        SceneObject* o = world->CreateObject(name);
        o->transform().SetPositionAndRotation(position, rotation);
        auto* c = o->AddComponent<Camera>();
        c->nearClip = 0.1f;
        c->farClip = 5000.0f;
        return c;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
};

// A square of side `size` in the x-y plane facing -z (towards a camera in front of it
// looking along +z); texture (0, 0) at its top-left.
inline MeshPtr Quad(float size, Color color = {1, 1, 1, 1}) {
    MeshData d;
    const float h = size * 0.5f;
    d.positions = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
    d.normals.assign(4, Vec3(0, 0, -1));
    d.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    d.colors.assign(4, color);
    d.indices = {0, 1, 2, 0, 2, 3};
    return std::make_shared<Mesh>(std::move(d), "quad");
}

// A cube of side `size` with flat faces, each wound clockwise seen from outside.
inline MeshPtr Cube(float size) {
    MeshData face;
    const float h = size * 0.5f;
    face.positions = {{-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}};
    face.normals.assign(4, Vec3(0, 0, -1));
    face.indices = {0, 1, 2, 0, 2, 3};
    MeshData cube;
    for (const Vec3& n : {Vec3(0, 0, -1), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0)}) {
        const Quat turn = math::LookRotation(-n, std::fabs(n.y) > 0.5f ? math::Forward : math::Up);
        cube.Append(face, glm::mat4_cast(turn));
    }
    return std::make_shared<Mesh>(std::move(cube), "cube");
}

inline SceneObject* AddMesh(World& world, MeshPtr mesh, MaterialPtr material, const Vec3& position, int layer = 0) {
    SceneObject* o = world.CreateObject("Mesh");
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

inline MaterialPtr Unlit(Color c) {
    auto m = Material::Create("Unlit");
    m->SetColor(c);
    return m;
}

// The mean colour of a rectangle of pixels (x0..x1, y0..y1 inclusive, rows from the top).
inline Color Mean(const Image& image, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0, a = 0;
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Color c = image.GetPixel(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            a += c.a;
            ++n;
        }
    }
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), static_cast<float>(a / n)};
}

// A rectangle of pixels, inclusive, rows counted from the top as a picture reads.
struct Box {
    int x0, y0, x1, y1;
};

inline int Area(const Box& b) { return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1); }

// The pixels a UI element's rectangle covers in a captured image `imageHeight` rows high.
inline Box PixelBox(const UiRect& rect, int imageHeight) {
    const auto corners = rect.WorldCorners();  // screen pixels, origin bottom-left
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {static_cast<int>(x0), imageHeight - 1 - static_cast<int>(y1), static_cast<int>(x1),
            imageHeight - 1 - static_cast<int>(y0)};
}

// How many pixels of `b` (clipped to the image) `pred` holds for.
template <class Pred>
int Count(const Image& image, Box b, Pred pred) {
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, image.width - 1);
    b.y1 = std::min(b.y1, image.height - 1);
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) n += pred(image.GetPixel(x, y)) ? 1 : 0;
    return n;
}

inline Color At(const Image& image, float fx, float fy) {
    return image.GetPixel(std::clamp(static_cast<int>(fx), 0, image.width - 1),
                          std::clamp(static_cast<int>(fy), 0, image.height - 1));
}

inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 3.0f / 255.0f) {
    const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g), std::fabs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

// A screen point (origin bottom-left) as a pixel of a captured image (rows from the top).
inline Color AtScreen(const Image& image, const Vec3& screen) {
    return At(image, screen.x, static_cast<float>(image.height) - 1.0f - screen.y);
}

#ifdef SKYFIRE_BINARY
// Runs the game binary with `flags` and returns its screenshot (empty when it wrote none).
// The screenshot, the input script (when there is one) and the preference store live in a
// directory of this run's own, so that test runs side by side never meet.
inline Image RunGame(const std::string& flags, const std::string& script = "") {
    const TempDir dir;
    const auto shot = dir / "shot.png";
    std::string command = std::string(SKYFIRE_BINARY) + " " + flags + " --screenshot " + shot.string() +
                          " --prefs " + (dir / "prefs").string();
    if (!script.empty()) {
        const auto scriptPath = dir / "input.txt";
        std::ofstream(scriptPath) << script;
        command += " --input-script " + scriptPath.string();
    }
    command += " 2>/dev/null";
    Image image;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(Image::LoadPng(shot.string(), image)) << command;
    return image;
}
#endif

}  // namespace sf::test
