// The physics step with game-like load: 200 capsule units on a level of 50 boxes, each unit writing its
// velocity every step and running a wall-check sphere, a hit box and a ground ray. The same world is also
// stepped on Bullet directly with the same queries, so the engine's overhead reads as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/standard/StandardServices.h"

namespace {

using engine::Vec3;

// Two levels are built from the same constants and placement functions, one through the engine's
// components and one on raw Bullet objects. In both, a step makes each unit set its velocity and
// run three queries before the world's result is used again, and a step counter decides which way
// the units walk. Two benchmarks time one level each, and the last alternates them to get a ratio.
// A change to the load on one side must be made on the other too, or the ratio loses its meaning.
constexpr int kUnits = 200;
constexpr int kBoxes = 50;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.4f;
// Full height, caps included. Bullet's capsule takes only the distance between the cap centres,
// hence 1.8 - 2 * 0.4 = 1.0 in DirectLevel.
constexpr float kHeight = 1.8f;
// The layers are bit positions, not masks: layer 10 becomes 1 << 10 in a query mask.
constexpr int kLayerPlayer = 8;
constexpr int kLayerEnemy = 9;
constexpr int kLayerEnvironment = 10;
constexpr int kWarmUpSteps = 50;

// The level: a floor of 50 boxes, 4 m long each, along x.
Vec3 boxPosition(int i) {
    // With boxes 1 m thick, a centre at -0.5 puts the walking surface at y = 0, where unitPosition
    // places the feet.
    return {static_cast<float>(i) * 4.0f, -0.5f, 0.0f};
}
const Vec3 kBoxSize{4.0f, 1.0f, 8.0f};
Vec3 unitPosition(int i) {
    return {static_cast<float>(i) * 0.99f, 0.0f, static_cast<float>(i % 5) - 2.0f};
}
// Neighbours walk towards each other for 2 s, then apart.
float walkDirection(int unit, long step) {
    // The integer division changes value every 100 steps, which is 2 s at 0.02 s a step. At step 0
    // unit 0 gets -1 and unit 1 gets +1; at step 100 the two swap.
    return ((step / 100 + unit) % 2) ? 1.0f : -1.0f;
}

// ---- the engine ----

class BenchUnit : public engine::Behaviour {
public:
    // Looked up once so that the step doesn't pay for it; the rigid body must be on the entity by
    // then, and EngineLevel adds it before this behaviour.
    void onStart() override { body = entity().get<engine::RigidBody>(); }
    void onFixedStep() override {
        const float dir = walkDirection(index, *step);
        const Vec3 p = transform().position();
        const Vec3 v = body->velocity();
        // Sideways speed is replaced by 2 m/s along x, while vertical speed is carried over and
        // lowered by 9.81 * 0.02, about 0.196 m/s.
        body->setVelocity(Vec3(dir * 2.0f, v.y - 9.81f * kStep, 0.0f));
        const auto environment = engine::LayerMask::layer(kLayerEnvironment);
        // The centre is 0.5 m above the feet and the radius 0.4 m, so the sphere ends 0.1 m above
        // the floor and does not report it as a wall.
        const auto wall =
            engine::Physics::overlapSphere(p + Vec3(dir * 0.5f, kRadius + 0.1f, 0.0f), kRadius, environment);
        const auto hits = engine::Physics::overlapBox(
            p + Vec3(dir * 0.75f, 1.0f, 0.0f), Vec3(0.5f),
            engine::LayerMask::layer(kLayerEnemy) | engine::LayerMask::layer(kLayerPlayer));
        // Starts at mid-height, 0.9 m up, and runs 1.0 m down, so it finds ground up to 0.1 m
        // below the feet.
        const auto ground =
            engine::Physics::raycast(p + Vec3(0.0f, kHeight * 0.5f, 0.0f), Vec3(0.0f, -1.0f, 0.0f),
                                     kHeight * 0.5f + 0.1f, environment);
        // Keeps the compiler from dropping queries whose results nobody reads.
        benchmark::DoNotOptimize(wall);
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(ground);
    }
    int index = 0;
    // Points at the level's counter, so the level must stay at the same address while its units
    // run.
    const long* step = nullptr;
    engine::RigidBody* body = nullptr;
};

struct EngineLevel {
    EngineLevel() : engine(engine::EngineConfig{KNOCKABOUT_ASSETS_DIR}) {
        engine::installStandardServices(engine, {.headless = true});
        engine::Scene& scene = engine.scene();
        for (int i = 0; i < kBoxes; ++i) {
            engine::Entity& e = scene.createEntity("Box");
            e.setLayer(kLayerEnvironment);
            e.transform().setPosition(boxPosition(i));
            e.add<engine::BoxCollider>().setSize(kBoxSize);
        }
        for (int i = 0; i < kUnits; ++i) {
            engine::Entity& e = scene.createEntity("Unit");
            e.setLayer(kLayerEnemy);
            e.transform().setPosition(unitPosition(i));
            e.add<engine::RigidBody>().setFreezeRotation(true);
            auto& capsule = e.add<engine::CapsuleCollider>();
            capsule.setRadius(kRadius);
            capsule.setHeight(kHeight);
            // Raises the capsule by half its height so that the entity's position is at the feet,
            // as the offsets in onFixedStep assume.
            capsule.setCenter(Vec3(0.0f, kHeight * 0.5f, 0.0f));
            capsule.setFriction(0.0f);
            auto& unit = e.add<BenchUnit>();
            unit.index = i;
            unit.step = &step;
        }
        for (int i = 0; i < kWarmUpSteps; ++i) this->frame();
    }
    // One frame of exactly one fixed step.
    void frame() {
        engine.frame(kStep);
        // Advanced only after the frame, so all units see the same step number within one step.
        ++step;
    }
    engine::Engine engine;
    long step = 0;
};

// ---- Bullet directly ----

bool onLayers(const btCollisionObject* object, int mask) {
    // The user index holds the object's layer number. With mask 1 << 10, an object on layer 10
    // gives 1 and one on layer 9 gives 0.
    return (mask >> object->getUserIndex()) & 1;
}

struct DirectOverlap : btCollisionWorld::ContactResultCallback {
    DirectOverlap(const btCollisionObject* query, int mask) : query(query), mask(mask) {}
    // Replaces Bullet's own group and mask test with the layer test, and keeps the query object
    // from matching itself.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != query && onLayers(object, mask);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points that are still slightly apart, so only those within 1 mm
        // count as touching. The query may come as either object, so the other one is stored. This
        // runs per contact point, so one object can be stored several times.
        if (point.getDistance() <= 1e-3f)
            found.push_back(a->getCollisionObject() == query ? b->getCollisionObject()
                                                             : a->getCollisionObject());
        return 0.0f;
    }
    const btCollisionObject* query;
    int mask;
    std::vector<const btCollisionObject*> found;
};

struct DirectRay : btCollisionWorld::ClosestRayResultCallback {
    DirectRay(const btVector3& from, const btVector3& to, int mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return onLayers(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
    }
    int mask;
};

// Member order matters: the world is built from the addresses of the four Bullet parts declared
// before it, and is destroyed before them.
struct DirectLevel {
    DirectLevel()
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration),
          box(btVector3(kBoxSize.x, kBoxSize.y, kBoxSize.z) * 0.5f),
          capsule(kRadius, kHeight - 2.0f * kRadius) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        for (int i = 0; i < kBoxes; ++i) {
            auto& object = boxes.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(&box);
            object->setUserIndex(kLayerEnvironment);
            const Vec3 p = boxPosition(i);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addCollisionObject(object.get());
        }
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // Computed once for a mass of 1, since all the units share one capsule shape.
        capsule.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kUnits; ++i) {
            auto& body = units.emplace_back(std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &capsule, inertia)));
            body->setUserIndex(kLayerEnemy);
            // No rotation from contacts, the counterpart of the frozen rotation in EngineLevel.
            body->setAngularFactor(0.0f);
            body->setFriction(0.0f);
            // Bullet would otherwise put slow bodies to sleep and make their steps cheaper.
            body->forceActivationState(DISABLE_DEACTIVATION);
            const Vec3 p = unitPosition(i) + Vec3(0.0f, kHeight * 0.5f, 0.0f);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addRigidBody(body.get());
        }
        for (int i = 0; i < kWarmUpSteps; ++i) this->step();
    }
    // The bodies and boxes are declared after the world and so are freed first; they are taken out
    // here while the world can still be told.
    ~DirectLevel() {
        for (auto& body : units) world.removeRigidBody(body.get());
        for (auto& object : boxes) world.removeCollisionObject(object.get());
    }
    void step() {
        const int environment = 1 << kLayerEnvironment;
        const int units = (1 << kLayerEnemy) | (1 << kLayerPlayer);
        for (int i = 0; i < kUnits; ++i) {
            // The local mask named units hides the member, hence the explicit this.
            btRigidBody& body = *this->units[i];
            const float dir = walkDirection(i, steps);
            // A Bullet body's origin is the capsule's centre, so half the height is taken off to
            // get the feet, from which the query offsets are measured.
            const btVector3 p = body.getWorldTransform().getOrigin() - btVector3(0.0f, kHeight * 0.5f, 0.0f);
            const btVector3 v = body.getLinearVelocity();
            body.setLinearVelocity(btVector3(dir * 2.0f, v.y() - 9.81f * kStep, 0.0f));

            // The query shapes and objects live on the stack and are never added to the world;
            // they only have to last through contactTest.
            btSphereShape sphere(kRadius);
            btCollisionObject sphereQuery;
            sphereQuery.setCollisionShape(&sphere);
            sphereQuery.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), p + btVector3(dir * 0.5f, kRadius + 0.1f, 0.0f)));
            DirectOverlap wall(&sphereQuery, environment);
            world.contactTest(&sphereQuery, wall);

            btBoxShape hitBox(btVector3(0.5f, 0.5f, 0.5f));
            btCollisionObject boxQuery;
            boxQuery.setCollisionShape(&hitBox);
            boxQuery.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), p + btVector3(dir * 0.75f, 1.0f, 0.0f)));
            DirectOverlap hits(&boxQuery, units);
            world.contactTest(&boxQuery, hits);

            const btVector3 from = p + btVector3(0.0f, kHeight * 0.5f, 0.0f);
            const btVector3 to = from - btVector3(0.0f, kHeight * 0.5f + 0.1f, 0.0f);
            DirectRay ground(from, to, environment);
            world.rayTest(from, to, ground);
            benchmark::DoNotOptimize(wall.found);
            benchmark::DoNotOptimize(hits.found);
            benchmark::DoNotOptimize(ground.m_closestHitFraction);
        }
        // With zero substeps Bullet advances by exactly the given time in one step, without
        // accumulating or interpolating.
        world.stepSimulation(kStep, 0, kStep);
        ++steps;
    }
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape box;
    btCapsuleShape capsule;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    std::vector<std::unique_ptr<btRigidBody>> units;
    long steps = 0;
};

void BM_PhysicsEngineStep(benchmark::State& state) {
    EngineLevel level;
    for (auto _ : state) level.frame();
    state.counters["units"] = kUnits;
}
BENCHMARK(BM_PhysicsEngineStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsBulletDirectStep(benchmark::State& state) {
    DirectLevel level;
    for (auto _ : state) level.step();
    state.counters["units"] = kUnits;
}
BENCHMARK(BM_PhysicsBulletDirectStep)->Unit(benchmark::kMicrosecond);

// Both worlds stepped in turn, so the ratio compares them under the same machine load.
void BM_PhysicsEngineOverDirect(benchmark::State& state) {
    EngineLevel engineLevel;
    DirectLevel directLevel;
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0.0;
    double directSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engineLevel.frame();
        const auto t1 = Clock::now();
        directLevel.step();
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["engine_us"] =
        benchmark::Counter(engineSeconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["direct_us"] =
        benchmark::Counter(directSeconds * 1e6 / static_cast<double>(state.iterations()));
    // Engine time over direct time: 0.5 s against 0.4 s reads as 1.25. A zero denominator reports
    // 0.
    state.counters["ratio"] = directSeconds > 0.0 ? engineSeconds / directSeconds : 0.0;
}
BENCHMARK(BM_PhysicsEngineOverDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
