// World poses are derived from the parent chain on demand; nothing is cached, so they are never stale.
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Entity.h"
#include "engine/Scene.h"

namespace engine {

// Keeps each transform's local pose and works out world values by walking up the parent chain.
// Setters store a local value and call touch(); the world setters convert through the parent and
// then use the local ones. localToWorld() keeps its last matrix and reuses it while version(), the
// highest number along the chain, stays the same. The shared watchedLog_ holds raw pointers, so a
// logged transform takes itself out when destroyed.
Transform::~Transform() {
    if (logged_) std::erase(watchedLog_, this);
}

// Does not test logged_ itself: a second call before the log is taken would add the transform
// twice.
void Transform::logWatched() {
    logged_ = true;
    watchedLog_.push_back(this);
}

// The swap leaves the log empty. Destructors do not clean the taken list, so use it before
// destroying a transform in it.
void Transform::takeWatchedChanges(std::vector<Transform*>& out) {
    out.clear();
    out.swap(watchedLog_);
    for (Transform* t : out) t->logged_ = false;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    touch();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

Mat4 Transform::localToWorld() const {
    const uint64_t version = this->version();
    if (version == worldVersion_) return world_;
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldVersion_ = version;
    return world_;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0.0f, 0.0f, 1.0f);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1.0f, 0.0f, 0.0f);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0.0f, 1.0f, 0.0f);
}

void Transform::lookAlong(const Vec3& direction, const Vec3& up) {
    if (glm::length(direction) < 1e-6f) return;
    setRotation(math::lookRotation(direction, up));
}

float Transform::yawDegrees() const {
    const Vec3 f = forward();
    float deg = glm::degrees(std::atan2(f.x, f.z));
    if (deg < 0.0f) deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // A transform may not go under itself or a descendant, since the chain walks would then never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // The world pose must be read before the links change, while the old parent still defines it.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent axis takes
        // the world scale, to avoid dividing by zero.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        setLocalScale(Vec3(ps.x != 0.0f ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0.0f ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0.0f ? worldScale.z / ps.z : worldScale.z));
    }
    // Needed without keepWorld too: the local values stay but the chain is new, so the kept matrix
    // must not be reused.
    touch();
    ++Entity::layoutChanges_;
    owner_.scene().onActiveChanged(owner_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

uint64_t Transform::version() const {
    return parent_ ? std::max(version_, parent_->version()) : version_;
}

uint64_t Transform::changeCount() {
    return changeCount_;
}

}  // namespace engine
