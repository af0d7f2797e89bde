#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "content/art/AIFighterModels.h"
#include "engine/render/Light.h"
#include "render/RenderTestSupport.h"

namespace sf::test {
namespace {

using content::AIFighterModelType;
using content::AIFighterSide;

constexpr float kSpacing = 22.0f;  // metres between neighbours, wider than any span
constexpr int kCell = 70;          // pixels from a model's centre to its cell's edge

bool Background(const Color& c) { return c.g > 0.35f && c.r < 0.1f && c.b < 0.1f; }
bool Reddish(const Color& c) { return c.r > 0.25f && c.r > c.g * 2.0f && c.r > c.b * 2.0f; }
bool Bluish(const Color& c) { return c.b > 0.25f && c.b > c.r * 2.0f && c.b > c.g * 1.5f; }
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// One model's square of the picture, seen from above, nose up.
struct Cell {
    std::vector<bool> mask;  // (2 kCell + 1)^2, row by row from the top
    int pixels = 0, red = 0, blue = 0;
    float luminance = 0;     // mean over the model's pixels
    float redRise = 0;       // mean height of the red pixels above the centre, in pixels
    float blueReach = 0;     // mean sideways distance of the blue pixels from the centre
    int halfSpan = 0;        // the widest the model reaches sideways
};

Cell Read(const Image& shot, int cx, int cy) {
    Cell c;
    double lum = 0, rise = 0, reach = 0;
    for (int dy = -kCell; dy <= kCell; ++dy) {
        for (int dx = -kCell; dx <= kCell; ++dx) {
            const int x = cx + dx, y = cy + dy;
            const bool inside = x >= 0 && y >= 0 && x < shot.width && y < shot.height;
            const Color p = inside ? shot.GetPixel(x, y) : Color{0, 0.5f, 0, 1};
            const bool model = !Background(p);
            c.mask.push_back(model);
            if (!model) continue;
            ++c.pixels;
            lum += Luminance(p);
            c.halfSpan = std::max(c.halfSpan, std::abs(dx));
            if (Reddish(p)) {
                ++c.red;
                rise += -dy;
            }
            if (Bluish(p)) {
                ++c.blue;
                reach += std::abs(dx);
            }
        }
    }
    c.luminance = c.pixels ? static_cast<float>(lum / c.pixels) : 0;
    c.redRise = c.red ? static_cast<float>(rise / c.red) : 0;
    c.blueReach = c.blue ? static_cast<float>(reach / c.blue) : 0;
    return c;
}

// Shared pixels over pixels of either: 1 for the same outline.
double Overlap(const Cell& a, const Cell& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.mask.size(); ++i) {
        both += a.mask[i] && b.mask[i];
        either += a.mask[i] || b.mask[i];
    }
    return either ? static_cast<double>(both) / either : 0;
}

TEST(AIFighterModelsRender, TheSixTypesShowDistinctOutlinesAndFriendAndFoeShowDistinctLiveries) {
    RenderWorld rw(Api::GL, 960, 360);
    World& w = *rw.world;
    rw.renderer().settings().ambientColor = {0.4f, 0.4f, 0.4f, 1};
    rw.renderer().settings().fog.enabled = false;
    SceneObject* sun = w.CreateObject("Sun");
    sun->transform().SetForward(Vec3(0.3f, -1, 0.2f));
    sun->AddComponent<Light>();

    // Enemies in the top row, allies below, each type in its own column, noses toward +z.
    const int n = static_cast<int>(std::size(content::kAIFighterModelTypes));
    std::vector<Vec3> enemyAt, allyAt;
    for (int i = 0; i < n; ++i) {
        const float x = (static_cast<float>(i) - (n - 1) * 0.5f) * kSpacing;
        enemyAt.push_back({x, 0, kSpacing * 0.5f});
        allyAt.push_back({x, 0, -kSpacing * 0.5f});
        content::BuildAIFighterModel(w, content::kAIFighterModelTypes[i], nullptr, AIFighterSide::Enemy)
            ->transform().SetPosition(enemyAt.back());
        content::BuildAIFighterModel(w, content::kAIFighterModelTypes[i], nullptr, AIFighterSide::Ally)
            ->transform().SetPosition(allyAt.back());
    }
    Camera* camera = rw.AddCamera({0, 100, 0}, math::LookRotation(Vec3(0, -1, 0), math::Forward));
    camera->SetOrthographic(true);
    camera->orthographicSize = kSpacing * 1.2f;
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0, 0.5f, 0, 1};
    const Image shot = rw.Frame(2);
    if (const char* keep = std::getenv("SKYFIRE_KEEP_SHOTS")) shot.SavePng(std::string(keep) + "/ai_fighters.png");

    auto cellAt = [&](const Vec3& at) {
        const Vec3 s = camera->WorldToScreenPoint(at);
        return Read(shot, static_cast<int>(s.x), shot.height - 1 - static_cast<int>(s.y));
    };
    std::vector<Cell> enemies, allies;
    for (int i = 0; i < n; ++i) {
        enemies.push_back(cellAt(enemyAt[i]));
        allies.push_back(cellAt(allyAt[i]));
    }

    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(content::AIFighterModelName(content::kAIFighterModelTypes[i]));
        const Cell& foe = enemies[i];
        const Cell& friendly = allies[i];
        EXPECT_GT(foe.pixels, 1500) << "the model is in its cell";
        EXPECT_LT(foe.halfSpan, kCell) << "and wholly inside it";
        EXPECT_GT(Overlap(foe, friendly), 0.95) << "both liveries paint the same outline";
        // Friend from foe without hue: the ally is the brighter.
        EXPECT_GT(friendly.luminance, foe.luminance + 0.15f);
        // And by where the markings sit: the foe's red nose and fin tops toward the nose, the
        // friend's blue at its wing tips.
        EXPECT_GT(foe.red, 60);
        EXPECT_LT(foe.blue, 5);
        EXPECT_GT(foe.redRise, 10) << "the red is forward";
        EXPECT_GT(friendly.blue, 60);
        EXPECT_LT(friendly.red, 5);
        EXPECT_GT(friendly.blueReach, friendly.halfSpan * 0.6f) << "the blue is out at the tips";
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            EXPECT_LT(Overlap(enemies[i], enemies[j]), 0.8)
                << content::AIFighterModelName(content::kAIFighterModelTypes[i]) << " and "
                << content::AIFighterModelName(content::kAIFighterModelTypes[j]) << " share an outline";
        }
    }
}

}  // namespace
}  // namespace sf::test
