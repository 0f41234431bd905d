// PlayerCombat: the player character's fighting component, on the root beside PlayerMovement and the
// shared UnitState. Its sources follow its three concerns: PlayerCombatAttacks.cpp (punch and kick
// chains, ground attacks, the jump kick, the hit check), PlayerCombatReactions.cpp (blocking, taking
// hits, knockdown, death) and PlayerCombatItems.cpp (picking up, swinging and breaking weapons).
// PlayerCombat.cpp holds its data, start-up and per-frame duties.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/DIRECTION.h"
#include "game/core/DamageObject.h"
#include "game/core/IDamagable.h"
#include "game/core/INPUTACTION.h"
#include "game/core/IProjectileThrower.h"
#include "game/core/KnockDown.h"
#include "game/core/UNITSTATE.h"
#include "game/input/PressBuffer.h"

namespace engine {
class Collider;
class Entity;
class RigidBody;
}  // namespace engine

namespace game {

class InputManager;
class UnitAnimator;
class UnitState;
struct Weapon;

class PlayerCombat : public engine::Behaviour,
                     public IDamagable,
                     public IProjectileThrower,
                     public KnockDownable {
public:
    /// Where a held weapon's hand model is attached.
    engine::Ref<engine::Entity> weaponBone;
    /// The model's animation bridge (found in the children at start).
    engine::Ref<UnitAnimator> animator;
    /// The shared state (found at start).
    engine::Ref<UnitState> playerState;
    /// The player's body (found at start).
    engine::Ref<engine::RigidBody> rb;
    /// Depth (z) extent of every hit box, metres.
    float hitZRange = 2.0f;
    /// Index of the current entry in the active combo chain.
    int attackNum = -1;
    /// The punch chain, in order.
    std::vector<DamageObjectPtr> PunchCombo;
    /// The kick chain, in order.
    std::vector<DamageObjectPtr> KickCombo;
    /// The air attack.
    DamageObjectPtr JumpKickData = std::make_shared<DamageObject>();
    /// Punch on a grounded enemy.
    DamageObjectPtr GroundPunchData = std::make_shared<DamageObject>();
    /// Kick on a grounded enemy.
    DamageObjectPtr GroundKickData = std::make_shared<DamageObject>();
    /// Punch while running; without a trigger a running punch is a plain one.
    DamageObjectPtr DashPunchData = std::make_shared<DamageObject>();
    /// Punch and kick pressed together: a spin that hits everything around; without a trigger there is none.
    DamageObjectPtr SpinData = std::make_shared<DamageObject>();
    /// Reach of the spin all round, metres.
    float spinReach = 1.5f;
    /// Hit points the spin costs; it never leaves fewer than 1 and is not there at 1.
    int spinHealthCost = 3;
    /// Seconds an enemy walked into while staggered is held; 0 never grabs.
    float grabHoldTime = 0.0f;
    /// How close along x a staggered enemy ahead must be to be grabbed, metres.
    float grabReach = 0.9f;
    /// Punch while holding: a knee to the held enemy.
    DamageObjectPtr KneeData = std::make_shared<DamageObject>();
    /// Knees one hold allows.
    int maxKnees = 3;
    /// A push of the stick while holding throws the held enemy that way; whoever it lands on goes down too.
    DamageObjectPtr ThrowData = std::make_shared<DamageObject>();
    /// The enemy held now, if any.
    engine::Ref<engine::Entity> heldEnemy;
    /// The attack started last.
    DamageObjectPtr lastAttack;
    /// Hits from behind are blocked too.
    bool blockAttacksFromBehind = false;
    /// A queued chain step survives only if the previous attack hit something.
    bool comboContinueOnHit = true;
    /// Switching between punch and kick restarts the chain.
    bool resetComboChainOnChangeCombo = false;
    /// Hits during jumps and jump kicks are ignored.
    bool invulnerableDuringJump = false;
    /// While defending, the facing follows the horizontal input.
    bool canTurnWhileDefending = false;
    /// Seconds spent in HIT before the delayed "Ready".
    float hitRecoveryTime = 0.4f;
    /// Seconds after an unblocked hit during which further hits are dropped.
    float hitThreshold = 0.2f;
    /// Push away from the inflictor on a blocked hit.
    float hitKnockBackForce = 1.5f;
    /// Reach of ground punch and ground kick, metres.
    float GroundAttackDistance = 1.5f;
    /// Hits in quick succession that knock the player down.
    int knockdownHitCount = 3;
    /// Seconds spent lying on the ground after a knockdown.
    float KnockdownTimeout = 0.0f;
    /// Upward speed of a knockdown, m/s.
    float KnockdownUpForce = 5.0f;
    /// Speed away from the inflictor of a knockdown, m/s.
    float KnockbackForce = 4.0f;
    /// Seconds of the stand-up after a knockdown.
    float KnockdownStandUpTime = 0.8f;
    /// Voice played when knocked down.
    std::string knockdownVoiceSFX;
    /// Voice played when hit.
    std::string hitVoiceSFX;
    /// Voice played on death.
    std::string DeathVoiceSFX;
    /// Sound of a blocked hit.
    std::string defenceHitSFX;
    /// Facing as this component sees it; 0 until the first horizontal input.
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    /// The weapon pickup in reach, if any.
    engine::Ref<engine::Entity> itemInRange;
    /// The weapon held, if any.
    std::shared_ptr<Weapon> currentWeapon;
    /// Declared tuning value; nothing reads it.
    DIRECTION defendDirection = static_cast<DIRECTION>(0);
    /// A punch chain step is queued for the next Ready.
    bool continuePunchCombo = false;
    /// A kick chain step is queued for the next Ready.
    bool continueKickCombo = false;
    /// Game time at which lastAttack started.
    float lastAttackTime = 0.0f;
    /// The last hit check reached something damageable.
    bool targetHit = false;
    /// Unblocked hits counted towards a knockdown.
    int hitKnockDownCount = 0;
    /// Seconds within which consecutive hits add to the count.
    int hitKnockDownResetTime = 2;
    /// Game time of the last unblocked hit.
    float LastHitTime = 0.0f;
    /// Set once by Death.
    bool isDead = false;
    /// Number of the layer "Enemy" (set at start).
    int EnemyLayer = -1;
    /// Number of the layer "DestroyableObject" (set at start).
    int DestroyableObjectLayer = -1;
    /// Number of the layer "Environment" (set at start).
    int EnvironmentLayer = -1;
    /// What hit checks look for: enemies and breakable objects (set at start).
    engine::LayerMask HitLayerMask;
    /// Copy of the animation boolean "isGrounded".
    bool isGrounded = false;
    /// Pending velocity, applied at the next fixed step.
    engine::Vec3 fixedVelocity{0.0f};
    /// A pending velocity waits.
    bool updateVelocity = false;
    /// Source of the defend state (found at start).
    engine::Ref<InputManager> inputManager;
    /// Input that started lastAttack.
    INPUTACTION lastAttackInput = INPUTACTION::NONE;
    /// Facing when lastAttack started.
    DIRECTION lastAttackDirection = static_cast<DIRECTION>(0);
    /// States in which punch and kick presses are handled.
    std::vector<UNITSTATE> AttackStates{UNITSTATE::IDLE,  UNITSTATE::WALK, UNITSTATE::JUMPING,
                                        UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::DEFEND};
    /// States in which hits are taken.
    std::vector<UNITSTATE> HitableStates{
        UNITSTATE::DEFEND, UNITSTATE::HIT,   UNITSTATE::IDLE, UNITSTATE::LAND,       UNITSTATE::PUNCH,
        UNITSTATE::KICK,   UNITSTATE::THROW, UNITSTATE::WALK, UNITSTATE::GROUNDKICK, UNITSTATE::GROUNDPUNCH};
    /// Seconds a punch or kick press that cannot be performed yet is kept for; 0 drops it at once.
    float inputBufferTime = 0.0f;
    /// States from which the player may defend.
    std::vector<UNITSTATE> DefendStates{UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK};

    // ---- data, start-up and per-frame duties (PlayerCombat.cpp) ----

    /// Subscribes to the input manager's action and movement streams.
    /// Which player's input this fighter hears (0 player one, 1 player two).
    int playerIndex = 0;
    /// Hears player `index`'s input from now on.
    void setPlayerIndex(int index);
    /// Which player `unit` is: its combat's index, 0 for a unit without one.
    [[nodiscard]] static int playerIndexOf(const engine::Entity& unit);

    void onEnable() override;
    /// Finds its references and layers; makes jumps hittable unless invulnerableDuringJump.
    void onStart() override;
    /// Reads "isGrounded" back from the animator, then the defend duty.
    void onUpdate() override;
    /// Applies a pending velocity, in every state.
    void onFixedStep() override;
    /// A kept press, once it can be performed (after the frame's delayed calls, which end recoveries);
    /// then moves the root by the model's root motion.
    void onLateUpdate() override;

    /// Stores a velocity for the next fixed step.
    void SetVelocity(engine::Vec3 velocity);
    /// Follows the horizontal input's sign.
    void MovementInputEvent(engine::Vec2 inputVector);
    /// Turns the root at once to look along (0, 0, -dir).
    void TurnToDir(DIRECTION dir);
    /// Whether g lies on the side the player faces.
    [[nodiscard]] bool isFacingTarget(const engine::Entity* g) const;

    /// Projectiles fly along the current facing.
    [[nodiscard]] DIRECTION throwDirection() const override { return currentDirection; }
    /// The held weapon's attack record, or null with empty hands.
    [[nodiscard]] DamageObjectPtr weaponAttack() const override;
    /// The hand bone weapons and projectiles start from.
    [[nodiscard]] engine::Entity* weaponBoneEntity() const override { return weaponBone.get(); }

    // ---- attacks (PlayerCombatAttacks.cpp) ----

    /// The attack decision for a punch or kick press.
    void CombatInputEvent(INPUTACTION action);
    /// Starts an attack: trigger, state, record, facing, and the delayed "Ready" (none for a jump kick).
    void doAttack(const DamageObjectPtr& d, UNITSTATE state, INPUTACTION inputAction);
    /// Back to IDLE, or the queued chain step.
    void Ready();
    /// The hit check at an attack's impact frame.
    void CheckForHit();
    /// Hits each object in front once while the jump kick lasts.
    [[nodiscard]] engine::Routine JumpKickInProgress();
    /// Whether the nearest faced enemy within reach lies on the ground.
    [[nodiscard]] bool NearbyEnemyDown() const;

    // ---- reactions (PlayerCombatReactions.cpp) ----

    /// Receives a hit: block it, take it, or be knocked down; a blocked or taken one freezes both sides.
    void Hit(const DamageObjectPtr& d) override;
    /// Both sides of a blow freeze for `seconds`; the own timings count from the freeze's end.
    void HitStop(float seconds);
    /// The defend duty: holds DEFEND while the defend input is held.
    void Defend(bool defend);
    /// The reaction to a blocked hit.
    void Defend(const DamageObjectPtr& d);
    /// Counts hits in quick succession.
    void UpdateHitCounter();
    /// This component's own ground test: a short ray down against "Environment".
    [[nodiscard]] bool IsGrounded() const;
    /// Thrown up and away from the inflictor, landing (with `landSound`, empty: the plain fall), lying and
    /// standing up.
    [[nodiscard]] engine::Routine KnockDownSequence(engine::Ref<engine::Entity> inflictor,
                                                    std::string landSound);
    /// Dies once: stops everything, tells the enemies, then leads to the game-over screen; with another
    /// player still in the fight, leaves it instead (PlayerSpawnPoint brings him back).
    void Death();
    /// Fades out and shows the game-over screen alone.
    [[nodiscard]] engine::Routine ReStartLevel();
    /// With two players, whether another one is still in the fight, so this one's death ends no game.
    [[nodiscard]] bool othersFightOn() const;
    /// Back in the fight after being down (called by name, "Revive"): alive, idle, the model playing
    /// from its start.
    void Revive();

    // ---- items (PlayerCombatItems.cpp) ----

    /// A weapon pickup came into reach.
    void ItemInRange(engine::Entity* item);
    /// A weapon pickup left reach.
    void ItemOutOfRange(engine::Entity* item);
    /// The pickup move.
    void interactWithItem();
    /// Tells the item in range "OnPickup".
    void pickupItem();
    /// Takes a weapon into the hand.
    void equipWeapon(const std::shared_ptr<Weapon>& weapon);
    /// Swings the held weapon and wears it.
    void useCurrentWeapon();
    /// Breaks the held weapon after `delay` seconds.
    [[nodiscard]] engine::Routine destroyCurrentWeapon(float delay);
    /// The held weapon, or none.
    [[nodiscard]] std::shared_ptr<Weapon> GetCurrentWeapon() const { return currentWeapon; }

private:
    /// Starts the jump kick if its record has a trigger; whether it did.
    bool doJumpKick();
    /// A punch or kick press, when the state allows attacks; whether it started, queued or did anything.
    bool tryAttack(INPUTACTION action);
    /// The punch press; whether it did anything.
    bool punchDecision();
    /// The kick press; whether it did anything.
    bool kickDecision();
    /// Notes the press's frame; whether the other of punch and kick was pressed within a frame of it.
    bool pressedTogether(INPUTACTION action);
    /// Starts the spin when it is there to do; whether it did.
    bool trySpin();
    /// Everything the spin reaches around the player.
    [[nodiscard]] std::vector<engine::Collider*> spinBox() const;
    /// Performs a kept press once it can be.
    void performBufferedPress();

    // ---- grab and throw (PlayerCombatGrab.cpp) ----

    /// Keeps a hold going or ends it; else grabs a staggered enemy walked into.
    void holdDuty();
    /// Grabs the staggered enemy ahead within reach, if there is one; whether it did.
    bool tryGrab();
    /// Lets the held enemy go, ready again when `free`, and stands the player up.
    void releaseHeld(bool free);
    /// A punch while holding; whether the press was taken.
    bool heldPress(INPUTACTION action);
    /// The stick while holding: a fresh push to a side throws that way.
    void heldStick(float x);
    /// Throws the held enemy ahead (`forward`) or behind.
    void throwHeld(bool forward);
    /// Knocks down the enemies the thrown one flies into until it is down.
    [[nodiscard]] engine::Routine ThrownFlight(engine::Ref<engine::Entity> thrown);
    /// The previous attack's combo window is open.
    [[nodiscard]] bool comboWindowOpen() const;
    /// Entry `index` of `chain`, or null when it lies outside.
    [[nodiscard]] static DamageObjectPtr entryAt(const std::vector<DamageObjectPtr>& chain, int index);
    /// The hit box centred `facing` metres along x from the attacker, for the last attack.
    [[nodiscard]] std::vector<engine::Collider*> hitBox(DIRECTION facing) const;
    /// The shared state, IDLE when there is none.
    [[nodiscard]] UNITSTATE state() const;
    /// Writes the shared state, when there is one.
    void setState(UNITSTATE s);
    /// Sets a trigger through the bridge, when there is one.
    void trigger(const std::string& name);
    /// Sets a bool through the bridge, when there is one.
    void setBool(const std::string& name, bool value);
    /// Throws the player down: the knockdown routine under its name, and the sounds.
    void startKnockDown(const DamageObjectPtr& d);
    /// Blocks or takes a hit that reached the player; whether it was blocked.
    bool receiveHit(const DamageObjectPtr& d);
    /// The short reaction to an unblocked hit that neither kills nor knocks down.
    void hitReaction(const DamageObjectPtr& d, bool facingInflictor);
    /// Touch-down after a knockdown: the jolt, dust and sound, then the slide to rest.
    [[nodiscard]] engine::Routine KnockDownLanding(std::string sound);
    /// The knock-down's parts: the model, the body, this component's ground test and its pending velocity.
    [[nodiscard]] UnitAnimator* knockDownModel() const override;
    [[nodiscard]] engine::RigidBody* knockDownBody() const override;
    [[nodiscard]] bool knockDownGrounded() override;
    void knockDownPush(engine::Vec3 velocity) override;
    /// Plays a sound 1 m above the player.
    void playVoice(const std::string& name) const;

    /// The press kept for inputBufferTime.
    PressBuffer pressBuffer_;
    /// Frames of the last punch and kick presses, for telling a press of both together.
    uint64_t punchPressFrame_ = kNeverPressed;
    uint64_t kickPressFrame_ = kNeverPressed;
    static constexpr uint64_t kNeverPressed = UINT64_MAX;
    /// When the hold began, the knees given in it, and whether the stick came back to rest since.
    float grabTime_ = 0.0f;
    int knees_ = 0;
    bool throwArmed_ = false;
    /// The horizontal input last given: walking into an enemy is pushing towards it.
    float pushX_ = 0.0f;
};

}  // namespace game
