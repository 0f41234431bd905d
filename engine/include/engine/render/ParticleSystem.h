// Particle effects (hit sparks, dust, block flashes, debris, trails): a component that emits small
// camera-facing quads in bursts and at a steady rate, moves them with a start speed inside a cone and a
// share of gravity, and fades and resizes them over their life. The simulation runs in the late-update
// phase with or without a renderer, so counts and positions are the same in headless runs; every random
// draw comes from the engine's Random, so a seed repeats an effect exactly. The renderer draws each
// system in one instanced call, sorted with the other blended draws.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Gradient.h"

namespace engine {

/// Where live particles are kept: relative to the entity (they move with it) or in the world (they stay
/// where they were emitted, as a trail does).
enum class ParticleSpace { Local, World };

/// How particles are blended over what is behind them.
enum class ParticleBlend { Alpha, Additive };

/// A number of particles emitted at once, at a time into each emission cycle.
struct ParticleBurst {
    /// Seconds after the cycle starts.
    float time = 0.0f;
    /// Particles emitted.
    int count = 10;
};

/// The live particles, one entry per particle at the same index of every array, in the system's space.
struct Particles {
    /// Where it is.
    std::vector<Vec3> position;
    /// Metres per second.
    std::vector<Vec3> velocity;
    /// Seconds since it was emitted.
    std::vector<float> age;
    /// Seconds it lives.
    std::vector<float> lifetime;
    /// Start size in metres (sizeOverLife scales it).
    std::vector<float> size;

    /// Number of live particles.
    [[nodiscard]] size_t count() const { return age.size(); }
};

class ParticleSystem : public Behaviour {
public:
    // ---- emission ----
    /// Starts playing when it is enabled.
    bool playOnAwake = true;
    /// Seconds of one emission cycle.
    float duration = 1.0f;
    /// Starts a new cycle when one ends; otherwise emission stops after `duration`.
    bool loop = false;
    /// Particles emitted per second while the cycle runs.
    float rate = 0.0f;
    /// Particles emitted at once at given times of each cycle.
    std::vector<ParticleBurst> bursts;
    /// Live particles at most; emission beyond it is dropped.
    int maxParticles = 1000;

    // ---- each particle at its start ----
    /// Shortest life, seconds (each particle picks one up to lifetimeMax).
    float lifetimeMin = 1.0f;
    /// Longest life, seconds.
    float lifetimeMax = 1.0f;
    /// Slowest start speed, metres per second.
    float speedMin = 1.0f;
    /// Fastest start speed, metres per second.
    float speedMax = 1.0f;
    /// Axis of the emission cone, in the entity's local axes.
    Vec3 direction{0.0f, 1.0f, 0.0f};
    /// Half-angle of the cone in degrees: 0 straight along `direction`, 180 in every direction.
    float coneAngle = 25.0f;
    /// Particles start up to this far from the entity, out along their direction.
    float radius = 0.0f;
    /// Smallest start size, metres.
    float sizeMin = 0.2f;
    /// Largest start size, metres.
    float sizeMax = 0.2f;
    /// Share of world gravity (0, −9.81, 0) acting on them: 0 floats, 1 falls.
    float gravityFactor = 0.0f;

    // ---- over life (0 at birth, 1 at death) ----
    /// Factor on the start size; no keys: 1.
    Curve sizeOverLife;
    /// Colour and alpha; multiplied by `color`.
    Gradient colorOverLife;
    /// Tint of every particle.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // ---- look and lifetime of the system ----
    /// Local or world simulation space.
    ParticleSpace space = ParticleSpace::World;
    /// Alpha blending (sorted back to front) or additive (glows; no sorting needed).
    ParticleBlend blend = ParticleBlend::Alpha;
    /// Texture of each quad: "Blob" (a soft dot), "" for plain squares, or a texture asset.
    std::string texture = "Blob";
    /// Destroys its entity once it has stopped emitting and its last particle has died.
    bool destroyWhenDone = false;

    /// Starts a new emission cycle (live particles stay).
    void play();
    /// Stops emitting; live particles live out their life.
    void stop();
    /// Removes every live particle at once.
    void clear();
    /// Emits `count` particles now, whether playing or not (up to maxParticles).
    void emit(int count);

    /// Whether an emission cycle is running.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    /// Whether it is emitting or any particle is alive.
    [[nodiscard]] bool isAlive() const { return playing_ || particles_.count() > 0; }
    /// Number of live particles.
    [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.count()); }
    /// The live particles, in simulation space.
    [[nodiscard]] const Particles& particles() const { return particles_; }
    /// Simulation space to world space: identity in world space, the entity's position and rotation in
    /// local space (its scale is not applied).
    [[nodiscard]] Mat4 simulationToWorld() const;
    /// Box around the live particles in simulation space, their largest start size included (empty: both
    /// corners at the entity).
    void bounds(Vec3& min, Vec3& max) const;
    /// Size of a particle at `t` of its life (0…1).
    [[nodiscard]] float sizeAt(float startSize, float t) const;
    /// Colour of a particle at `t` of its life (0…1), tint included.
    [[nodiscard]] Color colorAt(float t) const;

    /// Plays when playOnAwake says so.
    void onEnable() override;
    /// Moves, ages and emits by the frame's scaled delta.
    void onLateUpdate() override;

private:
    struct Emitter;
    void simulate(float dt);
    void advanceEmission(const Emitter& emitter, float dt);
    void runCycle(const Emitter& emitter, float from, float to, bool ended);
    void spawn(const Emitter& emitter, int count, float span);
    void spawnOne(const Emitter& emitter, float along, float age);
    void growBounds(const Vec3& p);
    void finishIfDone();
    [[nodiscard]] Emitter makeEmitter() const;

    Particles particles_;
    /// An emission cycle is running.
    bool playing_ = false;
    /// It has emitted at some time, so it can be done.
    bool played_ = false;
    /// Its entity has been handed to destroy().
    bool destroyRequested_ = false;
    /// Seconds into the running cycle.
    float cycleTime_ = 0.0f;
    /// Fraction of a particle owed by the rate, carried from frame to frame.
    double rateDebt_ = 0.0;
    /// Where the emitter was at the last update (world space), so emission spreads along its path.
    Vec3 lastOrigin_{0.0f};
    bool hasLastOrigin_ = false;
    /// Box around the live particles, as of the last update or emission.
    Vec3 boundsMin_{std::numeric_limits<float>::max()};
    Vec3 boundsMax_{std::numeric_limits<float>::lowest()};
};

}  // namespace engine
