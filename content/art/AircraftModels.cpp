/*
 * Builds the aircraft models and ties the moving parts of three of them to their animation. A
 * ModelBuilder is opened under the aircraft's name, a design function draws into it, and Finish
 * returns the root; AddPartAnimation then takes such a finished root and looks its parts up by
 * name. Those names are the link between the two steps, so the parts a design makes, the list in
 * AnimatedPartNames and the bindings in AddPartSystem have to agree letter for letter. A new
 * aircraft type needs a case in each switch here.
 */
#include "content/art/AircraftModels.h"

#include "content/art/AircraftDesigns.h"
#include "content/art/LaunchAnimations.h"
#include "content/art/ModelBuilder.h"
#include "content/art/ModelTree.h"
#include "game/fighter/F18AnimationSystem.h"
#include "game/fighter/F22AnimationSystem.h"
#include "game/fighter/F35AnimationSystem.h"

namespace content {
namespace {

// Petals per nozzle: the F18 has two rings of 8, the F35 one ring of 10. Part names are made from
// these counts, so they have to match the rings in the models.
constexpr int kF18Petals = 8, kF35Petals = 10;

// Counts from 0 as AddNozzleRing does: "leftExhaust" with n = 8 gives "leftExhaust0" to
// "leftExhaust7".
std::vector<std::string> Petals(const std::string& prefix, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Declared ahead because AddPartAnimation calls it before its definition; the unnamed namespace
// further down is the same one as this.
game::FighterAnimationSystem* AddPartSystem(sf::SceneObject& model, AircraftType type);

sf::Transform* Find(sf::SceneObject& model, const std::string& name) { return FindPart(model, name); }

// Binds a part: its transform and the axis it turns about (see AircraftKit.h). No part is
// inverted: the hinge mounts already turn each one the way the animation expects.
void Bind(game::AnimatedPart& part, sf::SceneObject& model, const std::string& name, game::RotateAxis axis) {
    part.transform = Find(model, name);
    part.axis = axis;
    part.invert = false;
}

// One axis and sign serve the whole ring, since each petal's own hinge mount makes a positive X
// turn open it. Clearing first keeps a second bind from doubling the list; the transforms follow
// the order of the names.
void Bind(game::AnimatedPartArray& parts, sf::SceneObject& model, const std::vector<std::string>& names) {
    parts.transforms.clear();
    for (const std::string& n : names) parts.transforms.push_back(Find(model, n));
    parts.axis = game::RotateAxis::X;
    parts.invert = false;
}

// Fits any system that has these eight members under these names; no shared base class is needed
// for them.
template <class T>
void BindCommon(T& a, sf::SceneObject& model) {
    using game::RotateAxis;
    Bind(a.leftSlat, model, "leftSlat", RotateAxis::X);
    Bind(a.rightSlat, model, "rightSlat", RotateAxis::X);
    Bind(a.leftFlap, model, "leftFlap", RotateAxis::X);
    Bind(a.rightFlap, model, "rightFlap", RotateAxis::X);
    Bind(a.leftElevator, model, "leftElevator", RotateAxis::X);
    Bind(a.rightElevator, model, "rightElevator", RotateAxis::X);
    // A rudder's frame has y along its hinge, unlike the surfaces above, which turn about x.
    Bind(a.leftRudder, model, "leftRudder", RotateAxis::Y);
    Bind(a.rightRudder, model, "rightRudder", RotateAxis::Y);
}

}  // namespace

// The result also names the model's root object. A value outside the enum gives "?".
const char* AircraftName(AircraftType type) {
    switch (type) {
        case AircraftType::F18: return "F18";
        case AircraftType::F22: return "F22";
        case AircraftType::F35: return "F35";
        case AircraftType::Mirage2000: return "Mirage2000";
        case AircraftType::Typhoon: return "Typhoon";
    }
    return "?";
}

// Must list the same parts that AddPartSystem binds: 8 + 2 + 16 = 26 for the F18, 8 + 2 + 6 = 16
// for the F22 and 8 + 10 = 18 for the F35.
std::vector<std::string> AnimatedPartNames(AircraftType type) {
    const std::vector<std::string> surfaces{"leftSlat",     "rightSlat",     "leftFlap",   "rightFlap",
                                            "leftElevator", "rightElevator", "leftRudder", "rightRudder"};
    switch (type) {
        case AircraftType::F18:
            return Join(Join(Join(surfaces, {"leftAileron", "rightAileron"}), Petals("leftExhaust", kF18Petals)),
                        Petals("rightExhaust", kF18Petals));
        case AircraftType::F22:
            return Join(surfaces, {"leftAileron", "rightAileron", "leftEngineUpExhaust", "leftEngineDownExhaust",
                                   "rightEngineUpExhaust", "rightEngineDownExhaust", "leftTailFlameRoot",
                                   "rightTailFlameRoot"});
        // No ailerons here, and the single nozzle's petals carry no side in their names.
        case AircraftType::F35: return Join(surfaces, Petals("exhaust", kF35Petals));
        case AircraftType::Mirage2000:
        case AircraftType::Typhoon: return {};
    }
    return {};
}

sf::SceneObject* BuildAircraftModel(sf::World& world, AircraftType type, sf::SceneObject* parent, const sf::Color& paint) {
    ModelBuilder b(world, AircraftName(type), parent, paint);
    switch (type) {
        case AircraftType::F18: DesignF18(b); break;
        case AircraftType::F22: DesignF22(b); break;
        case AircraftType::F35: DesignF35(b); break;
        case AircraftType::Mirage2000: DesignMirage2000(b); break;
        case AircraftType::Typhoon: DesignTyphoon(b); break;
    }
    return b.Finish();
}

// The launch animations are added for every type, so a null result means no part animation, not an
// unchanged model.
game::FighterAnimationSystem* AddPartAnimation(sf::SceneObject& model, AircraftType type) {
    // The controller goes on first: the part animation looks for it when it is created.
    AddLaunchAnimations(model, type);
    game::FighterAnimationSystem* animation = AddPartSystem(model, type);
    // Tells the part animation whether this type's launches are animated, by the same
    // AnimatesLaunching answer for whichever system was added.
    if (animation) animation->animationEventLaunchMissile = AnimatesLaunching(type);
    return animation;
}

namespace {

game::FighterAnimationSystem* AddPartSystem(sf::SceneObject& model, AircraftType type) {
    using game::RotateAxis;
    switch (type) {
        case AircraftType::F18: {
            auto* a = model.AddComponent<game::F18AnimationSystem>();
            BindCommon(*a, model);
            Bind(a->leftAileron, model, "leftAileron", RotateAxis::X);
            Bind(a->rightAileron, model, "rightAileron", RotateAxis::X);
            Bind(a->leftExhaustArray, model, Petals("leftExhaust", kF18Petals));
            Bind(a->rightExhaustArray, model, Petals("rightExhaust", kF18Petals));
            return a;
        }
        case AircraftType::F22: {
            auto* a = model.AddComponent<game::F22AnimationSystem>();
            BindCommon(*a, model);
            Bind(a->leftAileron, model, "leftAileron", RotateAxis::X);
            Bind(a->rightAileron, model, "rightAileron", RotateAxis::X);
            Bind(a->leftEngineUpExhaust, model, "leftEngineUpExhaust", RotateAxis::X);
            Bind(a->leftEngineDownExhaust, model, "leftEngineDownExhaust", RotateAxis::X);
            Bind(a->rightEngineUpExhaust, model, "rightEngineUpExhaust", RotateAxis::X);
            Bind(a->rightEngineDownExhaust, model, "rightEngineDownExhaust", RotateAxis::X);
            Bind(a->leftTailFlameRoot, model, "leftTailFlameRoot", RotateAxis::X);
            Bind(a->rightTailFlameRoot, model, "rightTailFlameRoot", RotateAxis::X);
            return a;
        }
        case AircraftType::F35: {
            auto* a = model.AddComponent<game::F35AnimationSystem>();
            BindCommon(*a, model);
            Bind(a->exhaustArray, model, Petals("exhaust", kF35Petals));
            return a;
        }
        case AircraftType::Mirage2000:
        case AircraftType::Typhoon: return nullptr;
    }
    return nullptr;
}

}  // namespace

// The AI fighter is no AircraftType, so its name is given here and AddPartAnimation has no case
// for it.
sf::SceneObject* BuildAIFighterModel(sf::World& world, sf::SceneObject* parent, const sf::Color& paint) {
    ModelBuilder b(world, "AIFighter", parent, paint);
    DesignAIFighter(b);
    return b.Finish();
}

}  // namespace content
