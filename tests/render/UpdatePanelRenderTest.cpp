// The update panel as a player meets it: over the whole menu, which dims behind it, with its
// title and its two buttons readable; CLOSE gives the menu back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Scenes.h"
#include "content/menu/MenuScene.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/platform/Culture.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/services/AppUpdateApi.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf::test {
namespace {

// Loads the menu scene into a GL render world and captures it before the panel opens, while it is
// up and after CLOSE. Rectangles come from the live UI layout, and the checks measure mean
// brightness or count matching pixels inside them, so they follow the layout instead of fixed
// coordinates. The first capture has to precede the service's answer, because the later frames are
// judged against it.
constexpr int kWidth = 640, kHeight = 360;

// Depth first: a child is compared before its own subtree, and that subtree before the next
// sibling, so the first match in that order wins when names repeat. The root itself is not
// compared, and inactive objects are searched too, which is how the closed panel is found.
SceneObject* Descendant(SceneObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        if (child->object().name() == name) return &child->object();
        if (SceneObject* found = Descendant(child->object(), name)) return found;
    }
    return nullptr;
}

// Corner heights grow upwards while picture rows count from the top, so the top edge y1 becomes
// the first row: corners from y 40 to 100 give rows 260 to 320.
Box BoxOf(SceneObject& object) {
    const auto corners = object.GetComponent<UiRect>()->WorldCorners();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {static_cast<int>(x0), kHeight - static_cast<int>(y1), static_cast<int>(x1), kHeight - static_cast<int>(y0)};
}

float Brightness(const Image& frame, Box b) {
    const Color c = Mean(frame, b.x0, b.y0, b.x1, b.y1);
    return (c.r + c.g + c.b) / 3;
}

// The plain mean of the channels keeps saturated fills out: white gives 1, pure green only 0.33.
bool Lit(const Color& c) { return (c.r + c.g + c.b) / 3 > 0.55f; }

TEST(UpdatePanelRender, CoversAndDimsTheMenuWithItsTitleAndButtonsAndCloseGivesItBack) {
    ScopedPreferenceStore prefs;
    ServiceSettings::Reset();
    RenderWorld rw(Api::GL, kWidth, kHeight);
    InputSystem& input = rw.world->System<InputSystem>();
    // Input, renderer and UI all get the capture's size, because BoxOf takes canvas corners
    // directly as pixels.
    input.screen().width = kWidth;
    input.screen().height = kHeight;
    rw.renderer().SetScreenSize(kWidth, kHeight);
    rw.world->System<UiSystem>().SetScreenSize({float(kWidth), float(kHeight)});
    Culture::SetCurrent(*Culture::Find("en-US"));
    content::RegisterScenes(*rw.world);
    ASSERT_TRUE(rw.world->LoadSceneNow(content::menu::kSceneName));
    const Image before = rw.Frame(3);

    SceneObject* canvas = rw.world->Find("UpdateCanvas");
    ASSERT_NE(canvas, nullptr);
    SceneObject& panel = *Descendant(*canvas, "UpdateAppPanel");
    EXPECT_FALSE(panel.activeSelf()) << "no panel until the service names another version";

    // The service's answer, as the check reads it.
    game::AppUpdateApi* checker = game::AppUpdateApi::Instance();
    ASSERT_NE(checker, nullptr);
    HttpResponse answer;
    answer.status = 200;
    answer.body = R"({"code":200,"data":{"version":"9.9.9"}})";
    // Handing the answer over directly takes the place of a network reply.
    checker->HandleResponse(answer);
    const Image shown = rw.Frame(2);
    EXPECT_EQ(rw.world->timeScale(), 0);

    SceneObject& card = *Descendant(panel, "Card");
    const Box cardBox = BoxOf(card);
    EXPECT_GT(cardBox.x1 - cardBox.x0, kWidth / 3) << "a card a player cannot miss";
    // The card itself: a flat dark fill where nothing is written on it, no hangar through it.
    const Box cardCorner{cardBox.x0 + 6, cardBox.y0 + 6, cardBox.x0 + 40, cardBox.y0 + 20};
    const float fill = Brightness(shown, cardCorner);
    EXPECT_LT(fill, 0.08f);
    // Each pixel is held against the patch's own mean, so anything showing through the fill would
    // be counted.
    EXPECT_EQ(Count(shown, cardCorner, [fill](const Color& c) { return std::fabs((c.r + c.g + c.b) / 3 - fill) > 0.02f; }),
              0);
    // Without brighter pixels here beforehand, a dark patch would prove nothing about the card
    // covering the menu.
    EXPECT_GT(Count(before, cardCorner, [](const Color& c) { return (c.r + c.g + c.b) / 3 > 0.1f; }), 0)
        << "the menu there before";
    // Everything around it is the menu under a dimmer: the PLAY button and the gold, darker by
    // about the dimmer's 55 %.
    for (const char* name : {"PlayButton", "GoldDisplay"}) {
        SceneObject* element = Descendant(*rw.world->Find("MenuCanvas"), name);
        ASSERT_NE(element, nullptr) << name;
        const Box box = BoxOf(*element);
        // A black layer at 55 % leaves 0.45 of the light, so 0.40 would fall to 0.18, inside the
        // limits below.
        const float ratio = Brightness(shown, box) / Brightness(before, box);
        EXPECT_GT(ratio, 0.3f) << name;
        EXPECT_LT(ratio, 0.6f) << name;
    }
    for (const auto& [name, text] : {std::pair{"Title", "UPDATE AVAILABLE"}, std::pair{"UpdateButton", "UPDATE"},
                                     std::pair{"CloseButton", "CLOSE"}}) {
        SceneObject& element = *Descendant(card, name);
        // The label may sit on the element itself or on a child, as with a button's caption.
        UiText* label = element.GetComponent<UiText>() ? element.GetComponent<UiText>()
                                                        : element.GetComponentInChildren<UiText>();
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
        const Box box = BoxOf(label->object());
        const int lit = Count(shown, box, Lit);
        EXPECT_GT(lit, 20) << text << " is written";
        EXPECT_LT(lit, (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) / 2) << text << " as letters";
    }
    const Box update = BoxOf(*Descendant(card, "UpdateButton"));
    // Green must lead both other channels, so white letters do not count; asking for a third of
    // the box leaves them room.
    const int green = Count(shown, update, [](const Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.1f; });
    EXPECT_GT(green, (update.x1 - update.x0) * (update.y1 - update.y0) / 3) << "UPDATE is the green one";

    // Invoking the handler skips pointer hit testing, so this covers what CLOSE does, not whether
    // a touch reaches it.
    Descendant(card, "CloseButton")->GetComponent<UiButton>()->onClick.Invoke();
    const Image closed = rw.Frame(2);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(rw.world->timeScale(), 1);
    const Box play = BoxOf(*Descendant(*rw.world->Find("MenuCanvas"), "PlayButton"));
    EXPECT_NEAR(Brightness(closed, play), Brightness(before, play), 0.02f) << "the menu as it was";
    ServiceSettings::Reset();
}

}  // namespace
}  // namespace sf::test
