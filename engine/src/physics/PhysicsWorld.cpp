// The Bullet world behind the physics service: registration, the fixed step, triggers and queries.
#include "PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "BulletMath.h"
#include "SegmentSearch.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics {
namespace {

// Static colliders only meet bodies; bodies meet everything. Static pairs never reach the narrow phase.
constexpr int kGroupStatic = 1;
// The groups are bits of Bullet's filter masks, and a pair is kept when each side's mask holds the
// other's group. A static collider (group 1, mask 2) is thus refused by another static one, while
// a body (group 2, mask 3) pairs with both.
constexpr int kGroupBody = 2;
// What a collision object's user pointer holds.
constexpr int kKindStandalone = 1;
// The object's user index carries this kind and tells which type to cast the user pointer to.
// Query objects keep Bullet's default index of -1, which matches neither kind, so they resolve to
// no entity.
constexpr int kKindBody = 2;
// Shapes this close count as touching.
constexpr float kTouch = 1e-3f;
// Below this a size is degenerate for Bullet.
constexpr float kMinSize = 1e-4f;
// An infinite maximum distance is cut to this, which keeps the end point of the ray finite.
constexpr float kMaxRayDistance = 1e5f;
// Bullet takes a mass of zero to mean static, so the mass of a dynamic body is held above it.
constexpr float kMinMass = 1e-3f;

// The index fills the high 32 bits and the generation the low ones: index 3 with generation 7
// gives 0x300000007. The same index with another generation is another key, so a new object is not
// mistaken for the one that had its place.
uint64_t keyOf(Handle h) {
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

// An entity and the colliders hung below it move as one: a hand or weapon collider on a unit's child
// must not shove the unit it belongs to. One is the other or its ancestor exactly when the shorter line of
// ancestors is a prefix of the longer, which its last entry tells.
bool sameHierarchyLine(const EntityRecord& a, const EntityRecord& b) {
    // For root, unit against root, unit, hand the shorter length is 2 and both have unit at entry
    // 1, so they match. Two hands under one unit have lines of length 3 that differ at entry 2, so
    // they may collide. The test for zero keeps n - 1 from wrapping round.
    const size_t n = std::min(a.line.size(), b.line.size());
    return n > 0 && a.line[n - 1] == b.line[n - 1];
}

// Contacts and trigger overlaps between bodies follow the layer matrix; pairs with nothing to solve and
// nothing to report (kinematic against static) are skipped.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* configuration, const LayerMatrix& matrix)
        : btCollisionDispatcher(configuration), matrix_(matrix) {
        setNearCallback(&LayerDispatcher::nearCallback);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const EntityRecord* ra = PhysicsWorld::recordOf(a);
        const EntityRecord* rb = PhysicsWorld::recordOf(b);
        // Query objects belong to no entity; their callbacks do the filtering. Bullet asks this even
        // inside a query, before it gives a box pair a manifold.
        if (!ra || !rb) return true;
        if (!matrix_.collides(ra->layer, rb->layer) || sameHierarchyLine(*ra, *rb)) return false;
        // A trigger has no contact response, so its pair is kept for the overlap report even when
        // neither side is dynamic. A kinematic body against a solid static box gives false for
        // both values and is skipped; against a static trigger it is kept.
        const bool reports = !a->hasContactResponse() || !b->hasContactResponse();
        const bool dynamic = !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
        return reports || dynamic;
    }

private:
    // Bullet keeps a pair's contacts while needsCollision says no, so a pair that a layer change has
    // parted would still be solved and still count as a trigger overlap; drop its contacts instead.
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // A pair without an algorithm has no contacts to drop, so it takes the default path, which
        // asks needsCollision itself before making one.
        if (pair.m_algorithm && !dispatcher.needsCollision(a, b)) {
            // Freeing the algorithm just returns its memory to the dispatcher, so the destructor
            // has to run by hand first to release the pair's contacts. The null pointer then lets
            // the default callback build a new algorithm if the layers meet again.
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    // Held by reference, so that loading the settings or changing a pair after construction takes
    // effect at the next test. The matrix has to outlive the dispatcher.
    const LayerMatrix& matrix_;
};

// An absolute tolerance on each axis, so that rounding in the world scale does not count as a
// change, which would cost a rebuild of the shapes.
bool sameScale(const Vec3& a, const Vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-6f)));
}

// Bullet's box margin lies inside the box; keep it from swallowing thin boxes.
float boxMargin(const Vec3& half) {
    // The smallest half extent decides: 0.1 gives a margin of 0.02, and from 0.2 upwards the
    // margin stays at 0.04.
    return std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z}));
}

// Builds the shape around its own centre from sizes that already include the entity's scale. The
// collider's centre is not part of it: rebuild keeps that as the slot's offset. A change of scale
// therefore needs a new shape, while a move needs just a new transform.
std::unique_ptr<btCollisionShape> makeShape(const Collider& collider) {
    switch (collider.shape()) {
        case Collider::Shape::Box: {
            const Vec3 half =
                glm::max(static_cast<const BoxCollider&>(collider).scaledHalfExtents(), Vec3(kMinSize));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            box->setMargin(boxMargin(half));
            return box;
        }
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(static_cast<const SphereCollider&>(collider).scaledRadius(), kMinSize));
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const float radius = std::max(capsule.scaledRadius(), kMinSize);
            // Bullet wants the length between the centres of the two caps, not the full height:
            // height 2 with radius 0.5 gives 1. A capsule lower than its own diameter gets 0 and
            // acts as a sphere.
            const float cylinder = std::max(capsule.scaledHeight() - 2.0f * radius, 0.0f);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kMinSize);
}

// The place in the entity's component list serves as a stable order among its colliders. A
// component that is not in the list gets the list's size and so sorts after the others.
int componentIndex(const Component& component) {
    const auto& list = component.entity().components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &component) return static_cast<int>(i);
    return static_cast<int>(list.size());
}

// Expects an offset that is already scaled, so it is merely rotated and added to the position.
// Scale is left out of the frame because the shapes contain it; pullPoses undoes this same sum.
btTransform frameOf(const Entity& entity, const Vec3& offset) {
    const Transform& t = entity.transform();
    const Quat rotation = t.rotation();
    return toBt(t.position() + rotation * offset, rotation);
}

// Bullet reports in an order that depends on its internal structures, so results are put in the
// order of orderKey to be repeatable. Sorting also brings together the duplicates of a collider
// that touched at several contact points, which unique needs in order to remove them.
void sortByOrder(std::vector<Collider*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) {
        return PhysicsWorld::orderKey(*a) < PhysicsWorld::orderKey(*b);
    });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

// The shortest rotation taking +y onto a unit direction.
Quat turnUpTo(const Vec3& direction) {
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const float d = glm::dot(up, direction);
    // Close to -y both 1 + d and the cross product go to zero and leave nothing to normalise, so a
    // half turn about x is returned, which takes +y to -y.
    if (d < -0.9999f) return Quat(0.0f, 1.0f, 0.0f, 0.0f);
    const Vec3 c = glm::cross(up, direction);
    // The scalar 1 + d with the cross product as vector part is a multiple of the half-angle
    // quaternion, so normalising is enough and no trigonometry is needed. For +x, d is 0 and c is
    // (0, 0, -1), which gives a turn of -90 degrees about z.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

// Tests the layer the entity has now, not the copy in its record, which is refreshed in the fixed
// step. An object without an entity does not pass.
bool inMask(const btCollisionObject* object, LayerMask mask) {
    const Entity* e = PhysicsWorld::entityOf(object);
    return e && mask.contains(e->layer());
}

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& query, LayerMask mask, bool stopAtFirst)
        : query_(query), mask_(mask), stopAtFirst_(stopAtFirst) {
        // Bullet's default threshold is 0; raising it lets shapes with a gap of up to kTouch be
        // reported as well.
        m_closestDistanceThreshold = kTouch;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // For a yes-or-no query one collider is enough, so the remaining candidates are turned
        // away before their costly narrow phase.
        if (stopAtFirst_ && !found.empty()) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &query_ && inMask(object, mask_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        if (point.getDistance() > kTouch) return 0.0f;
        // Bullet may hand over the query object on either side, so the other one is picked by
        // address. Its wrapper's index names the child of a compound, or is -1 for a plain shape,
        // and resolve turns that into the collider.
        const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == &query_ ? wrap1 : wrap0;
        if (Collider* c = PhysicsWorld::resolve(other->getCollisionObject(), other->m_index))
            found.push_back(c);
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& query_;
    LayerMask mask_;
    bool stopAtFirst_;
};

// Keeps the nearest hit and the collider behind it. Both the slab test for boxes and Bullet's own
// test for other shapes report here, so their fractions must be measured along the same from-to
// segment.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit RayCallback(LayerMask mask) : mask_(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return inMask(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child's index in m_triangleIndex. A single shape comes
        // without shape info, and the -1 makes resolve take the body's first part.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::resolve(result.m_collisionObject, child);
        if (!c) return m_closestHitFraction;
        const bool nearer = !collider || result.m_hitFraction < fraction;
        if (nearer || (result.m_hitFraction == fraction && collider &&
                       PhysicsWorld::orderKey(*c) < PhysicsWorld::orderKey(*collider))) {
            fraction = result.m_hitFraction;
            collider = c;
            // The slab test passes a world-space normal; one given in the object's space still has
            // to be turned by its basis.
            normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            m_collisionObject = result.m_collisionObject;
        }
        // Narrowing the base class's fraction lets later shapes that lie farther along the ray be
        // rejected early.
        m_closestHitFraction = fraction;
        return fraction;
    }

    float fraction = 1.0f;
    Collider* collider = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    LayerMask mask_;
};

// checkCapsule against boxes: the distance from a box to a point moving along the capsule's segment is
// convex, so a golden-section search finds whether the capsule touches, without Bullet's closest points
// and the penetration solver they call when the probe sinks into the ground, as a ground probe does.
// Shapes other than boxes are left to Bullet.
class CapsuleBoxProbe : public btBroadphaseAabbCallback {
public:
    CapsuleBoxProbe(const btVector3& a, const btVector3& b, float reach, LayerMask mask)
        : a_(a), b_(b), reach2_(reach * reach), mask_(mask) {}

    bool process(const btBroadphaseProxy* proxy) override {
        // Once a box has touched, the answer must stand: without this test a further call could
        // overwrite it with a miss.
        if (touched) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!inMask(object, mask_)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            // The walk goes on, because a touching box found later settles the matter without
            // Bullet.
            otherShapes = true;
            return true;
        }
        touched = touches(object->getWorldTransform(), static_cast<const btBoxShape&>(*shape));
        return !touched;
    }

    /// A box in the mask is within reach.
    bool touched = false;
    /// Something in the mask is not a box: only Bullet can say.
    bool otherShapes = false;

private:
    [[nodiscard]] bool touches(const btTransform& frame, const btBoxShape& box) const {
        const btVector3 half = box.getHalfExtentsWithMargin();
        // Both ends are moved into the box's own frame, where its faces are aligned with the axes
        // and the distance can be taken axis by axis.
        const btVector3 a = frame.invXform(a_);
        const btVector3 d = frame.invXform(b_) - a;
        const auto distance2 = [&](float t) {
            float sum = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // On each axis this is how far the point lies outside the box, or 0 within its
                // extent. With half extents of 1, the point (1.5, 0, 0) gives 0.5 and a squared
                // distance of 0.25; a point inside gives 0. Squares are compared with reach2_,
                // which saves the root.
                const float out = std::max(0.0f, std::abs(a[i] + t * d[i]) - half[i]);
                sum += out * out;
            }
            return sum;
        };
        // The ends are cheap to test exactly, so a capsule that touches with one of them is
        // settled without a search.
        if (distance2(0.0f) <= reach2_ || distance2(1.0f) <= reach2_) return true;
        return leastOnSegment(distance2, reach2_).value <= reach2_;
    }

    btVector3 a_;
    btVector3 b_;
    float reach2_;
    LayerMask mask_;
};

// The broadphase walk of Bullet's own ray test, with boxes met by a slab test: Bullet casts a ray at any
// convex shape iteratively (and stops within a centimetre of the surface), which made every ground probe of
// a crowd cost thousands of instructions. A box's margin lies inside its extents, so the slab test sees the
// same surface; like Bullet's cast it reports nothing for a ray that starts inside. Other shapes go the
// usual way.
class BoxSlabRay : public btBroadphaseRayCallback {
public:
    BoxSlabRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from_(from), to_(to), result_(result) {
        // The tree walk reads the three base members set below to reject node boxes, so they must
        // be filled before the ray is used. The two points must differ, since the direction is
        // normalised.
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to an axis would divide by zero here; a very large value stands for
            // the infinite inverse.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so the walk may end.
        if (result_.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            hitBox(*object, static_cast<const btBoxShape&>(*shape));
        } else {
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                            btTransform(btQuaternion::getIdentity(), to_), object, shape,
                                            object->getWorldTransform(), result_);
        }
        return true;
    }

private:
    void hitBox(const btCollisionObject& object, const btBoxShape& box) {
        const btTransform& frame = object.getWorldTransform();
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btVector3 a = frame.invXform(from_);
        const btVector3 d = frame.invXform(to_) - a;
        // enter and exit are fractions of the ray between which it is inside the slabs seen so
        // far. From local (-3, 0, 0) with d = (4, 0, 0) and half extents of 1, the x slab gives t0
        // = 0.5 and t1 = 1, so the ray enters halfway along, through the -x face.
        float enter = 0.0f;
        float exit = 1.0f;
        int axis = -1;
        float side = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces does not cross them: it misses if it starts
            // outside them, and otherwise the axis sets no limit.
            if (std::abs(d[i]) < 1e-12f) {
                if (a[i] < -half[i] || a[i] > half[i]) return;
                continue;
            }
            float t0 = (-half[i] - a[i]) / d[i];
            float t1 = (half[i] - a[i]) / d[i];
            float s = -1.0f;
            // A ray running towards negative values meets the positive face first, so the two
            // fractions and the side of the normal are swapped.
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.0f;
            }
            if (t0 > enter) {
                enter = t0;
                axis = i;
                side = s;
            }
            exit = std::min(exit, t1);
            if (enter > exit) return;
        }
        // enter starts at 0 and moves just for a face ahead of the origin, so an unset axis means
        // that the ray began inside the box or on its surface. The second test drops a box that is
        // no nearer than the best hit so far.
        if (axis < 0 || !(enter < result_.m_closestHitFraction)) return;
        btVector3 local(0.0f, 0.0f, 0.0f);
        local[axis] = side;
        btVector3 normal = frame.getBasis() * local;
        btCollisionWorld::LocalRayResult hit(&object, nullptr, normal, enter);
        result_.addSingleResult(hit, true);
    }

    btVector3 from_;
    btVector3 to_;
    btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

// The Bullet world keeps plain pointers to the configuration, dispatcher, broadphase and solver.
// This class owns them, and they have to live until the world is gone.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<LayerDispatcher>(configuration_.get(), matrix_)),
      broadphase_(std::make_unique<QueryBroadphase>()),
      solver_(std::make_unique<ContactSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    // Bullet looks up an algorithm by the ordered pair of shape types, so capsule with box is
    // registered both ways round, and m_swapped marks the case where the box comes first. The
    // dispatcher stores the addresses of these members.
    boxCapsule_.m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox_);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule_);
    world_->setGravity(toBt(gravity_));
    matrix_.load(ProjectSettings::json(), "ProjectSettings.json");
}

// Bodies and colliders may outlive the world, so their back pointers are cleared. Detaching comes
// first: it takes the objects out of Bullet while both still exist and saves the last velocity in
// the body, which velocityOf then returns.
PhysicsWorld::~PhysicsWorld() {
    for (EntityRecord* record : order_) {
        detach(*record);
        if (record->body) {
            record->body->world_ = nullptr;
            record->body->record_ = nullptr;
        }
        for (auto& slot : record->colliders) {
            slot->collider->world_ = nullptr;
            slot->collider->slot_ = nullptr;
        }
    }
    order_.clear();
    records_.clear();
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // Asked for by every query, hundreds of times a frame: the class is final, so its exact type is
    // enough, and comparing it is far cheaper than a cast through the hierarchy.
    PhysicsService& service = engine->physics();
    return typeid(service) == typeid(PhysicsWorld) ? static_cast<PhysicsWorld*>(&service) : nullptr;
}

Entity* PhysicsWorld::entityOf(const btCollisionObject* object) {
    const EntityRecord* record = recordOf(object);
    return record ? record->entity : nullptr;
}

const EntityRecord* PhysicsWorld::recordOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
        case kKindStandalone:
            return static_cast<ColliderSlot*>(object->getUserPointer())->record;
        case kKindBody:
            return static_cast<EntityRecord*>(object->getUserPointer());
        default:
            return nullptr;
    }
}

// Relies on parts having the same order as the children of the compound, which buildRigid ensures
// by filling the compound from parts. An index of -1 or one out of range stands for the first
// part.
Collider* PhysicsWorld::resolve(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
        case kKindStandalone:
            return static_cast<ColliderSlot*>(object->getUserPointer())->collider;
        case kKindBody: {
            const auto& parts = static_cast<EntityRecord*>(object->getUserPointer())->parts;
            if (parts.empty()) return nullptr;
            const size_t i =
                childIndex >= 0 && static_cast<size_t>(childIndex) < parts.size() ? childIndex : 0;
            return parts[i]->collider;
        }
        default:
            return nullptr;
    }
}

// Orders by entity serial first and then by component position. A registered collider uses the
// position stored in its slot, which saves a search through the component list on each comparison.
std::pair<uint64_t, int> PhysicsWorld::orderKey(const Collider& collider) {
    return {collider.entity().serial(), collider.slot_ ? collider.slot_->order : componentIndex(collider)};
}

// ---- registration ----

EntityRecord& PhysicsWorld::recordFor(Entity& entity) {
    // Indexing creates an empty pointer for an entity that is new here, and the test below fills
    // it. The map owns the record and order_ refers to it by address, which stays the same when
    // the map grows.
    auto& record = records_[&entity];
    if (!record) {
        record = std::make_unique<EntityRecord>();
        record->entity = &entity;
        // A rising number that reproduces the order of order_, so syncLogged can sort its few
        // records the same way as a full pass.
        record->registration = nextRegistration_++;
        resolveOwner(*record);
        watch(*record);
        order_.push_back(record.get());
    }
    return *record;
}

void PhysicsWorld::resolveOwner(EntityRecord& record) {
    record.layer = record.entity->layer();
    record.line.clear();
    // The walk runs from the entity up to its root and is then reversed, because sameHierarchyLine
    // compares lines that start at the root.
    for (const Entity* e = record.entity; e; e = e->parent()) record.line.push_back(e);
    std::reverse(record.line.begin(), record.line.end());
}

void PhysicsWorld::refreshOwners() {
    // While the counter stands still, the cached layers and ancestor lines are kept, so a step
    // without layout changes costs one comparison.
    if (Entity::layoutChanges() == seenLayout_) return;
    seenLayout_ = Entity::layoutChanges();
    for (EntityRecord* record : order_) resolveOwner(*record);
}

// A record without body and colliders is destroyed here, so callers must not use their reference
// afterwards. It leaves order_ before the map frees it, so that no dangling pointer stays in the
// list.
void PhysicsWorld::dropIfEmpty(EntityRecord& record) {
    if (record.body || !record.colliders.empty()) return;
    detach(record);
    std::erase(order_, &record);
    records_.erase(record.entity);
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.slot_) return;
    EntityRecord& record = recordFor(collider.entity());
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->record = &record;
    slot->order = componentIndex(collider);
    collider.slot_ = slot.get();
    collider.world_ = this;
    // Slots are kept sorted by component position, whatever the order of registration, so the
    // parts and the children of a compound follow the component order too.
    auto at = std::find_if(record.colliders.begin(), record.colliders.end(),
                           [&](const auto& s) { return s->order > slot->order; });
    record.colliders.insert(at, std::move(slot));
    forgetPairsOf(collider);
    rebuild(record);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (!slot) return;
    EntityRecord& record = *slot->record;
    // Detach before the slot is erased: the Bullet objects still point at the slot and its shape.
    // The raw pointer in parts has to go as well.
    detach(record);
    std::erase_if(record.parts, [&](ColliderSlot* s) { return s == slot; });
    std::erase_if(record.colliders, [&](const auto& s) { return s.get() == slot; });
    collider.slot_ = nullptr;
    collider.world_ = nullptr;
    forgetPairsOf(collider);
    // Overlaps already queued but not yet delivered hold a plain pointer to this collider, so they
    // are dropped with it.
    std::erase_if(pending_,
                  [&](const TriggerPair& p) { return p.first == &collider || p.second == &collider; });
    rebuild(record);
    dropIfEmpty(record);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    if (!collider.slot_) return;
    // With its pairs forgotten, an overlap that still stands after the change counts as new at the
    // next step and is reported again.
    forgetPairsOf(collider);
    rebuild(*collider.slot_->record);
}

void PhysicsWorld::addBody(RigidBody& body) {
    if (body.record_) return;
    EntityRecord& record = recordFor(body.entity());
    // The second body is left without a record, so later calls for it do nothing or fall back to
    // its own stored velocity.
    if (record.body) {
        Log::error("RigidBody on " + body.entity().name() +
                   ": the entity already has a rigid body; this one is ignored");
        return;
    }
    record.body = &body;
    body.record_ = &record;
    body.world_ = this;
    // Mass 1 and the missing shape are placeholders; buildRigid sets both once the entity has a
    // collider.
    record.rigid =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr));
    record.rigid->setUserIndex(kKindBody);
    record.rigid->setUserPointer(&record);
    record.rigid->setLinearVelocity(toBt(body.velocity_));
    record.reportedNoCollider = false;
    rebuild(record);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    EntityRecord* record = body.record_;
    if (!record) return;
    detach(*record);
    // detach saves the velocity just for a body that is in the world, so it is read again here
    // before the rigid body is freed.
    body.velocity_ = toVec3(record->rigid->getLinearVelocity());
    record->parts.clear();
    record->rigid.reset();
    record->compound.reset();
    record->body = nullptr;
    body.record_ = nullptr;
    body.world_ = nullptr;
    // The colliders stay behind: with the body gone, they are built again as static objects of
    // their own.
    rebuild(*record);
    dropIfEmpty(*record);
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
    if (body.record_) rebuild(*body.record_);
}

Vec3 PhysicsWorld::velocityOf(const RigidBody& body) const {
    return body.record_ && body.record_->rigid ? toVec3(body.record_->rigid->getLinearVelocity())
                                               : body.velocity_;
}

void PhysicsWorld::setVelocityOf(RigidBody& body, const Vec3& velocity) {
    if (body.record_ && body.record_->rigid) body.record_->rigid->setLinearVelocity(toBt(velocity));
}

// ---- building Bullet objects ----

void PhysicsWorld::detach(EntityRecord& record) {
    if (record.rigidInWorld) {
        // buildRigid starts the body from this stored value, so a rebuild in the middle of a
        // movement does not stop it.
        if (record.body) record.body->velocity_ = toVec3(record.rigid->getLinearVelocity());
        world_->removeRigidBody(record.rigid.get());
        record.rigidInWorld = false;
    }
    for (auto& slot : record.colliders)
        if (slot->object) {
            world_->removeCollisionObject(slot->object.get());
            slot->object.reset();
        }
}

// Tears down and builds again whatever Bullet has for the entity, for a change of colliders, body
// or scale. Storing scale and version here tells syncRecord that the record is up to date.
void PhysicsWorld::rebuild(EntityRecord& record) {
    detach(record);
    const Transform& transform = record.entity->transform();
    record.scale = transform.lossyScale();
    record.version = transform.version();
    record.parts.clear();
    // The rigid body must let go of its shape before the compound and the old collider shapes are
    // freed below.
    if (record.rigid) record.rigid->setCollisionShape(nullptr);
    record.compound.reset();
    for (auto& slot : record.colliders) {
        slot->shape = makeShape(*slot->collider);
        // The centre is scaled axis by axis: (0, 1, 0) under a scale of 2 becomes (0, 2, 0).
        slot->offset = slot->collider->center() * record.scale;
    }
    // The body goes first, because the loop below gives an object of its own to whatever it left
    // out of parts, and addStandalone asks whether the body is in the world.
    if (record.body) buildRigid(record);
    for (auto& slot : record.colliders)
        if (std::find(record.parts.begin(), record.parts.end(), slot.get()) == record.parts.end())
            addStandalone(record, *slot);
}

void PhysicsWorld::buildRigid(EntityRecord& record) {
    // Solid colliders make the body's shape; its trigger colliders ride along as objects of their own,
    // unless they are all it has.
    for (auto& slot : record.colliders)
        if (!slot->collider->isTrigger()) record.parts.push_back(slot.get());
    const bool triggerOnly = record.parts.empty();
    if (triggerOnly)
        for (auto& slot : record.colliders) record.parts.push_back(slot.get());
    // Without a collider there is no shape to simulate, so the body stays out of the world and
    // step logs it once.
    if (record.parts.empty()) return;

    const RigidBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    btCollisionShape* shape = nullptr;
    // A single shape is used directly and the body's origin moves to the collider's centre, which
    // bodyOffset remembers. A compound places its children by their offsets instead, so its origin
    // is the entity's and the offset is zero.
    if (record.parts.size() == 1) {
        shape = record.parts[0]->shape.get();
        record.bodyOffset = record.parts[0]->offset;
    } else {
        record.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.parts.size()));
        for (ColliderSlot* part : record.parts)
            record.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(part->offset)),
                                           part->shape.get());
        shape = record.compound.get();
        record.bodyOffset = Vec3(0.0f);
    }
    rigid.setCollisionShape(shape);

    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  btCollisionObject::CF_STATIC_OBJECT);
    if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (triggerOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body.isKinematic_) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        const float mass = std::max(body.mass_, kMinMass);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
    }
    // flags was read before setMassProps, which sets the static bit for a mass of 0 and clears it
    // otherwise. Writing flags alone would lose that bit, so it is merged back in.
    rigid.setCollisionFlags(flags | (rigid.getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT));
    rigid.updateInertiaTensor();
    rigid.setAngularFactor(body.freezeRotation_ ? 0.0f : 1.0f);
    // The angular factor stops new spin but leaves the present one, which would keep turning the
    // body.
    if (body.freezeRotation_) rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Bullet's damping factor d scales velocity by (1 - d)^dt; this makes it e^(-drag * dt).
    rigid.setDamping(std::clamp(1.0f - std::exp(-std::max(body.drag_, 0.0f)), 0.0f, 0.999f), 0.0f);
    // Bullet has one friction value for a whole body, so the lowest of its parts applies: 0.2 and
    // 0.6 give 0.2.
    float friction = record.parts[0]->collider->friction();
    for (ColliderSlot* part : record.parts) friction = std::min(friction, part->collider->friction());
    rigid.setFriction(friction);
    rigid.setRollingFriction(0.0f);
    rigid.setRestitution(0.0f);
    // Otherwise Bullet would give the body the world's gravity on adding it; the body's own
    // setting is applied after that.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Setting a velocity does not wake a sleeping body in Bullet, so bodies are kept from falling
    // asleep.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    const btTransform frame = frameOf(*record.entity, record.bodyOffset);
    rigid.setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // transform. Setting both makes a new placement a jump, not a burst of speed.
    rigid.setInterpolationWorldTransform(frame);
    world_->addRigidBody(&rigid, kGroupBody, kGroupBody | kGroupStatic);
    rigid.setGravity(body.useGravity_ && !body.isKinematic_ ? toBt(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
    rigid.setLinearVelocity(body.isKinematic_ ? btVector3(0.0f, 0.0f, 0.0f) : toBt(body.velocity_));
    rigid.clearForces();
    record.rigidInWorld = true;
}

void PhysicsWorld::addStandalone(EntityRecord& record, ColliderSlot& slot) {
    // A collider beside a body moves with it: Bullet sees it as kinematic, so it meets static colliders.
    const bool attached = record.rigidInWorld;
    slot.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (attached) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (slot.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setFriction(slot.collider->friction());
    object.setRestitution(0.0f);
    object.setUserIndex(kKindStandalone);
    // The slot lives on the heap and keeps its address when the list of colliders shifts, so
    // Bullet may hold it until detach.
    object.setUserPointer(&slot);
    object.forceActivationState(DISABLE_DEACTIVATION);
    object.setWorldTransform(frameOf(*record.entity, slot.offset));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    world_->addCollisionObject(&object, attached ? kGroupBody : kGroupStatic,
                               attached ? (kGroupBody | kGroupStatic) : kGroupBody);
}

// ---- the fixed step ----

void PhysicsWorld::place(EntityRecord& record) {
    if (record.rigidInWorld) {
        const btTransform frame = frameOf(*record.entity, record.bodyOffset);
        record.rigid->setWorldTransform(frame);
        record.rigid->setInterpolationWorldTransform(frame);
        // The broadphase would otherwise keep the old bounds until the next step, and a query in
        // between would look for the object in the wrong place.
        world_->updateSingleAabb(record.rigid.get());
    }
    for (auto& slot : record.colliders)
        if (slot->object) {
            slot->object->setWorldTransform(frameOf(*record.entity, slot->offset));
            slot->object->setInterpolationWorldTransform(slot->object->getWorldTransform());
            world_->updateSingleAabb(slot->object.get());
        }
}

void PhysicsWorld::syncMoved(bool force) {
    // Queries call this first, so the usual case of nothing having moved must cost one comparison.
    if (!force && Transform::changeCount() == seenChanges_) return;
    // Between steps only the records under logged changes can have moved: a query costs what moved, not
    // the whole world.
    if (!force && Entity::layoutChanges() == syncedLayout_) {
        syncLogged();
        seenChanges_ = Transform::changeCount();
        return;
    }
    // The log is emptied although each record is checked below; otherwise the next syncLogged
    // would go through the same old entries again.
    Transform::takeWatchedChanges(changed_);
    for (size_t i = 0; i < order_.size(); ++i) syncRecord(*order_[i]);
    // After a change of parents a record may hang below transforms that are not yet watched, and
    // their moves would go unlogged.
    if (syncedLayout_ != Entity::layoutChanges())
        for (const EntityRecord* record : order_) watch(*record);
    syncedLayout_ = Entity::layoutChanges();
    seenChanges_ = Transform::changeCount();
}

void PhysicsWorld::syncLogged() {
    Transform::takeWatchedChanges(changed_);
    dirty_.clear();
    for (const Transform* t : changed_) collectRecords(*t, dirty_);
    // A parent and its child may both be in the log, so a record can be collected twice. Sorting
    // by registration brings duplicates together and handles records in the same order as a full
    // pass.
    std::sort(dirty_.begin(), dirty_.end(),
              [](const EntityRecord* a, const EntityRecord* b) { return a->registration < b->registration; });
    dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
    for (EntityRecord* record : dirty_) syncRecord(*record);
}

void PhysicsWorld::syncRecord(EntityRecord& record) {
    const Transform& transform = record.entity->transform();
    const uint64_t version = transform.version();
    if (version == record.version) return;
    // Shapes contain the scale, so a new scale needs a rebuild, which stores the version itself. A
    // mere move or turn just places the existing objects.
    if (!sameScale(transform.lossyScale(), record.scale)) {
        rebuild(record);
        return;
    }
    record.version = version;
    place(record);
}

// A moved transform takes its descendants along, so the records below it are collected too. watch
// marks the whole way from a record up to its root, so a child that is not watched leads to no
// record and its subtree can be skipped.
void PhysicsWorld::collectRecords(const Transform& transform, std::vector<EntityRecord*>& out) {
    if (const auto it = records_.find(&transform.entity()); it != records_.end())
        out.push_back(it->second.get());
    for (const Transform* child : transform.children())
        if (child->watched()) collectRecords(*child, out);
}

void PhysicsWorld::watch(const EntityRecord& record) {
    for (Transform* t = &record.entity->transform(); t; t = t->parent()) t->setWatched();
}

void PhysicsWorld::pullPoses() {
    for (EntityRecord* record : order_) {
        // A kinematic body is driven by its transform, so there is nothing to read back.
        if (!record->rigidInWorld || record->body->isKinematic_) continue;
        const btTransform& frame = record->rigid->getWorldTransform();
        Transform& transform = record->entity->transform();
        const bool frozen = record->body->freezeRotation_;
        const Quat rotation = frozen ? transform.rotation() : toQuat(frame.getRotation());
        // Undoes frameOf: with an offset of (0, 1, 0), no rotation and Bullet's origin at height
        // 1.5, the entity goes to 0.5. The new rotation must be used for the offset, though it is
        // stored one line later.
        transform.setPosition(toVec3(frame.getOrigin()) - rotation * record->bodyOffset);
        if (!frozen) transform.setRotation(rotation);
        // Marks the pose as known, so the next sync does not write Bullet's own result back into
        // it.
        record->version = transform.version();
        // Trigger colliders beside the body follow it now, so queries and the next step see them there.
        for (auto& slot : record->colliders)
            if (slot->object) {
                slot->object->setWorldTransform(frameOf(*record->entity, slot->offset));
                world_->updateSingleAabb(slot->object.get());
            }
    }
}

void PhysicsWorld::step(float fixedDelta) {
    // Comes before the simulation, because needsCollision reads the layers and ancestor lines
    // cached in the records.
    refreshOwners();
    syncMoved(true);
    for (EntityRecord* record : order_)
        if (record->body && record->parts.empty() && !record->reportedNoCollider) {
            record->reportedNoCollider = true;
            Log::error("RigidBody on " + record->entity->name() +
                       " has no collider; it stays out of the physics world");
        }
    // Zero substeps make Bullet advance once by exactly fixedDelta, without collecting leftover
    // time or interpolating.
    world_->stepSimulation(fixedDelta, 0, fixedDelta);
    pullPoses();
    // Children of bodies moved with them.
    syncMoved(true);
    // Overlaps are just queued here, and their callbacks run in dispatchTriggers, so game code
    // does not change the world in the middle of a step.
    collectTriggerPairs();
}

void PhysicsWorld::collectTriggerPairs() {
    std::vector<TriggerPair> current;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet keeps contact points whose shapes have drawn slightly apart, so being in a
            // manifold does not yet mean touching.
            if (point.getDistance() > kTouch) continue;
            Collider* ca = resolve(a, point.m_index0);
            Collider* cb = resolve(b, point.m_index1);
            if (!ca || !cb || ca == cb || (!ca->isTrigger() && !cb->isTrigger())) continue;
            if (ca->entity().markedForDestroy() || cb->entity().markedForDestroy()) continue;
            // The pair gets one fixed order whichever side Bullet names first, so that the same
            // two colliders give the same key in each step.
            if (orderKey(*cb) < orderKey(*ca)) std::swap(ca, cb);
            current.push_back({ca->handle(), cb->handle(), ca, cb});
        }
    }
    // Makes the order of the events independent of Bullet's manifolds and puts repeated contacts
    // of a pair next to each other for unique.
    std::sort(current.begin(), current.end(), [](const TriggerPair& x, const TriggerPair& y) {
        return std::pair(orderKey(*x.first), orderKey(*x.second)) <
               std::pair(orderKey(*y.first), orderKey(*y.second));
    });
    current.erase(
        std::unique(current.begin(), current.end(),
                    [](const TriggerPair& x, const TriggerPair& y) { return x.a == y.a && x.b == y.b; }),
        current.end());
    std::vector<std::pair<uint64_t, uint64_t>> now;
    now.reserve(current.size());
    for (const TriggerPair& pair : current) {
        const std::pair key(keyOf(pair.a), keyOf(pair.b));
        now.push_back(key);
        // overlapping_ still holds the previous step here, so just newly begun overlaps are
        // queued. A pair that touches in steps 5 and 6, parts in 7 and touches again in 8 is
        // queued at 5 and at 8.
        if (!std::binary_search(overlapping_.begin(), overlapping_.end(), key)) pending_.push_back(pair);
    }
    // The binary search of the next step needs this list sorted by handle key, which is a
    // different order from the one used for the events.
    std::sort(now.begin(), now.end());
    overlapping_ = std::move(now);
}

void PhysicsWorld::forgetPairsOf(const Collider& collider) {
    const uint64_t key = keyOf(collider.handle());
    std::erase_if(overlapping_, [&](const auto& p) { return p.first == key || p.second == key; });
}

void PhysicsWorld::dispatchTriggers() {
    // The queue is taken over as a whole, so callbacks that remove colliders can change pending_
    // without disturbing this loop.
    const std::vector<TriggerPair> pairs = std::exchange(pending_, {});
    for (const TriggerPair& pair : pairs) {
        notify(pair, *pair.first, *pair.second);
        notify(pair, *pair.second, *pair.first);
    }
}

void PhysicsWorld::notify(const TriggerPair& pair, Collider& self, Collider& other) {
    // A callback may destroy either side or take a collider out of the world; check before every call,
    // by handle first, so a collider freed meanwhile is never touched.
    auto live = [&] {
        return Object::isAlive(pair.a) && Object::isAlive(pair.b) && self.inWorld() && other.inWorld() &&
               !self.entity().markedForDestroy() && !other.entity().markedForDestroy();
    };
    if (!live()) return;
    Entity& entity = self.entity();
    // The list is indexed and its size read afresh each time round, because a callback may add or
    // remove components, which would break an iterator.
    for (size_t i = 0; i < entity.components().size(); ++i) {
        if (!live()) return;
        auto* behaviour = dynamic_cast<Behaviour*>(entity.components()[i].get());
        if (behaviour && behaviour->isActiveAndEnabled()) behaviour->onTriggerEnter(other);
    }
}

// ---- queries ----

std::vector<Collider*> PhysicsWorld::overlap(btCollisionObject& query, LayerMask mask, bool stopAtFirst) {
    // Transforms may have moved since the last step, so the objects are brought up to date before
    // Bullet is asked.
    syncMoved(false);
    const QueryBroadphase::Scope layers(*broadphase_, mask.bits);
    OverlapCallback callback(query, mask, stopAtFirst);
    world_->contactTest(&query, callback);
    if (callback.found.size() > 1) sortByOrder(callback.found);
    // A member of a local object is not moved on return by itself, so this saves a copy of the
    // list.
    return std::move(callback.found);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask) {
    const float length = glm::length(direction);
    // Written as negations so that NaN, for which comparisons are false, is rejected along with a
    // zero direction and a distance of zero or less.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return std::nullopt;
    syncMoved(false);
    // Cast a touch further, so a surface at exactly the maximum distance is hit.
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const Vec3 unit = direction / length;
    RayCallback callback(mask);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * (distance + kTouch));
    BoxSlabRay ray(from, to, callback);
    const QueryBroadphase::Scope layers(*broadphase_, mask.bits);
    broadphase_->rayTest(from, to, ray);
    if (!callback.collider) return std::nullopt;
    RaycastHit hit;
    // The fraction counts along the lengthened ray. With a maximum of 10, a surface at 10 has the
    // fraction 10 / 10.001 and comes back as 10; one at 10.0005 is hit too, and its distance is
    // cut to 10.
    hit.distance = std::min(callback.fraction * (distance + kTouch), distance);
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(toVec3(callback.normal));
    hit.collider = callback.collider;
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask) {
    // Negative extents count by their size, and flat ones get the minimum, so the query box has
    // some volume.
    const Vec3 half = glm::max(glm::abs(halfExtents), Vec3(kMinSize));
    btBoxShape shape(toBt(half));
    shape.setMargin(boxMargin(half));
    // The object lives on the stack and is not added to the world. It has no user index set, so
    // recordOf gives null and the dispatcher lets its pairs through to the callback.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    return overlap(query, mask, false);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask) {
    btSphereShape shape(std::max(std::abs(radius), kMinSize));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    return overlap(query, mask, false);
}

bool PhysicsWorld::checkCapsule(const Vec3& point0, const Vec3& point1, float radius, LayerMask mask) {
    const float r = std::max(std::abs(radius), kMinSize);
    syncMoved(false);
    // The reach includes kTouch, the same tolerance that OverlapCallback applies, so boxes and
    // other shapes are judged alike.
    CapsuleBoxProbe probe(toBt(point0), toBt(point1), r + kTouch, mask);
    const Vec3 reach(r + kTouch);
    {
        const QueryBroadphase::Scope layers(*broadphase_, mask.bits);
        // The bounds merely pick candidates: ends at heights 0.5 and 1.5 with radius 0.5 give
        // heights from -0.001 to 2.001. The probe then measures the real distance to each box.
        broadphase_->aabbTest(toBt(glm::min(point0, point1) - reach), toBt(glm::max(point0, point1) + reach),
                              probe);
    }
    if (probe.touched) return true;
    // If there were just boxes in the bounds and none touched, the answer is final; Bullet is
    // asked when another shape was met.
    if (!probe.otherShapes) return false;
    const Vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    // The length between the end points is already the cylinder length Bullet wants. If they
    // coincide it is 0, and the capsule is a sphere that needs no turning.
    btCapsuleShape shape(r, length);
    // Bullet's capsule lies along its local y; turn y onto the segment.
    const Quat turn = length > 1e-6f ? turnUpTo(axis / length) : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(toBt((point0 + point1) * 0.5f, turn));
    return !overlap(query, mask, true).empty();
}

}  // namespace engine::physics
