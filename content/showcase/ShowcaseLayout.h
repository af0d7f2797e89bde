// Where the showcase puts things and in which colours, shared by the scene and by the checks
// that look at its pictures. Screen-canvas rectangles are in units of a 1280x720 reference
// screen, measured from the corner their element is anchored to.
#pragma once

#include "engine/core/Math.h"

namespace content::showcase {

inline constexpr const char* kSceneName = "showcase";

// The world-space canvas lives on its own layer: only the orthographic camera draws it.
inline constexpr int kPanelLayer = 9;
inline constexpr int kPanelTextureSize = 256;

inline constexpr float kReferenceWidth = 1280;
inline constexpr float kReferenceHeight = 720;

struct LayoutRect {
    float x, y, width, height;  // from the anchoring corner, inwards
};

// Anchored to the top-left corner of the safe area.
inline constexpr LayoutRect kTitleRect{80, 70, 560, 48};
inline constexpr LayoutRect kGaugeRect{80, 134, 360, 22};
// Anchored to the bottom-left corner of the safe area.
inline constexpr LayoutRect kButtonRect{80, 56, 260, 64};
// Anchored to the top-right corner of the safe area: the orthographic camera's picture.
inline constexpr LayoutRect kPanelViewRect{80, 190, 256, 256};

inline constexpr float kTitleFontSize = 36;
inline constexpr const char* kTitleText = "SKYFIRE SHOWCASE";

const sf::Color kTitleColor{1.0f, 0.9f, 0.0f, 1};      // yellow: nothing else in the scene is
const sf::Color kPanelColor{1.0f, 0.0f, 1.0f, 1};      // magenta: the world-space canvas's panel
const sf::Color kPanelClearColor{0.04f, 0.05f, 0.10f, 1};
const sf::Color kSkyTop{0.16f, 0.36f, 0.78f, 1};
const sf::Color kSkyHorizon{0.62f, 0.74f, 0.90f, 1};

}  // namespace content::showcase
