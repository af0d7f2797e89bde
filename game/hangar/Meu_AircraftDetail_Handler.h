// The aircraft screen's statistics: per model its hit power, fire power, top speed, lock range
// and name, written as figures and shown on sliders.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace sf {
class UiSlider;
class UiText;
}  // namespace sf

namespace game {

class Meu_AircraftDetail_Handler : public Singleton<Meu_AircraftDetail_Handler> {
public:
    std::vector<int> hitPwrDataArr;
    std::vector<int> firePwrDataArr;
    std::vector<int> speedDataArr;    // km/h
    std::vector<int> lockRngDataArr;  // km
    std::vector<std::string> aircraftNameDetailArr;

    sf::Ref<sf::UiText> hitPwrValTxt;
    sf::Ref<sf::UiText> firePwrValTxt;
    sf::Ref<sf::UiText> speedValTxt;
    sf::Ref<sf::UiText> lockRngValTxt;
    sf::Ref<sf::UiText> aircraftNMTxt;
    sf::Ref<sf::UiSlider> hitPwrSlider;
    sf::Ref<sf::UiSlider> firePwrSlider;
    sf::Ref<sf::UiSlider> speedSlider;
    sf::Ref<sf::UiSlider> lockRangeSlider;

    void SetAircraftDetailData(int index);
};

}  // namespace game
