// The onlooker's camera of a duel without the player: it keeps the fighters the spawners sent
// last in view, from behind the allies and a little above, backing off as they spread apart.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ai/AIFighterSpawner.h"

namespace content::duel {

class DuelCamera : public sf::Component {
public:
    std::vector<sf::Ref<game::AIFighterSpawner>> spawners;
    sf::Vec3 lookFrom{0, 0.12f, -1};  // the direction, from the fight, the camera stands in (low: sky behind them)
    float minDistance = 250;
    float follow = 1.5f;  // how quickly it catches up, per second

protected:
    void OnLateUpdate() override;

private:
    bool m_Placed = false;
};

}  // namespace content::duel
