// The aircraft models, made by code: five player aircraft, each known at a glance (a
// twin-tail fighter, a stealth fighter with flat vectoring nozzles, a single-engine stealth
// fighter, a tailless delta, a canard delta), and the AI fighter. Each is a tree of model
// parts under a root named after the aircraft: a painted "body", glass and metal trims,
// moving surfaces and nozzles on hinge mounts (see AircraftKit.h for their axes), tail-flame
// points "tailFlame0"/"tailFlame1", "gunPoint", "cockpitPoint" and four weapon mounts. The
// F18, F22 and F35 also carry four special-missile mounts; the F22's and F35's sit in a belly
// bay behind doors (see AircraftKit.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace game {
class FighterAnimationSystem;
}

namespace content {

enum class AircraftType { F18, F22, F35, Mirage2000, Typhoon };

// In the order the aircraft shop shows them.
inline constexpr AircraftType kPlayerAircraft[] = {AircraftType::F18, AircraftType::F22, AircraftType::F35,
                                                   AircraftType::Mirage2000, AircraftType::Typhoon};
inline const sf::Color kPlayerPaint{0.62f, 0.65f, 0.68f, 1};
inline const sf::Color kEnemyPaint{0.45f, 0.5f, 0.56f, 1};

// The general-missile mounts in firing order (left, right, left, right), and the special ones
// ("specialMount0"...), all hung right under the model's root.
inline constexpr int kGeneralMountCount = 4;
inline constexpr const char* kGeneralMountNames[kGeneralMountCount] = {"mountLeft1", "mountRight1", "mountLeft3",
                                                                       "mountRight3"};
inline constexpr int kSpecialMountCount = 4;

const char* AircraftName(AircraftType type);
// The parts the aircraft's part animation moves, by name; none for models without one.
std::vector<std::string> AnimatedPartNames(AircraftType type);

// Builds the model under `parent` (a template, a scene object, or none) and returns its root.
sf::SceneObject* BuildAircraftModel(sf::World& world, AircraftType type, sf::SceneObject* parent = nullptr,
                                    const sf::Color& paint = kPlayerPaint);
// Puts the model's part animation (F18, F22, F35) on its root with every part bound to its
// transform, axis and direction, together with its launch and switch animations (see
// LaunchAnimations.h), so that it launches and switches missiles through them; none for the
// other models.
game::FighterAnimationSystem* AddPartAnimation(sf::SceneObject& model, AircraftType type);

sf::SceneObject* BuildAIFighterModel(sf::World& world, sf::SceneObject* parent = nullptr,
                                     const sf::Color& paint = kEnemyPaint);

}  // namespace content
