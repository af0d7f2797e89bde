/*
 * Builds the AI fighter types in throwaway test worlds and checks the results as numbers: triangle
 * and renderer counts, size, where the named points lie, paint and marking colours, the outline
 * from above, and the lookup from country and type numbers to a model. Two helpers do the
 * measuring: one gathers a whole model's vertices in world space, the other a single part's
 * vertices as its mesh stores them. The livery test compares the two directly, which needs the
 * models to stand unturned at the world's origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/art/AIFighterModels.h"
#include "content/art/MeshChecks.h"
#include "content/art/ModelTree.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace content {
namespace {

using sf::Vec3;

const AIFighterSide kSides[] = {AIFighterSide::Enemy, AIFighterSide::Ally};

// Two dozen of them share a frame on the software rasteriser with the terrain, the player and
// the effects: about 20k triangles of fighters at most.
constexpr std::size_t kTriangleBudget = 850;

// Starts inside out, so the first point added sets both corners. With no points it stays at min
// 1e9 and max -1e9, which would satisfy any upper limit set on max, so a caller has to know that
// something was added.
struct Extent {
    Vec3 min{1e9f}, max{-1e9f};
    void Add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Where the parts drawn with `group`'s material lie, in the model's frame.
Extent GroupExtent(sf::SceneObject& model, const std::string& group) {
    Extent e;
    sf::Transform* part = FindPart(model, group);
    if (!part) return e;
    // The vertices go in without the part's transform, so the result is in the model's frame only
    // while the part has no offset, turn or scale of its own.
    for (const Vec3& p : part->object().GetComponent<sf::MeshRenderer>()->mesh->data().positions) e.Add(p);
    return e;
}

// Each part's vertices pass through its own matrix, so offsets of nested parts count towards the
// size. The result is in world space.
Extent ModelExtent(sf::SceneObject& model) {
    Extent e;
    for (sf::MeshRenderer* part : model.GetComponentsInChildren<sf::MeshRenderer>()) {
        const sf::Mat4 m = part->transform().localToWorldMatrix();
        for (const Vec3& p : part->mesh->data().positions) e.Add(sf::math::TransformPoint(m, p));
    }
    return e;
}

TEST(AIFighterModels, EveryTypeInEitherLiveryIsCheapWellFormedAndFittedWithItsPoints) {
    for (AIFighterModelType type : kAIFighterModelTypes) {
        for (AIFighterSide side : kSides) {
            SCOPED_TRACE(std::string(AIFighterModelName(type)) + (side == AIFighterSide::Enemy ? " enemy" : " ally"));
            // A fresh world for each type and livery keeps one model's objects from being around
            // when the next is measured.
            sf::test::TestWorld t;
            sf::SceneObject* model = BuildAIFighterModel(t.world(), type, nullptr, side);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->name(), AIFighterModelName(type));
            const std::size_t triangles = ModelTriangleCount(*model);
            // At the limit, 24 fighters come to 24 * 850 = 20400 triangles.
            EXPECT_LE(triangles, kTriangleBudget);
            EXPECT_GE(triangles, 250u) << "still reads as an aircraft up close";
            const auto parts = model->GetComponentsInChildren<sf::MeshRenderer>();
            // Counts renderers, not triangles: 24 fighters with six each already make 144.
            EXPECT_LE(parts.size(), 6u) << "a few draws a fighter";
            for (sf::MeshRenderer* part : parts) {
                EXPECT_TRUE(test::WellFormed(part->mesh->data())) << part->object().name();
                EXPECT_TRUE(test::FacesAgreeWithNormals(part->mesh->data())) << part->object().name();
            }

            const Extent e = ModelExtent(*model);
            const Vec3 size = e.max - e.min;
            EXPECT_GT(size.z, 14);  // length, nose forward
            EXPECT_LT(size.z, 21);
            EXPECT_GT(size.x, 8);  // span
            EXPECT_LT(size.x, 15);
            EXPECT_LT(size.y, size.x * 0.5f) << "flat, not tall";
            // The origin may sit a little ahead of the middle: with the tail at z = -8 the nose
            // must reach past 6.4. A model built back to front with a long tail fails here.
            EXPECT_GT(e.max.z, -e.min.z * 0.8f) << "the nose is at +z";
            // The sum is twice the offset of the middle, so the model may be at most 0.025 off
            // centre.
            EXPECT_NEAR(e.max.x + e.min.x, 0, 0.05f) << "symmetric";

            for (const char* point : {"gunPoint", "cockpitPoint"}) {
                sf::Transform* p = FindPart(*model, point);
                ASSERT_NE(p, nullptr) << point;
                EXPECT_GT(p->position().z, 0) << point << " is forward";
            }
            for (const char* mount : {"mountLeft1", "mountLeft3", "mountRight1", "mountRight3"}) {
                sf::Transform* p = FindPart(*model, mount);
                ASSERT_NE(p, nullptr) << mount;
                const bool left = std::string(mount).find("Left") != std::string::npos;
                EXPECT_EQ(p->position().x < 0, left) << mount << " hangs on its own side";
                EXPECT_LT(std::fabs(p->position().x), size.x * 0.5f) << mount << " within the span";
            }
            // Both flame numbers are tried for every type, so a single-engined fighter must have
            // tailFlame0 and must not have tailFlame1.
            for (int i = 0; i < 2; ++i) {
                sf::Transform* flame = FindPart(*model, "tailFlame" + std::to_string(i));
                if (i >= AIFighterEngineCount(type)) {
                    EXPECT_EQ(flame, nullptr);
                    continue;
                }
                ASSERT_NE(flame, nullptr) << i;
                // A dot product below -0.99 keeps the flame within about 8 degrees of straight
                // back.
                EXPECT_LT(glm::dot(flame->forward(), sf::math::Forward), -0.99f) << "flames point back";
                // The flame must lie in the last 12% of the length: for a model from z = -8 to 8,
                // behind -6.08.
                EXPECT_LT(flame->position().z, e.min.z + 0.12f * size.z) << "at the tail";
                if (AIFighterEngineCount(type) == 2) {
                    EXPECT_EQ(flame->position().x < 0, i == 0) << "one flame each side";
                }
            }
        }
    }
}

// The markings tell friend from foe by where they are and the paint by how bright it is, so
// a player who cannot tell red from green still can.
TEST(AIFighterModels, LiveriesDifferInBrightnessAndInWhereTheyAreMarked) {
    // Weighs the channels by how bright they look, so pure green gives 0.7152 and pure red 0.2126,
    // while white gives 1. The ally's paint must come out brighter by more than 0.3, which a mere
    // change of hue at equal brightness would not achieve.
    auto luminance = [](const sf::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(luminance(LiveryOf(AIFighterSide::Ally).paint) - luminance(LiveryOf(AIFighterSide::Enemy).paint), 0.3f);
    for (AIFighterModelType type : kAIFighterModelTypes) {
        SCOPED_TRACE(AIFighterModelName(type));
        sf::test::TestWorld t;
        sf::SceneObject* enemy = BuildAIFighterModel(t.world(), type, nullptr, AIFighterSide::Enemy);
        sf::SceneObject* ally = BuildAIFighterModel(t.world(), type, nullptr, AIFighterSide::Ally);
        EXPECT_EQ(ModelTriangleCount(*enemy), ModelTriangleCount(*ally)) << "same shape, other paint";
        for (auto [model, side] : {std::pair{enemy, AIFighterSide::Enemy}, std::pair{ally, AIFighterSide::Ally}}) {
            const AIFighterLivery livery = LiveryOf(side);
            // ASSERT leaves the test at once, so the material is not dereferenced when the model
            // has none. The check on the marking also guards the extents further down, as a
            // missing part would give an empty extent.
            ASSERT_TRUE(PaintMaterial(*model));
            EXPECT_EQ(PaintMaterial(*model)->color(), livery.paint);
            sf::Transform* marking = FindPart(*model, "marking");
            ASSERT_NE(marking, nullptr);
            EXPECT_EQ(marking->object().GetComponent<sf::MeshRenderer>()->material()->color(), livery.marking);
        }
        // Measured on the enemy alone but used for the ally too, which relies on both liveries
        // having the same shape.
        const Extent whole = ModelExtent(*enemy);
        const Extent foe = GroupExtent(*enemy, "marking"), friendly = GroupExtent(*ally, "marking");
        // A marking that reaches the model's own extreme must cover that spot: equal max z means
        // the nose, equal max y the fin tops. The wing tips are ruled out by staying within half
        // of the half-span, so 2.5 for a wing reaching x = 5.
        EXPECT_NEAR(foe.max.z, whole.max.z, 0.01f) << "the enemy's nose is marked";
        EXPECT_GT(foe.max.y, whole.max.y - 0.01f) << "and its fin tops";
        EXPECT_LT(foe.max.x, whole.max.x * 0.5f) << "but not its wing tips";
        EXPECT_NEAR(friendly.max.x, whole.max.x, 0.01f) << "the ally's wing tips are marked";
        EXPECT_LT(friendly.max.z, whole.max.z * 0.8f) << "but not its nose";
    }
}

TEST(AIFighterModels, NoTwoTypesShareAnOutlineFromAbove) {
    sf::test::TestWorld t;
    std::vector<std::pair<std::string, std::set<std::pair<int, int>>>> outlines;
    for (AIFighterModelType type : kAIFighterModelTypes) {
        outlines.push_back({AIFighterModelName(type), test::TopOutline(*BuildAIFighterModel(t.world(), type))});
    }
    // Starting j after i visits each pair once and keeps a type from being compared with itself,
    // which would give an overlap of 1.
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        for (std::size_t j = i + 1; j < outlines.size(); ++j) {
            std::size_t shared = 0;
            for (const auto& cell : outlines[i].second) shared += outlines[j].second.count(cell);
            // Overlap is the cells both cover divided by the cells either covers. With 100 and 110
            // cells of which 90 are shared, that is 90 / (100 + 110 - 90) = 0.75 and passes; with
            // 95 shared it is 95 / 115, about 0.83, and fails. Two empty outlines give 0 / 0,
            // which is not below 0.8 and so fails as well.
            const std::size_t either = outlines[i].second.size() + outlines[j].second.size() - shared;
            const double overlap = static_cast<double>(shared) / static_cast<double>(either);
            EXPECT_LT(overlap, 0.8)
                << outlines[i].first << " and " << outlines[j].first << " look alike from above";
        }
    }
}

TEST(AIFighterModels, EveryTypeOfTheSpawnersListsHasAModelOfItsFamily) {
    using T = AIFighterModelType;
    struct Case {
        int country, type;
        T model;
    };
    // The type number means nothing without the country: 3 is a Jaguar for country 0 but a Su35
    // for country 1, and 8 is a Su35 for country 1 but a Jaguar for country 2. A country or type
    // of -1 must still give a model.
    const Case cases[] = {
        {0, 11, T::F16_C},  {0, 9, T::F15_E},     {0, 12, T::Mig29},   {0, 3, T::Jaguar},   {0, 15, T::F16_C},
        {0, 16, T::Mig29},  {0, -1, T::Mig29},    {1, 0, T::Mig29},    {1, 3, T::Su35},     {1, 6, T::Su35},
        {1, 8, T::Su35},    {2, 5, T::Rafale_C},  {2, 8, T::Jaguar},   {2, 9, T::Rafale_C}, {2, 10, T::Rafale_C},
        {7, 8, T::Jaguar},  {-1, 8, T::Jaguar},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIFighterModelFor(c.country, c.type), c.model) << c.country << " " << c.type;
    }
}

TEST(AIFighterModels, ACopyOfATemplateKeepsItsPointsAndLivery) {
    sf::test::TestWorld t;
    // The model is built under a template holder and only the holder is instantiated, so the copy
    // has to bring the whole tree with it. FindPart is then run on both trees to show that the
    // flame points are separate objects.
    sf::SceneObject* holder = t->CreateTemplate("Mig29 ally");
    BuildAIFighterModel(t.world(), AIFighterModelType::Mig29, holder, AIFighterSide::Ally);
    sf::SceneObject* copy = t->Instantiate(*holder);
    sf::Transform* flame = FindPart(*copy, "tailFlame1");
    ASSERT_NE(flame, nullptr);
    EXPECT_NE(flame, FindPart(*holder, "tailFlame1")) << "the copy has a flame point of its own";
    EXPECT_EQ(PaintMaterial(*copy)->color(), LiveryOf(AIFighterSide::Ally).paint);
}

}  // namespace
}  // namespace content
