#include "content/art/LaunchAnimations.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/art/ModelTree.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"

namespace content {
namespace {

using sf::AnimatedProperty;
using sf::AnimationEventArgs;
using sf::Vec3;
using Clip = std::shared_ptr<sf::AnimationClip>;

struct Design {
    LaunchAnimationTimes times;
    Vec3 pylonTravel;   // how far the launch pushes the missile off its pylon
    Vec3 specialTravel; // how far the switch lowers the special mounts
    bool bay = false;   // doors to open first
};

Design DesignOf(AircraftType type) {
    switch (type) {
        // Rail drop: a short, slower slide.
        case AircraftType::F18: return {{0.18f, 0.55f, 0.4f}, {0, -0.2f, 0.05f}, {0, -0.25f, 0}, false};
        // Ejector: a hard kick clear of the wing. The special missiles come down out of the
        // bay to below the opened doors' hinges.
        case AircraftType::F22: return {{0.12f, 0.5f, 1.0f}, {0, -0.35f, 0}, {0, -0.75f, 0}, true};
        case AircraftType::F35: return {{0.12f, 0.5f, 1.0f}, {0, -0.35f, 0}, {0, -0.75f, 0}, true};
        case AircraftType::Mirage2000:
        case AircraftType::Typhoon: break;
    }
    return {};
}

constexpr const char* kDoors[2] = {"leftBayDoorHinge/leftBayDoor", "rightBayDoorHinge/rightBayDoor"};
constexpr float kHold = 0.05f;  // length of the clips that only hold a pose

// The left door swings down with a negative turn about its z, the right one with a positive.
Vec3 DoorAngles(int door, float open) { return {0, 0, (door == 0 ? -1.0f : 1.0f) * kBayDoorOpenAngle * open}; }

struct Bay {
    std::vector<std::pair<std::string, Vec3>> mounts;  // special mounts and their stowed places
    bool doors = false;
    Vec3 travel{0};
};

// A pose of the bay: doors open by `open` (0 shut, 1 open) and mounts lowered by `lowered`.
void Pose(sf::AnimationClip& clip, const Bay& bay, float time, float open, float lowered) {
    if (bay.doors)
        for (int d = 0; d < 2; ++d) clip.AddKey(kDoors[d], AnimatedProperty::LocalEulerAngles, time, DoorAngles(d, open));
    for (const auto& [path, stowed] : bay.mounts) clip.AddKey(path, AnimatedProperty::LocalPosition, time, stowed + bay.travel * lowered);
}

void AddSwitchLayer(sf::AnimationController& anim, const Bay& bay, float length) {
    // Doors move in the first part of the swing and mounts in the second (the reverse when
    // closing), overlapping a little so the motion reads as one.
    const float doorsDone = bay.doors ? length * 0.55f : 0;
    const float mountsStart = bay.doors ? length * 0.45f : 0;

    // Shut is where the controller starts, also after the aircraft was switched off and on
    // again (a respawn) with the bay open: arriving here selects general missiles, so that the
    // missile system never waits on doors that have been reset under it.
    auto closed = std::make_shared<sf::AnimationClip>("BayClosed", kHold);
    Pose(*closed, bay, 0, 0, 0);
    closed->AddEvent(0, "SetSpecialMissileDoor_State_AnimEvent", AnimationEventArgs::Int(0));
    closed->AddEvent(0, "SwitchMissileType_AnimEvent", AnimationEventArgs::Int(0));
    auto open = std::make_shared<sf::AnimationClip>("BayOpen", kHold);
    Pose(*open, bay, 0, 1, 1);

    auto opening = std::make_shared<sf::AnimationClip>("BayOpening", length);
    Pose(*opening, bay, 0, 0, 0);
    if (bay.doors) Pose(*opening, bay, doorsDone, 1, 0);
    Pose(*opening, bay, mountsStart, 1, 0);
    Pose(*opening, bay, length, 1, 1);
    opening->AddEvent(length, "SetSpecialMissileDoor_State_AnimEvent", AnimationEventArgs::Int(1));
    opening->AddEvent(length, "SwitchMissileType_AnimEvent", AnimationEventArgs::Int(1));

    auto closing = std::make_shared<sf::AnimationClip>("BayClosing", length);
    closing->AddEvent(0, "SetSpecialMissileDoor_State_AnimEvent", AnimationEventArgs::Int(0));
    Pose(*closing, bay, 0, 1, 1);
    Pose(*closing, bay, length - mountsStart, 1, 0);
    Pose(*closing, bay, length, 0, 0);

    anim.AddState("Closed", closed);
    anim.AddState("Opening", opening);
    anim.AddState("Open", open);
    anim.AddState("Closing", closing);
    anim.AddTransition("Closed", "Opening").WhenTrigger("OpenSpecialMissileDoor");
    anim.AddTransition("Closed", "Closed").WhenTrigger("CloseSpecialMissileDoor");
    anim.AddTransition("Opening", "Open").WithExitTime(1);
    anim.AddTransition("Open", "Closing").WhenTrigger("CloseSpecialMissileDoor");
    anim.AddTransition("Open", "Opening").WhenTrigger("OpenSpecialMissileDoor").StartingAt(1);
    anim.AddTransition("Closing", "Closed").WithExitTime(1);
}

void AddLaunchLayer(sf::AnimationController& anim, int index, const std::string& mount, const Vec3& rest,
                    const Design& design) {
    const int layer = anim.AddLayer(fmt::format("Pylon{0}", index));
    const LaunchAnimationTimes& t = design.times;
    auto ready = std::make_shared<sf::AnimationClip>(fmt::format("PylonReady{0}", index), kHold);
    ready->AddKey(mount, AnimatedProperty::LocalPosition, 0, rest);
    auto launch = std::make_shared<sf::AnimationClip>(fmt::format("PylonLaunch{0}", index), t.launchLength);
    launch->AddKey(mount, AnimatedProperty::LocalPosition, 0, rest);
    launch->AddKey(mount, AnimatedProperty::LocalPosition, t.release, rest + design.pylonTravel);
    // The empty pylon holds a moment, then comes home.
    launch->AddKey(mount, AnimatedProperty::LocalPosition, t.release + 0.08f, rest + design.pylonTravel);
    launch->AddKey(mount, AnimatedProperty::LocalPosition, t.launchLength, rest);
    launch->AddEvent(0, "SetLaunchGeneralMissile_State_True_AnimEvent", AnimationEventArgs::Int(index));
    launch->AddEvent(t.release, "LaunchGeneralMissile_AnimEvent", AnimationEventArgs::Int(index));
    launch->AddEvent(t.launchLength, "SetLaunchGeneralMissile_State_False_AnimEvent", AnimationEventArgs::Int(index));
    anim.AddState("Ready", ready, layer);
    anim.AddState("Launching", launch, layer);
    anim.AddTransition("Ready", "Launching", layer).WhenTrigger(fmt::format("LaunchGeneralMissile{0}", index));
    anim.AddTransition("Launching", "Ready", layer).WithExitTime(1);
}

}  // namespace

bool AnimatesLaunching(AircraftType type) {
    return type == AircraftType::F18 || type == AircraftType::F22 || type == AircraftType::F35;
}

LaunchAnimationTimes LaunchAnimationTimesOf(AircraftType type) { return DesignOf(type).times; }

sf::AnimationController* AddLaunchAnimations(sf::SceneObject& model, AircraftType type) {
    if (!AnimatesLaunching(type)) return nullptr;
    const Design design = DesignOf(type);
    auto* anim = model.AddComponent<sf::AnimationController>();
    for (int i = 0; i < kGeneralMountCount; ++i) {
        anim->AddTrigger(fmt::format("LaunchGeneralMissile{0}", i));
        anim->AddBool(fmt::format("IsLaunchGeneralMissile{0}", i));
    }
    anim->AddTrigger("OpenSpecialMissileDoor");
    anim->AddTrigger("CloseSpecialMissileDoor");
    anim->AddBool("IsSpecialMissileDoorOpen");

    // Clip paths are names of the root's children: every mount hangs right under the root.
    Bay bay;
    bay.doors = design.bay && FindPart(model, "leftBayDoor") && FindPart(model, "rightBayDoor");
    bay.travel = design.specialTravel;
    for (int i = 0; i < kSpecialMountCount; ++i) {
        const std::string name = fmt::format("specialMount{0}", i);
        if (sf::Transform* mount = model.transform().Find(name)) bay.mounts.emplace_back(name, mount->localPosition());
    }
    AddSwitchLayer(*anim, bay, design.times.switchLength);
    for (int i = 0; i < kGeneralMountCount; ++i) {
        const char* name = kGeneralMountNames[i];
        if (sf::Transform* mount = model.transform().Find(name)) AddLaunchLayer(*anim, i, name, mount->localPosition(), design);
    }
    return anim;
}

}  // namespace content
