// Counts the clicks of the showcase's button and writes the count into its label.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sf {
class UiText;
}

namespace content::showcase {

class ShowcaseClickCounter : public sf::Component {
public:
    sf::Ref<sf::UiText> label;

    int clicks() const { return m_Clicks; }
    void OnClick();

    // "Clicks: 3"
    static std::string LabelFor(int clicks);

protected:
    void OnStarted() override;

private:
    void ShowCount();

    int m_Clicks = 0;
};

}  // namespace content::showcase
