// A particle effect simulated on the CPU: smoke, flames, sparks, explosions, speed streaks.
// Particles are born from a shape at the transform (rate over time, rate over distance,
// bursts), live their start lifetime, move under gravity and drag, and change colour and size
// over their life. Child effects play, stop and clear with their parent.
//
// Play / Stop follow one rule that pooled effects rely on: an effect is playing from Play()
// until it has stopped emitting (Stop(), or the end of a non-looping duration) and its last
// particle has died. Disabling the object clears it; enabling plays it if playOnEnable.
//
// It draws itself: while enabled it is one of the renderer's sources, and every camera that
// sees its layer gets camera-facing quads with its material ("Particles/Additive" unless set;
// the shader multiplies each particle's colour by twice "_TintColor" and "_MainTex").
// Buffers are sized for maxParticles when the effect is created or played, so a warm effect
// allocates nothing while it simulates or builds its geometry. Rates and bursts are thinned by
// the renderer's particle density (a graphics setting); Emit(count) is not.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/fx/FxRandom.h"
#include "engine/fx/FxView.h"
#include "engine/fx/FxViewMeshes.h"
#include "engine/fx/Gradient.h"
#include "engine/fx/ValueRange.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sf {

enum class ParticleShape { Point, Cone, Sphere };
enum class SimulationSpace { Local, World };
enum class ParticleRenderMode { Billboard, StretchedBillboard };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;      // seconds into each cycle of the duration
    int count = 1;
    int cycles = 1;      // repeats of the burst
    float interval = 0;  // seconds between repeats
};

struct Particle {
    Vec3 position{0};  // in the simulation space
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;         // degrees, about the view axis
    float angularVelocity = 0;  // degrees per second
    Color startColor;
    Color color;
};

class ParticleEffect : public Component, public RenderSource {
public:
    struct MainSettings {
        float duration = 5;  // one cycle of emission; bursts are timed within it
        bool looping = true;
        float startDelay = 0;
        FloatRange startLifetime{5};
        FloatRange startSpeed{5};
        FloatRange startSize{1};
        FloatRange startRotation{0};  // degrees
        ColorRange startColor;
        float gravityModifier = 0;  // times the world's gravity
        float drag = 0;             // share of the velocity lost per second
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnEnable = true;
        int maxParticles = 1000;
    };
    struct EmissionSettings {
        bool enabled = true;
        FloatRange rateOverTime{10};  // particles per second
        float rateOverDistance = 0;   // particles per metre the emitter moves
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeSettings {
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25;   // cone half-angle in degrees, about the transform's forward
        float radius = 1;   // cone base or sphere radius
        bool emitFromShell = false;
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;  // multiplies the start colour, over age / lifetime
    };
    struct SizeOverLifetime {
        bool enabled = false;
        Curve size = Curve::Constant(1);  // multiplies the start size, over age / lifetime
    };
    struct RotationOverLifetime {
        bool enabled = false;
        FloatRange angularVelocity{0};  // degrees per second
    };
    struct RenderSettings {
        ParticleRenderMode mode = ParticleRenderMode::Billboard;
        // Shared by copies of the effect; OwnMaterial() before changing it for one effect.
        // Alpha-blended materials get their particles sorted back to front.
        MaterialPtr material = Material::Create("Particles/Additive");
        float lengthScale = 2;    // stretched: length in sizes
        float velocityScale = 0;  // stretched: extra length per metre per second
    };

    MainSettings main;
    EmissionSettings emission;
    ShapeSettings shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    RotationOverLifetime rotationOverLifetime;
    RenderSettings renderer;

    // Restarts emission from the beginning of the duration (live particles stay).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Emitting; }
    bool isStopped() const { return !m_Playing; }
    // Playing, or any child effect playing.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& particles() const { return m_Particles; }
    // Seconds into the current cycle of the duration.
    float time() const { return m_Time; }

    // Gives this effect its own copy of its material and returns it, so that changing it
    // (a fading tint) leaves other copies of the effect alone.
    Material& OwnMaterial();

    // Camera-facing quads of the live particles, appended to `out`: four vertices and two
    // triangles clockwise toward the camera each, placed relative to `origin` (world space
    // minus origin). Alpha-blended effects come back to front.
    void BuildGeometry(const FxView& view, DynamicMesh& out, const Vec3& origin = Vec3(0));
    // Where the live particles are, in world space, grown by their sizes.
    Bounds worldBounds() const;

    // Sizes the particle buffers for maxParticles now. An effect sizes them when it first comes
    // alive; one kept hidden until it is needed (a damaged aircraft's smoke) can be readied
    // early, so that showing it in the middle of a battle takes nothing from the heap.
    void Reserve();

    int renderLayer() const override;
    void PrepareFrame() override;
    void CollectDraws(const RenderView& view, DrawList& out) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    void Advance(float dt);
    void UpdateParticles(float dt);
    void EmitOverFrame(float dt);
    void EmitBurstsIn(float from, float to, float dt, float frameStart, float density);
    // The renderer's particle density (its scene's graphics setting).
    float EmissionDensity() const;
    // Emits one particle born `age` seconds ago, with the emitter at `emitterPosition`.
    void EmitOne(float age, const Vec3& emitterPosition);
    void RefreshPlaying();

    template <class F>
    void ForEachChild(F&& f) const;

    std::vector<Particle> m_Particles;
    std::vector<std::uint32_t> m_Order;  // scratch for back-to-front sorting
    std::vector<float> m_Depth;
    FxViewMeshes m_Meshes;
    Bounds m_Bounds;  // this frame's, for culling
    FxRandom m_Random;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_Time = 0;        // into the current cycle
    float m_DelayLeft = 0;
    double m_RateCarry = 0;  // fractions of a particle owed by the rates
    double m_DistanceCarry = 0;
    Vec3 m_LastEmitterPosition{0};
    bool m_HasLastEmitterPosition = false;
};

}  // namespace sf
