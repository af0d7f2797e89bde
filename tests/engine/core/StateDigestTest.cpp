// The state digest: equal runs agree bit for bit, and any difference in what a run left
// behind (a position one ulp off, a name, an enabled flag, a component's own value, the
// random source's place) shows in it.
#include "engine/core/StateDigest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "support/TestWorld.h"

namespace sf {
namespace {

TEST(StateDigest, NumbersGoInByTheirBitsAndTextsWithTheirLengths) {
    using Feed = std::function<void(StateDigest&)>;
    // Each case is a pair of feeds that a careless digest would confuse: 0 and -0 compare equal,
    // "ab" then "c" has the same letters as "a" then "bc", and a quaternion and its negative are
    // the same rotation.
    struct Case {
        const char* what;
        Feed a, b;
    };
    const Case cases[] = {
        {"zero and minus zero", [](StateDigest& d) { d.Add(0.0f); }, [](StateDigest& d) { d.Add(-0.0f); }},
        {"one ulp apart", [](StateDigest& d) { d.Add(1.0f); },
         [](StateDigest& d) { d.Add(std::nextafter(1.0f, 2.0f)); }},
        {"doubles one ulp apart", [](StateDigest& d) { d.Add(0.1); },
         [](StateDigest& d) { d.Add(std::nextafter(0.1, 1.0)); }},
        {"texts split differently", [](StateDigest& d) { d.Add("ab"); d.Add("c"); },
         [](StateDigest& d) { d.Add("a"); d.Add("bc"); }},
        {"order", [](StateDigest& d) { d.Add(1); d.Add(2); }, [](StateDigest& d) { d.Add(2); d.Add(1); }},
        {"true and false", [](StateDigest& d) { d.Add(true); }, [](StateDigest& d) { d.Add(false); }},
        {"a rotation's sign", [](StateDigest& d) { d.Add(Quat(1, 0, 0, 0)); },
         [](StateDigest& d) { d.Add(Quat(-1, 0, 0, 0)); }},
    };
    for (const Case& c : cases) {
        // Three fresh digests: a and again take the same feed, so a difference between a and b
        // must come from the values and not from anything left in a digest.
        StateDigest a, b, again;
        c.a(a);
        c.b(b);
        c.a(again);
        EXPECT_NE(a.value(), b.value()) << c.what;
        EXPECT_EQ(a.value(), again.value()) << c.what << ": the same values, the same digest";
    }
    StateDigest d;
    d.Add(Vec3(1, 2, 3));
    // A 64-bit value takes 16 hex digits, so leading zeros have to be kept.
    EXPECT_EQ(d.Hex().size(), 16u);
    EXPECT_EQ(d.Hex().find_first_not_of("0123456789abcdef"), std::string::npos) << d.Hex();
}

// A component whose own value matters to the run and that the transform does not show.
class Fuel : public Component {
public:
    float litres = 100;
    float burn = 1.5f;
    // Only litres goes in. A changed burn therefore shows in the digest only after later frames
    // have drained a different amount.
    void AddToDigest(StateDigest& digest) const override { digest.Add(litres); }

protected:
    void OnFixedUpdate() override { litres -= burn * Time::FrameTime(); }
};

// Flies forward and turns a little each frame.
class Cruise : public Component {
protected:
    void OnUpdate() override {
        transform().Translate(Vec3(0, 0, 50) * Time::FrameTime());
        transform().Rotate(Vec3(0, 3, 0) * Time::FrameTime());
    }
};

// A small scene: two fliers, one with fuel, a child, a template; then `change` and a second.
using Change = std::function<void(World&, SceneObject& bulletTemplate)>;

// Returns the digest of a whole run: 25 frames of 0.02 s, the change, then 25 more. The second
// half gives a change that only affects behaviour time to reach something the digest reads.
std::string RunScene(const Change& change = {}) {
    test::TestWorld t(0.02f);
    World& w = t.world();
    SceneObject* jet = w.CreateObject("jet");
    jet->AddComponent<Cruise>();
    jet->AddComponent<Fuel>();
    w.CreateObject("pod", jet)->transform().SetLocalPosition({1, 0, 0});
    w.CreateObject("wingman")->AddComponent<Cruise>();
    // Nothing moves the rock, so a shift of one ulp made halfway is still there at the end; on a
    // flier, later rounding could swallow it.
    w.CreateObject("rock")->transform().SetLocalPosition({3.3f, 120.7f, -5});
    SceneObject* bullet = w.CreateTemplate("bullet");
    bullet->AddComponent<Fuel>();
    t.Frames(25);
    // The base run passes no change, and calling an empty std::function would throw.
    if (change) change(w, *bullet);
    t.Frames(25);
    StateDigest digest;
    w.AddToDigest(digest);
    return digest.Hex();
}

TEST(StateDigest, EqualRunsAgreeAndEveryDifferenceInTheirStateShows) {
    const std::string base = RunScene();
    EXPECT_EQ(RunScene(), base) << "a second run in the same process";

    // What to do halfway through the run, and whether the final digest must then differ from the
    // undisturbed one.
    struct Case {
        const char* what;
        Change change;
        bool differs;
    };
    // Looks the jet up when a case runs, because every run builds a world of its own.
    auto jet = [](World& w) { return w.Find("jet"); };
    const Case cases[] = {
        {"a position one ulp off",
         [](World& w, SceneObject&) {
             // Around 120.7 one float step is about 0.0000076. The x and z repeat the values from
             // RunScene, so y alone differs.
             Transform& rock = w.Find("rock")->transform();
             rock.SetLocalPosition({3.3f, std::nextafter(120.7f, 1e9f), -5});
         },
         true},
        {"a child turned", [](World& w, SceneObject&) { w.Find("pod")->transform().Rotate(Vec3(0, 0.01f, 0)); }, true},
        {"a renamed object", [](World& w, SceneObject&) { w.Find("wingman")->SetName("leader"); }, true},
        {"a disabled component", [&](World& w, SceneObject&) { jet(w)->GetComponent<Fuel>()->SetEnabled(false); }, true},
        {"a component's own value", [&](World& w, SceneObject&) { jet(w)->GetComponent<Fuel>()->burn = 1.6f; }, true},
        {"an object switched off", [](World& w, SceneObject&) { w.Find("wingman")->SetActive(false); }, true},
        {"one more object", [](World& w, SceneObject&) { w.CreateObject("debris"); }, true},
        {"a draw from the random source", [](World&, SceneObject&) { Random::Value(); }, true},
        {"a time scale", [](World& w, SceneObject&) { w.SetTimeScale(0.5f); }, true},
        {"a template's value: set-up, not state",
         [](World&, SceneObject& bullet) { bullet.GetComponent<Fuel>()->litres = 5; }, false},
    };
    // The template case follows the one that draws a random number and still has to match the
    // base, which holds only if each new world starts the random source from the same place. It
    // also needs the world to leave templates out, since Fuel would add its litres if asked.
    for (const Case& c : cases) {
        const std::string digest = RunScene(c.change);
        if (c.differs) EXPECT_NE(digest, base) << c.what;
        else EXPECT_EQ(digest, base) << c.what;
    }
}

TEST(StateDigest, ABodysVelocityShowsBeforeItHasMovedAnything) {
    // Sets the velocity after the last frame, so the two runs have equal transforms and only the
    // body's own state can tell them apart.
    auto digestWith = [](const Vec3& velocity) {
        test::TestWorld t(0.02f);
        auto* body = t->CreateObject("glider")->AddComponent<RigidBody>();
        t.Frames(3);
        body->SetVelocity(velocity);  // the transform has not moved yet
        StateDigest digest;
        t->AddToDigest(digest);
        return digest.Hex();
    };
    // Without this check, a digest that varied from run to run would pass the next line for the
    // wrong reason.
    EXPECT_EQ(digestWith({0, 0, 5}), digestWith({0, 0, 5}));
    EXPECT_NE(digestWith({0, 0, 5}), digestWith({0, 0, 5.001f}));
}

}  // namespace
}  // namespace sf
