// A headless world with the physics service and one fixed step per frame, and small builders for
// static boxes and upright capsule units.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physics_test {

using engine::Vec3;

/// Records the names of the entities whose colliders entered this entity's triggers (or it theirs).
/// Each call is also written to `journal`, when set, as "Self<Other", so it outlives the entity.
class TriggerLog : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override {
        entered.push_back(other.entity().name());
        if (journal) journal->push_back(entity().name() + "<" + other.entity().name());
    }
    std::vector<std::string> entered;
    std::vector<std::string>* journal = nullptr;
};

class PhysicsTest : public ::testing::Test {
protected:
    testing_support::TestWorld world{{.frameSeconds = 0.02, .standardServices = true}};

    /// A static box of the given full size.
    engine::BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size,
                             const char* layer = "Default") {
        engine::Entity& e = world.entity(name);
        e.setLayer(engine::Layers::byName(layer));
        e.transform().setPosition(position);
        auto& c = e.add<engine::BoxCollider>();
        c.setSize(size);
        return c;
    }

    /// A unit: a frictionless upright capsule (radius 0.5, height 2, feet at the entity origin) on a body.
    engine::RigidBody& unit(const std::string& name, const Vec3& position, const char* layer = "Enemy") {
        engine::Entity& e = world.entity(name);
        e.setLayer(engine::Layers::byName(layer));
        e.transform().setPosition(position);
        auto& body = e.add<engine::RigidBody>();
        body.setFreezeRotation(true);
        auto& capsule = e.add<engine::CapsuleCollider>();
        capsule.setCenter(Vec3(0.0f, 1.0f, 0.0f));
        capsule.setFriction(0.0f);
        return body;
    }

    static std::vector<std::string> names(const std::vector<engine::Collider*>& colliders) {
        std::vector<std::string> out;
        for (auto* c : colliders) out.push_back(c->entity().name());
        return out;
    }
};

}  // namespace physics_test
