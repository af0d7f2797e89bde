// The battles as a player sees them, drawn at 640x360: a mountain AI level in flight (the
// ground, the fighters the seeker marks ahead, the HUD and the radar with the enemies on it),
// a desert level in flight, the briefing typed as the battle opens and the pause panel over
// the frozen battle (the victory panel, over a whole level won, is in tests/levels).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "tests/render/RenderTestSupport.h"

namespace sf::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// The radar's enemy marks and the seeker's lock box (see content/player/MapsHud.cpp and the
// missile HUD for their colours).
bool IsEnemyRed(Color c) { return c.r > 0.85f && c.g < 0.45f && c.b < 0.35f; }
// The seeker's amber brackets round a hostile ahead.
bool IsAmber(Color c) { return c.r > 0.78f && c.g > 0.55f && c.g < 0.88f && c.b < 0.35f; }
// The HUD's green figures and panels.
bool IsHudGreen(Color c) { return c.g > 0.6f && c.g > c.r + 0.2f && c.b < 0.7f; }
// Sunlit ground (grass, rock, snow under the haze) is never blue over red by much; the sky is.
bool IsGround(Color c) { return c.b - c.r < 0.12f; }
bool IsSky(Color c) { return c.b > c.r + 0.2f; }
bool IsBright(Color c) { return (c.r + c.g + c.b) / 3 > 0.6f; }

const Box kRadar{6, 6, 136, 136};
const Box kSpeed{60, 160, 130, 200}, kAltitude{505, 160, 575, 200};
const Box kGunPanel{465, 296, 555, 328}, kMissilePanel{108, 322, 262, 356};

#ifdef SKYFIRE_BINARY
// A returning player's mountain level 6 in the game binary, offscreen: the first-run
// instructions, which a fresh store opens on, stay away.
Image RunLevel(const std::string& world, int level, int frames, const std::string& script = "") {
    const TempDir dir;
    const std::string binary = std::string("'") + SKYFIRE_BINARY + "'";
    const std::string prefs = (dir / "prefs").string(), shot = (dir / "shot.png").string();
    const std::string set = binary + " prefs --prefs '" + prefs + "' set --int game_open_first_time 1 >/dev/null 2>&1";
    EXPECT_EQ(std::system(set.c_str()), 0);
    std::string command = binary + " --prefs '" + prefs + "' --offscreen --size 640x360 --fixed-dt 0.0166667 " +
                          "--world " + world + " --level " + std::to_string(level) + " --frames " + std::to_string(frames) + " --screenshot '" +
                          shot + "'";
    if (!script.empty()) {
        std::ofstream(dir / "input.txt") << script;
        command += " --input-script '" + (dir / "input.txt").string() + "'";
    }
    command += " >/dev/null 2>&1";
    Image image;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(Image::LoadPng(shot, image)) << command;
    return image;
}

Image RunLevel6(int frames, const std::string& script = "") { return RunLevel("mountain", 6, frames, script); }

// The level twelve seconds in, run once for the tests that look at it.
const Image& TwelveSecondsIn() {
    static const Image frame = RunLevel6(720);
    return frame;
}

// Twelve seconds in, the aircraft left to fly straight on from its start: the briefing is
// over, and the first enemy pair patrols ahead over the valley, marked by the seeker.
TEST(BattleRender, AMountainAILevelInFlightShowsGroundFightersHudAndRadar) {
    const Image& frame = TwelveSecondsIn();
    ASSERT_EQ(frame.width, kWidth);

    EXPECT_GT(Count(frame, {420, 200, 639, 290}, IsGround), 220 * 91 * 9 / 10) << "the mountains below, right";
    EXPECT_GT(Count(frame, {150, 0, 350, 60}, IsSky), 200 * 60 * 9 / 10) << "the sky above them";

    const Color radarGround = Mean(frame, 12, 12, 30, 30);
    EXPECT_GT(radarGround.g, radarGround.r + 0.08f) << "the radar's dark green face";
    EXPECT_LT(radarGround.g, 0.3f);
    EXPECT_GT(Count(frame, kRadar, IsHudGreen), 200) << "its rings";
    EXPECT_GT(Count(frame, kRadar, IsEnemyRed), 6) << "the enemies on it";

    const Box view{140, 60, 639, 300};  // right of the radar, above the panels
    EXPECT_GT(Count(frame, view, IsAmber), 40) << "the seeker's brackets round the fighters ahead";
    EXPECT_EQ(Count(frame, {0, 150, kWidth - 1, 300}, IsEnemyRed), 0) << "the red marks stay on the radar (nothing is locked)";

    for (const auto& [box, what] : {std::pair{kSpeed, "speed"}, std::pair{kAltitude, "altitude"}}) {
        const int lit = Count(frame, box, IsHudGreen);
        EXPECT_GT(lit, 100) << what << " figures";
        EXPECT_LT(lit, 70 * 40 / 2) << what << " as figures, not a block";
    }
    EXPECT_GT(Count(frame, kGunPanel, IsHudGreen), 200) << "the gun's panel";
    EXPECT_GT(Count(frame, kMissilePanel, IsHudGreen), 200) << "the missile panel";
}

// One second in, the briefing's first line is being typed in its strip across the lower
// half, before the aircraft has arrived (no radar, no figures yet); at twelve seconds Escape
// stops the battle under the pause panel, dimmed but still seen around it.
TEST(BattleRender, TheBriefingOpensTheBattleAndEscapeStopsItUnderThePausePanel) {
    const Image briefing = RunLevel6(60);
    const Image& flight = TwelveSecondsIn();
    const Image paused = RunLevel6(780, "12.00 key down Escape\n12.10 key up Escape\n");
    ASSERT_EQ(briefing.width, kWidth);
    ASSERT_EQ(paused.width, kWidth);

    const Box strip{45, 250, 595, 322};
    const Color card = Mean(briefing, 50, 255, 100, 318);
    EXPECT_LT(card.b, 0.45f) << "the strip darkens the battle behind it";
    const int typed = Count(briefing, strip, IsBright);
    EXPECT_GT(typed, 150) << "the first line typed";
    EXPECT_LT(typed, 550 * 72 / 8) << "as letters";
    EXPECT_EQ(Count(briefing, kRadar, IsEnemyRed), 0) << "no radar before the aircraft comes";
    EXPECT_GT(Count(briefing, {0, 0, kWidth - 1, 120}, IsSky), kWidth * 60) << "the sky over the battle shows";

    // The pause card in the middle, its title and the green resume button.
    EXPECT_LT(Mean(paused, 200, 120, 230, 280).b, 0.12f) << "the dark card";
    const int title = Count(paused, {240, 70, 400, 110}, IsBright);
    EXPECT_GT(title, 300) << "PAUSED";
    EXPECT_LT(title, 160 * 40 / 2);
    EXPECT_GT(Count(paused, {240, 128, 400, 172}, [](Color c) { return c.g > 0.45f && c.r < 0.3f && c.b < 0.4f; }), 4000)
        << "the green resume button";
    // Round the card, the battle as it was when Escape came (the pause froze it), dimmed.
    for (const Box b : {Box{460, 60, 560, 140}, Box{20, 200, 160, 290}}) {
        const Color before = Mean(flight, b.x0, b.y0, b.x1, b.y1), after = Mean(paused, b.x0, b.y0, b.x1, b.y1);
        const float lit = before.r + before.g + before.b, dimmed = after.r + after.g + after.b;
        EXPECT_LT(dimmed, lit * 0.8f) << "dimmed at " << b.x0 << "," << b.y0;
        EXPECT_GT(dimmed, lit * 0.25f) << "still seen at " << b.x0 << "," << b.y0;
    }
}
// Desert level 2 twelve seconds in, flown straight on from its start high over the coast:
// the sand below, the sea beyond the beach, the HUD, and on the radar the trucks on the coast
// road and the boats offshore as the orange marks of ground and sea units.
TEST(BattleRender, ADesertLevelInFlightShowsSandSeaHudAndTheUnitsOnTheRadar) {
    const Image frame = RunLevel("desert", 2, 720);
    ASSERT_EQ(frame.width, kWidth);
    const auto sand = [](Color c) { return c.r > 0.6f && c.g > 0.5f * c.r && c.g > c.b + 0.06f; };
    const auto sea = [](Color c) { return c.b > c.r + 0.08f && c.g > c.r; };
    EXPECT_GT(Count(frame, {0, 300, 100, 359}, sand), 100 * 60 * 9 / 10) << "sand below, left";
    EXPECT_GT(Count(frame, {560, 240, 639, 290}, sand), 80 * 50 * 9 / 10) << "and right";
    EXPECT_GT(Count(frame, {420, 195, 639, 215}, sea), 200 * 20 / 2) << "the sea beyond the beach";
    EXPECT_GT(Count(frame, {150, 0, 500, 100}, [](Color c) { return c.b > c.r + 0.05f; }), 350 * 100 * 9 / 10)
        << "the hazy sky";
    EXPECT_GT(Count(frame, kRadar, IsHudGreen), 200) << "the radar's rings";
    const auto unitMark = [](Color c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.35f; };
    EXPECT_GT(Count(frame, kRadar, unitMark), 20) << "the units on the radar";
    EXPECT_GT(Count(frame, kSpeed, IsHudGreen), 60) << "the speed";
    EXPECT_GT(Count(frame, kGunPanel, IsHudGreen), 150) << "the gun's panel";
}
#endif

}  // namespace
}  // namespace sf::test
