// A service the world drives around the frame: input, physics, audio, rendering. Made on
// first request by World::System<T>() and called in the order of Order().
#pragma once

namespace sf {

class World;
class StateDigest;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int Order() const { return 0; }
    virtual void OnFrameBegin(World&) {}           // before any physics step or update
    virtual void OnFixedStep(World&, float) {}     // after every component's fixed update
    virtual void OnFrameEnd(World&) {}             // after late updates: draw, mix
    virtual void OnSceneUnloaded(World&) {}        // the old scene's objects are gone
    // The simulation state it keeps outside the components (see Component::AddToDigest).
    virtual void AddToDigest(StateDigest&) const {}
};

}  // namespace sf
