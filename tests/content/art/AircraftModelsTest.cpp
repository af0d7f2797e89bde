/*
 * Checks the player aircraft models and the animation that moves their parts. The expected part
 * names are written out here by hand and compared with what the content code reports and builds,
 * so a renamed or dropped part shows up as a mismatch. Further tests follow the chain onwards: the
 * animation component must point at the parts of its own model, also after a template is copied,
 * and pilot inputs must swing the meshes the right way once the world has run for a while. The
 * rest measure size, outline and paint, with the default AI fighter included in the first two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "content/art/AircraftModels.h"
#include "content/art/ModelTree.h"
#include "engine/render/MeshRenderer.h"
#include "content/art/MeshChecks.h"
#include "game/fighter/F18AnimationSystem.h"
#include "game/fighter/F22AnimationSystem.h"
#include "game/fighter/F35AnimationSystem.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

// Counts from zero: Numbered("exhaust", 10) gives exhaust0 to exhaust9, and n = 0 gives an empty
// list.
std::vector<std::string> Numbered(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// What the part animation of each variant moves, written out here as the animation names it.
std::vector<std::string> ExpectedParts(AircraftType type) {
    // The surfaces all three animated types share. The order matters, because the list is compared
    // element by element with AnimatedPartNames.
    std::vector<std::string> common{"leftSlat",     "rightSlat",     "leftFlap",   "rightFlap",
                                    "leftElevator", "rightElevator", "leftRudder", "rightRudder"};
    auto add = [&](std::vector<std::string> more) {
        common.insert(common.end(), more.begin(), more.end());
    };
    // With the eight common parts this makes 26 names for the F18, 16 for the F22 and 18 for the
    // F35. The F35 has no ailerons; its flaps answer to roll instead, as the input cases below
    // expect.
    switch (type) {
        case AircraftType::F18:
            add({"leftAileron", "rightAileron"});
            add(Numbered("leftExhaust", 8));
            add(Numbered("rightExhaust", 8));
            break;
        case AircraftType::F22:
            add({"leftAileron", "rightAileron", "leftEngineUpExhaust", "leftEngineDownExhaust", "rightEngineUpExhaust",
                 "rightEngineDownExhaust", "leftTailFlameRoot", "rightTailFlameRoot"});
            break;
        case AircraftType::F35: add(Numbered("exhaust", 10)); break;
        // Types without part animation expect no names at all.
        default: return {};
    }
    return common;
}

const AircraftType kAnimated[] = {AircraftType::F18, AircraftType::F22, AircraftType::F35};

TEST(AircraftModels, AnimatedModelsHaveEveryNamedPartOnItsOwnHinge) {
    for (AircraftType type : kAnimated) {
        sf::test::TestWorld t;
        sf::SceneObject* model = BuildAircraftModel(t.world(), type);
        EXPECT_EQ(model->name(), AircraftName(type));
        const std::vector<std::string> expected = ExpectedParts(type);
        EXPECT_EQ(AnimatedPartNames(type), expected) << AircraftName(type);
        for (const std::string& name : expected) {
            SCOPED_TRACE(std::string(AircraftName(type)) + " " + name);
            sf::Transform* part = FindPart(*model, name);
            ASSERT_NE(part, nullptr);
            // The resting pose lives in the hinge, the part's parent, which carries the offset and
            // slant. The part itself starts from zero, so the animation can turn it about a plain
            // local axis; any rotation or offset left on the part would add to that turn or move
            // it off the hinge line.
            EXPECT_EQ(part->localRotation(), sf::math::Identity) << "no turn of its own at rest";
            EXPECT_EQ(part->localPosition(), Vec3(0)) << "its origin is on the hinge";
            ASSERT_NE(part->parent(), nullptr);
            EXPECT_EQ(part->parent()->object().name(), name + "Hinge");
            // A flame root has no mesh to check. Its one child is the flame point, which the pilot
            // input test fetches with GetChild(0).
            if (name.find("TailFlameRoot") != std::string::npos) {
                EXPECT_EQ(part->childCount(), 1) << "holds its flame point";
                continue;
            }
            auto* mesh = part->object().GetComponent<sf::MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(test::WellFormed(mesh->mesh->data()));
            EXPECT_TRUE(test::Closed(mesh->mesh->data()));
            EXPECT_TRUE(test::FacesAgreeWithNormals(mesh->mesh->data()));
        }
    }
}

TEST(AircraftModels, PartAnimationIsBoundToTheModelsOwnParts) {
    sf::test::TestWorld t;
    sf::SceneObject* f18 = BuildAircraftModel(t.world(), AircraftType::F18);
    // The cast gives null when the component is of another aircraft's class, so the assertion
    // checks the kind as well as the presence.
    auto* a18 = dynamic_cast<game::F18AnimationSystem*>(AddPartAnimation(*f18, AircraftType::F18));
    ASSERT_NE(a18, nullptr);
    // Pairs each field with the name of the part it must hold, so two swapped fields, such as the
    // left and right flaps, fail even though both are set.
    const std::map<std::string, const game::AnimatedPart*> parts18{
        {"leftSlat", &a18->leftSlat},         {"rightSlat", &a18->rightSlat},       {"leftAileron", &a18->leftAileron},
        {"rightAileron", &a18->rightAileron}, {"leftFlap", &a18->leftFlap},         {"rightFlap", &a18->rightFlap},
        {"leftElevator", &a18->leftElevator}, {"rightElevator", &a18->rightElevator}, {"leftRudder", &a18->leftRudder},
        {"rightRudder", &a18->rightRudder}};
    for (const auto& [name, part] : parts18) {
        EXPECT_EQ(part->transform.get(), FindPart(*f18, name)) << name;
        // Rudders swing about the hinge's Y axis and the other surfaces about X. The side is not
        // told apart by inverting, so a left and a right surface given the same angle turn the
        // same way.
        EXPECT_EQ(part->axis, name.find("Rudder") != std::string::npos ? game::RotateAxis::Y : game::RotateAxis::X) << name;
        EXPECT_FALSE(part->invert);
    }
    // Asserted before the index 7 is used below, since reading past the end of a shorter array
    // would be undefined.
    ASSERT_EQ(a18->leftExhaustArray.transforms.size(), 8u);
    EXPECT_EQ(a18->rightExhaustArray.transforms[7].get(), FindPart(*f18, "rightExhaust7"));

    sf::SceneObject* f35 = BuildAircraftModel(t.world(), AircraftType::F35);
    auto* a35 = dynamic_cast<game::F35AnimationSystem*>(AddPartAnimation(*f35, AircraftType::F35));
    ASSERT_NE(a35, nullptr);
    ASSERT_EQ(a35->exhaustArray.transforms.size(), 10u);
    for (const auto& ref : a35->exhaustArray.transforms) EXPECT_NE(ref.get(), nullptr);
    // An aircraft without moving parts gets no animation component, and callers see that as null.
    EXPECT_EQ(AddPartAnimation(*BuildAircraftModel(t.world(), AircraftType::Typhoon), AircraftType::Typhoon), nullptr);
}

TEST(AircraftModels, ACopyOfAModelTemplateAnimatesItsOwnParts) {
    sf::test::TestWorld t;
    sf::SceneObject* holder = t->CreateTemplate("F22 template");
    sf::SceneObject* model = BuildAircraftModel(t.world(), AircraftType::F22, holder);
    // The animation is added before the template is copied, so its references point into the
    // template at that moment. Instantiating must redirect them to the copy's parts; otherwise the
    // copy would move the template's flaps and its own would stay still.
    AddPartAnimation(*model, AircraftType::F22);
    sf::SceneObject* copy = t->Instantiate(*holder);
    // Searched for in the children because the component sits on the model, which is below the
    // instantiated holder.
    auto* anim = copy->GetComponentInChildren<game::F22AnimationSystem>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->leftFlap.transform.get(), FindPart(*copy, "leftFlap"));
    EXPECT_NE(anim->leftFlap.transform.get(), FindPart(*model, "leftFlap"));
}

// Where a part's mesh is, in world space.
Vec3 Centroid(const sf::Transform& part) {
    const auto* p = part.object().GetComponent<sf::MeshRenderer>();
    const sf::Mat4 m = part.localToWorldMatrix();
    Vec3 c(0);
    for (const Vec3& v : p->mesh->data().positions) c += sf::math::TransformPoint(m, v);
    return c / static_cast<float>(p->mesh->data().positions.size());
}

TEST(AircraftModels, PilotInputsMoveTheSurfacesTheWayTheyFly) {
    // Inputs as the sources give them: positive engine is thrust, negative brake; positive yaw
    // turns right; positive pitch pushes the nose down; positive roll banks left.
    enum class Moves { Down, Up, Left, Right, Outward };
    // Directions are world axes seen from the pilot's seat, with left at negative x. Outward has
    // no fixed axis, since it depends on where a petal sits on the nozzle ring.
    struct Case {
        AircraftType type;
        float engine, yaw, pitch, roll;
        const char* part;
        Moves moves;  // of the part's mesh (a flame root: of its flame point)
    };
    // Each row sets a single input, so a movement can only come from that one. Mirrored rows tell
    // modes apart: braking lowers both flaps, while a roll to the left raises the left aileron and
    // lowers the right. On the F22, pitch moves the upper and lower nozzle flaps the same way to
    // turn the thrust, while engine power moves them apart to open the nozzle.
    const Case cases[] = {
        {AircraftType::F18, -1, 0, 0, 0, "leftFlap", Moves::Down},
        {AircraftType::F18, -1, 0, 0, 0, "rightFlap", Moves::Down},
        {AircraftType::F18, 0, 0, 0, 1, "leftAileron", Moves::Up},
        {AircraftType::F18, 0, 0, 0, 1, "rightAileron", Moves::Down},
        {AircraftType::F18, 0, 0, 1, 0, "leftElevator", Moves::Down},
        {AircraftType::F18, 0, 0, -1, 0, "rightElevator", Moves::Up},
        {AircraftType::F18, 0, 0, -1, 0, "leftSlat", Moves::Down},
        {AircraftType::F18, 0, 1, 0, 0, "leftRudder", Moves::Left},
        {AircraftType::F18, 0, 1, 0, 0, "rightRudder", Moves::Left},
        {AircraftType::F18, 1, 0, 0, 0, "leftExhaust3", Moves::Outward},
        {AircraftType::F18, 1, 0, 0, 0, "rightExhaust0", Moves::Outward},
        {AircraftType::F22, 0, 0, 1, 0, "leftEngineUpExhaust", Moves::Down},
        {AircraftType::F22, 0, 0, 1, 0, "leftEngineDownExhaust", Moves::Down},
        {AircraftType::F22, 1, 0, 0, 0, "rightEngineUpExhaust", Moves::Up},
        {AircraftType::F22, 1, 0, 0, 0, "rightEngineDownExhaust", Moves::Down},
        {AircraftType::F22, 0, 0, 1, 0, "leftTailFlameRoot", Moves::Down},
        {AircraftType::F22, 0, -1, 0, 0, "rightRudder", Moves::Right},
        {AircraftType::F35, 0, 0, 0, 1, "leftFlap", Moves::Up},
        {AircraftType::F35, 0, 0, 0, 1, "rightFlap", Moves::Down},
        {AircraftType::F35, 1, 0, 0, 0, "exhaust5", Moves::Outward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AircraftName(c.type)) + " " + c.part);
        sf::test::TestWorld t;
        sf::SceneObject* model = BuildAircraftModel(t.world(), c.type);
        auto* anim = AddPartAnimation(*model, c.type);
        sf::Transform* part = FindPart(*model, c.part);
        ASSERT_NE(part, nullptr);
        const bool flameRoot = std::string(c.part).find("TailFlameRoot") != std::string::npos;
        // A flame root has no mesh to average, so its flame point is followed instead. It sits
        // away from the hinge and so shifts when the root turns.
        sf::Transform* tracked = flameRoot ? part->GetChild(0) : part;
        auto where = [&] { return flameRoot ? tracked->position() : Centroid(*tracked); };
        // Has to be read before the input is given, as it is the resting place the movement is
        // measured from.
        const Vec3 before = where();
        anim->WingAnimationInterface(c.engine, c.yaw, c.pitch, c.roll);
        // Gives the animation two seconds of world time to carry the parts over before they are
        // measured again.
        t.Seconds(2);
        const Vec3 after = where(), d = after - before;
        // A shift of 0.01 or less counts as no movement, so rounding noise cannot pass as a swing.
        switch (c.moves) {
            case Moves::Down: EXPECT_LT(d.y, -0.01f); break;
            case Moves::Up: EXPECT_GT(d.y, 0.01f); break;
            case Moves::Left: EXPECT_LT(d.x, -0.01f); break;
            case Moves::Right: EXPECT_GT(d.x, 0.01f); break;
            case Moves::Outward: break;  // below
        }
        if (c.moves == Moves::Outward) {
            // The ring's centre: the mean of all its petals' hinges.
            const std::string prefix(c.part, std::string(c.part).find_first_of("0123456789"));
            Vec3 centre(0);
            int n = 0;
            // Stops at the first number without a hinge, after 8 petals on either F18 nozzle and
            // 10 on the F35. Hinges are used because they stay still while the petals turn, so the
            // centre found now also holds for the position taken before.
            while (sf::Transform* hinge = FindPart(*model, prefix + std::to_string(n) + "Hinge")) {
                centre += hinge->position();
                ++n;
            }
            centre /= static_cast<float>(n);
            // Only x and y count, because the nozzle's axis runs along z. An opening petal may
            // also shift along z, and that must not pass for a move away from the axis.
            const float r0 = glm::length(sf::Vec2(before.x - centre.x, before.y - centre.y));
            const float r1 = glm::length(sf::Vec2(after.x - centre.x, after.y - centre.y));
            EXPECT_GT(r1, r0 + 0.01f) << "the nozzle opens";
        }
    }
}

TEST(AircraftModels, EveryModelIsLowPolyWellFormedAndFittedWithItsPoints) {
    struct Case {
        std::string name;
        std::function<sf::SceneObject*(sf::World&)> build;
        int engines;
    };
    std::vector<Case> cases;
    for (AircraftType type : kPlayerAircraft) {
        const int engines = type == AircraftType::F35 || type == AircraftType::Mirage2000 ? 1 : 2;
        // The type is captured by value, as the function is called after the loop variable has
        // gone.
        cases.push_back({AircraftName(type), [type](sf::World& w) { return BuildAircraftModel(w, type); }, engines});
    }
    // Built with its default arguments, which must give a twin-engined fighter.
    cases.push_back({"AIFighter", [](sf::World& w) { return BuildAIFighterModel(w); }, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::test::TestWorld t;
        sf::SceneObject* model = c.build(t.world());
        const std::size_t triangles = ModelTriangleCount(*model);
        EXPECT_GE(triangles, 300u);
        EXPECT_LE(triangles, 2000u) << "the software rasteriser draws it many times a frame";
        sf::Bounds bounds;
        bool first = true;
        for (sf::MeshRenderer* part : model->GetComponentsInChildren<sf::MeshRenderer>()) {
            EXPECT_TRUE(test::WellFormed(part->mesh->data())) << part->object().name();
            EXPECT_TRUE(test::FacesAgreeWithNormals(part->mesh->data())) << part->object().name();
            const sf::Mat4 m = part->transform().localToWorldMatrix();
            for (const Vec3& p : part->mesh->data().positions) {
                const Vec3 w = sf::math::TransformPoint(m, p);
                // The first vertex replaces the default bounds with a box of no size around
                // itself, so whatever the default holds does not stretch the result.
                if (first) bounds = {w, Vec3(0)};
                first = false;
                bounds.Encapsulate(w);
            }
        }
        // Extents reach from the centre to a face, so the full size is twice that.
        const Vec3 size = bounds.extents * 2.0f;
        EXPECT_GT(size.z, 13);  // length, nose forward
        EXPECT_LT(size.z, 21);
        EXPECT_GT(size.x, 8);   // span
        EXPECT_LT(size.x, 15);
        EXPECT_LT(size.y, size.x) << "flat, not tall";
        EXPECT_GT(bounds.max().z, -bounds.min().z * 0.8f) << "the nose is at +z";
        EXPECT_NEAR(bounds.center.x, 0, 0.05f) << "symmetric";

        auto* body = FindPart(*model, "body");
        ASSERT_NE(body, nullptr);
        // The body must use the very material PaintMaterial returns, or repainting the model would
        // miss it.
        EXPECT_EQ(body->object().GetComponent<sf::MeshRenderer>()->material(), PaintMaterial(*model));
        for (const char* point : {"gunPoint", "cockpitPoint", "mountLeft1", "mountLeft3", "mountRight1", "mountRight3"}) {
            EXPECT_NE(FindPart(*model, point), nullptr) << point;
        }
        for (int i = 0; i < 2; ++i) {
            sf::Transform* flame = FindPart(*model, "tailFlame" + std::to_string(i));
            if (i >= c.engines) {
                EXPECT_EQ(flame, nullptr);
                continue;
            }
            ASSERT_NE(flame, nullptr);
            EXPECT_LT(glm::dot(flame->forward(), sf::math::Forward), -0.99f) << "flames point back";
            // Within the last 15% of the length, so at most 2.4 from the tail end of a model 16
            // long.
            EXPECT_LT(flame->position().z, bounds.min().z + 0.15f * size.z) << "at the tail";
        }
    }
}

TEST(AircraftModels, NoTwoModelsShareAnOutline) {
    sf::test::TestWorld t;
    std::vector<std::pair<std::string, std::set<std::pair<int, int>>>> outlines;
    for (AircraftType type : kPlayerAircraft) outlines.push_back({AircraftName(type), test::TopOutline(*BuildAircraftModel(t.world(), type))});
    // The AI fighter joins the comparison so that the player can tell it from each aircraft they
    // may fly.
    outlines.push_back({"AIFighter", test::TopOutline(*BuildAIFighterModel(t.world()))});
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        for (std::size_t j = i + 1; j < outlines.size(); ++j) {
            std::size_t shared = 0;
            for (const auto& cell : outlines[i].second) shared += outlines[j].second.count(cell);
            // Shared cells are in both sizes, so they are taken off once to count the cells
            // covered by either. An overlap of 1 would mean identical outlines.
            const std::size_t either = outlines[i].second.size() + outlines[j].second.size() - shared;
            EXPECT_LT(static_cast<double>(shared) / static_cast<double>(either), 0.8)
                << outlines[i].first << " and " << outlines[j].first << " look alike from above";
        }
    }
}

TEST(AircraftModels, PaintingColoursEveryPaintedPartAndNothingElse) {
    sf::test::TestWorld t;
    sf::SceneObject* model = BuildAircraftModel(t.world(), AircraftType::F18);
    const sf::Color red{0.8f, 0.1f, 0.1f, 1};
    // Painting comes first and the material is fetched afterwards, so the test holds whether the
    // paint is recoloured in place or replaced.
    PaintModel(*model, red);
    const sf::MaterialPtr paint = PaintMaterial(*model);
    ASSERT_TRUE(paint);
    int painted = 0;
    for (sf::MeshRenderer* part : model->GetComponentsInChildren<sf::MeshRenderer>()) {
        // Compares material identity, not colour: parts that share the paint must be red, and
        // those with another material must not have picked the colour up.
        if (part->material() == paint) {
            EXPECT_EQ(part->material()->color(), red) << part->object().name();
            ++painted;
        } else {
            EXPECT_NE(part->material()->color(), red) << part->object().name();
        }
    }
    // The six are two slats, two flaps and two ailerons, which makes 11 painted parts in all. The
    // 16 exhaust petals are not among them, so painting one of those would raise the count.
    EXPECT_EQ(painted, 1 + 6 + 2 + 2) << "body, slats, flaps and ailerons, stabilators, rudders";
    EXPECT_NE(FindPart(*model, "canopy")->object().GetComponent<sf::MeshRenderer>()->material(), paint);
    EXPECT_EQ(FindPart(*model, "leftRudder")->object().GetComponent<sf::MeshRenderer>()->material(), paint);
}

}  // namespace
}  // namespace content
