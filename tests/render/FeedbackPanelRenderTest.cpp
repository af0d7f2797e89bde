// The feedback panel as the player sees it at 1280 x 720: the card with its comment field and
// rating, the typed comment in the field, SUBMIT lighting up once there is a comment, and the
// line that tells the player how the submission went.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/art/SpriteKit.h"
#include "content/menu/FeedbackPanel.h"
#include "content/menu/MenuPanels.h"
#include "content/ui/PanelStyle.h"
#include "engine/core/Continuations.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/menu/CanvasHandler_3D.h"
#include "render/RenderTestSupport.h"
#include "support/ScopedPreferenceStore.h"

namespace sf {
namespace {

using test::Box;
using test::Area;
using test::Count;
using test::PixelBox;

// A plain mean of the channels, with no weighting for the eye. A mid grey of 0.5 counts as neither
// Dark nor Light, so grey text in the field falls into neither count.
float Luminance(const Color& c) { return (c.r + c.g + c.b) / 3; }
bool Dark(const Color& c) { return Luminance(c) < 0.3f; }
bool Light(const Color& c) { return Luminance(c) > 0.85f; }
// All three limits must hold, so white text fails on green and blue, and letter edges that fade
// into a dark card drop out once red is 0.7 or less.
bool Red(const Color& c) { return c.r > 0.7f && c.g < 0.5f && c.b < 0.5f; }

// Members are destroyed in reverse order, so the preference store outlives the world. The
// destructor body runs before either goes, while the world still exists.
struct FeedbackScreen {
    test::ScopedPreferenceStore store;
    test::RenderWorld rw{test::Api::GL, 1280, 720};
    content::SpriteKit kit = content::SpriteKit::Build();
    SceneObject* screen = nullptr;

    FeedbackScreen() {
        ServiceSettings::Reset();  // neither sender has an address
        Continuations::Discard();
        UiCanvas* canvas = content::panel::CreatePanelCanvas(*rw.world, "MenuCanvas", 0);
        SceneObject* screens = content::panel::FullScreen(canvas->object(), "Screens");
        auto* menu = rw.world->CreateObject("CanvasHandler_3D")->AddComponent<game::CanvasHandler_3D>();
        SceneObject* hangar = rw.world->CreateObject("Hangar");
        content::menu::MenuContext context{*rw.world, *screens, kit, *menu, *hangar, {}};
        screen = content::menu::BuildFeedbackPanel(context);
        screen->SetActive(true);
    }
    ~FeedbackScreen() {
        Continuations::Discard();
        ServiceSettings::Reset();
    }
    template <class T>
    T* Part(const char* path) const {
        Transform* t = screen->transform().Find(path);
        // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function
        // that returns a value. A wrong path is therefore reported and null is returned, and the
        // test carries on.
        EXPECT_TRUE(t) << path;
        return t ? t->object().GetComponent<T>() : nullptr;
    }
    // Its pixels, less a ring of two where the edges blend with what is round them.
    Box BoxOf(const char* path, const Image& frame) const {
        const Box b = PixelBox(*Part<UiRect>(path), frame.height);
        return {b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2};
    }
    // A patch of a button clear of its label.
    Color ButtonColor(const char* path, const Image& frame) const {
        const Box b = BoxOf(path, frame);
        // With the two pixels BoxOf already trims, the patch starts six pixels in from the
        // button's corner.
        return test::Mean(frame, b.x0 + 4, b.y0 + 4, b.x0 + 14, b.y0 + 14);
    }
};

TEST(FeedbackPanelRender, TheTypedCommentShowsInTheFieldAndSubmitLightsUp) {
    FeedbackScreen s;
    Image frame = s.rw.Frame(3);
    // Both boxes are measured once and reused for the later frame, so they hold only while typing
    // leaves the layout where it is.
    const Box field = s.BoxOf("Card/CommentField", frame);
    const Box card = s.BoxOf("Card", frame);
    // Stops the test if the field is too small: the zero count of dark pixels below would pass on
    // an empty box.
    ASSERT_GT(Area(field), 60 * 800);

    // A light field on the dark card.
    EXPECT_GT(Count(frame, field, Light), Area(field) * 3 / 5) << "the field is a light box";
    const Box besideField{card.x0 + 10, field.y0 + 10, field.x0 - 10, field.y1 - 10};
    EXPECT_EQ(Count(frame, besideField, Light), 0) << "the card round it is dark";
    EXPECT_EQ(Count(frame, field, Dark), 0) << "only the grey hint before anything is typed";
    // Sampled before typing, as the baseline for the lit colour.
    const Color disabled = s.ButtonColor("Card/SubmitButton", frame);

    UiEventSystem& events = s.rw.world->System<UiSystem>().events();
    // TextInput names no target, so the field is made active first.
    s.Part<UiInputField>("Card/CommentField")->ActivateInputField();
    events.TextInput("WHAT A GAME");
    frame = s.rw.Frame(20);  // past the button's fade
    // The same count was zero before typing, so these pixels come from the input. The area is
    // above 48000, which puts the upper limit above 12000, far from the 600 floor.
    const int inked = Count(frame, field, Dark);
    EXPECT_GT(inked, 600) << "the comment is written in the field";
    EXPECT_LT(inked, Area(field) / 4) << "as letters, not a block";
    const Color enabled = s.ButtonColor("Card/SubmitButton", frame);
    EXPECT_GT(enabled.g, disabled.g + 0.1f) << "SUBMIT is lit once there is a comment";
    // Brightening towards white would pass the check above, but not this one.
    EXPECT_GT(enabled.g, enabled.r + 0.2f) << "and green";
}

// The fixture's reset leaves no sender with an address, so the submission fails without a server.
TEST(FeedbackPanelRender, ASubmissionNobodyTookIsToldInRed) {
    FeedbackScreen s;
    s.rw.Frame(3);
    UiEventSystem& events = s.rw.world->System<UiSystem>().events();
    s.Part<UiInputField>("Card/CommentField")->ActivateInputField();
    events.TextInput("hello");
    s.rw.Frame(1);
    s.Part<UiButton>("Card/SubmitButton")->onClick.Invoke();
    const Image frame = s.rw.Frame(3);
    UiText* status = s.Part<UiText>("Card/StatusText");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), "NOT SENT: FEEDBACK IS NOT SET UP IN THIS GAME");
    const Box line = PixelBox(*status->uiRect(), frame.height);
    EXPECT_GT(Count(frame, line, Red), 300) << "the player reads it in red";
    // The grey hint is not Dark, as the first test shows, so its return to the emptied field adds
    // nothing here.
    EXPECT_LT(Count(frame, s.BoxOf("Card/CommentField", frame), Dark), 150) << "the comment went: at most the caret is left";
}

}  // namespace
}  // namespace sf
