// The floor under the brawl benchmark: a plain Bullet program stepping the brawl's crowd with nothing of
// the engine or the game around it. The same bodies (the enemy templates' capsules and masses, rotation
// frozen, frictionless), the same sunflower ring on the same ground box, 0.02 s steps under frames of
// 1/60 s, each capsule walking at the centre until it is close, as the crowd closes on the fighter.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kMaxSteps = 8;
constexpr int kWarmUpFrames = 240;
constexpr int kMeasuredFrames = 600;
constexpr float kInnerRadius = 2.0f;
constexpr float kOuterRadius = 8.5f;
constexpr float kWalkSpeed = 2.0f;
/// Where a capsule stops walking in: about an attacker's reach from the fighter.
constexpr float kStopDistance = 1.2f;

/// Thug, Slasher and Bruiser as their templates have them: radius, height (ends included), mass.
struct Body {
    float radius;
    float height;
    float mass;
};
constexpr std::array<Body, 3> kBodies{{{0.36f, 1.8f, 1.0f}, {0.32f, 1.8f, 1.0f}, {0.5f, 2.05f, 1.5f}}};

class Crowd {
public:
    explicit Crowd(int count) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        ground_ = std::make_unique<btBoxShape>(btVector3(40.0f, 0.5f, 20.0f));
        addBody(*ground_, 0.0f, btVector3(0.0f, -0.5f, 0.0f), 0.5f);
        for (const Body& b : kBodies)
            shapes_.push_back(std::make_unique<btCapsuleShape>(b.radius, b.height - 2.0f * b.radius));
        for (int i = 0; i < count; ++i) {
            const auto kind = static_cast<size_t>(i) % kBodies.size();
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            const float radius = std::sqrt(kInnerRadius * kInnerRadius +
                                           t * (kOuterRadius * kOuterRadius - kInnerRadius * kInnerRadius));
            const float angle = static_cast<float>(i) * 2.39996323f;
            const btVector3 at(radius * std::cos(angle), kBodies[kind].height * 0.5f,
                               0.45f * radius * std::sin(angle));
            btRigidBody& body = addBody(*shapes_[kind], kBodies[kind].mass, at, 0.0f);
            body.setAngularFactor(0.0f);
            body.setActivationState(DISABLE_DEACTIVATION);
            crowd_.push_back(&body);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }

    ~Crowd() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    void frame() {
        for (btRigidBody* body : crowd_) walkIn(*body);
        world_.stepSimulation(kFrame, kMaxSteps, kStep);
    }

private:
    static void walkIn(btRigidBody& body) {
        const btVector3 at = body.getCenterOfMassPosition();
        const btVector3 flat(at.x(), 0.0f, at.z());
        const float distance = flat.length();
        const btVector3 v = body.getLinearVelocity();
        const btVector3 walk =
            distance > kStopDistance ? -flat / distance * kWalkSpeed : btVector3(0.0f, 0.0f, 0.0f);
        body.setLinearVelocity(btVector3(walk.x(), v.y(), walk.z()));
    }

    btRigidBody& addBody(btCollisionShape& shape, float mass, const btVector3& at, float friction) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        motions_.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions_.back().get(), &shape, inertia);
        info.m_friction = friction;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return *bodies_.back();
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::unique_ptr<btBoxShape> ground_;
    std::vector<std::unique_ptr<btCapsuleShape>> shapes_;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> crowd_;
};

void BM_StockBulletCrowd(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) crowd.frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StockBulletCrowd)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
