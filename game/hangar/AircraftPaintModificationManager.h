// The menu's paint screen: each swatch paints the aircraft on show in its colour, and the save
// button stores every model's swatch. Until saved, paint is only on the menu's models.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/progress/AircraftsPaintColor.h"

namespace sf {
class UiImage;
}

namespace game {

class AircraftPaintModificationManager : public sf::Component {
public:
    std::vector<sf::Ref<sf::UiImage>> airCrftPaintClrArr;  // the swatches; each one's colour is a paint
    AircraftsPaintColor aircrftPaintClr;

    // Paints every carousel model as stored; with nothing stored every model keeps its own paint.
    void SetAircraftPaintFromStorage();
    // A swatch: paints the model on show (stored only by the save button).
    void SetAircraftPaint(int index);
    // The save button.
    void StoreAircraftPaint();
    // Leaving the paint screen unsaved: the models go back to the stored paint, or their own.
    void DiscardUnsavedPaint();

protected:
    void OnStarted() override;

private:
    void Paint(int model, int swatch);

    std::vector<sf::Color> m_OwnColors;  // each model's paint before any swatch
};

}  // namespace game
