// Player movement: walking under keyboard input, walls and the camera's edges, the jump and its landing,
// air control, velocities held while combat owns the body, death, and the messages for missing parts.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/UNITSTATE.h"

using engine::Entity;
using engine::Vec3;
using game::DIRECTION;
using game::UNITSTATE;

namespace game {
namespace {

// Drives a player from the shared fixture with scripted keys and world steps, then reads back its
// state, body velocity, position, facing and animator parameters. A pressed or tapped key takes
// effect in a later step, so the checks on input follow at least one step. The tests that loop
// over cases keep the same player throughout, so each case lets go of its keys and settles, or
// puts the player back, before the next begins. The last tests spawn players of their own, one
// from JSON and one without its other components.
class PlayerMovementTest : public player_fixture::PlayerFixture {
protected:
    /// Frames until the player stands on the ground again after a jump.
    bool landed() {
        // LAND has to be the state at the end of a step to be seen here. With a jump button held
        // on the joypad the landing frame takes off again, so that test watches isGrounded
        // instead.
        return stepUntil([&] { return state() == UNITSTATE::LAND; });
    }
};

// Input x and y run opposite to world x and z; facing d looks along (0, 0, -d); depth keeps the facing.
TEST_F(PlayerMovementTest, WalksAgainstTheInputAxesAndTurnsTowardsTravel) {
    struct Case {
        const char* key;
        Vec3 direction;
        DIRECTION facing;
    };
    // The order of the cases matters: "up" comes after "right", and the DIRECTION::Right it
    // expects is the facing left over from that case.
    for (const Case& c :
         {Case{"left", Vec3(1, 0, 0), DIRECTION::Left}, Case{"right", Vec3(-1, 0, 0), DIRECTION::Right},
          Case{"up", Vec3(0, 0, -1), DIRECTION::Right}}) {
        // Travel is measured per case, because the player carries on from where the last case left
        // it.
        const Vec3 start = position();
        in.press(c.key);
        world.advance(0.5);
        const Vec3 moved = position() - start;
        EXPECT_EQ(state(), UNITSTATE::WALK) << c.key;
        // Half a second at the walking speed of 3 m/s gives 1.5 m sideways, and at the ZSpeed of
        // 1.5 m/s it gives 0.75 m in depth. The tolerance leaves room for the first frames of a
        // walk.
        EXPECT_NEAR(glm::dot(moved, c.direction), c.direction.x != 0.0f ? 1.5f : 0.75f, 0.1f) << c.key;
        // Taking away the part of the travel that lies along the expected direction leaves the
        // drift across it: a move of (1.5, 0, 0.01) for "left" leaves 0.01.
        EXPECT_NEAR(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0.0f, 0.02f) << c.key;
        EXPECT_EQ(player.movement->getCurrentDirection(), c.facing) << c.key;
        // Left has the value 1 and Right -1, so a player facing left has a forward z of -1 and one
        // facing right of +1.
        EXPECT_NEAR(player.root->transform().forward().z, -static_cast<float>(c.facing), 1e-3f) << c.key;
        EXPECT_GT(player.animator->getFloat(AnimParams::MovementSpeed), 1.0f) << c.key;
        in.release(c.key);
        world.step(2);
        EXPECT_EQ(state(), UNITSTATE::IDLE) << c.key;
        EXPECT_NEAR(player.body->velocity().x, 0.0f, 1e-3f) << c.key;
        EXPECT_NEAR(player.body->velocity().z, 0.0f, 1e-3f) << c.key;
    }
}

TEST_F(PlayerMovementTest, TwoQuickPressesRunUntilLetGo) {
    struct Case {
        const char* name;
        float window;
        double gap;
        float speed;
    };
    // walkSpeed 3 and runSpeedFactor 1.8 by default; "left" drives towards world +x.
    for (const Case& c : {Case{"double tap", 0.25f, 0.2, 5.4f}, Case{"too slow", 0.25f, 0.3, 3.0f},
                          Case{"off", 0.0f, 0.1, 3.0f}}) {
        // The gap counts from press to press. The first press is held for two frames, 0.04 s,
        // which is why that much is taken off the wait: a gap of 0.2 falls inside the window of
        // 0.25 and runs at 3 x 1.8 = 5.4, while 0.3 misses it. A window of 0 turns running off
        // even for a gap of 0.1.
        SCOPED_TRACE(c.name);
        player.movement->runTapWindow = c.window;
        in.press("left");
        world.step(2);
        in.release("left");
        world.advance(c.gap - 0.04);
        in.press("left");
        world.advance(0.3);
        EXPECT_NEAR(player.body->velocity().x, c.speed, 0.05f);
        in.release("left");
        world.step(2);
        EXPECT_FALSE(player.movement->running) << "letting go ends the run";
        // This press comes about 0.34 s after the one before it, 0.3 s of holding and two frames
        // of rest, so it is too late to be the second of a pair.
        in.press("left");
        world.advance(0.2);
        EXPECT_NEAR(player.body->velocity().x, 3.0f, 0.05f) << "one press walks";
        in.release("left");
        // The wait outlasts the longest window, so the next case's first press cannot pair up with
        // this one.
        world.advance(0.5);
    }
}

TEST_F(PlayerMovementTest, TurningIsGradual) {
    in.press("right");
    world.advance(0.5);
    in.release("right").press("left");
    world.step();
    const Vec3 f = player.root->transform().forward();
    // At 15 rad/s a frame of 0.02 s turns 0.3 rad, which gives x a size of about 0.3 and a square
    // near 0.09. The square accepts a turn either way round, and a player that snapped round in
    // one frame would leave x at 0.
    EXPECT_GT(f.x * f.x, 0.01f) << "one frame of 15 rad/s is only part of a half turn";
    // A half turn takes about 0.21 s at that rate, so it is over by now.
    world.advance(0.3);
    EXPECT_NEAR(player.root->transform().forward().z, -1.0f, 1e-3f);
}

// Walking right (towards world -x) into a wall, or off the screen's right edge, stops the player in IDLE
// while it keeps facing the pressed way.
TEST_F(PlayerMovementTest, WallsAndTheCameraEdgeStopWalking) {
    struct Case {
        bool wall;
        float margin;
    };
    // The two camera cases differ only in the margin, which shows that the stopping point moves
    // with viewEdgeMargin.
    for (const Case c : {Case{true, 1.0f}, Case{false, 1.0f}, Case{false, 2.0f}}) {
        const bool wall = c.wall;
        SCOPED_TRACE(wall ? "wall" : "camera edge " + std::to_string(c.margin));
        player.movement->viewEdgeMargin = c.margin;
        // Back to the middle, as the case before ended at its wall or screen edge.
        player.root->transform().setPosition(Vec3(0.0f));
        world.step();
        engine::Entity* obstacle = nullptr;
        engine::Camera* cam = nullptr;
        if (wall)
            obstacle = &box("Wall", Vec3(-3.0f, 1.0f, 0.0f), Vec3(0.4f, 2.0f, 10.0f));
        else
            cam = &camera(Vec3(0.0f, 1.5f, 6.0f));
        in.press("right");
        // Unhindered, 4 s of walking would cover 12 m, far beyond the wall, so the player has met
        // the obstacle by the end of it.
        world.advance(4.0);
        // The key stays down for another half second after this reading, so an unchanged x means
        // the player is held back and has not merely been let go.
        const float stoppedAt = position().x;
        world.advance(0.5);
        EXPECT_NEAR(position().x, stoppedAt, 1e-3f) << "stopped";
        EXPECT_EQ(state(), UNITSTATE::IDLE);
        EXPECT_EQ(player.movement->getCurrentDirection(), DIRECTION::Right);
        EXPECT_NEAR(player.root->transform().forward().z, 1.0f, 1e-3f);
        if (wall) {
            // The check looks 0.2 m ahead from the capsule's edge: short of the wall's face at -2.8.
            EXPECT_GT(stoppedAt, -2.8f + 0.3f - 0.05f);
            EXPECT_LT(stoppedAt, -2.0f);
        } else {
            // The view test's box, the margin ahead, has just left the view; a step short of it has not.
            EXPECT_FALSE(cam->sees(position() + Vec3(-c.margin, 0.0f, 0.0f), Vec3(0.15f)));
            // Walking covers 0.06 m a frame, so 0.3 m is five frames: the player must have stopped
            // within about that distance of the edge.
            EXPECT_TRUE(cam->sees(position() + Vec3(0.3f - c.margin, 0.0f, 0.0f), Vec3(0.15f)));
            EXPECT_LT(stoppedAt, -2.0f) << "walked to the edge first";
        }
        in.release("right");
        world.step();
        if (obstacle) world.scene().destroy(*obstacle);
        if (cam) world.scene().destroy(cam->entity());
        // Lets the removal take effect, so that the next case does not meet this case's wall or
        // camera.
        world.step();
    }
}

TEST_F(PlayerMovementTest, OutsideTheViewUpAndDownMoveAlongTheCameraLine) {
    const engine::Camera& cam = camera(Vec3(0.0f, 1.5f, 6.0f));
    player.root->transform().setPosition(Vec3(-30.0f, 0.0f, 0.0f));
    world.step(2);
    in.press("up");
    world.step();
    // The velocity is compared with the whole offset from camera to player, not with a unit
    // direction: from x = 0, z = 6 to x = -30, z = 0 it is about -30 in x and -6 in z, away from
    // the camera.
    const Vec3 w = position() - cam.transform().position();
    EXPECT_FALSE(player.movement->playerInCameraView);
    EXPECT_NEAR(player.movement->fixedVelocity.x, w.x, 0.05f);
    EXPECT_NEAR(player.movement->fixedVelocity.z, w.z, 0.05f);
}

TEST_F(PlayerMovementTest, JumpTakesOffStraightUpAndLandsThroughLand) {
    in.press("left");
    world.advance(0.3);
    in.tap("space");
    world.step();
    EXPECT_EQ(state(), UNITSTATE::JUMPING);
    EXPECT_TRUE(player.movement->jumpInProgress);
    EXPECT_TRUE(player.animator->getBool(AnimParams::JumpInProgress));
    EXPECT_TRUE(player.animator->isTriggerSet(AnimParams::JumpUp));
    // The routine sets the take-off velocity one physics step after the press.
    ASSERT_TRUE(stepUntil([&] { return player.body->velocity().y > 1.0f; }, 5));
    EXPECT_EQ(player.body->velocity().x, 0.0f) << "the take-off velocity replaces the walking speed";
    EXPECT_NEAR(player.body->velocity().y, 8.0f, 0.3f);

    // Set by hand so that the check after landing means something: without it the flag would be
    // false whether or not landing clears it.
    player.animator->setBool(engine::Name(AnimParams::JumpKickActive), true);  // as a jump kick sets it
    float highest = 0.0f;
    float fastestX = 0.0f;
    // The greatest height and sideways speed exist only for a moment in mid-air, so the condition
    // records them as it is polled, on the way to LAND.
    ASSERT_TRUE(stepUntil([&] {
        highest = std::max(highest, position().y);
        fastestX = std::max(fastestX, std::fabs(player.body->velocity().x));
        return state() == UNITSTATE::LAND;
    }));
    // Air control adds a step of gravity on top of the body's own.
    EXPECT_GT(highest, 1.5f);
    EXPECT_GT(fastestX, 1.0f) << "air control accelerates along the held direction";
    EXPECT_LE(fastestX, 3.0f + 1e-3f) << "up to AirMaxSpeed";
    EXPECT_FALSE(player.movement->jumpInProgress);
    EXPECT_FALSE(player.animator->getBool(AnimParams::JumpInProgress));
    EXPECT_FALSE(player.animator->getBool(AnimParams::JumpKickActive));
    EXPECT_EQ(player.animator->getFloat(AnimParams::MovementSpeed), 0.0f);
    EXPECT_TRUE(player.animator->getBool(AnimParams::isGrounded));
    // Two waits of 0.06 s straddle the recovery of 0.1 s: the first ends inside it, the second at
    // 0.12 s, just past it.
    world.advance(0.06);
    EXPECT_EQ(state(), UNITSTATE::LAND) << "0.1 s of recovery";
    world.advance(0.06);
    EXPECT_EQ(state(), UNITSTATE::WALK) << "back to IDLE, then walking on with left held";
}

// In the air a held side adds AirMaxSpeed x AirAcceleration per second (0.18 m/s a frame of 0.02 s) up to
// AirMaxSpeed; a held up or down moves in depth only with AllowDepthJumping.
TEST_F(PlayerMovementTest, AirControlSteersUpToItsLimitAndInDepthOnlyWhenAllowed) {
    for (const bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "depth jumping" : "no depth jumping");
        player.movement->AllowDepthJumping = depth;
        in.tap("space");
        // The side and depth keys go down only once the player is clearly off the ground; pressed
        // earlier they would make it walk, and the speeds would not come from air control.
        ASSERT_TRUE(stepUntil([&] { return position().y > 0.2f; }, 20));
        in.press("left").press("up");
        // Two frames let the presses reach air control before the first reading; the three frames
        // after it then add 3 x 0.18 = 0.54 m/s.
        world.step(2);
        const float vx = player.body->velocity().x;
        world.step(3);
        EXPECT_NEAR(player.body->velocity().x - vx, 3.0f * 0.18f, 0.01f) << "towards +x, the held left";
        EXPECT_NEAR(player.body->velocity().z, depth ? -1.5f : 0.0f, 1e-3f) << "up is -z";
        world.advance(0.3);
        // Twenty frames of 0.18 would add up to 3.6, so the limit of 3 has been reached. The
        // player must still be in the air, because walking on the ground also gives 3 m/s.
        ASSERT_TRUE(player.movement->jumpInProgress);
        EXPECT_NEAR(player.body->velocity().x, 3.0f, 1e-4f) << "held at AirMaxSpeed";
        EXPECT_NEAR(player.root->transform().forward().z, -1.0f, 1e-3f) << "turned to face left";
        in.release("left").release("up");
        // The next case needs the player at rest on the ground, or its jump would be refused.
        ASSERT_TRUE(stepUntil([&] { return state() == UNITSTATE::IDLE; }));
    }
}

TEST_F(PlayerMovementTest, JumpIsRefusedInTheAirAndStartsAgainFromLand) {
    in.tap("space");
    world.advance(0.3);
    ASSERT_EQ(state(), UNITSTATE::JUMPING);
    // The first take-off left this trigger set, so it is cleared here; otherwise the check below
    // would find the old one.
    player.animator->resetTrigger(AnimParams::JumpUp);
    in.tap("space");
    world.step(2);
    EXPECT_FALSE(player.animator->isTriggerSet(AnimParams::JumpUp)) << "no second take-off in the air";

    ASSERT_TRUE(landed());
    in.tap("space");
    world.step();
    EXPECT_EQ(state(), UNITSTATE::JUMPING) << "LAND recovery allows the next jump";
    // The wait is longer than the 0.1 s recovery of the landing before. If that were still running
    // it would end in here and put the state back to IDLE in mid-air.
    world.advance(0.2);
    EXPECT_EQ(state(), UNITSTATE::JUMPING) << "the old recovery does not end the new jump";
    EXPECT_GT(position().y, 0.5f);
}

// Mended: the recovery returned to IDLE whatever the state had become, cutting a hit reaction short.
TEST_F(PlayerMovementTest, LandingRecoveryLeavesAHitTakenWhileLandingAlone) {
    in.tap("space");
    world.step();
    ASSERT_TRUE(landed());
    // The hit arrives while the recovery is pending, and the wait of 0.2 s runs past the
    // recovery's end.
    player.state->SetState(UNITSTATE::HIT);
    world.advance(0.2);
    EXPECT_EQ(state(), UNITSTATE::HIT);
}

TEST_F(PlayerMovementTest, HeldJoypadJumpRepeatsOnTheFirstGroundedFrame) {
    input->UseKeyboardInput = false;
    input->UseJoypadInput = true;
    in.press("joystick button 0");
    world.step();
    ASSERT_EQ(state(), UNITSTATE::JUMPING);
    // Leaving the ground is awaited first, because isGrounded can still be true in the frame that
    // starts the jump, and the second wait would then end at once without a landing.
    ASSERT_TRUE(stepUntil([&] { return !player.movement->isGrounded; }));
    ASSERT_TRUE(stepUntil([&] { return player.movement->isGrounded; }));
    // The frame that lands also takes off again: LAND never lasts to the end of a frame.
    EXPECT_EQ(state(), UNITSTATE::JUMPING);
    EXPECT_TRUE(player.movement->jumpInProgress);
}

TEST_F(PlayerMovementTest, VelocitySetDuringAnAttackWaitsForAMovementState) {
    player.state->SetState(UNITSTATE::PUNCH);
    player.movement->SetVelocity(Vec3(2.0f, 0.0f, 0.0f));
    in.press("left");
    world.advance(0.3);
    EXPECT_NEAR(player.body->velocity().x, 0.0f, 1e-3f) << "neither the pending velocity nor walking";
    // The flag marks a velocity that is stored but not yet given to the body.
    EXPECT_TRUE(player.movement->updateVelocity);
    in.tap("space");
    world.step();
    EXPECT_EQ(state(), UNITSTATE::PUNCH) << "no jump outside the movement states";

    // With the key up, the 2 m/s below can only be the stored velocity; walking would give 3.
    in.release("left");
    player.state->SetState(UNITSTATE::IDLE);
    world.step();
    EXPECT_NEAR(player.body->velocity().x, 2.0f, 1e-2f) << "applied at the first step back in IDLE";
}

TEST_F(PlayerMovementTest, DeathStopsThePlayerAndIgnoresInput) {
    in.press("left");
    world.advance(0.3);
    player.health->SubstractHealth(player.health->MaxHp);
    // The flag and the zero velocity are checked before any step, so death has to take effect
    // inside the call that removes the last hit points.
    EXPECT_TRUE(player.movement->isDead);
    EXPECT_EQ(player.movement->fixedVelocity, Vec3(0.0f));
    world.step();
    // Left is still held from the start of the test, so a living player would walk 1.5 m in the
    // half second that follows.
    const Vec3 at = position();
    in.tap("space");
    world.advance(0.5);
    EXPECT_NEAR(glm::length(position() - at), 0.0f, 1e-3f);
    EXPECT_NE(state(), UNITSTATE::JUMPING);
    EXPECT_FALSE(player.movement->jumpInProgress);
}

TEST_F(PlayerMovementTest, TuningLoadsFromData) {
    const auto templ =
        engine::Template::fromText(R"({"name": "Hero", "components": [{"type": "PlayerMovement",
        "walkSpeed": 4, "CollisionLayer": ["Environment", "LevelWalls"], "MovementStates": ["IDLE", "WALK"],
        "jumpUpVoice": "Hup"}]})",
                                   "Resources/Hero.json");
    Entity* hero = world.scene().spawn(templ.get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(engine::Log::dataErrorCount(), 0);
    const PlayerMovement& m = *hero->get<PlayerMovement>();
    EXPECT_EQ(m.walkSpeed, 4.0f);
    EXPECT_EQ(m.ZSpeed, 1.5f) << "unset fields keep their defaults";
    EXPECT_EQ(m.CollisionLayer, engine::LayerMask::of({"Environment", "LevelWalls"}));
    // The list in the data replaces the default one and is not added to it: exactly these two
    // states remain, in the order written.
    EXPECT_EQ(m.MovementStates, (std::vector<UNITSTATE>{UNITSTATE::IDLE, UNITSTATE::WALK}));
    EXPECT_EQ(m.jumpUpVoice, "Hup");
}

TEST_F(PlayerMovementTest, MissingPartsAreLoggedAndNothingBreaks) {
    engine::Entity& bare = world.entity("Bare");
    auto& movement = bare.add<PlayerMovement>();
    world.step();
    for (const char* m : {"No animator found inside Bare", "No Rigidbody component found on Bare",
                          "No UnitState component found on Bare", "No Capsule Collider found on Bare"})
        EXPECT_TRUE(world.log().contains(m)) << m;
    // The input handlers are called directly, so that a walk and a jump are both asked of a player
    // without body, animator or state.
    movement.InputEvent(engine::Vec2(1.0f, 0.0f));
    movement.InputEventAction(INPUTACTION::JUMP);
    world.step(3);
    EXPECT_TRUE(world.log().contains("no playerState found on this gameObject"));
}

}  // namespace
}  // namespace game
