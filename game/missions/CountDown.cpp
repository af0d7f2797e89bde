#include "game/missions/CountDown.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StateDigest.h"
#include "engine/core/World.h"
#include "engine/ui/UiText.h"
#include "game/missions/MissionManager.h"

namespace game {

void CountDown::OnCreated() {
    if (CountDown* live = instance.get(); live && live != this) {
        world().Destroy(&object());
        return;
    }
    instance = this;
}

void CountDown::OnStarted() {
    // A second timer on its way out must not write over the live one's display.
    if (instance.get() == this) Show("");
}

void CountDown::CountDownStart() {
    CurrentTime -= world().frameTime();
    Show("Left Time: ");
    if (CurrentTime < 0) {
        sf::Log::Info("mission fail");
        if (MissionManager* mission = MissionManager::GetInstance()) mission->MissionFailure();
    }
}

void CountDown::Show(const char* prefix) {
    sf::UiText* text = countdonwText.get();
    if (!text) return;
    // Whole seconds, rounded half away from zero; the half second either side of zero shows 0.
    text->SetText(std::string(prefix) + std::to_string(std::lround(CurrentTime)));
}

void CountDown::AddToDigest(sf::StateDigest& digest) const { digest.Add(CurrentTime); }

}  // namespace game
