// PlayerMovement: checks, walking, air control, turning, the jump routine and the physics step.
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameClock.h"
#include "game/core/GameNames.h"
#include "game/core/UnitAnimator.h"
#include "game/core/UnitState.h"
#include "game/input/InputManager.h"

namespace game {

// Ties names in text to members. The two are separate, so renaming a member leaves its text name
// as it was. The tap and press-buffer fields are not registered.
KNOCKABOUT_REFLECT(PlayerMovement, engine::Behaviour) {
    t.field("playerIndex", &PlayerMovement::playerIndex);
    t.method("setPlayerIndex", &PlayerMovement::setPlayerIndex);
    t.field("animator", &PlayerMovement::animator);
    t.field("rb", &PlayerMovement::rb);
    t.field("playerState", &PlayerMovement::playerState);
    t.field("capsule", &PlayerMovement::capsule);
    t.field("walkSpeed", &PlayerMovement::walkSpeed);
    t.field("ZSpeed", &PlayerMovement::ZSpeed);
    t.field("JumpForce", &PlayerMovement::JumpForce);
    t.field("AllowAirControl", &PlayerMovement::AllowAirControl);
    t.field("AllowDepthJumping", &PlayerMovement::AllowDepthJumping);
    t.field("AirAcceleration", &PlayerMovement::AirAcceleration);
    t.field("AirMaxSpeed", &PlayerMovement::AirMaxSpeed);
    t.field("rotationSpeed", &PlayerMovement::rotationSpeed);
    t.field("jumpRotationSpeed", &PlayerMovement::jumpRotationSpeed);
    t.field("lookAheadDistance", &PlayerMovement::lookAheadDistance);
    t.field("landRecoveryTime", &PlayerMovement::landRecoveryTime);
    t.field("inputBufferTime", &PlayerMovement::inputBufferTime);
    t.field("runTapWindow", &PlayerMovement::runTapWindow);
    t.field("runSpeedFactor", &PlayerMovement::runSpeedFactor);
    t.field("running", &PlayerMovement::running);
    t.field("CollisionLayer", &PlayerMovement::CollisionLayer);
    t.field("jumpUpVoice", &PlayerMovement::jumpUpVoice);
    t.field("jumpLandVoice", &PlayerMovement::jumpLandVoice);
    t.field("currentDirection", &PlayerMovement::currentDirection);
    t.field("inputDirection", &PlayerMovement::inputDirection);
    t.field("jumpInProgress", &PlayerMovement::jumpInProgress);
    t.field("isGrounded", &PlayerMovement::isGrounded);
    t.field("isDead", &PlayerMovement::isDead);
    t.field("fixedVelocity", &PlayerMovement::fixedVelocity);
    t.field("updateVelocity", &PlayerMovement::updateVelocity);
    t.field("playerInCameraView", &PlayerMovement::playerInCameraView);
    t.field("frustrumDistance", &PlayerMovement::frustrumDistance);
    t.field("viewEdgeMargin", &PlayerMovement::viewEdgeMargin);
    t.field("MovementStates", &PlayerMovement::MovementStates);
    t.method("Death", &PlayerMovement::Death);
    t.method("Revive", &PlayerMovement::Revive);
    t.method("CancelJump", &PlayerMovement::CancelJump);
    t.method("SetDirection", &PlayerMovement::SetDirection);
    t.method("setPlayerState", &PlayerMovement::setPlayerState);
    t.method("updateDirection", &PlayerMovement::updateDirection);
}

namespace {
const engine::Vec3 kUp{0.0f, 1.0f, 0.0f};
// The ground check's lower sphere reaches this far below the feet; the wall check's sphere stays this far
// above them, so the floor is not a wall.
constexpr float kGroundMargin = 0.1f;
// A stick pushed this far to a side counts as a press of it.
constexpr float kStickPress = 0.5f;
// Below this vertical speed an airborne player counts as falling.
constexpr float kFallingSpeed = 0.1f;

// Relies on the two facings having the values 1 and -1, which also serve as the sign of world x.
[[nodiscard]] float sign(DIRECTION d) {
    return static_cast<float>(static_cast<int>(d));
}
}  // namespace

// Switching off and on makes onEnable run again with the new index. A disabled component just
// stores it and picks the streams when it is next enabled.
void PlayerMovement::setPlayerIndex(int index) {
    playerIndex = index;
    // The streams are chosen on enabling.
    if (!isActiveAndEnabled()) return;
    setEnabled(false);
    setEnabled(true);
}

void PlayerMovement::onEnable() {
    listen(InputManager::actionStream(playerIndex), &PlayerMovement::InputEventAction);
    listen(InputManager::movementStream(playerIndex), &PlayerMovement::InputEvent);
}

// Fills in the references that were not set beforehand. A missing one is logged and play goes on:
// state() then answers IDLE, velocity() zero and radius() 0.
void PlayerMovement::onStart() {
    if (!animator) animator = entity().findInChildren<UnitAnimator>();
    if (!rb) rb = entity().get<engine::RigidBody>();
    if (!playerState) playerState = entity().get<UnitState>();
    if (!capsule) capsule = entity().get<engine::CapsuleCollider>();
    const std::string& name = entity().name();
    if (!animator) engine::Log::error("No animator found inside " + name);
    if (!rb) engine::Log::error("No Rigidbody component found on " + name);
    if (!playerState) engine::Log::error("No UnitState component found on " + name);
    if (!capsule) engine::Log::error("No Capsule Collider found on " + name);
}

// The ground check comes first, because the animator flags below and the waits in doJump read its
// result. Falling already starts just before the top of a jump: a rise of 0.05 is below
// kFallingSpeed.
void PlayerMovement::onFixedStep() {
    isGrounded = IsGrounded();
    if (animator) {
        setBool(AnimParams::isGrounded, isGrounded);
        setBool(AnimParams::Falling,
                !isGrounded && velocity().y < kFallingSpeed && state() != UNITSTATE::KNOCKDOWN);
        animator->currentDirection = currentDirection;
    }
    playerInCameraView = PlayerInsideCamViewArea();
    // Outside MovementStates the pending velocity waits: combat owns the body until the state returns.
    if (updateVelocity && inMovementState()) {
        if (rb) rb->setVelocity(fixedVelocity);
        // Cleared once handed over. MoveAirborne reads this flag to tell whether a velocity is
        // still waiting.
        updateVelocity = false;
    }
}

// Taps are noted before the state is checked, so letting go of the stick during a hit still ends a
// run, and the held side is right when movement resumes.
void PlayerMovement::InputEvent(engine::Vec2 dir) {
    inputDirection = dir;
    noteRunTaps(dir.x);
    if (!inMovementState() || isDead) return;
    if (jumpInProgress)
        MoveAirborne();
    else
        MoveGrounded();
}

// A jump that cannot start now is kept with its time, and onLateUpdate tries it again until
// inputBufferTime has passed. An inputBufferTime of 0 switches this off.
void PlayerMovement::InputEventAction(INPUTACTION action) {
    if (action != INPUTACTION::JUMP) return;
    if (tryJump())
        pressBuffer_.clear();
    else if (inputBufferTime > 0.0f)
        pressBuffer_.keep(action, now());
}

void PlayerMovement::onLateUpdate() {
    if (pressBuffer_.pending(now(), inputBufferTime) != INPUTACTION::NONE && tryJump()) pressBuffer_.clear();
}

// JUMPING is refused separately because in the first steps of a jump the ground check still finds
// the floor, and a second press would restart the jump.
bool PlayerMovement::tryJump() {
    if (!inMovementState() || isDead) return false;
    if (state() == UNITSTATE::JUMPING || !IsGrounded()) return false;
    // A running landing recovery ends here, so a jump can follow straight from LAND.
    stopAllRoutines();
    startRoutine(doJump());
    return true;
}

// Stores the velocity for the next physics step in a movement state. There is one slot and the
// last write wins, which MoveGrounded uses when it replaces its own value at the edge of the view.
void PlayerMovement::SetVelocity(engine::Vec3 velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

// The lower sphere's centre is r - 0.1 above the position, so its lowest point is 0.1 below it
// whatever the radius: with r 0.4 the centre is at 0.3 and the bottom at -0.1. Also refreshes the
// isGrounded field, so a call between physics steps changes what doJump and LookToDir see.
bool PlayerMovement::IsGrounded() {
    const engine::Vec3 position = transform().position();
    const float r = radius();
    const engine::Vec3 centre = capsule ? capsule->center() : engine::Vec3(0.0f);
    isGrounded = engine::Physics::checkCapsule(position + centre, position + kUp * (r - kGroundMargin), r,
                                               CollisionLayer);
    return isGrounded;
}

// Tests a small box shifted by viewEdgeMargin towards the facing, so he is stopped before he
// reaches the edge he walks to. With no main camera there is no limit.
bool PlayerMovement::PlayerInsideCamViewArea() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    frustrumPlanes = camera->frustumPlanes();
    const float r = radius();
    const engine::Vec3 centre =
        transform().position() + engine::Vec3(sign(currentDirection) * viewEdgeMargin, 0.0f, 0.0f);
    return engine::Camera::boxInFrustum(frustrumPlanes, centre, engine::Vec3(r * 0.5f));
}

// The look-ahead scales with the stick: at half push the sphere is half as far away. With no input
// it sits on the player himself, which is how MoveAirborne uses it when the stick is at rest.
bool PlayerMovement::WallInFront() const {
    const engine::Vec3 ahead = engine::Vec3(inputDirection.x, 0.0f, inputDirection.y) * lookAheadDistance;
    const float r = radius();
    // Input and world run opposite ways along both axes, so travel goes along -ahead.
    const engine::Vec3 centre = transform().position() + kUp * (r + kGroundMargin) - ahead;
    for (const engine::Collider* c : engine::Physics::overlapSphere(centre, r, CollisionLayer))
        if (CollisionLayer.contains(c->entity().layer())) return true;
    return false;
}

// Detects a double tap, measured from press to press. With a window of 0.3 s, right at 1.0,
// release, right at 1.25 starts a run, since 0.25 is inside it. Right, left, right does not,
// because the left press replaces lastTapSide_. A window of 0 turns running off.
void PlayerMovement::noteRunTaps(float inputX) {
    const int side = inputX > kStickPress ? 1 : inputX < -kStickPress ? -1 : 0;
    // The stick reports while held too; without this a held side would count as one tap after
    // another.
    if (side == heldSide_) return;
    heldSide_ = side;
    // Back in the middle, the run ends, but the last tap's side and time are kept for the next
    // press to compare with.
    if (side == 0) {
        running = false;
        return;
    }
    const float t = now();
    running = runTapWindow > 0.0f && side == lastTapSide_ && t - lastTapTime_ <= runTapWindow;
    lastTapSide_ = side;
    lastTapTime_ = t;
}

void PlayerMovement::MoveGrounded() {
    // During the landing recovery doJump owns the state; walking here would overwrite LAND and cut
    // the recovery short.
    if (state() == UNITSTATE::LAND) return;
    const engine::Vec3 v = velocity();
    // The whole velocity is replaced, so the fall has to be carried over with one step of gravity
    // added. With gravity -10 and a step of 0.02 s, a vertical speed of 0 becomes -0.2.
    const float fallY = v.y + engine::Physics::gravity().y * engine::Time::fixedDelta();
    if (inputDirection != engine::Vec2(0.0f) && !WallInFront() && PlayerInsideCamViewArea()) {
        // Running speeds up x alone; depth keeps ZSpeed. With walkSpeed 3 and a factor of 2, a
        // full push right gives an x velocity of -6.
        const float speed = running ? walkSpeed * runSpeedFactor : walkSpeed;
        SetVelocity({-inputDirection.x * speed, fallY, -inputDirection.y * ZSpeed});
        setPlayerState(UNITSTATE::WALK);
    } else {
        // A wall or the edge of the view also ends here, so a player pushing against one is IDLE,
        // not WALK.
        SetVelocity({0.0f, fallY, 0.0f});
        setPlayerState(UNITSTATE::IDLE);
    }
    // At the edge of the view, up and down still move along the line from the camera through the player.
    const engine::Camera* camera = engine::Camera::main();
    // Replaces the standstill set above, while the state stays IDLE. The speed is the distance
    // from the camera times the push: 8 units away with the stick fully up moves him at up to 8
    // units a second. The vertical part of the line is dropped in favour of the fall.
    if (camera && !PlayerInsideCamViewArea() && inputDirection.y != 0.0f) {
        const engine::Vec3 w = (transform().position() - camera->transform().position()) * inputDirection.y;
        SetVelocity({w.x, fallY, w.z});
    }
    // The facing follows the stick even when the step was refused. Turning away from the edge
    // swings the view test's box back inwards, so a following input event can walk again.
    if (inputDirection.x > 0.0f) currentDirection = DIRECTION::Right;
    if (inputDirection.x < 0.0f) currentDirection = DIRECTION::Left;
    // Takes the body's speed from before this step, not the one just asked for, so the animation
    // follows what the body really did.
    if (animator) setFloat(AnimParams::MovementSpeed, glm::length(v));
    LookToDir(currentDirection);
}

void PlayerMovement::MoveAirborne() {
    const engine::Vec3 v = velocity();
    const float fallY = v.y + engine::Physics::gravity().y * engine::Time::fixedDelta();
    if (WallInFront() || !PlayerInsideCamViewArea()) {
        // Stops sideways travel but lets him fall on. A velocity still waiting is left alone, or a
        // jump started against a wall would lose its take-off.
        if (!updateVelocity) SetVelocity({0.0f, fallY, 0.0f});
        return;
    }
    // Round half to even (the default rounding mode): a light push of the stick neither turns nor steers.
    const float pushed = std::nearbyint(-inputDirection.x);
    // A push of 0.4 rounds to 0, which is neither Left nor Right, so LookToDir returns at once and
    // the facing stays.
    LookToDir(inputDirection.x != 0.0f ? static_cast<DIRECTION>(static_cast<int>(pushed)) : currentDirection);
    const float s = std::clamp(pushed, -1.0f, 1.0f);
    // Speed builds up with each input event: with AirMaxSpeed 3, AirAcceleration 8 and a step of
    // 0.02 s, a full push adds 0.48. The clamp also slows a player who is already faster than
    // AirMaxSpeed.
    const float vx = std::clamp(v.x + AirMaxSpeed * s * engine::Time::fixedDelta() * AirAcceleration,
                                -AirMaxSpeed, AirMaxSpeed);
    // The take-off velocity of the jump routine is never overwritten by air control.
    if (updateVelocity) return;
    const float vz = AllowDepthJumping ? -inputDirection.y * ZSpeed : 0.0f;
    SetVelocity({vx, fallY, vz});
}

// Makes one step of the turn, sized by the frame time, so it has to be called repeatedly to
// finish. The target lies along z although travel is along x. Values other than Left and Right are
// ignored.
void PlayerMovement::LookToDir(DIRECTION dir) {
    if (dir != DIRECTION::Left && dir != DIRECTION::Right) return;
    const float rate = isGrounded ? rotationSpeed : jumpRotationSpeed;
    const engine::Vec3 target(0.0f, 0.0f, -sign(dir));
    transform().lookAlong(
        engine::math::rotateTowards(transform().forward(), target, rate * engine::Time::delta()));
    currentDirection = dir;
}

void PlayerMovement::updateDirection() {
    LookToDir(currentDirection);
}

// Sets the facing at once, but the body turns by a single step; later calls to LookToDir complete
// it.
void PlayerMovement::SetDirection(DIRECTION dir) {
    currentDirection = dir;
    LookToDir(dir);
}

void PlayerMovement::setPlayerState(UNITSTATE newState) {
    if (!playerState) {
        engine::Log::info("no playerState found on this gameObject");
        return;
    }
    playerState->SetState(newState);
}

// The stopped routine no longer reaches the line that clears jumpInProgress, so it is cleared
// here; otherwise input would go on being treated as air control.
void PlayerMovement::CancelJump() {
    jumpInProgress = false;
    stopAllRoutines();
}

// Input and jumps are refused from here on by the isDead checks in InputEvent and tryJump.
// Routines keep running, which is why Revive cancels them.
void PlayerMovement::Death() {
    isDead = true;
    SetVelocity(engine::Vec3(0.0f));
}

void PlayerMovement::Revive() {
    isDead = false;
    CancelJump();
    SetVelocity(engine::Vec3(0.0f));
}

// Starts the jump, pushes until the ground is lost, waits for the landing, then holds LAND for the
// recovery. The waits read isGrounded, which onFixedStep refreshes, and the push reaches the body
// just while the state is in MovementStates.
engine::Routine PlayerMovement::doJump() {
    jumpInProgress = true;
    setPlayerState(UNITSTATE::JUMPING);
    setBool(AnimParams::JumpInProgress, true);
    if (animator) {
        animator->SetAnimatorTrigger(AnimParams::JumpUp);
        animator->ShowDustEffectJump();
    }
    if (!jumpUpVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpUpVoice, transform().position());
    co_await engine::nextFixedStep();

    // One push may not be enough, because the ground check reaches 0.1 below the feet: at
    // JumpForce 4 and a step of 0.02 s he rises 0.08, still counts as grounded and is pushed
    // again. The push is straight up; sideways speed comes from MoveAirborne afterwards.
    while (isGrounded) {
        SetVelocity(kUp * JumpForce);
        co_await engine::nextFixedStep();
    }
    while (!isGrounded) co_await engine::nextFixedStep();

    setPlayerState(UNITSTATE::LAND);
    SetVelocity(engine::Vec3(0.0f));
    setFloat(AnimParams::MovementSpeed, 0.0f);
    setBool(AnimParams::JumpInProgress, false);
    setBool(AnimParams::JumpKickActive, false);
    if (animator) animator->ShowDustEffectLand();
    GlobalAudioPlayer::PlaySFX(SoundNames::FootStep);
    if (!jumpLandVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpLandVoice, transform().position());
    // From here input goes to MoveGrounded again, which does nothing until LAND is over.
    jumpInProgress = false;

    // Without a UnitState the state reads IDLE, and there is no recovery to wait for.
    if (state() != UNITSTATE::LAND) co_return;
    co_await engine::seconds(landRecoveryTime);
    // A hit taken while landing has its own way back to IDLE; the recovery must not cut it short.
    if (state() == UNITSTATE::LAND) setPlayerState(UNITSTATE::IDLE);
}

UNITSTATE PlayerMovement::state() const {
    return playerState ? playerState->currentState : UNITSTATE::IDLE;
}

// An empty MovementStates answers false for any state, so neither input nor stored velocities
// would move the player.
bool PlayerMovement::inMovementState() const {
    return std::find(MovementStates.begin(), MovementStates.end(), state()) != MovementStates.end();
}

engine::Vec3 PlayerMovement::velocity() const {
    return rb ? rb->velocity() : engine::Vec3(0.0f);
}

float PlayerMovement::radius() const {
    return capsule ? capsule->scaledRadius() : 0.0f;
}

void PlayerMovement::setBool(const char* name, bool value) {
    if (animator) animator->SetAnimatorBool(name, value);
}

void PlayerMovement::setFloat(const char* name, float value) {
    if (animator) animator->SetAnimatorFloat(name, value);
}

}  // namespace game
