// The mission panels as the player sees them at 1280 x 720 (drawn at half that size): the
// briefing typed over its fading backdrop, the pause panel and the victory panel, each over a
// sky-blue stand-in for the battle.
#include <gtest/gtest.h>

#include "content/missions/MissionFlow.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/missions/MissionManager.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf {
namespace {

using test::Box;
using test::Count;
using test::Mean;

constexpr int kWidth = 640, kHeight = 360;  // canvas units are twice these pixels
const Color kSky{0.35f, 0.6f, 0.95f, 1};

// The panels' texts (white, gold, green) against their dark cards.
bool Bright(const Color& c) { return (c.r + c.g + c.b) / 3 > 0.5f; }

struct PanelsScene {
    sf::test::ScopedPreferenceStore store;
    test::RenderWorld rw{test::Api::GL, kWidth, kHeight};
    content::MissionFlow flow;

    PanelsScene() {
        UiCanvas* battle = ui::CreateCanvas(*rw.world, "Battle");
        battle->SetSortingOrder(0);
        ui::CreateImage(battle->object(), "sky", {10, 10}, kSky)->GetComponent<UiRect>()->Stretch();
        content::MissionFlowSpec spec;
        spec.briefing = {"Pilot, the pass is held by enemy fighters.", "Clear the sky."};
        flow = content::AddMissionFlow(*rw.world, spec);
    }
    ~PanelsScene() { Time::SetTimeScale(1); }
};

// The card in the middle is dark, the battle around it dimmed but still seen, and the title
// and buttons carry lit text where they stand.
void ExpectCard(const Image& frame, Box card, Box title, const char* what) {
    const Color inside = Mean(frame, card.x0 + 10, card.y0 + 60, card.x0 + 40, card.y1 - 60);
    EXPECT_LT(inside.b, 0.2f) << what << ": the card is dark";
    const Color around = Mean(frame, 5, 5, 40, 40);
    EXPECT_GT(around.b, 0.25f) << what << ": the battle shows round the card";
    EXPECT_LT(around.b, 0.7f) << what << ": dimmed";
    const int titleLit = Count(frame, title, Bright);
    EXPECT_GT(titleLit, 150) << what << ": the title is written";
    EXPECT_LT(titleLit, (title.x1 - title.x0) * (title.y1 - title.y0) / 2) << what << ": as letters, not a block";
}

TEST(MissionPanelsRender, BriefingPauseAndVictoryPanelsAreDrawnReadably) {
    PanelsScene s;
    // Briefing: the backdrop covers all at first and the sentence is typed in its strip.
    Image frame = s.rw.Frame(3);
    EXPECT_LT(Mean(frame, 0, 0, kWidth - 1, 100).b, 0.1f) << "the black backdrop over the battle";
    frame = s.rw.Frame(40);
    const Box strip{100, 220, 540, 290};  // 1100 x 150 units, 150 above the bottom edge
    const int typed = Count(frame, strip, Bright);
    EXPECT_GT(typed, 100) << "letters typed in the strip";
    frame = s.rw.Frame(60);
    EXPECT_GT(Count(frame, strip, Bright), typed) << "more letters a second later";
    EXPECT_GT(Mean(frame, 0, 0, kWidth - 1, 100).b, 0.2f) << "the backdrop has faded, the battle shows";

    // Pause: the panel over everything, the battle stopped.
    s.flow.pausePanel->SetActive(true);
    frame = s.rw.Frame(2);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // 520 x 500 units in the middle; its title 175 above the centre.
    ExpectCard(frame, {190, 55, 450, 305}, {200, 75, 440, 110}, "pause");
    const Box resume{240, 130, 400, 175};  // the 320 x 88 button, 60 above the centre
    EXPECT_GT(Count(frame, resume, [](const Color& c) { return c.g > 0.4f && c.r < 0.3f; }), 2000)
        << "the green resume button, thumb-sized";
    s.flow.resumeButton->onClick.Invoke();
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // Victory: the mission won.
    s.flow.mission->MissileSuccess();
    frame = s.rw.Frame(2);
    EXPECT_FALSE(s.flow.pausePanel->activeSelf());
    // 760 x 470 units; the title 165 above the centre, the gold amount 40 above it.
    ExpectCard(frame, {130, 62, 510, 297}, {150, 80, 490, 115}, "victory");
    const Box amount{230, 140, 410, 180};
    EXPECT_GT(Count(frame, amount, [](const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }), 150)
        << "the gold won, in gold";
}

}  // namespace
}  // namespace sf
