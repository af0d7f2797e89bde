// The screen the game draws on: its size in pixels, its density and the safe area (the part
// no notch, rounded corner or system bar covers). The window sets them; on a phone-shaped
// run (--mobile) the safe area is inset as a phone's is in landscape. Rectangles use the
// screen convention of TouchPoint.h: pixels, origin bottom-left, y up.
#pragma once

namespace sf {

struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // The whole screen unless the window or the phone shape says otherwise.
    static ScreenRect SafeArea();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Pixels per window coordinate: above 1 on high-density displays.
    static void SetPixelsPerPoint(float scale);
    // An explicit safe area; cleared by ClearSafeArea.
    static void SetSafeArea(const ScreenRect& area);
    static void ClearSafeArea();
    // Follow the screen size with a phone's landscape insets (see PhoneSafeArea).
    static void UsePhoneSafeArea(bool phone);

    // A landscape phone with a camera cut-out: the left and right edges lose 4.5% of the width
    // each (cut-out and rounded corners), the bottom loses 3% of the height (gesture bar).
    static ScreenRect PhoneSafeArea(int width, int height);
};

// What the InputSystem keeps for Screen.
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    float pixelsPerPoint = 1;  // window coordinates to pixels (high-density displays)
    bool hasSafeArea = false;
    bool phoneSafeArea = false;
    // A phone held in landscape the other way round (its left side up): its sensors' axes
    // turn with it against the screen's.
    bool landscapeFlipped = false;
    ScreenRect safeArea;

    ScreenRect EffectiveSafeArea() const;
};

}  // namespace sf
