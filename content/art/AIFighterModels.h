// The AI fighters' models, made by code: six types an opponent or a wingman can fly, two of
// each country's air force, each known by its outline (single or twin fin, delta or swept
// wing, canards, separate nacelles or one broad body). Built cheap: every piece that never
// moves is merged into one mesh per material, so a fighter costs a handful of draws and well
// under a thousand triangles, for two dozen of them in the sky at once on a software
// rasteriser.
//
// Each comes in two liveries that tell friend from foe without relying on hue alone: the
// enemy's is dark with a marked nose and fin tops, the ally's light with marked wing tips.
// The points other systems use are those of the player models (see AircraftModels.h):
// "tailFlame0" (and "tailFlame1" on twin-engine types), "gunPoint", "cockpitPoint" and the
// four general-missile mounts.
#pragma once

#include "engine/core/World.h"

namespace content {

// Named as the spawner's per-country type lists name them.
enum class AIFighterModelType { F16_C, F15_E, Mig29, Su35, Rafale_C, Jaguar };
enum class AIFighterSide { Enemy, Ally };

inline constexpr AIFighterModelType kAIFighterModelTypes[] = {
    AIFighterModelType::F16_C, AIFighterModelType::F15_E,    AIFighterModelType::Mig29,
    AIFighterModelType::Su35,  AIFighterModelType::Rafale_C, AIFighterModelType::Jaguar};

struct AIFighterLivery {
    sf::Color paint;    // the body's colour ("body")
    sf::Color marking;  // the recognition markings ("marking")
};

const char* AIFighterModelName(AIFighterModelType type);
// The model that stands in for a type of the spawner's per-country lists (country: USA 0,
// Russia 1, any other Europe; type: the value in that country's list), by family likeness:
// twin-fin heavies, light single-fin jets, canard deltas and so on. A type outside its list
// gets the country's usual fighter.
AIFighterModelType AIFighterModelFor(int country, int type);
int AIFighterEngineCount(AIFighterModelType type);
AIFighterLivery LiveryOf(AIFighterSide side);

// Builds the model under `parent` (a template, a scene object, or none) and returns its root,
// named after the type.
sf::SceneObject* BuildAIFighterModel(sf::World& world, AIFighterModelType type, sf::SceneObject* parent = nullptr,
                                     AIFighterSide side = AIFighterSide::Enemy);

}  // namespace content
