// The combat component's own duties: start-up reports and hittable jumps, the pending velocity applied in
// any state, the facing from the movement input, and the root-motion transfer.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerCombatFixture.h"

namespace game::combat_test {
namespace {

using CombatComponent = ::game::PlayerCombat;

// The suite is named after the file; the component is CombatComponent here.
class PlayerCombat : public CombatFixture {};

TEST_F(PlayerCombat, MissingPartsAreReportedByNameAndTheComponentCarriesOn) {
    engine::Entity& bare = world.entity("Bare");
    auto& combat = bare.add<CombatComponent>();
    world.step();
    EXPECT_TRUE(world.log().contains("No player animator found inside Bare"));
    EXPECT_TRUE(world.log().contains("No playerState component found on Bare"));
    EXPECT_TRUE(world.log().contains("No rigidbody component found on Bare"));
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    combat.Hit(attack("Any"));
    world.step();
}

TEST_F(PlayerCombat, JumpsAreHittableUnlessInvulnerableDuringJump) {
    for (const bool invulnerable : {false, true}) {
        build([invulnerable](CombatComponent& c) { c.invulnerableDuringJump = invulnerable; });
        const auto& states = combat->HitableStates;
        const auto has = [&states](UNITSTATE s) {
            return std::find(states.begin(), states.end(), s) != states.end();
        };
        EXPECT_EQ(has(UNITSTATE::JUMPING), !invulnerable);
        EXPECT_EQ(has(UNITSTATE::JUMPKICK), !invulnerable);
        EXPECT_EQ(states.size(), invulnerable ? 10u : 12u);
        EXPECT_EQ(combat->HitLayerMask,
                  engine::LayerMask::of({LayerNames::Enemy, LayerNames::DestroyableObject}));
        player->scene().destroy(*player);
        world.step();
    }
}

TEST_F(PlayerCombat, APendingVelocityIsAppliedAtTheNextStepInAnyState) {
    build();
    state->currentState = UNITSTATE::KNOCKDOWN;
    combat->SetVelocity(engine::Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(combat->updateVelocity);
    world.step();
    EXPECT_FALSE(combat->updateVelocity);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
}

TEST_F(PlayerCombat, TheFacingFollowsTheSignOfTheHorizontalInput) {
    build();
    EXPECT_EQ(static_cast<int>(combat->currentDirection), 0) << "no facing before the first input";
    combat->MovementInputEvent(engine::Vec2(0.4f, 0.0f));
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right);
    combat->MovementInputEvent(engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right) << "depth input keeps the facing";
    combat->MovementInputEvent(engine::Vec2(-0.2f, 0.0f));
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left);
}

TEST_F(PlayerCombat, RootMotionOfTheModelMovesTheRootAlongTheFacing) {
    build();
    face(DIRECTION::Right);
    body->setKinematic(true);
    const engine::Vec3 start = player->transform().position();
    model->transform().setLocalPosition(engine::Vec3(0.5f, 0.0f, 0.25f));
    world.step();
    EXPECT_EQ(player->transform().position(), start) << "only while the animator applies root motion";
    animator->applyRootMotion = true;
    world.step();
    EXPECT_EQ(model->transform().localPosition(), engine::Vec3(0.0f));
    const engine::Vec3 moved = player->transform().position() - start;
    EXPECT_NEAR(moved.x, 0.5f, 1e-4f) << "facing Right (-1) multiplies the offset by +1";
    EXPECT_NEAR(moved.z, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace game::combat_test
