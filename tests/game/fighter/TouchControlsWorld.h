// A world with an 800 x 600 screen, one overlay canvas at one UI unit a pixel, and helpers
// to build touch controls and to put fingers on the screen. Frames are one physics step.
#pragma once

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace game::test {

class TouchControlsWorld {
public:
    static constexpr sf::Vec2 kScreen{800, 600};
    static constexpr sf::Vec2 kCentre{400, 300};

    TouchControlsWorld() {
        ui().SetScreenSize(kScreen);
        canvas = sf::ui::CreateCanvas(t.world(), "Canvas");
    }

    sf::World& world() { return t.world(); }
    sf::UiSystem& ui() { return t->System<sf::UiSystem>(); }
    sf::UiEventSystem& events() { return ui().events(); }
    sf::SceneObject& root() { return canvas->object(); }
    void Frames(int n) { t.Frames(n); }

    // An image of `size` whose centre is `centre` from its parent's centre.
    sf::UiImage* Image(sf::SceneObject& parent, const char* name, sf::Vec2 size, sf::Vec2 centre = {0, 0}) {
        sf::UiImage* image = sf::ui::CreateImage(parent, name, size);
        image->GetComponent<sf::UiRect>()->SetAnchoredPosition(centre);
        return image;
    }

    // Adds T to `object` while it is switched off, lets `setup` fill in its fields, then
    // switches the object on: the control comes alive with its scene data in place.
    template <class T, class F>
    T* AddControl(sf::SceneObject& object, F&& setup) {
        object.SetActive(false);
        T* control = object.AddComponent<T>();
        setup(*control);
        object.SetActive(true);
        return control;
    }

    // Fingers, in screen pixels from the lower-left corner.
    void Down(int finger, sf::Vec2 at) { events().PointerDown(finger, at); }
    void Move(int finger, sf::Vec2 at) { events().PointerMove(finger, at); }
    void Up(int finger, sf::Vec2 at) { events().PointerUp(finger, at); }

    sf::test::TestWorld t{0.02f};
    sf::UiCanvas* canvas = nullptr;
};

}  // namespace game::test
