// A box collider: a box of the given size around its centre, turned with its entity.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    /// Full size along the entity's local axes, before the entity's scale.
    [[nodiscard]] const Vec3& size() const { return size_; }
    /// Sets the size; negative components are logged and taken as 0.
    void setSize(const Vec3& size);
    /// Half the size along each local axis, with the entity's scale and bad values clamped.
    [[nodiscard]] Vec3 scaledHalfExtents() const;

    [[nodiscard]] Bounds bounds() const override;
    [[nodiscard]] Shape shape() const override { return Shape::Box; }

    /// Registers the box's fields with reflection.
    static void reflect(TypeBuilder<BoxCollider>& t);

protected:
    void validate() const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace engine
