// Capsule-box contacts: the capsule's axis against the box, one point a step; the persistent manifold
// keeps up to four across steps, as it does for Bullet's own convex pairs.
#include "CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "SegmentSearch.h"

namespace engine::physics {
namespace {

// A convex function no lower a hair inside an end than at it is least (within the hair) at that end.
constexpr float kHair = 1e-4f;

// Signed distance from the box of half extents `half` about the origin.
float boxDistance(const btVector3& p, const btVector3& half) {
    float outside = 0.0f;
    float inside = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const float d = std::abs(p[i]) - half[i];
        outside += d > 0.0f ? d * d : 0.0f;
        inside = std::max(inside, d);
    }
    return outside > 0.0f ? std::sqrt(outside) : inside;
}

// The segment parameter where the box's signed distance is least.
float deepestAlong(const btVector3& a, const btVector3& d, const btVector3& half) {
    const auto f = [&](float t) { return boxDistance(a + d * t, half); };
    // An upright capsule on a floor or against a wall is deepest at one end: no search.
    if (f(1.0f - kHair) >= f(1.0f)) return 1.0f;
    if (f(kHair) >= f(0.0f)) return 0.0f;
    // The search narrows onto an end when the least distance lies there; take the end itself.
    const SegmentMinimum inside = leastOnSegment(f);
    float best = inside.t;
    float bestValue = inside.value;
    for (const float end : {0.0f, 1.0f})
        if (const float v = f(end); v <= bestValue) {
            best = end;
            bestValue = v;
        }
    return best;
}

}  // namespace

float deepestOnSegment(const btVector3& a, const btVector3& b, const btVector3& half) {
    return deepestAlong(a, b - a, half);
}

BoxContact pointBoxContact(const btVector3& p, const btVector3& half) {
    BoxContact contact;
    btVector3 clamped = p;
    for (int i = 0; i < 3; ++i) clamped[i] = std::clamp(p[i], -half[i], half[i]);
    const btVector3 out = p - clamped;
    const float outside = out.length();
    if (outside > 1e-6f) {
        contact.distance = outside;
        contact.onBox = clamped;
        contact.normal = out / outside;
        return contact;
    }
    // On or inside the box: out through the nearest face.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(p[i]) - half[i] > std::abs(p[axis]) - half[axis]) axis = i;
    const float side = p[axis] < 0.0f ? -1.0f : 1.0f;
    contact.distance = std::abs(p[axis]) - half[axis];
    contact.onBox = p;
    contact.onBox[axis] = side * half[axis];
    contact.normal = btVector3(0.0f, 0.0f, 0.0f);
    contact.normal[axis] = side;
    return contact;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(info.m_manifold), swapped_(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    if (!manifold_ && m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject())) {
        manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
        ownManifold_ = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxFrame = boxWrap->getWorldTransform();
    const btTransform& capsuleFrame = capsuleWrap->getWorldTransform();

    btVector3 tip(0.0f, 0.0f, 0.0f);
    tip[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 a = boxFrame.invXform(capsuleFrame * tip);
    const btVector3 b = boxFrame.invXform(capsuleFrame * -tip);
    const btVector3 half = box->getHalfExtentsWithMargin();
    const float t = deepestOnSegment(a, b, half);

    result->setPersistentManifold(manifold_);
    const float reach = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    // Bullet takes the point on the manifold's second body and the normal from it to the first, whichever
    // way round the pair came; the manifold made here has the box second, one handed in may not.
    const bool boxSecond = manifold_->getBody1() == boxWrap->getCollisionObject();
    const auto add = [&](const btVector3& p) {
        const BoxContact contact = pointBoxContact(p, half);
        const float depth = contact.distance - capsule->getRadius();
        if (!(depth < reach)) return;
        const btVector3 normal = boxFrame.getBasis() * contact.normal;
        const btVector3 onBox = boxFrame * contact.onBox;
        if (boxSecond)
            result->addContactPoint(normal, onBox, depth);
        else
            result->addContactPoint(-normal, onBox + normal * depth, depth);
    };
    add(a + (b - a) * t);
    // A capsule lying on a face rests on both its ends.
    if (t > 0.0f) add(a);
    if (t < 1.0f) add(b);
    if (ownManifold_ && manifold_->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info, body0, body1, m_swapped);
}

}  // namespace engine::physics
