/*
 * Each click raises the count and rewrites the label; starting resets the count to zero and shows
 * it, so the text is right before the first click.
 */
#include "content/showcase/ShowcaseClickCounter.h"

#include <fmt/format.h>

#include "engine/ui/UiText.h"

namespace content::showcase {

std::string ShowcaseClickCounter::LabelFor(int clicks) { return fmt::format("Clicks: {0}", clicks); }

void ShowcaseClickCounter::OnStarted() {
    m_Clicks = 0;
    ShowCount();
}

void ShowcaseClickCounter::OnClick() {
    ++m_Clicks;
    ShowCount();
}

void ShowcaseClickCounter::ShowCount() {
    if (sf::UiText* text = label.get()) text->SetText(LabelFor(m_Clicks));
}

}  // namespace content::showcase
