// A world for behaviour tests: fixed frame time, seeded random source, captured log.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace sf::test {

class TestWorld {
public:
    explicit TestWorld(float frameTime = 1.0f / 60.0f) : m_FrameTime(frameTime) { Random::Seed(1); }

    World& world() { return m_World; }
    World* operator->() { return &m_World; }
    LogCapture& log() { return m_Log; }

    void Frames(int n) { m_World.StepFrames(n, m_FrameTime); }
    void Seconds(float s) { m_World.StepSeconds(s, m_FrameTime); }
    float frameTime() const { return m_FrameTime; }

private:
    LogCapture m_Log;
    World m_World;
    float m_FrameTime;
};

}  // namespace sf::test
