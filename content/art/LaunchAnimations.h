// The player aircraft's launch and weapon-switch animations, played by an AnimationController
// on the model's root. Their events call the model's part animation (FighterAnimationSystem),
// which calls the missile system back, so a missile leaves when the player sees it go.
//
// General missiles (F18, F22, F35): a press fires the mount's trigger "LaunchGeneralMissile{i}".
// The mount's layer marks "IsLaunchGeneralMissile{i}" at once (a second press on a busy pylon
// waits), pushes the missile off its pylon and lets it go at the release point, then brings
// the empty pylon back and clears the mark. The F22 and F35 kick the missile clear with an
// ejector; the F18 drops it a short way down its rail.
//
// The type switch, F22 and F35: the bay doors swing open, then the four special missiles are
// lowered out of the bay; only then do the doors report open (a salvo needs them) and special
// missiles become the selected kind. Closing reports the doors shut at its start, so that no
// salvo leaves through closing doors, raises the missiles, closes the doors and then selects
// general missiles. Shut doors always mean general missiles: the controller starts shut, also
// when a respawn switches the aircraft off and on with its bay open, and says so to the
// missile system. A switch asked for in the state already reached (the game forced general
// missiles while the doors were open, or a press came in mid-swing) confirms that state's
// kind again instead of being lost or replayed later.
//
// The F18 has no bay: its salvo hangs on racks under the body. It animates the switch all the
// same, extending the racks clear of the belly for special missiles and retracting them for
// general ones, so its switch takes the racks' short travel rather than happening at once.
// Its part animation therefore launches and switches through the animations, like the F22's
// and F35's. The Mirage2000 and Typhoon have no such animations: they launch and switch
// directly.
#pragma once

#include "content/art/AircraftModels.h"

namespace sf {
class AnimationController;
class SceneObject;
}  // namespace sf

namespace content {

struct LaunchAnimationTimes {
    float release = 0;      // from the launch animation's start to the missile's release
    float launchLength = 0; // the whole launch animation: the pylon is free again after it
    float switchLength = 0; // a door (or rack) opening or closing
};

inline constexpr float kBayDoorOpenAngle = 100;  // degrees each door swings down

// Whether the model launches and switches through its animations.
bool AnimatesLaunching(AircraftType type);
LaunchAnimationTimes LaunchAnimationTimesOf(AircraftType type);

// Puts the controller with the launch and switch animations on the root of `model` (as
// BuildAircraftModel made it for `type`); none for models that launch directly.
sf::AnimationController* AddLaunchAnimations(sf::SceneObject& model, AircraftType type);

}  // namespace content
