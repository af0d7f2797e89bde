/*
 * Simulates the particles of one effect and offers it to the renderer while it is enabled. Each
 * late update first ages and moves the living particles, then emits new ones along the path the
 * emitter took since the last update. Play resets the clock, the carried fractions and the random
 * seed; Stop ends emission but by itself lets living particles run out. The effect counts as
 * playing while it emits or still has particles.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace sf {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 1e-3f;

}  // namespace

// Visits effects at any depth below this object, not those on the object itself. An inactive child
// hides its whole subtree. Callers pass false on to the effects they reach, because this walk
// already covers the deeper levels and would otherwise visit them repeatedly.
template <class F>
void ParticleEffect::ForEachChild(F&& f) const {
    // Walks the transform tree by hand: asking for the components in children would build a
    // vector on every Play and Stop, and pooled effects do that many times a second.
    struct Walk {
        static void Children(const Transform& t, F& fn) {
            for (Transform* child : t.children()) {
                SceneObject& o = child->object();
                if (!o.activeInHierarchy()) continue;
                for (const auto& c : o.components()) {
                    if (auto* e = dynamic_cast<ParticleEffect*>(c.get()); e && !e->isDestroyed()) fn(*e);
                }
                Children(*child, fn);
            }
        }
    };
    Walk::Children(transform(), f);
}

// Called again by Play and Emit because maxParticles may have changed since creation. Capacity
// only grows here, and a negative maximum counts as 0.
void ParticleEffect::Reserve() {
    const auto max = static_cast<std::size_t>(std::max(main.maxParticles, 0));
    if (m_Particles.capacity() < max) m_Particles.reserve(max);
    if (m_Order.capacity() < max) m_Order.reserve(max);
    if (m_Depth.capacity() < max) m_Depth.reserve(max);
    m_Meshes.Prepare(max * 4, max * 6);  // the room the first draw asks for
}

void ParticleEffect::OnCreated() {
    Reserve();
    m_LastEmitterPosition = transform().position();
}

void ParticleEffect::OnEnabled() {
    // Registers a raw pointer, so OnDisabled has to take it out again.
    world().System<Renderer>().AddSource(this);
    if (main.playOnEnable) Play(true);
}

void ParticleEffect::OnDisabled() {
    world().System<Renderer>().RemoveSource(this);
    // A pooled effect must come back clean: nothing left over from its last use.
    m_Particles.clear();
    m_Playing = false;
    m_Emitting = false;
}

void ParticleEffect::Play(bool withChildren) {
    // An effect already emitting is not restarted, though its children are still asked to play.
    // One that has stopped but still has particles keeps them and starts a new run.
    if (!m_Emitting) {
        Reserve();
        m_Random.Seed(static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max())));
        m_Playing = true;
        m_Emitting = true;
        m_Time = 0;
        m_DelayLeft = std::max(main.startDelay, 0.0f);
        m_RateCarry = 0;
        m_DistanceCarry = 0;
        // A pooled object may have moved while disabled; without this the first frame would spread
        // particles from its old place to the new one.
        m_LastEmitterPosition = transform().position();
    }
    if (withChildren) ForEachChild([](ParticleEffect& e) { e.Play(false); });
}

void ParticleEffect::Stop(bool withChildren, StopBehavior behavior) {
    // Must come before RefreshPlaying, which works out m_Playing from this flag and the particle
    // list.
    m_Emitting = false;
    if (behavior == StopBehavior::StopEmittingAndClear) m_Particles.clear();
    RefreshPlaying();
    if (withChildren) ForEachChild([behavior](ParticleEffect& e) { e.Stop(false, behavior); });
}

void ParticleEffect::Clear(bool withChildren) {
    m_Particles.clear();
    RefreshPlaying();
    if (withChildren) ForEachChild([](ParticleEffect& e) { e.Clear(false); });
}

// Adds particles at once at the emitter's present position, whatever the start delay or emission
// settings. It leaves m_Emitting alone, so an idle effect plays just until these particles die.
void ParticleEffect::Emit(int count) {
    Reserve();
    const Vec3 at = transform().position();
    for (int i = 0; i < count; ++i) EmitOne(0, at);
    if (!m_Particles.empty()) m_Playing = true;
}

bool ParticleEffect::IsAlive(bool withChildren) const {
    if (m_Playing) return true;
    if (!withChildren) return false;
    bool alive = false;
    ForEachChild([&alive](ParticleEffect& e) { alive = alive || e.m_Playing; });
    return alive;
}

void ParticleEffect::RefreshPlaying() { m_Playing = m_Emitting || !m_Particles.empty(); }

void ParticleEffect::OnLateUpdate() { Advance(world().frameTime()); }

// Old particles move before new ones are emitted, because EmitOne already ages a newborn to the
// end of the frame; the other order would age it twice.
void ParticleEffect::Advance(float dt) {
    if (m_Playing && dt > 0) {
        UpdateParticles(dt);
        if (m_Emitting) EmitOverFrame(dt);
        RefreshPlaying();
    }
    // Recorded even when dt is 0, so movement during a paused frame does not release particles by
    // distance afterwards.
    m_LastEmitterPosition = transform().position();
}

void ParticleEffect::UpdateParticles(float dt) {
    Vec3 gravity(0, -kGravity * main.gravityModifier, 0);
    // Local particles are stored in the emitter's own axes, so world-down has to be turned into
    // them.
    if (main.simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. Drag 20 would give -1, and the clamp makes that
    // a halt instead of a reversal.
    const float keep = main.drag > 0 ? std::max(0.0f, 1.0f - main.drag * dt) : 1.0f;

    for (std::size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = m_Particles.back();  // order does not matter; sorting happens when drawn
            m_Particles.pop_back();
            // The index stays put so that the particle just moved into this slot is updated too.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        const float life = p.age / p.lifetime;
        p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(life) : p.startColor;
        p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(life) : p.startSize;
        ++i;
    }
}

void ParticleEffect::EmitOverFrame(float dt) {
    // Emission runs on the effect's own clock: a start delay first, then cycles of the
    // duration. `cursor` is how far into this frame the clock has got; particles born at a
    // moment inside the frame are placed where the emitter was then and aged since.
    float cursor = 0;
    if (m_DelayLeft > 0) {
        if (m_DelayLeft >= dt) {
            m_DelayLeft -= dt;
            return;
        }
        // With 0.01 s of delay left in a 0.02 s frame, the clock starts halfway through the frame.
        cursor = m_DelayLeft;
        m_DelayLeft = 0;
    }
    // The minimum keeps a looping effect of zero duration from spinning forever in the loop below
    // on steps of 0.
    const float duration = std::max(main.duration, kMinDuration);
    const Vec3 from = m_LastEmitterPosition, to = transform().position();

    auto emitterAt = [&](float s) { return math::LerpUnclamped(from, to, dt > 0 ? s / dt : 1.0f); };

    const float density = EmissionDensity();
    if (emission.enabled && emission.rateOverDistance > 0 && main.simulationSpace == SimulationSpace::World) {
        // Spread over the frame: the emitter moved evenly from `from` to `to`.
        const double before = m_DistanceCarry;
        // Whole particles are emitted and the fraction is carried over. At 2 per unit with 0.5
        // carried, moving 1 unit gives 2.5: two particles, at 0.25 and 0.75 of the frame, and 0.5
        // left.
        m_DistanceCarry += static_cast<double>(emission.rateOverDistance * density) * math::Distance(from, to);
        const int n = static_cast<int>(std::floor(m_DistanceCarry + 1e-6));
        for (int k = 1; k <= n; ++k) {
            const float s = static_cast<float>((std::floor(before) + k - before) / (m_DistanceCarry - before)) * dt;
            EmitOne(dt - s, emitterAt(s));
        }
        m_DistanceCarry -= n;
    }

    float remaining = dt - cursor;
    while (remaining > 0 && m_Emitting) {
        // A step stops at the end of the cycle, so one frame can span several. With duration 1,
        // time 0.95 and 0.1 s remaining, it runs 0.05, wraps, then runs 0.05 more.
        const float step = std::min(remaining, duration - m_Time);
        if (emission.enabled) {
            const float rate = emission.rateOverTime.At(m_Random.Value()) * density;
            if (rate > 0) {
                const double before = m_RateCarry;
                m_RateCarry += static_cast<double>(rate) * step;
                // The small addition lets a sum that rounding left just short of a whole number
                // count as that number.
                const int n = static_cast<int>(std::floor(m_RateCarry + 1e-6));
                for (int k = 1; k <= n; ++k) {
                    const float s = cursor + static_cast<float>((std::floor(before) + k - before) / rate);
                    // The clamps keep rounding from giving a negative age or a place beyond the
                    // emitter's path.
                    EmitOne(std::max(dt - s, 0.0f), emitterAt(std::min(s, dt)));
                }
                m_RateCarry -= n;
            }
            EmitBurstsIn(m_Time, m_Time + step, dt, cursor, density);
        }
        m_Time += step;
        cursor += step;
        remaining -= step;
        if (m_Time >= duration) {
            if (main.looping) {
                m_Time = 0;
            } else {
                m_Time = duration;
                // Ends the loop; Advance then refreshes m_Playing, so the remaining particles
                // still live out their time.
                m_Emitting = false;
            }
        }
    }
}

// Looks the renderer up without creating one, and uses full density if there is none.
float ParticleEffect::EmissionDensity() const {
    const Renderer* renderer = world().FindSystem<Renderer>();
    return renderer ? std::max(renderer->settings().particleDensity, 0.0f) : 1.0f;
}

void ParticleEffect::EmitBurstsIn(float from, float to, float dt, float frameStart, float density) {
    // Each burst fires in the frame whose clock interval [from, to) holds its moment, so
    // consecutive frames never fire one twice and a burst at 0 fires in the first frame.
    const Vec3 a = m_LastEmitterPosition, b = transform().position();
    for (const ParticleBurst& burst : emission.bursts) {
        for (int c = 0; c < std::max(burst.cycles, 1); ++c) {
            // Time 0.1, interval 0.2 and 3 cycles fire at 0.1, 0.3 and 0.5.
            const float t = burst.time + static_cast<float>(c) * burst.interval;
            if (t < from || t >= to) continue;
            const float s = frameStart + (t - from);
            const Vec3 at = math::LerpUnclamped(a, b, dt > 0 ? s / dt : 1.0f);
            // A thinned burst keeps at least one particle, so no effect goes missing.
            const int count = burst.count > 0 ? std::max(1, static_cast<int>(std::lround(burst.count * density))) : 0;
            for (int i = 0; i < count; ++i) EmitOne(std::max(dt - s, 0.0f), at);
        }
    }
}

// Adds one particle born `age` seconds before the end of the frame, or none once the maximum is
// reached. The order of the random draws matters: changing it changes what a seeded run produces.
void ParticleEffect::EmitOne(float age, const Vec3& emitterPosition) {
    if (static_cast<int>(m_Particles.size()) >= main.maxParticles) return;
    FxRandom& r = m_Random;

    Vec3 position(0), direction(0, 0, 1);
    switch (shape.shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Cone: {
            Vec2 u = r.InsideUnitCircle();
            if (shape.emitFromShell && glm::length(u) > 1e-4f) u = glm::normalize(u);
            // The clamp stays short of 90 degrees, where the tangent has no finite value.
            const float spread = std::tan(math::Clamp(shape.angle, 0.0f, 89.0f) * math::Deg2Rad);
            position = Vec3(u * shape.radius, 0.0f);
            // The lean grows with distance from the axis: at angle 45 a particle on the rim leaves
            // at 45 degrees, one at the centre straight ahead.
            direction = glm::normalize(Vec3(u.x * spread, u.y * spread, 1.0f));
            break;
        }
        case ParticleShape::Sphere: {
            const Vec3 u = shape.emitFromShell ? r.OnUnitSphere() : r.InsideUnitSphere();
            position = u * shape.radius;
            // A point too near the centre gives no usable direction, so a random one is drawn.
            direction = glm::length(u) > 1e-4f ? glm::normalize(u) : r.OnUnitSphere();
            break;
        }
    }

    Particle p;
    p.lifetime = main.startLifetime.At(r.Value());
    if (p.lifetime <= age) return;  // born and gone within this frame
    const float speed = main.startSpeed.At(r.Value());
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        const Quat q = t.rotation();
        // Scale widens the shape but does not change the speed.
        p.position = emitterPosition + q * (t.lossyScale() * position);
        p.velocity = q * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // Catches up the part of the frame since birth in a straight line, without gravity or drag:
    // 0.01 s at speed 5 moves it 0.05.
    p.position += p.velocity * age;
    p.age = age;
    p.startSize = main.startSize.At(r.Value());
    p.rotation = main.startRotation.At(r.Value());
    p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.At(r.Value()) : 0.0f;
    p.startColor = main.startColor.At(r.Value());
    const float life = p.age / p.lifetime;
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(life) : p.startColor;
    p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(life) : p.startSize;
    m_Particles.push_back(p);
}

}  // namespace sf
