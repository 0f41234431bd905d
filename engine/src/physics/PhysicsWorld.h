// The physics service on Bullet. Colliders and rigid bodies register here while they are enabled on an
// active entity; each entity's share of the world is one EntityRecord. A fixed step pushes code moves
// into Bullet, steps it, pulls body poses back into transforms and collects the trigger pairs that began
// to overlap; dispatchTriggers then calls onTriggerEnter on both sides.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "CapsuleBoxAlgorithm.h"
#include "ContactSolver.h"
#include "LayerMatrix.h"
#include "QueryBroadphase.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Services.h"
#include "engine/physics/Physics.h"

namespace engine {
class Collider;
class Entity;
class RigidBody;
class Transform;
}  // namespace engine

namespace engine::physics {

struct EntityRecord;

/// One enabled collider's share of the world.
struct ColliderSlot {
    Collider* collider = nullptr;
    EntityRecord* record = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    /// Its own collision object when it is not part of its body's shape.
    std::unique_ptr<btCollisionObject> object;
    /// Place among the entity's components, for a stable order of results.
    int order = 0;
    /// Scaled centre in the entity's local frame.
    Vec3 offset{0.0f};
};

/// The enabled colliders and the rigid body of one entity.
struct EntityRecord {
    Entity* entity = nullptr;
    /// Registration number: records sorted by it are in the world's order.
    uint64_t registration = 0;
    /// The entity's layer and its line of ancestors (root first, itself last), as of the last step's
    /// start: the pair filter reads these instead of walking parents for every pair.
    int layer = 0;
    std::vector<const Entity*> line;
    RigidBody* body = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    /// In component order.
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    /// The colliders that make up the body's shape, in child order.
    std::vector<ColliderSlot*> parts;
    bool rigidInWorld = false;
    /// Local offset of the body's frame from the entity's.
    Vec3 bodyOffset{0.0f};
    Vec3 scale{1.0f};
    uint64_t version = 0;
    bool reportedNoCollider = false;
};

class PhysicsWorld final : public PhysicsService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The live engine's physics world, or null when none is installed.
    [[nodiscard]] static PhysicsWorld* current();

    void step(float fixedDelta) override;
    void dispatchTriggers() override;

    [[nodiscard]] Vec3 gravity() const { return gravity_; }
    [[nodiscard]] const LayerMatrix& layerMatrix() const { return matrix_; }
    [[nodiscard]] LayerMatrix& layerMatrix() { return matrix_; }

    // ---- queries (see engine/physics/Physics.h) ----
    [[nodiscard]] std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                                    float maxDistance, LayerMask mask);
    [[nodiscard]] std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                                    LayerMask mask);
    [[nodiscard]] std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask);
    [[nodiscard]] bool checkCapsule(const Vec3& point0, const Vec3& point1, float radius, LayerMask mask);

    // ---- called by the components ----
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    /// A collider's trigger flag, friction or size changed.
    void colliderChanged(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    /// A body's mass, gravity, kinematic, drag or frozen-rotation setting changed.
    void bodyChanged(RigidBody& body);
    [[nodiscard]] Vec3 velocityOf(const RigidBody& body) const;
    void setVelocityOf(RigidBody& body, const Vec3& velocity);

    /// The collider behind a collision object and, for a compound body, a child index.
    [[nodiscard]] static Collider* resolve(const btCollisionObject* object, int childIndex);
    /// The entity owning a collision object (null for query objects).
    [[nodiscard]] static Entity* entityOf(const btCollisionObject* object);
    /// The record behind a collision object (null for query objects).
    [[nodiscard]] static const EntityRecord* recordOf(const btCollisionObject* object);
    /// Sort key of a collider: entity creation serial, then component place.
    [[nodiscard]] static std::pair<uint64_t, int> orderKey(const Collider& collider);

private:
    struct TriggerPair {
        Handle a;
        Handle b;
        Collider* first = nullptr;
        Collider* second = nullptr;
    };

    EntityRecord& recordFor(Entity& entity);
    static void resolveOwner(EntityRecord& record);
    void refreshOwners();
    void dropIfEmpty(EntityRecord& record);
    void rebuild(EntityRecord& record);
    void detach(EntityRecord& record);
    void buildRigid(EntityRecord& record);
    void addStandalone(EntityRecord& record, ColliderSlot& slot);
    void place(EntityRecord& record);
    void syncMoved(bool force);
    /// syncMoved for the records under the watched transforms that changed since the last sync.
    void syncLogged();
    /// Places one record again when its transform changed.
    void syncRecord(EntityRecord& record);
    /// Adds the records at and under `transform`, following watched children.
    void collectRecords(const Transform& transform, std::vector<EntityRecord*>& out);
    /// Watches a record's transform and its ancestors, so their changes are logged.
    static void watch(const EntityRecord& record);
    void pullPoses();
    void collectTriggerPairs();
    void forgetPairsOf(const Collider& collider);
    void notify(const TriggerPair& pair, Collider& self, Collider& other);
    std::vector<Collider*> overlap(btCollisionObject& query, LayerMask mask, bool stopAtFirst);

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    LayerMatrix matrix_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    /// Capsule-box pairs, either way round.
    CapsuleBoxAlgorithm::CreateFunc capsuleBox_;
    CapsuleBoxAlgorithm::CreateFunc boxCapsule_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<QueryBroadphase> broadphase_;
    std::unique_ptr<ContactSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unordered_map<const Entity*, std::unique_ptr<EntityRecord>> records_;
    /// The same records in registration order, for the per-step walks.
    std::vector<EntityRecord*> order_;
    uint64_t seenChanges_ = 0;
    uint64_t seenLayout_ = 0;
    /// Entity layout as of the last full sync: after a re-parenting the watched lines may be stale.
    uint64_t syncedLayout_ = 0;
    /// Next record's registration number (order_ is in that order).
    uint64_t nextRegistration_ = 0;
    /// Buffers of syncLogged, kept for their capacity.
    std::vector<Transform*> changed_;
    std::vector<EntityRecord*> dirty_;
    /// Overlapping trigger pairs after the last step, as sorted handle pairs.
    std::vector<std::pair<uint64_t, uint64_t>> overlapping_;
    std::vector<TriggerPair> pending_;
};

}  // namespace engine::physics
