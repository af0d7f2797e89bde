// The AI fighters as pool templates. Every fighter type on either side is one inactive object
// whose root carries the brain and its seven systems side by side, the model in its side's
// livery, a collider and a kinematic body that reports contacts (the flight system moves the
// transform itself; the sensor and the life system still need to hear of collisions), tail
// flames, an engine sound, a gun, missile mounts, damage smoke and fire, and the explosion it
// dies in. Spawners take copies from the template's pool.
//
// All types fly and fight with the same settings: difficulty is the state machine's business,
// never a hidden boost to one type's numbers.
#pragma once

#include <string>
#include <vector>

#include "content/art/AIFighterModels.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {
class AIFighterCenterControlSystem;
class Bullet;
class Effect;
class Missile;
}  // namespace game

namespace content {

// Shared templates every AI fighter uses (its round, its missile, muzzle flash and explosion),
// built once a scene; the fighter templates only point at them.
struct AIFighterTemplateKit {
    sf::Ref<game::Bullet> bullet;            // the gun's round
    sf::Ref<game::Missile> missile;          // what the mounts carry and launch
    sf::Ref<game::Effect> muzzleFlash;       // on the gun's muzzle
    sf::Ref<game::Effect> explosion;         // the fighter's death
};

AIFighterTemplateKit BuildAIFighterTemplateKit(sf::World& world);

// Fills the kit's pools (they are made if need be) for `fighters` AI fighters in one battle,
// while the scene loads, so that the fight itself takes nothing from the heap: each fighter
// carries two missiles and can have as many again in the air, every missile with its trails,
// half of them may be firing their guns at once, and every kill leaves an explosion. Needs the scene's PoolManager.
void PreloadAIFighterPools(const AIFighterTemplateKit& kit, int fighters);

// The layer and tag of a side, and the tags its fighters attack and dodge.
int AIFighterLayer(AIFighterSide side);
const char* AIFighterTag(AIFighterSide side);
std::vector<std::string> AIFighterAttackTags(AIFighterSide side);

// The pooled template of one AI fighter type on one side: an inactive object whose root
// carries the eight systems, its model in that side's livery, tag "Enemy" or "Ally", layer
// Enemy or Ally, what it attacks (enemy: "Player" and "Ally"; ally: "Enemy"), collider and
// contact-reporting body, tail flames, engine sound, gun, missiles, damage smoke/fire and
// explosion. Spawners hand out copies.
game::AIFighterCenterControlSystem* BuildAIFighterTemplate(sf::World& world, AIFighterModelType type,
                                                          AIFighterSide side, const AIFighterTemplateKit& kit);

}  // namespace content
