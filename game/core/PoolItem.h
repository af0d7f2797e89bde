// Base of every component whose object is handed out by a pool (bullets, missiles, effects,
// trails, AI fighters). It remembers its pool and goes back to it with Recycle.
//
// A copy is either waiting (inactive, child of its pool's object, in the pool's queue,
// IsInPool true) or out (active, top level, IsInPool false). The flag changes before the
// object's activity does, so enable and disable handlers already see the new status.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class Pool;

class PoolItem : public sf::Component {
public:
    bool IsInPool() const { return m_IsInPool; }
    // The pool that made this copy (none on a template). Inside a derived class this member
    // hides the type: name the type there as game::Pool.
    game::Pool* Pool() const;

    // Used by the pool on a fresh copy: named, parked under the pool's object and switched off.
    void Initialize(const std::string& name, sf::Transform* transformParent, game::Pool* pool);
    // Used by the pool when it hands the copy out: placed first, then switched on, so the
    // copy's enable handlers run where it will appear.
    void Reuse(const sf::Vec3& position, const sf::Quat& rotation);
    // Back to the pool; called by the copy at the end of its life or by its user.
    void Recycle();
    // Whether a pool starts this kind of copy while the scene loads (see Pool::PreloadUpTo):
    // for copies whose first start builds much (an AI fighter's state machine and systems).
    virtual bool StartsWhilePreloaded() const { return false; }

protected:
    bool m_IsInPool = false;

private:
    sf::Ref<game::Pool> m_Pool;
};

}  // namespace game
