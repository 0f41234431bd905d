// The combat component's own duties: start-up reports and hittable jumps, the pending velocity applied in
// any state, the facing from the movement input, and the root-motion transfer.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerCombatFixture.h"
#include "engine/Assets.h"
#include "engine/Calls.h"

namespace game::combat_test {
namespace {

using CombatComponent = ::game::PlayerCombat;

// The suite is named after the file; the component is CombatComponent here.
class PlayerCombat : public CombatFixture {};

TEST_F(PlayerCombat, MissingPartsAreReportedByNameAndTheComponentCarriesOn) {
    engine::Entity& bare = world.entity("Bare");
    auto& combat = bare.add<CombatComponent>();
    // The missing parts are looked up and reported during this first step, so the log is read only
    // after it.
    world.step();
    EXPECT_TRUE(world.log().contains("No player animator found inside Bare"));
    EXPECT_TRUE(world.log().contains("No playerState component found on Bare"));
    EXPECT_TRUE(world.log().contains("No rigidbody component found on Bare"));
    // No expectation follows these calls: the test passes if a punch, a hit and a further step get
    // through without the animator, state and body.
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    combat.Hit(attack("Any"));
    world.step();
}

TEST_F(PlayerCombat, JumpsAreHittableUnlessInvulnerableDuringJump) {
    for (const bool invulnerable : {false, true}) {
        build([invulnerable](CombatComponent& c) { c.invulnerableDuringJump = invulnerable; });
        // A reference into the component, so it must not be used after the player is destroyed at
        // the end of the round.
        const auto& states = combat->HitableStates;
        const auto has = [&states](UNITSTATE s) {
            return std::find(states.begin(), states.end(), s) != states.end();
        };
        EXPECT_EQ(has(UNITSTATE::JUMPING), !invulnerable);
        EXPECT_EQ(has(UNITSTATE::JUMPKICK), !invulnerable);
        // Ten states are hittable in either case, and the two jump states make twelve.
        EXPECT_EQ(states.size(), invulnerable ? 10u : 12u);
        EXPECT_EQ(combat->HitLayerMask,
                  engine::LayerMask::of({LayerNames::Enemy, LayerNames::DestroyableObject}));
        // Without this the next round would build a second player beside the first.
        player->scene().destroy(*player);
        world.step();
    }
}

TEST_F(PlayerCombat, APendingVelocityIsAppliedAtTheNextStepInAnyState) {
    build();
    state->currentState = UNITSTATE::KNOCKDOWN;
    combat->SetVelocity(engine::Vec3(2.0f, 0.0f, 0.0f));
    // The flag marks a velocity as waiting; the step that hands it to the body clears it, so one
    // call is applied once.
    EXPECT_TRUE(combat->updateVelocity);
    world.step();
    EXPECT_FALSE(combat->updateVelocity);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
}

TEST_F(PlayerCombat, TheFacingFollowsTheSignOfTheHorizontalInput) {
    build();
    EXPECT_EQ(static_cast<int>(combat->currentDirection), 0) << "no facing before the first input";
    // Small values are used on purpose: 0.4 and -0.2 turn the player as a full push would, since
    // only the sign counts.
    combat->MovementInputEvent(engine::Vec2(0.4f, 0.0f));
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right);
    // Here x is 0, which has no sign, so the facing must be left alone instead of being reset to
    // 0.
    combat->MovementInputEvent(engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right) << "depth input keeps the facing";
    combat->MovementInputEvent(engine::Vec2(-0.2f, 0.0f));
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left);
}

TEST_F(PlayerCombat, RootMotionOfTheModelMovesTheRootAlongTheFacing) {
    build();
    face(DIRECTION::Right);
    // A kinematic body is not moved by gravity or contacts, so any change in the root's position
    // comes from the transfer, and the exact comparison below can hold.
    body->setKinematic(true);
    const engine::Vec3 start = player->transform().position();
    // The offset stands for what an animation would have done to the model relative to its root.
    model->transform().setLocalPosition(engine::Vec3(0.5f, 0.0f, 0.25f));
    world.step();
    EXPECT_EQ(player->transform().position(), start) << "only while the animator applies root motion";
    animator->applyRootMotion = true;
    world.step();
    // The offset is moved and not copied: left on the model, it would be added to the root again
    // at every step.
    EXPECT_EQ(model->transform().localPosition(), engine::Vec3(0.0f));
    const engine::Vec3 moved = player->transform().position() - start;
    // Only x is multiplied by the negated facing, 0.5 * -(-1) = 0.5; the depth offset passes
    // through unchanged.
    EXPECT_NEAR(moved.x, 0.5f, 1e-4f) << "facing Right (-1) multiplies the offset by +1";
    EXPECT_NEAR(moved.z, 0.25f, 1e-4f);
}

TEST_F(PlayerCombat, ATemplateFillsTheChainsAndStateListsAndCallsReachItByName) {
    const auto templ = engine::Template::fromText(R"({"name": "Hero", "components": [{"type": "PlayerCombat",
        "hitZRange": 3, "KnockdownTimeout": 1.5, "comboContinueOnHit": false,
        "PunchCombo": [{"animTrigger": "Punch1", "damage": 2}, {"animTrigger": "Punch2", "duration": 0.4}],
        "KickCombo": [{"animTrigger": "Kick1"}], "JumpKickData": {"animTrigger": "JumpKick", "knockDown": true},
        "DefendStates": ["IDLE", "WALK"]}]})",
                                                  "Resources/Hero.json");
    engine::Entity* hero = world.scene().spawn(templ.get());
    ASSERT_NE(hero, nullptr);
    // The file name given to the template would appear in a message about its data, so its absence
    // shows that every field was accepted.
    EXPECT_FALSE(world.log().contains("Hero.json")) << "no data errors";
    auto* c = hero->get<CombatComponent>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->hitZRange, 3.0f);
    EXPECT_EQ(c->KnockdownTimeout, 1.5f);
    EXPECT_FALSE(c->comboContinueOnHit);
    // The size is asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(c->PunchCombo.size(), 2u);
    EXPECT_EQ(c->PunchCombo[1]->animTrigger, "Punch2");
    EXPECT_EQ(c->PunchCombo[1]->duration, 0.4f);
    EXPECT_EQ(c->PunchCombo[0]->damage, 2);
    EXPECT_TRUE(c->JumpKickData->knockDown);
    // The list from the data replaces the default states instead of being added to them.
    EXPECT_EQ(c->DefendStates, (std::vector<UNITSTATE>{UNITSTATE::IDLE, UNITSTATE::WALK}));
    // This field is not in the template, so it shows that loading leaves unnamed fields at their
    // defaults.
    EXPECT_EQ(c->hitRecoveryTime, 0.4f) << "defaults stay";
    // These methods are reached by name through messages, where the compiler cannot catch a
    // renamed or unregistered one; this loop does.
    for (const char* method :
         {"Ready", "CheckForHit", "Death", "pickupItem", "ItemInRange", "ItemOutOfRange"})
        EXPECT_TRUE(engine::hasMethod(*c, engine::Name(method))) << method;
}

}  // namespace
}  // namespace game::combat_test
