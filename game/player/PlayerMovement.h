// PlayerMovement: the player character's locomotion. Turns the input manager's movement vector and jump
// action into rigid-body velocities: walking on the ground, steering in the air, the jump over several
// physics steps, wall and camera-edge stops, turning towards travel, and the locomotion animation
// parameters. It moves the player only while the shared UnitState is one of MovementStates; in any
// other state PlayerCombat owns the velocity.
//
// Axes: facing d (Left = 1, Right = -1) points along world +x * d; input x = +1 drives towards -x,
// input y = +1 towards -z; a unit facing d looks along (0, 0, -d).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "game/core/DIRECTION.h"
#include "game/core/INPUTACTION.h"
#include "game/core/UNITSTATE.h"
#include "game/input/PressBuffer.h"

namespace engine {
class RigidBody;
class CapsuleCollider;
}  // namespace engine

namespace game {

class UnitAnimator;
class UnitState;

class PlayerMovement : public engine::Behaviour {
public:
    /// The model's animation bridge (found in the children at start when not set).
    engine::Ref<UnitAnimator> animator;
    /// The player's body (found on the object at start when not set).
    engine::Ref<engine::RigidBody> rb;
    /// The state shared with PlayerCombat (found on the object at start when not set).
    engine::Ref<UnitState> playerState;
    /// Body shape used by the ground and wall checks (found on the object at start when not set).
    engine::Ref<engine::CapsuleCollider> capsule;
    /// Ground speed along x, m/s.
    float walkSpeed = 3.0f;
    /// Speed in depth (z), on the ground and for depth jumping, m/s.
    float ZSpeed = 1.5f;
    /// Upward take-off velocity, m/s.
    float JumpForce = 8.0f;
    /// Tuning flag kept for data; nothing reads it.
    bool AllowAirControl = false;
    /// Allows z movement while airborne.
    bool AllowDepthJumping = false;
    /// Factor of the air-control acceleration.
    float AirAcceleration = 3.0f;
    /// Limit of the horizontal air speed and base of the air acceleration, m/s.
    float AirMaxSpeed = 3.0f;
    /// Turning rate on the ground, rad/s.
    float rotationSpeed = 15.0f;
    /// Turning rate in the air, rad/s.
    float jumpRotationSpeed = 30.0f;
    /// How far ahead the wall check looks, m.
    float lookAheadDistance = 0.2f;
    /// Time spent in LAND after touching down, s.
    float landRecoveryTime = 0.1f;
    /// Two presses of one side within this many seconds run that way until it is let go; 0 never runs.
    float runTapWindow = 0.0f;
    /// Running speed over walkSpeed.
    float runSpeedFactor = 1.8f;
    /// Running now.
    bool running = false;
    /// Seconds a jump press that cannot be performed yet (mid-attack, mid-air, hit) is kept for; 0 drops it.
    float inputBufferTime = 0.0f;
    /// Layers that count as ground and as walls (the player's own layer must not be among them).
    engine::LayerMask CollisionLayer{};
    /// Sound played at take-off at the player's position; empty plays none.
    std::string jumpUpVoice;
    /// Sound played on landing at the player's position; empty plays none.
    std::string jumpLandVoice;
    /// Current facing; 0 until the first horizontal input.
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    /// Last movement vector received.
    engine::Vec2 inputDirection{0.0f};
    /// A jump is running (enemies read it).
    bool jumpInProgress = false;
    /// Result of the last ground check.
    bool isGrounded = false;
    /// Set once by Death; movement and jump input are ignored from then on.
    bool isDead = false;
    /// Velocity waiting for the next physics step.
    engine::Vec3 fixedVelocity{0.0f};
    /// A pending velocity waits to be applied.
    bool updateVelocity = false;
    /// The main camera's view planes, refreshed by every view test.
    engine::Frustum frustrumPlanes{};
    /// Result of the view test of the last physics step.
    bool playerInCameraView = false;
    /// Tuning value kept for data; nothing reads it.
    float frustrumDistance = 1.0f;
    /// How far ahead of the player the picture must still reach for him to walk on, m: an enemy within
    /// reach of him is never cut off at the picture's edge.
    float viewEdgeMargin = 1.0f;
    /// States in which this component moves the player.
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::JUMPING,
                                          UNITSTATE::JUMPKICK, UNITSTATE::LAND};

    /// Subscribes to the input manager's movement and action streams.
    void onEnable() override;
    /// Fills the missing references and logs those still missing.
    void onStart() override;
    /// Performs a kept jump press once it can be (after the frame's delayed calls, which end recoveries).
    void onLateUpdate() override;
    /// Ground check, animation parameters, view test, then the pending velocity.
    void onFixedStep() override;

    /// Stores the movement vector and moves (air or ground) when allowed.
    void InputEvent(engine::Vec2 dir);
    /// Starts a jump when allowed.
    void InputEventAction(INPUTACTION action);
    /// Stores a velocity for the next physics step.
    void SetVelocity(engine::Vec3 velocity);
    /// Capsule overlap just below the feet; also stored in isGrounded.
    bool IsGrounded();
    /// Whether a small box viewEdgeMargin ahead of the player is in the main camera's view (true without
    /// one).
    bool PlayerInsideCamViewArea();
    /// Whether something on CollisionLayer is just ahead in the direction of travel.
    [[nodiscard]] bool WallInFront() const;
    /// Follows the presses of a side: a second within runTapWindow starts running, letting go ends it.
    void noteRunTaps(float inputX);
    /// Walking on the ground, once per movement event.
    void MoveGrounded();
    /// Air control, once per movement event while a jump runs.
    void MoveAirborne();
    /// Turns towards facing `dir` at the current turning rate; anything but Left and Right is ignored.
    void LookToDir(DIRECTION dir);
    /// Turns towards the current facing.
    void updateDirection();
    /// The current facing.
    [[nodiscard]] DIRECTION getCurrentDirection() const { return currentDirection; }
    /// Sets the facing and turns towards it.
    void SetDirection(DIRECTION dir);
    /// Writes the shared state (logged when there is none).
    void setPlayerState(UNITSTATE state);
    /// Ends a running jump and every routine of this component.
    void CancelJump();
    /// The "Death" message: no more movement; the pending velocity becomes zero.
    void Death();

private:
    /// Starts a jump when the state and the ground allow one; whether it did.
    bool tryJump();
    /// Take-off, the climb, the fall, the landing and the short recovery in LAND.
    engine::Routine doJump();
    /// The shared state, or IDLE when there is none.
    [[nodiscard]] UNITSTATE state() const;
    /// Whether the shared state is one of MovementStates.
    [[nodiscard]] bool inMovementState() const;
    /// The body's velocity, or zero without a body.
    [[nodiscard]] engine::Vec3 velocity() const;
    /// The capsule's radius, or 0 without a capsule.
    [[nodiscard]] float radius() const;
    /// Sets a bool on the bridge when there is one.
    void setBool(const char* name, bool value);
    /// Sets a float on the bridge when there is one.
    void setFloat(const char* name, float value);

    /// The jump press kept for inputBufferTime.
    PressBuffer pressBuffer_;
    /// The side held now (-1, 0, +1) and the side and game time of the last press.
    int heldSide_ = 0;
    int lastTapSide_ = 0;
    float lastTapTime_ = 0.0f;
};

}  // namespace game
