// Hit flash: a drop in the unit's own hit points lightens its lit model parts for a moment, then puts back
// their colours; healing, blocked blows and other units' hits leave it alone.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/HitFlash.h"
#include "game/core/HealthSystem.h"
#include "support/TestWorld.h"

using engine::Color;
using engine::Entity;
using engine::MeshRenderer;

namespace {

constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.5f};

class HitFlash : public ::testing::Test {
protected:
    /// A unit root with hit points, its model with the flash, a lit body part and an unlit shadow.
    struct Unit {
        game::HealthSystem* health = nullptr;
        game::HitFlash* flash = nullptr;
        MeshRenderer* body = nullptr;
        MeshRenderer* shadow = nullptr;
    };
    Unit unit(const char* name) {
        Unit u;
        Entity& root = world.entity(name);
        u.health = &root.add<game::HealthSystem>();
        u.health->MaxHp = 10;
        u.health->CurrentHp = 10;
        Entity& model = world.entity("Model", &root);
        u.flash = &model.add<game::HitFlash>();
        u.body = &world.entity("Body", &model).add<MeshRenderer>();
        u.body->color = kBlue;
        u.shadow = &world.entity("Shadow", &model).add<MeshRenderer>();
        u.shadow->color = kShadow;
        u.shadow->lit = false;
        return u;
    }

    // 1/20 s frames: the 0.12 s flash lasts three of them.
    testing_support::TestWorld world{{.frameSeconds = 0.05}};
};

TEST_F(HitFlash, ALandedHitLightensTheLitPartsForAMomentThenRestoresThem) {
    Unit u = unit("Thug");
    world.step();
    u.health->SubstractHealth(2);
    ASSERT_TRUE(u.flash->flashing());
    EXPECT_NEAR(u.body->color.r, 0.7f, 1e-4f);
    EXPECT_NEAR(u.body->color.b, 1.0f, 1e-4f);
    EXPECT_EQ(u.body->color.a, 1.0f);
    EXPECT_EQ(u.shadow->color, kShadow) << "the shadow is unlit and see-through";
    world.step(2);
    EXPECT_TRUE(u.flash->flashing()) << "still showing after 0.1 s";
    world.step();
    EXPECT_FALSE(u.flash->flashing());
    EXPECT_EQ(u.body->color, kBlue);
}

TEST_F(HitFlash, AHitDuringAFlashStartsItOverWithoutLosingTheOwnColours) {
    Unit u = unit("Thug");
    world.step();
    u.health->SubstractHealth(2);
    world.step(2);
    u.health->SubstractHealth(2);
    world.step(2);
    EXPECT_TRUE(u.flash->flashing());
    world.step();
    EXPECT_EQ(u.body->color, kBlue);
}

TEST_F(HitFlash, HealingBlockedBlowsAndOtherUnitsHitsDoNotFlash) {
    Unit u = unit("Player");
    Unit other = unit("Thug");
    world.step();
    u.health->SubstractHealth(3);
    world.step(4);
    u.health->AddHealth(2);
    EXPECT_FALSE(u.flash->flashing()) << "healing";
    u.health->SubstractHealth(0);
    EXPECT_FALSE(u.flash->flashing()) << "a blocked blow costs nothing";
    other.health->SubstractHealth(4);
    EXPECT_FALSE(u.flash->flashing()) << "another unit's hit";
    EXPECT_TRUE(other.flash->flashing());
}

TEST_F(HitFlash, DisablingMidFlashPutsTheColoursBack) {
    Unit u = unit("Thug");
    world.step();
    u.health->SubstractHealth(1);
    u.flash->setEnabled(false);
    EXPECT_EQ(u.body->color, kBlue);
}

}  // namespace
