// The particle simulation, headless: how many particles bursts, rate, cycles and the cap give, stopping,
// destroy-when-done, the start cone and gravity, local and world space, loading from data, and that a
// seed repeats an effect exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {

// Runs ParticleSystem in a TestWorld without a renderer and checks emission, motion, lifetime,
// loading and repeatability. Apart from the loading test, the tests spawn a system, set its public
// fields, advance the world and then read the count or the particle arrays. Fields are set before
// the world advances, because bursts and rate emit as time passes, while emit adds particles at
// once. The 100-second life given here outlasts every run, so the count equals what was emitted
// unless a test shortens the life or clears the particles.
ParticleSystem& makeSystem(TestWorld& world) {
    ParticleSystem& s = world.spawnWith<ParticleSystem>("Effect");
    s.lifetimeMin = s.lifetimeMax = 100.0f;
    return s;
}

// One row of the emission table: setUp changes a fresh system, the world runs for the given
// seconds, and the count must land between the two bounds, both included. Equal bounds demand an
// exact count.
struct CountCase {
    const char* what;
    std::function<void(ParticleSystem&)> setUp;
    double seconds;
    int minCount;
    int maxCount;
};

}  // namespace

// Cases that leave duration alone rely on its default of one second: a rate of 10 run for 3
// seconds must give 10 particles, not 30.
TEST(ParticleSystem, EmissionCounts) {
    const CountCase cases[] = {
        {"a burst at the start",
         [](ParticleSystem& s) {
             s.bursts = {{0.0f, 30}};
         },
         0.1, 30, 30},
        {"a later burst waits for its time",
         [](ParticleSystem& s) {
             s.bursts = {{0.0f, 10}, {0.5f, 5}};
         },
         0.25, 10, 10},
        {"both bursts once their times pass",
         [](ParticleSystem& s) {
             s.bursts = {{0.0f, 10}, {0.5f, 5}};
         },
         0.75, 15, 15},
        {"a burst at the very end of the cycle",
         [](ParticleSystem& s) {
             s.bursts = {{1.0f, 3}};
         },
         1.5, 3, 3},
        {"rate over time",
         [](ParticleSystem& s) {
             // 30 per second over 2 seconds gives 60; the bounds of 59 and 61 leave room for
             // rounding at frame edges. The longer duration keeps the cycle from ending first.
             s.rate = 30.0f;
             s.duration = 5.0f;
         },
         2.0, 59, 61},
        {"rate stops with the cycle", [](ParticleSystem& s) { s.rate = 10.0f; }, 3.0, 10, 10},
        {"a loop repeats its bursts",
         [](ParticleSystem& s) {
             s.loop = true;
             // Cycles start at 0, 0.5, 1.0 and 1.5 seconds, so by 1.6 seconds four bursts of 4
             // make 16.
             s.duration = 0.5f;
             s.bursts = {{0.0f, 4}};
         },
         1.6, 16, 16},
        {"the cap holds the count",
         [](ParticleSystem& s) {
             // Uncapped, half a second at this rate would give 500 particles.
             s.rate = 1000.0f;
             s.maxParticles = 50;
         },
         0.5, 50, 50},
        {"an absurd rate and cap from data stay bounded",
         [](ParticleSystem& s) {
             // Both values come near or pass what an int can hold as a count, so the system must
             // apply its own ceiling of 100000 whatever maxParticles says.
             s.rate = 1e30f;
             s.maxParticles = 2000000000;
         },
         0.05, 100000, 100000},
        {"the cap cuts a burst",
         [](ParticleSystem& s) {
             s.bursts = {{0.0f, 80}};
             s.maxParticles = 25;
         },
         0.1, 25, 25},
        {"particles die at the end of their life",
         [](ParticleSystem& s) {
             s.bursts = {{0.0f, 20}};
             s.lifetimeMin = s.lifetimeMax = 0.5f;
         },
         1.0, 0, 0},
        {"not playing on awake emits nothing",
         [](ParticleSystem& s) {
             // Clearing playOnAwake alone would not halt a system that is already playing, so the
             // case stops it too.
             s.stop();
             s.playOnAwake = false;
             s.rate = 100.0f;
         },
         1.0, 0, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps particles and time from carrying over.
        TestWorld world;
        ParticleSystem& s = makeSystem(world);
        c.setUp(s);
        world.advance(c.seconds);
        EXPECT_GE(s.particleCount(), c.minCount);
        EXPECT_LE(s.particleCount(), c.maxCount);
    }
}

TEST(ParticleSystem, StopEndsEmissionAndLetsParticlesLiveOut) {
    TestWorld world;
    ParticleSystem& s = makeSystem(world);
    s.rate = 50.0f;
    // The cycle is much longer than the test, so only stop can end the emission.
    s.duration = 10.0f;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    world.advance(0.5);
    const int before = s.particleCount();
    EXPECT_GT(before, 20);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // At 1.0 seconds the particles born after the start are still within their one-second life, so
    // some must remain, and none may have been added.
    world.advance(0.5);
    EXPECT_LE(s.particleCount(), before);
    EXPECT_GT(s.particleCount(), 0);
    // The last particle was born by 0.5 seconds and dies by 1.5, so at 1.6 the system must be
    // empty.
    world.advance(0.6);
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_FALSE(s.isAlive());

    // Play starts a new cycle; Emit works whether playing or not; Clear empties at once.
    s.play();
    world.advance(0.1);
    EXPECT_GT(s.particleCount(), 0);
    s.stop();
    s.clear();
    EXPECT_EQ(s.particleCount(), 0);
    s.emit(7);
    EXPECT_EQ(s.particleCount(), 7);
}

TEST(ParticleSystem, DestroyWhenDoneRemovesTheEntityAfterTheLastParticle) {
    TestWorld world;
    ParticleSystem& oneShot = makeSystem(world);
    oneShot.bursts = {{0.0f, 5}};
    oneShot.duration = 0.1f;
    oneShot.lifetimeMin = oneShot.lifetimeMax = 0.5f;
    oneShot.destroyWhenDone = true;
    // A Ref turns false once its entity is destroyed, so it can be tested after the reference
    // oneShot has become invalid.
    const Ref<Entity> oneShotEntity(&oneShot.entity());

    ParticleSystem& kept = makeSystem(world);
    kept.bursts = {{0.0f, 5}};
    kept.duration = 0.1f;
    kept.lifetimeMin = kept.lifetimeMax = 0.5f;
    const Ref<Entity> keptEntity(&kept.entity());

    ParticleSystem& looping = makeSystem(world);
    looping.loop = true;
    looping.bursts = {{0.0f, 1}};
    // The particle dies at 0.2 seconds and the next burst comes at 1.0, so the system is empty at
    // the final check. A looping system must not count that gap as being done.
    looping.lifetimeMin = looping.lifetimeMax = 0.2f;
    looping.destroyWhenDone = true;
    const Ref<Entity> loopingEntity(&looping.entity());

    world.advance(0.3);
    EXPECT_TRUE(oneShotEntity) << "emission over, particles still alive";
    // At 0.8 seconds the one-shot's particles, born at the start with a life of 0.5, are gone. The
    // kept system is just as finished but never asked to be destroyed.
    world.advance(0.5);
    EXPECT_FALSE(oneShotEntity);
    EXPECT_TRUE(keptEntity);
    EXPECT_TRUE(loopingEntity);
}

TEST(ParticleSystem, StartsInsideTheConeAndFallsWithItsShareOfGravity) {
    TestWorld world;
    ParticleSystem& s = makeSystem(world);
    // Turned a quarter about y, the local +z axis of the cone points along world +x.
    s.transform().setRotation(math::fromEuler(Vec3(0.0f, 90.0f, 0.0f)));
    s.transform().setPosition(Vec3(1.0f, 2.0f, 3.0f));
    s.direction = Vec3(0.0f, 0.0f, 1.0f);
    s.coneAngle = 30.0f;
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.gravityFactor = 0.5f;
    s.bursts = {{0.0f, 200}};
    // Exactly one step, so that the velocities read below are the starting ones.
    world.step();
    const Particles& p = s.particles();
    ASSERT_EQ(p.count(), 200u);
    for (size_t i = 0; i < p.count(); ++i) {
        // Born this frame, they have not felt gravity yet.
        const Vec3 start = p.velocity[i];
        const float speed = glm::length(start);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        // The cone angle is measured from the axis to the edge: a unit direction within 30 degrees
        // of +x has a dot product of at least cos 30, about 0.866.
        EXPECT_GE(glm::dot(start / speed, Vec3(1.0f, 0.0f, 0.0f)), std::cos(glm::radians(30.0f)) - 1e-4f);
    }
    const float vy = p.velocity[0].y;
    world.advance(0.5);
    // Half of 9.81 acting for half a second takes 9.81 * 0.5 * 0.5, about 2.45, off the vertical
    // speed. The long life keeps index 0 the same particle.
    EXPECT_NEAR(s.particles().velocity[0].y, vy - 9.81f * 0.5f * 0.5f, 1e-3f);
}

TEST(ParticleSystem, LocalParticlesMoveWithTheEntityWorldOnesStay) {
    TestWorld world;
    ParticleSystem& local = makeSystem(world);
    local.space = ParticleSpace::Local;
    local.speedMin = local.speedMax = 0.0f;
    local.bursts = {{0.0f, 1}};
    ParticleSystem& inWorld = makeSystem(world);
    inWorld.speedMin = inWorld.speedMax = 0.0f;
    inWorld.bursts = {{0.0f, 1}};
    world.step();
    local.transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));
    inWorld.transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));
    world.step();
    // Stored positions are in the system's own simulation space, so a local one has to go through
    // this matrix before it can be compared with a world point.
    const Vec3 localWorld = Vec3(local.simulationToWorld() * Vec4(local.particles().position[0], 1.0f));
    EXPECT_NEAR(glm::distance(localWorld, Vec3(5.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(inWorld.particles().position[0]), 0.0f, 1e-5f);

    // A world-space emitter moving at a steady rate lays its particles along its path, not in clumps.
    ParticleSystem& trail = makeSystem(world);
    trail.speedMin = trail.speedMax = 0.0f;
    // Several particles are born within one step. If they all appeared at the entity's current
    // place they would sit at z = 0 or z = 1, outside the window counted below.
    trail.rate = 600.0f;
    trail.duration = 10.0f;
    world.step();
    trail.transform().setPosition(Vec3(0.0f, 0.0f, 1.0f));
    world.step();
    int between = 0;
    for (const Vec3& p : trail.particles().position)
        if (p.z > 0.05f && p.z < 0.95f) ++between;
    EXPECT_GE(between, 7);
}

TEST(ParticleSystem, TheSameSeedRepeatsTheEffect) {
    const auto run = [](uint64_t seed) {
        TestWorld world;
        // The generator is shared by the whole process, so each run seeds it again, after the
        // world is built and before the system can draw from it.
        Random::seed(seed);
        ParticleSystem& s = world.spawnWith<ParticleSystem>("Sparks");
        s.rate = 300.0f;
        s.bursts = {{0.0f, 40}};
        s.coneAngle = 70.0f;
        s.speedMin = 1.0f;
        s.speedMax = 3.0f;
        s.lifetimeMin = 0.3f;
        s.lifetimeMax = 0.9f;
        s.radius = 0.2f;
        s.gravityFactor = 1.0f;
        world.advance(0.6);
        return s.particles().position;
    };
    const std::vector<Vec3> a = run(7);
    // Two empty runs would also compare equal, so the test first makes sure there is something to
    // compare.
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
}

TEST(ParticleSystem, LoadsEveryFieldFromData) {
    TempAssets assets;
    assets.write("ProjectSettings.json", "{}");
    assets.write("scenes/Fx.json", R"({"entities": [{"name": "Dust", "components": [{"type": "ParticleSystem",
      "playOnAwake": false, "duration": 0.4, "loop": true, "rate": 12, "bursts": [{"time": 0.1, "count": 6}],
      "maxParticles": 64, "lifetimeMin": 0.2, "lifetimeMax": 0.5, "speedMin": 1, "speedMax": 2,
      "direction": [0, 0, 1], "coneAngle": 40, "radius": 0.3, "sizeMin": 0.1, "sizeMax": 0.4,
      "gravityFactor": -0.2, "sizeOverLife": [[0, 1], [1, 3]],
      "colorOverLife": {"colors": [[0, "#ff0000"], [1, "#0000ff"]], "alphas": [[0, 1], [1, 0]]},
      "color": "#ffffff80", "space": "Local", "blend": "Additive", "texture": "", "destroyWhenDone": true}]}]})");
    TestWorld world({.assetsRoot = assets.root()});
    ASSERT_TRUE(world.engine().loadSceneNow("Fx"));
    // A complaint about any field in the data would show up in the log. The streamed front() is
    // evaluated only when the check fails, that is, when there is a line to show.
    EXPECT_TRUE(world.log().lines().empty()) << world.log().lines().front();
    Entity* dust = world.scene().findByName("Dust");
    ASSERT_NE(dust, nullptr);
    const auto* s = dust->get<ParticleSystem>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->duration, 0.4f);
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->rate, 12.0f);
    ASSERT_EQ(s->bursts.size(), 1u);
    EXPECT_FLOAT_EQ(s->bursts[0].time, 0.1f);
    EXPECT_EQ(s->bursts[0].count, 6);
    EXPECT_EQ(s->maxParticles, 64);
    EXPECT_FLOAT_EQ(s->lifetimeMax, 0.5f);
    EXPECT_FLOAT_EQ(s->speedMax, 2.0f);
    EXPECT_EQ(s->direction, Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(s->coneAngle, 40.0f);
    EXPECT_FLOAT_EQ(s->radius, 0.3f);
    EXPECT_FLOAT_EQ(s->sizeMin, 0.1f);
    EXPECT_FLOAT_EQ(s->gravityFactor, -0.2f);
    // The size curve runs from 1 to 3, so at half life it gives 2, and a starting size of 0.5
    // becomes 1.0.
    EXPECT_FLOAT_EQ(s->sizeAt(0.5f, 0.5f), 1.0f);
    const Color mid = s->colorAt(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-3f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-3f);
    // The gradient's alpha is 0.5 at half life, and the base colour's 0x80 is about 0.502, so the
    // product is about 0.251.
    EXPECT_NEAR(mid.a, 0.25f, 1e-2f);
    EXPECT_EQ(s->space, ParticleSpace::Local);
    EXPECT_EQ(s->blend, ParticleBlend::Additive);
    EXPECT_EQ(s->texture, "");
    EXPECT_TRUE(s->destroyWhenDone);

    // The "Play" method is reachable by name, as from an animation event or a button.
    dust->get<ParticleSystem>()->sendMessage(Name("Play"));
    EXPECT_TRUE(s->isPlaying());
}
