// Contacts between a capsule and a box, found directly instead of by Bullet's general convex pair (GJK,
// and its penetration solver once the capsule sinks into the box): every unit standing on a ground box is
// such a pair, every step.
#pragma once

#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

namespace engine::physics {

/// A point against a box, in the box's frame.
struct BoxContact {
    /// Signed distance of the point from the box surface (negative inside).
    float distance = 0.0f;
    /// Point on the box surface nearest to the segment's point.
    btVector3 onBox{0.0f, 0.0f, 0.0f};
    /// Unit normal of the surface there, pointing out of the box.
    btVector3 normal{0.0f, 1.0f, 0.0f};
};

/// Where along segment a-b (0 at a, 1 at b) it is nearest to, or deepest inside, the box of half extents
/// `half` about the origin: the box's signed distance is convex along the segment, so a golden-section
/// search finds it.
[[nodiscard]] float deepestOnSegment(const btVector3& a, const btVector3& b, const btVector3& half);
/// The nearest surface point of the box of half extents `half` about the origin to `p`, and its normal.
[[nodiscard]] BoxContact pointBoxContact(const btVector3& p, const btVector3& half);

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;
    CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
    CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
    }

    /// Makes the algorithm for a capsule-box pair; `swapped` for a box-capsule one.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    bool swapped_ = false;
};

}  // namespace engine::physics
