// A sphere collider: a ball of the given radius around its centre.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    /// Radius before the entity's scale.
    [[nodiscard]] float radius() const { return radius_; }
    /// Sets the radius; a negative one is logged and taken as 0.
    void setRadius(float radius);
    /// Radius with the entity's largest scale and a bad value clamped.
    [[nodiscard]] float scaledRadius() const;

    [[nodiscard]] Bounds bounds() const override;
    [[nodiscard]] Shape shape() const override { return Shape::Sphere; }

    /// Registers the sphere's fields with reflection.
    static void reflect(TypeBuilder<SphereCollider>& t);

protected:
    void validate() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
