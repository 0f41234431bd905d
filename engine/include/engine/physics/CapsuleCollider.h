// A capsule collider along the entity's local vertical axis: a cylinder with a half ball at each end, of
// the given total height and radius. Units stand on these.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    /// Radius before the entity's scale.
    [[nodiscard]] float radius() const { return radius_; }
    /// Sets the radius; a negative one is logged and taken as 0.
    void setRadius(float radius);
    /// Total height, end to end, before the entity's scale.
    [[nodiscard]] float height() const { return height_; }
    /// Sets the height; one shorter than the diameter is logged and taken as the diameter.
    void setHeight(float height);
    /// Radius with the entity's horizontal scale and bad values clamped.
    [[nodiscard]] float scaledRadius() const;
    /// Height with the entity's vertical scale, at least the scaled diameter.
    [[nodiscard]] float scaledHeight() const;

    [[nodiscard]] Bounds bounds() const override;
    [[nodiscard]] Shape shape() const override { return Shape::Capsule; }

    /// Registers the capsule's fields with reflection.
    static void reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    void validate() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
