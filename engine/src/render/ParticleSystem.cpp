// Particle simulation: emission cycles, bursts and rate, and the motion of the live particles, kept in
// flat arrays so a few thousand cost well under a millisecond a frame. Drawing is the renderer's.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {
[[maybe_unused]] const bool g_enums =
    registerEnum<ParticleSpace>("ParticleSpace",
                                {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}}) &&
    registerEnum<ParticleBlend>("ParticleBlend",
                                {{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}});

const Vec3 kGravity{0.0f, -9.81f, 0.0f};
// A looping cycle shorter than this would emit its bursts without end within one frame.
constexpr float kMinLoopDuration = 0.01f;
// Particles of zero life would be born dead; they live at least this long.
constexpr float kMinLifetime = 0.001f;
// Live particles per system at most, whatever maxParticles says, so a typo in data cannot eat the memory.
constexpr int kParticleLimit = 100000;
// Particles per second at most.
constexpr double kMaxRate = 1e7;
// Cycles one frame may run through (a frame of at most 1/3 s over the shortest loop, with room).
constexpr int kMaxCyclesPerFrame = 64;

float between(float a, float b) {
    return Random::range(std::min(a, b), std::max(a, b));
}
}  // namespace

KNOCKABOUT_RECORD(ParticleBurst) {
    t.field("time", &ParticleBurst::time);
    t.field("count", &ParticleBurst::count);
}

KNOCKABOUT_REFLECT(ParticleSystem, Behaviour) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("duration", &ParticleSystem::duration);
    t.field("loop", &ParticleSystem::loop);
    t.field("rate", &ParticleSystem::rate);
    t.field("bursts", &ParticleSystem::bursts);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("lifetimeMin", &ParticleSystem::lifetimeMin);
    t.field("lifetimeMax", &ParticleSystem::lifetimeMax);
    t.field("speedMin", &ParticleSystem::speedMin);
    t.field("speedMax", &ParticleSystem::speedMax);
    t.field("direction", &ParticleSystem::direction);
    t.field("coneAngle", &ParticleSystem::coneAngle);
    t.field("radius", &ParticleSystem::radius);
    t.field("sizeMin", &ParticleSystem::sizeMin);
    t.field("sizeMax", &ParticleSystem::sizeMax);
    t.field("gravityFactor", &ParticleSystem::gravityFactor);
    t.field("sizeOverLife", &ParticleSystem::sizeOverLife);
    t.field("colorOverLife", &ParticleSystem::colorOverLife);
    t.field("color", &ParticleSystem::color);
    t.field("space", &ParticleSystem::space);
    t.field("blend", &ParticleSystem::blend);
    t.field("texture", &ParticleSystem::texture);
    t.field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    t.method("Play", &ParticleSystem::play);
    t.method("Stop", &ParticleSystem::stop);
    t.method("Clear", &ParticleSystem::clear);
    t.method("Emit", &ParticleSystem::emit);
}

/// Where and along what cone this frame's particles start, in simulation space.
struct ParticleSystem::Emitter {
    /// The emitter's position at the last update and now: rate particles are spread along the way.
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    /// The cone's axis and two directions across it.
    Vec3 axis{0.0f, 1.0f, 0.0f};
    Vec3 side{1.0f, 0.0f, 0.0f};
    Vec3 across{0.0f, 0.0f, 1.0f};
    /// Cosine of the cone's half-angle.
    float cosMax = 1.0f;
};

void ParticleSystem::play() {
    playing_ = true;
    played_ = true;
    cycleTime_ = 0.0f;
    rateDebt_ = 0.0;
    hasLastOrigin_ = false;
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_ = {};
    boundsMin_ = Vec3(std::numeric_limits<float>::max());
    boundsMax_ = Vec3(std::numeric_limits<float>::lowest());
}

void ParticleSystem::emit(int count) {
    played_ = true;
    spawn(makeEmitter(), count, 0.0f);
}

Mat4 ParticleSystem::simulationToWorld() const {
    if (space == ParticleSpace::World) return Mat4(1.0f);
    const Transform& t = transform();
    return glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

void ParticleSystem::bounds(Vec3& min, Vec3& max) const {
    if (particles_.count() == 0) {
        min = max = Vec3(glm::inverse(simulationToWorld()) * Vec4(transform().position(), 1.0f));
        return;
    }
    float grow = 1.0f;
    for (const Keyframe& k : sizeOverLife.keys()) grow = std::max(grow, k.value);
    const Vec3 margin(0.5f * std::max(sizeMin, sizeMax) * grow);
    min = boundsMin_ - margin;
    max = boundsMax_ + margin;
}

float ParticleSystem::sizeAt(float startSize, float t) const {
    return sizeOverLife.empty() ? startSize : startSize * sizeOverLife.evaluate(t);
}

Color ParticleSystem::colorAt(float t) const {
    const Color c = colorOverLife.evaluate(t);
    return {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
}

void ParticleSystem::onEnable() {
    hasLastOrigin_ = false;
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::onLateUpdate() {
    const float dt = Time::delta();
    simulate(dt);
    if (playing_) advanceEmission(makeEmitter(), dt);
    lastOrigin_ = transform().position();
    hasLastOrigin_ = true;
    finishIfDone();
}

ParticleSystem::Emitter ParticleSystem::makeEmitter() const {
    Emitter e;
    const float len = glm::length(direction);
    Vec3 axis = len > 1e-6f ? direction / len : Vec3(0.0f, 1.0f, 0.0f);
    if (space == ParticleSpace::World) {
        const Transform& t = transform();
        axis = t.rotation() * axis;
        e.to = t.position();
        e.from = hasLastOrigin_ ? lastOrigin_ : e.to;
    }
    const Vec3 helper = std::abs(axis.y) < 0.99f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    e.axis = axis;
    e.side = glm::normalize(glm::cross(helper, axis));
    e.across = glm::cross(axis, e.side);
    e.cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    return e;
}

void ParticleSystem::simulate(float dt) {
    Vec3 gravity = kGravity * gravityFactor;
    if (space == ParticleSpace::Local) gravity = glm::conjugate(transform().rotation()) * gravity;
    const Vec3 kick = gravity * dt;
    Particles& p = particles_;
    boundsMin_ = Vec3(std::numeric_limits<float>::max());
    boundsMax_ = Vec3(std::numeric_limits<float>::lowest());
    size_t i = 0;
    while (i < p.count()) {
        p.age[i] += dt;
        if (p.age[i] >= p.lifetime[i]) {
            // The last particle takes the dead one's place: order changes, but the same way every run.
            const size_t last = p.count() - 1;
            p.position[i] = p.position[last];
            p.velocity[i] = p.velocity[last];
            p.age[i] = p.age[last];
            p.lifetime[i] = p.lifetime[last];
            p.size[i] = p.size[last];
            p.position.pop_back();
            p.velocity.pop_back();
            p.age.pop_back();
            p.lifetime.pop_back();
            p.size.pop_back();
            continue;
        }
        p.velocity[i] += kick;
        p.position[i] += p.velocity[i] * dt;
        growBounds(p.position[i]);
        ++i;
    }
}

void ParticleSystem::growBounds(const Vec3& p) {
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
}

void ParticleSystem::advanceEmission(const Emitter& emitter, float dt) {
    const float length = loop ? std::max(duration, kMinLoopDuration) : std::max(duration, 0.0f);
    float remaining = std::max(dt, 0.0f);
    for (int cycle = 0; cycle < kMaxCyclesPerFrame; ++cycle) {
        float to = cycleTime_ + remaining;
        const bool ended = to >= length;
        if (ended) to = length;
        runCycle(emitter, cycleTime_, to, ended);
        remaining -= to - cycleTime_;
        cycleTime_ = to;
        if (!ended) return;
        if (!loop) {
            playing_ = false;
            return;
        }
        cycleTime_ = 0.0f;
        if (remaining <= 0.0f) return;
    }
}

void ParticleSystem::runCycle(const Emitter& emitter, float from, float to, bool ended) {
    // A burst fires once as the cycle clock passes it: [from, to), and its very end too when the cycle
    // ends here.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && (b.time < to || (ended && b.time <= to))) spawn(emitter, b.count, 0.0f);
    // A rate past any use (or not a number) from data is held to one the limit would cut anyway.
    const double perSecond = rate > 0.0f ? std::min(static_cast<double>(rate), kMaxRate) : 0.0;
    rateDebt_ += perSecond * static_cast<double>(to - from);
    // The slack keeps a rate of 10 over a cycle of 1 s at 10 particles when the frames' steps do not add
    // up to the second exactly.
    const double whole = std::min(std::floor(rateDebt_ + 1e-6), static_cast<double>(kParticleLimit));
    rateDebt_ = std::max(rateDebt_ - whole, 0.0);
    spawn(emitter, static_cast<int>(whole), to - from);
}

void ParticleSystem::spawn(const Emitter& emitter, int count, float span) {
    const int room = std::clamp(maxParticles, 0, kParticleLimit) - particleCount();
    const int n = std::min(count, room);
    for (int i = 0; i < n; ++i) {
        // Particles of one frame's rate are born evenly over the frame, along the emitter's path, so a
        // moving emitter leaves an even trail instead of clumps.
        const float along = span > 0.0f ? (static_cast<float>(i) + 0.5f) / static_cast<float>(n) : 1.0f;
        spawnOne(emitter, along, span * (1.0f - along));
    }
}

void ParticleSystem::spawnOne(const Emitter& emitter, float along, float age) {
    const float life = std::max(between(lifetimeMin, lifetimeMax), kMinLifetime);
    const float speed = between(speedMin, speedMax);
    const float size = std::max(between(sizeMin, sizeMax), 0.0f);
    // Uniform over the cap of the cone: cos of the angle from the axis is uniform in [cosMax, 1].
    const float cosT = 1.0f - Random::value01() * (1.0f - emitter.cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = Random::value01() * 2.0f * math::kPi;
    const Vec3 dir =
        emitter.side * (sinT * std::cos(phi)) + emitter.across * (sinT * std::sin(phi)) + emitter.axis * cosT;
    const float out = radius > 0.0f ? radius * Random::value01() : 0.0f;
    const Vec3 velocity = dir * speed;
    const Vec3 position = glm::mix(emitter.from, emitter.to, along) + dir * out + velocity * age;
    Particles& p = particles_;
    p.position.push_back(position);
    p.velocity.push_back(velocity);
    p.age.push_back(age);
    p.lifetime.push_back(life);
    p.size.push_back(size);
    growBounds(position);
}

void ParticleSystem::finishIfDone() {
    if (!destroyWhenDone || !played_ || playing_ || particleCount() > 0 || destroyRequested_) return;
    destroyRequested_ = true;
    entity().scene().destroy(entity());
}

}  // namespace engine
