// Which layers each broadphase tree holds: objects enter the moving tree when made or moved and pass to
// the resting tree only while pairs are found, so a scan after that and a bit for each later move keep
// the record a superset.
#include "QueryBroadphase.h"

#include "PhysicsWorld.h"
#include "engine/Entity.h"

namespace engine::physics {
namespace {

struct LeafRay : btDbvt::ICollide {
    explicit LeafRay(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};

struct LeafBox : btDbvt::ICollide {
    explicit LeafBox(btBroadphaseAabbCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
};

}  // namespace

uint32_t QueryBroadphase::layerOf(const btBroadphaseProxy* proxy) {
    const Entity* entity = PhysicsWorld::entityOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return entity ? 1u << entity->layer() : 0u;
}

btBroadphaseProxy* QueryBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int shapeType, void* userPointer, int group, int mask,
                                                btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPointer, group, mask, dispatcher);
    layers_[DYNAMIC_SET] |= layerOf(proxy);
    return proxy;
}

void QueryBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    // Bullet sets every object's box each step, which would keep a static collider in the moving tree
    // for good (and pair it afresh against both trees each time it came back to it). An unchanged box
    // leaves the object where it is, so a resting one passes to the resting tree.
    if (proxy->m_aabbMin == aabbMin && proxy->m_aabbMax == aabbMax) return;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (!stale_) layers_[DYNAMIC_SET] |= layerOf(proxy);
}

void QueryBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    stale_ = true;
}

void QueryBroadphase::rescan() {
    layers_ = {};
    for (int stage = 0; stage <= STAGECOUNT; ++stage)
        for (const btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1])
            layers_[stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET] |= layerOf(p);
    stale_ = false;
    seenLayout_ = Entity::layoutChanges();
}

bool QueryBroadphase::searches(int set) {
    if (queryLayers_ == kEveryLayer) return true;
    if (stale_ || seenLayout_ != Entity::layoutChanges()) rescan();
    return (layers_[static_cast<size_t>(set)] & queryLayers_) != 0;
}

void QueryBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    LeafRay leaf(callback);
    for (const int set : {DYNAMIC_SET, FIXED_SET})
        if (searches(set))
            m_sets[set].rayTestInternal(m_sets[set].m_root, from, to, callback.m_rayDirectionInverse,
                                        callback.m_signs, callback.m_lambda_max, aabbMin, aabbMax,
                                        m_rayTestStacks[0], leaf);
}

void QueryBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    LeafBox leaf(callback);
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (const int set : {DYNAMIC_SET, FIXED_SET})
        if (searches(set)) m_sets[set].collideTVNoStackAlloc(m_sets[set].m_root, bounds, boxStack_, leaf);
}

}  // namespace engine::physics
