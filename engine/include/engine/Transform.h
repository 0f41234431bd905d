// An entity's place in the world: parent and children, local position, rotation and scale, and the world
// pose derived from them. Forward is local +z, right +x, up +y.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The entity this transform places.
    [[nodiscard]] Entity& entity() const { return owner_; }

    [[nodiscard]] const Vec3& localPosition() const { return localPosition_; }
    [[nodiscard]] const Quat& localRotation() const { return localRotation_; }
    [[nodiscard]] const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);

    /// World position.
    [[nodiscard]] Vec3 position() const;
    /// World rotation.
    [[nodiscard]] Quat rotation() const;
    /// World scale, ignoring any skew from rotated parents.
    [[nodiscard]] Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    /// Moves by `delta` in world space.
    void translate(const Vec3& delta) { setPosition(position() + delta); }

    /// Local-to-world matrix.
    [[nodiscard]] Mat4 localToWorld() const;
    /// A local point in world space.
    [[nodiscard]] Vec3 transformPoint(const Vec3& local) const;
    /// A world point in this transform's local space.
    [[nodiscard]] Vec3 inverseTransformPoint(const Vec3& world) const;

    [[nodiscard]] Vec3 forward() const;
    [[nodiscard]] Vec3 right() const;
    [[nodiscard]] Vec3 up() const;
    /// Turns so that forward points along `direction` (ignored when it is zero).
    void lookAlong(const Vec3& direction, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
    /// Turns so that forward points at a world point.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f)) {
        lookAlong(target - position(), up);
    }
    /// Heading about world y in degrees, in [0, 360): forward = (sin θ, 0, cos θ).
    [[nodiscard]] float yawDegrees() const;

    [[nodiscard]] Transform* parent() const { return parent_; }
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    /// Re-parents (null for a root); keeps the world pose unless `keepWorld` is false.
    void setParent(Transform* parent, bool keepWorld = true);
    /// The topmost ancestor (itself for a root).
    [[nodiscard]] Transform& root();
    /// Whether `other` is this transform or one of its ancestors.
    [[nodiscard]] bool isChildOf(const Transform& other) const;

    /// Grows on every change of this transform or an ancestor's, so services can tell code moved it.
    [[nodiscard]] uint64_t version() const;
    /// Grows on every change of any transform, so a service can skip looking for moves when none happened.
    [[nodiscard]] static uint64_t changeCount();
    /// Marks this transform as one a service mirrors (physics): from now on its changes are logged.
    void setWatched() { watched_ = true; }
    [[nodiscard]] bool watched() const { return watched_; }
    /// Moves the watched transforms changed since the last call into `out`, each once, oldest first.
    static void takeWatchedChanges(std::vector<Transform*>& out);

private:
    friend class Scene;
    // Each change takes a fresh stamp from one global counter, so the newest stamp up the parent chain
    // changes whenever any transform of the chain does.
    void touch() {
        version_ = ++changeCount_;
        if (watched_ && !logged_) logWatched();
    }
    void logWatched();
    static inline uint64_t changeCount_ = 0;
    /// Watched transforms changed since the last take; a service then looks at those only.
    static inline std::vector<Transform*> watchedLog_;
    Entity& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint64_t version_ = 0;
    // The world matrix as of the chain's version worldVersion_: a unit's bones are read many times a
    // frame and move once. No version is ever the maximum, so the first read works it out.
    mutable Mat4 world_{1.0f};
    mutable uint64_t worldVersion_ = UINT64_MAX;
    bool watched_ = false;
    /// In watchedLog_.
    bool logged_ = false;
};

}  // namespace engine
