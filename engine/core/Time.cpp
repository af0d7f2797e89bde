/*
 * Forwards each call to whatever World::Current() returns at that moment and keeps no time of its
 * own, so a current world must exist before the first call and a change of world shows at once.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace sf {

float Time::GameTime() { return World::Current()->gameTime(); }
float Time::FrameTime() { return World::Current()->frameTime(); }
float Time::UnscaledFrameTime() { return World::Current()->unscaledFrameTime(); }
float Time::StepTime() { return World::Current()->stepTime(); }
void Time::SetStepTime(float seconds) { World::Current()->SetStepTime(seconds); }
float Time::TimeScale() { return World::Current()->timeScale(); }
void Time::SetTimeScale(float scale) { World::Current()->SetTimeScale(scale); }
double Time::RealTime() { return World::Current()->realTime(); }
std::uint64_t Time::FrameCount() { return World::Current()->frameCount(); }
bool Time::InFixedStep() { return World::Current()->inFixedStep(); }

}  // namespace sf
