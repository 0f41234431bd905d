// Bullet's two-tree broadphase (moving objects in one tree, resting ones in the other) that also knows
// which layers each tree holds, so a query walks only the trees that can hold what its mask asks for: a
// crowd's ground probes then skip the tree of the crowd's own moving bodies.
#pragma once

#include <array>
#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace engine::physics {

class QueryBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPointer, int group, int mask, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0.0f, 0.0f, 0.0f),
                 const btVector3& aabbMax = btVector3(0.0f, 0.0f, 0.0f)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;

    /// Limits the ray and box tests to the trees holding these layers, until the guard ends.
    class Scope {
    public:
        Scope(QueryBroadphase& broadphase, uint32_t layers) : broadphase_(broadphase) {
            broadphase_.queryLayers_ = layers;
        }
        ~Scope() { broadphase_.queryLayers_ = kEveryLayer; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QueryBroadphase& broadphase_;
    };

private:
    static constexpr uint32_t kEveryLayer = 0xffffffffu;

    /// Whether tree `set` may hold an object on one of the query's layers.
    [[nodiscard]] bool searches(int set);
    /// Layers of the entity owning a proxy's collision object (none for query objects).
    [[nodiscard]] static uint32_t layerOf(const btBroadphaseProxy* proxy);
    void rescan();

    uint32_t queryLayers_ = kEveryLayer;
    /// Layers present in each tree: all of them, or more, never fewer.
    std::array<uint32_t, 2> layers_{};
    /// The trees were rebalanced (objects moved between them) or layers changed since the last scan.
    bool stale_ = true;
    uint64_t seenLayout_ = 0;
    /// The box tests' walk, kept for its capacity.
    btNodeStack boxStack_;
};

}  // namespace engine::physics
