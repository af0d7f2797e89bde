// What weapons damage: anything with life points. Bullets and missiles look for it on the
// object they hit or its nearest ancestor; the player's and the AI fighters' life systems
// implement it.
#pragma once

namespace game {

class LifeSystem {
public:
    virtual ~LifeSystem() = default;

    virtual int LifeCurrent() const = 0;
    virtual void LifeCurrent(int value) = 0;
    virtual void AddLife(int life) = 0;
    virtual void ReduceLife(int life) = 0;
};

}  // namespace game
