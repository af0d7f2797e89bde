/*
 * Writes one model's statistics to the texts and sliders. SetAircraftDetailData looks up each
 * figure with At and hands it to Show, which fills whichever of the two widgets it is given.
 */
#include "game/hangar/Meu_AircraftDetail_Handler.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace game {
namespace {

// The result points into the list itself, so it holds only while the list is unchanged; an index
// outside gives null.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// A null value leaves the widgets showing their previous figure.
void Show(const sf::Ref<sf::UiText>& text, const sf::Ref<sf::UiSlider>& slider, const int* value, const char* unit) {
    if (!value) return;
    if (text) text->SetText(std::to_string(*value) + unit);
    if (slider) slider->SetValue(static_cast<float>(*value));
}

}  // namespace

void Meu_AircraftDetail_Handler::SetAircraftDetailData(int index) {
    const int* hit = At(hitPwrDataArr, index);
    // The hit power list decides whether a model is known: without an entry there, nothing on the
    // screen changes.
    if (!hit) {
        sf::Log::Error("no statistics for aircraft {0}", index);
        return;
    }
    Show(hitPwrValTxt, {}, hit, "");
    Show(firePwrValTxt, {}, At(firePwrDataArr, index), "");
    Show(speedValTxt, {}, At(speedDataArr, index), " Km/h");
    Show(lockRngValTxt, {}, At(lockRngDataArr, index), " Km");
    sf::Log::Info("hit data {0}", *hit);
    Show({}, hitPwrSlider, hit, "");
    Show({}, firePwrSlider, At(firePwrDataArr, index), "");
    Show({}, speedSlider, At(speedDataArr, index), "");
    Show({}, lockRangeSlider, At(lockRngDataArr, index), "");
    if (const std::string* name = At(aircraftNameDetailArr, index); name && aircraftNMTxt) aircraftNMTxt->SetText(*name);
}

}  // namespace game
