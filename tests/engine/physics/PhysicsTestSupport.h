// Shared pieces of the physics tests: a component that writes down every contact and
// trigger report it gets, and builders for the usual bodies and grounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "support/TestWorld.h"

namespace sf::test {

// Lines like "ball begin ground" (collision) or "ball enter gate" (trigger), in order.
using ContactJournal = std::vector<std::string>;

class ContactLog : public Component {
public:
    ContactJournal* journal = nullptr;
    Collision lastBegin;                      // copy of the last begin (its span is dead after the call)
    std::vector<Contact> lastBeginPoints;

protected:
    void Note(const char* what, const SceneObject& other) {
        if (journal) journal->push_back(object().name() + " " + what + " " + other.name());
    }
    void OnCollisionBegin(const Collision& c) override {
        Note("begin", *c.object);
        lastBegin = c;
        lastBeginPoints.assign(c.contacts.begin(), c.contacts.end());
        lastBegin.contacts = {};
    }
    void OnCollisionStay(const Collision& c) override { Note("stay", *c.object); }
    void OnCollisionEnd(const Collision& c) override { Note("end", *c.object); }
    void OnTriggerBegin(Collider& other) override { Note("enter", other.object()); }
    void OnTriggerStay(Collider& other) override { Note("inside", other.object()); }
    void OnTriggerEnd(Collider& other) override { Note("exit", other.object()); }
};

inline int CountOf(const ContactJournal& j, const std::string& line) {
    return static_cast<int>(std::count(j.begin(), j.end(), line));
}

inline int IndexOf(const ContactJournal& j, const std::string& line) {
    auto it = std::find(j.begin(), j.end(), line);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

inline int LastIndexOf(const ContactJournal& j, const std::string& line) {
    auto it = std::find(j.rbegin(), j.rend(), line);
    return it == j.rend() ? -1 : static_cast<int>(j.rend() - it - 1);
}

// One begin, then only stays, then one end (if `ended`), for the pair "a <what> b".
inline void ExpectOneContactSpan(const ContactJournal& j, const std::string& self, const std::string& other,
                                 bool ended, bool trigger = false) {
    const std::string begin = self + (trigger ? " enter " : " begin ") + other;
    const std::string stay = self + (trigger ? " inside " : " stay ") + other;
    const std::string end = self + (trigger ? " exit " : " end ") + other;
    EXPECT_EQ(CountOf(j, begin), 1) << begin;
    EXPECT_GE(CountOf(j, stay), 1) << stay;
    EXPECT_EQ(CountOf(j, end), ended ? 1 : 0) << end;
    EXPECT_LT(IndexOf(j, begin), IndexOf(j, stay));
    if (ended) {
        EXPECT_LT(LastIndexOf(j, stay), IndexOf(j, end));
    }
}

inline SceneObject* MakeBox(World& w, const std::string& name, const Vec3& position, const Vec3& size,
                            SceneObject* parent = nullptr) {
    SceneObject* o = w.CreateObject(name, parent);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

inline SceneObject* MakeBall(World& w, const std::string& name, const Vec3& position, float radius,
                             bool kinematic = false) {
    SceneObject* o = w.CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    o->AddComponent<RigidBody>()->SetKinematic(kinematic);
    return o;
}

// Rolling hills over `size` metres with `samples` grid points a side: no two cells alike,
// so a wrong diagonal or a shifted origin shows.
inline std::shared_ptr<HeightField> MakeHills(int samples, float size, float amplitude = 6.0f) {
    auto field = std::make_shared<HeightField>(samples, samples, size, size);
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            field->at(x, z) = amplitude * (std::sin(0.37f * x) * std::cos(0.23f * z)) + 0.05f * float((x * 7 + z * 13) % 11) + 3.0f;
        }
    }
    return field;
}

inline SceneObject* MakeTerrain(World& w, const std::string& name, std::shared_ptr<const HeightField> field,
                                const Vec3& position = Vec3(0)) {
    SceneObject* o = w.CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<TerrainCollider>()->SetHeightField(std::move(field));
    return o;
}

}  // namespace sf::test
