/*
 * Reads the average download progress on every update, toggling the bar only when its visibility
 * must change and leaving the fill alone while nothing downloads.
 */
#include "game/services/BundleProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/services/BundleDownload.h"

namespace game {

void BundleProgressBar::Show() {
    const float progress = BundleDownload::Progress();
    if (sf::SceneObject* b = bar.get(); b && b->activeSelf() != (progress >= 0)) b->SetActive(progress >= 0);
    if (sf::UiImage* f = fill.get(); f && progress >= 0) f->SetFillAmount(progress);
}

}  // namespace game
