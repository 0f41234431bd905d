// EnemyActions: everything an enemy is and can do, without a will of its own. It holds the enemy's tuning
// and state and offers what the decision logic (EnemyAI, which derives from it) combines: walking towards
// or away from the target at a depth offset, facing, three sensors (ground, wall, pit), attacking, the hit
// check, and the reactions to being hit. It has no per-frame hooks: EnemyAI's hooks call OnStart,
// OnFixedUpdate and OnLateUpdate.
//
// Movement is a one-slot mailbox: Move and SetVelocity store a wanted velocity at any time, and the next
// physics step writes it into the rigid body; the last request before a step wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/DIRECTION.h"
#include "game/core/DamageObject.h"
#include "game/core/ENEMYTACTIC.h"
#include "game/core/Grab.h"
#include "game/core/IDamagable.h"
#include "game/core/IProjectileThrower.h"
#include "game/core/KnockDown.h"
#include "game/core/RANGE.h"
#include "game/core/UNITSTATE.h"

namespace engine {
class CapsuleCollider;
class Entity;
class RigidBody;
class TextAsset;
}  // namespace engine

namespace game {

class UnitAnimator;

class EnemyActions : public engine::Behaviour,
                     public IDamagable,
                     public IProjectileThrower,
                     public IGrabbable,
                     public KnockDownable {
public:
    /// The unit-destroyed event's type: the destroyed unit's object.
    using UnitEventHandler = engine::Event<engine::Entity*>;
    /// Raised once for each enemy that is destroyed (death, or removal by the kill box).
    static inline UnitEventHandler OnUnitDestroy;
    /// Raised with the enemy's object when a hit reaches it, blocked or not (the HUD's bar shows it).
    static inline UnitEventHandler OnHitTaken;

    /// What the enemy faces, walks to and attacks; the object tagged "Player" when empty at start.
    engine::Ref<engine::Entity> target;
    /// Bridge to the model's animator; shares the enemy's facing. The model's own when empty at start.
    engine::Ref<UnitAnimator> animator;
    /// The model object; nothing reads it.
    engine::Ref<engine::Entity> GFX;
    /// The enemy's rigid body; the sibling one when empty at start.
    engine::Ref<engine::RigidBody> rb;
    /// The enemy's body, which the sensors measure; the sibling one when empty at start.
    engine::Ref<engine::CapsuleCollider> capsule;
    /// The enemy's attacks, played in turn or at random.
    std::vector<DamageObjectPtr> AttackList;
    /// Attacks are picked at random rather than in list order.
    bool PickRandomAttack = false;
    /// Depth of the hit box and of the attack band, metres.
    float hitZRange = 2.0f;
    /// Chance in percent of blocking a blockable hit in a defendable state.
    float defendChance = 0.0f;
    /// Seconds from a plain hit until the enemy is ready again.
    float hitRecoveryTime = 0.4f;
    /// Seconds from the start of standing up until the enemy is ready again.
    float standUpTime = 1.1f;
    /// At start, attacking becomes a defendable state.
    bool canDefendDuringAttack = false;
    /// The enemy also attacks a player in the middle of a jump.
    bool AttackPlayerAirborne = false;
    /// The attack last started; the hit check uses it.
    DamageObjectPtr lastAttack;
    /// Index of the next attack in list order (of the last one when picked at random).
    int AttackCounter = 0;
    /// At start, the layer "Enemy" joins the hit mask.
    bool canHitEnemies = false;
    /// At start, the layer "DestroyableObject" joins the hit mask.
    bool canHitDestroyableObjects = false;
    /// Game time of the last attack started or hit taken.
    float lastAttackTime = 0.0f;
    /// At start, the name is drawn from the names list.
    bool pickARandomName = false;
    /// Enemy names, one a line.
    std::shared_ptr<engine::TextAsset> enemyNamesList;
    /// The name the enemy health bar shows.
    std::string enemyName;
    /// Outer edge of the attack band along x, metres.
    float attackRangeDistance = 1.4f;
    /// Distance the close tactic keeps, metres.
    float closeRangeDistance = 2.0f;
    /// Distance the medium tactic keeps, metres.
    float midRangeDistance = 3.0f;
    /// Distance the far tactic keeps, metres.
    float farRangeDistance = 4.5f;
    /// Width of the stand-still band of the distance-keeping tactics, metres.
    float RangeMarging = 1.0f;
    /// Speed towards the target, metres per second.
    float walkSpeed = 1.95f;
    /// Speed when backing away, metres per second.
    float walkBackwardSpeed = 1.2f;
    /// Distance within which the enemy notices its target, metres.
    float sightDistance = 10.0f;
    /// Least seconds between two attacks.
    float attackInterval = 1.2f;
    /// Turning rate towards the target, radians per second.
    float rotationSpeed = 15.0f;
    /// How far ahead the wall and pit sensors probe, metres.
    float lookaheadDistance = 0.0f;
    /// The pit sensor never reports a pit.
    bool ignoreCliffs = false;
    /// Seconds a knocked-down enemy lies before standing up.
    float KnockdownTimeout = 0.0f;
    /// Upward speed of the knock-down launch, metres per second.
    float KnockdownUpForce = 5.0f;
    /// Speed away from the attacker on a hit or a knock-down, metres per second.
    float KnockbackForce = 4.0f;
    /// Layers the hit box reaches; built at start.
    engine::LayerMask HitLayerMask;
    /// Layers that count as ground, walls and floor for the sensors.
    engine::LayerMask CollisionLayer;
    /// At start, six tuning values are varied a little, so a crowd does not move in step.
    bool randomizeValues = true;
    /// Scale of the depth spread of a group of enemies.
    float zSpreadMultiplier = 2.0f;
    /// The last distance band to the target.
    RANGE range = RANGE::ATTACKRANGE;
    /// The tactic the enemy manager gave.
    ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
    /// What the enemy is doing.
    UNITSTATE enemyState = UNITSTATE::IDLE;
    /// Facing along x, +1 or -1 once the enemy has faced its target; 0 before.
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    /// The target has been seen.
    bool targetSpotted = false;
    /// Result of the last pit test.
    bool cliffSpotted = false;
    /// Result of the last wall test.
    bool wallspotted = false;
    /// Result of the last ground test.
    bool isGrounded = false;
    /// The enemy has died; it never comes back.
    bool isDead = false;
    /// Last wanted walking direction, not normalised; the sensors probe along it.
    engine::Vec3 moveDirection{0.0f};
    /// Straight-line distance to the target, refreshed each frame by the AI.
    float distance = 0.0f;
    /// Velocity the next physics step writes into the rigid body.
    engine::Vec3 fixedVelocity{0.0f};
    /// fixedVelocity waits to be applied.
    bool updateVelocity = false;
    /// States in which Move stops the enemy instead of moving it.
    std::vector<UNITSTATE> NoMovementStates{UNITSTATE::DEATH,
                                            UNITSTATE::ATTACK,
                                            UNITSTATE::DEFEND,
                                            UNITSTATE::GROUNDHIT,
                                            UNITSTATE::HIT,
                                            UNITSTATE::IDLE,
                                            UNITSTATE::KNOCKDOWNGROUNDED,
                                            UNITSTATE::STANDUP};
    /// States in which a hit reaches the enemy.
    std::vector<UNITSTATE> HitableStates{UNITSTATE::ATTACK,  UNITSTATE::DEFEND, UNITSTATE::HIT,
                                         UNITSTATE::IDLE,    UNITSTATE::KICK,   UNITSTATE::PUNCH,
                                         UNITSTATE::STANDUP, UNITSTATE::WALK,   UNITSTATE::KNOCKDOWNGROUNDED};
    /// Depth offset of this enemy from its target's depth, metres.
    float ZSpread = 0.0f;
    /// Target position minus own position, refreshed each frame by the AI.
    engine::Vec3 distanceToTarget{0.0f};
    /// States in which the enemy may block.
    std::vector<UNITSTATE> defendableStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};
    /// How far an attack's wind-up tints the model towards attackTellColor, 0 to 1, from the attack's start
    /// to its hit check, so a player sees the blow coming; 0 shows no tell.
    float attackTellStrength = 0.0f;
    /// The wind-up's tint.
    engine::Color attackTellColor{1.0f, 0.85f, 0.3f, 1.0f};
    /// A thrown attack: its clip spawns a projectile that carries this record; none throws nothing.
    DamageObjectPtr RangedAttack;
    /// Least seconds between two throws.
    float rangedInterval = 2.5f;
    /// Farthest distance along x the enemy throws from, metres.
    float rangedRange = 8.0f;

    // A boss's rules; the defaults leave an enemy without them.

    /// A knock-down blow knocks the enemy down only once the hit points it leaves are at most this share of
    /// the most; above it he stands his ground and takes a plain hit. 1 always goes down.
    float knockDownBelowHealth = 1.0f;
    /// A player can hold the enemy while it is staggered.
    bool canBeGrabbed = true;
    /// The boss bar shows this enemy while he lives.
    bool isBoss = false;
    /// Sound played where the enemy appears as its wave starts; empty plays nothing.
    std::string appearSFX;
    /// The charge: a wind-up (its clip's hit check ends it) and then a run along x at chargeSpeed that hands
    /// the record to everyone it meets, once each, until chargeDistance, a wall or a pit; null never charges.
    DamageObjectPtr ChargeAttack;
    /// Speed of the charge's run, metres per second.
    float chargeSpeed = 8.0f;
    /// Longest run of a charge, metres.
    float chargeDistance = 8.0f;
    /// A charge starts only at a standing target at least this far along x (and within chargeDistance), in
    /// line in depth, no sooner than chargeInterval seconds after the last one (or the enemy's appearance).
    float chargeMinDistance = 3.0f;
    float chargeInterval = 5.0f;
    /// Seconds from the run's end until the enemy is ready again.
    float chargeRecoveryTime = 0.6f;
    /// Light blows (all but knock-down blows) the enemy takes on his feet without a stagger within
    /// poiseWindow seconds of the first of them: hurt, flashed and frozen by the hit-stop, he carries on with
    /// what he was doing. The next blow staggers him and the count starts again; 0 staggers at every blow.
    int poiseHits = 0;
    float poiseWindow = 1.5f;
    /// Phase two: once his hit points fall to helpersBelowHealth of the most he roars and calls helperCount
    /// enemies of the template helperTemplate, who come in from either side helperEntryDistance metres
    /// along x from his target. They fall with him. A count of 0 calls nobody.
    std::string helperTemplate;
    int helperCount = 0;
    float helpersBelowHealth = 0.5f;
    float helperEntryDistance = 7.0f;

    // Called by EnemyAI's hooks.

    /// Start-up: name, target, the manager's active list, defendable states, hit mask.
    void OnStart();
    /// Physics step: writes a waiting wanted velocity into the rigid body, once.
    void OnFixedUpdate();
    /// After all updates: moves the root motion the model gathered onto the enemy's own object.
    void OnLateUpdate();

    // Locomotion and sensing.

    /// Multiplies six tuning values by random factors near 1.
    void SetRandomValues();
    /// Stores `velocity` as the wanted velocity, whatever the state.
    void SetVelocity(const engine::Vec3& velocity);
    /// Wanted velocity for walking along `vector` at `speed`; a stop in the states that forbid moving.
    void Move(const engine::Vec3& vector, float speed);
    /// One frame of walking towards the target, backing away, or standing in the band between.
    void WalkTo(float proximityRange, float movementMargin);
    /// One frame of walking to `point` (its height ignored) facing the target, standing once there; false
    /// when a wall or a pit bars the way.
    bool WalkToPoint(const engine::Vec3& point);
    /// Whether a unit of this enemy's size could stand at `feet`: no wall there, and ground under it.
    [[nodiscard]] bool CanStandAt(const engine::Vec3& feet) const;
    /// Faces the side `_target` is on and turns towards it; nothing without a target.
    void LookAtTarget(engine::Entity* _target);
    /// Snaps the rotation to look along (0, 0, dir).
    void TurnToDir(DIRECTION dir);
    /// Whether the ground is under the body; stored in isGrounded.
    bool IsGrounded();
    /// Whether a wall is ahead along moveDirection; stored in wallspotted.
    bool WallSpotted();
    /// Whether the floor ends ahead along x; stored in cliffSpotted.
    bool PitfallSpotted();
    /// A random non-empty line of the names list, or "" when there is none.
    [[nodiscard]] std::string GetRandomName();
    /// Largest depth offset an engaging enemy walks to: its body stays inside the attack band.
    [[nodiscard]] float engageDepthLimit() const;

    // Combat.

    /// Held by a player (see Grabbed).
    bool grabbed = false;
    /// Back to idle, standing still. Does nothing once the enemy is dead or while it is held.
    void Ready();
    /// Alive, holdable (canBeGrabbed) and staggered (in HIT).
    [[nodiscard]] bool grabbable() const override;
    /// Held by a player: staggered in place with nothing of its own pending; Ready waits for LetGo.
    void Grabbed() override;
    /// The hold ends; `ready` stands the enemy ready at once, else what comes next (a throw) decides.
    void LetGo(bool ready) override;
    /// In a knock-down's flight (KNOCKDOWN).
    [[nodiscard]] bool flying() const override;
    /// Starts the next attack of the list, facing the target.
    void ATTACK();
    /// Whether a charge may start now: there is one, its time has come, and the target stands where it
    /// reaches him.
    [[nodiscard]] bool canChargeNow() const;
    /// Starts the charge's wind-up, facing the target.
    void Charge();
    /// The charge is winding up or running.
    [[nodiscard]] bool chargeComing() const;
    /// Whether a knock-down blow leaves the enemy standing at his hit points now.
    [[nodiscard]] bool resistsKnockDown() const;
    /// Whether a blow of `d` that gets through now is shrugged off by his poise; counts it when it is.
    [[nodiscard]] bool shrugsOff(const DamageObject& d);
    /// The helpers he has called, living or not.
    [[nodiscard]] const std::vector<engine::Ref<engine::Entity>>& helpers() const { return helpers_; }
    /// His helpers still standing fall with him.
    void dismissHelpers();
    /// Starts the thrown attack, facing the target; false without one or at a jumping target.
    bool ThrowAttack();
    /// Whether the thrown attack may start now: one is set, its interval is over and the target lies
    /// within rangedRange along x.
    [[nodiscard]] bool CanThrow() const;
    /// Hands the last attack to everything damageable in the hit box ahead (an animation event).
    void CheckForHit();
    /// Reacts to a hit: ignore, block, damage, ground hit, knock-down or plain hit. A dead enemy ignores it.
    void Hit(const DamageObjectPtr& d) override;
    /// Blocks: the defend animation and effect; the animation's end makes the enemy ready.
    void Defend();
    /// Both sides of a blow freeze for `seconds`; the own timings count from the freeze's end.
    void HitStop(float seconds);
    /// Creates the "HitEffect" resource at `position`, unrotated.
    void ShowHitEffectAtPosition(const engine::Vec3& position);
    /// Raises OnUnitDestroy with this enemy's object; the second and later calls raise nothing.
    void DestroyUnit();

    // What a projectile spawned by the enemy's clip takes from it.

    [[nodiscard]] DIRECTION throwDirection() const override { return currentDirection; }
    /// The thrown attack, with the enemy as its inflictor.
    [[nodiscard]] DamageObjectPtr weaponAttack() const override { return RangedAttack; }
    /// The enemy itself: a ProjectileSpawnPos among its children marks where the projectile appears.
    [[nodiscard]] engine::Entity* weaponBoneEntity() const override;

protected:
    /// Knocked off its feet by `inflictor`: flies back, lands, slides, lies, stands up.
    [[nodiscard]] engine::Routine KnockDownSequence(engine::Ref<engine::Entity> inflictor, float speed = 0.0f,
                                                    std::string landSound = {});
    /// Hit while lying: the ground-hit reaction, then standing up unless dead; the lying counts from the
    /// end of the blow's `freeze` (seconds).
    [[nodiscard]] engine::Routine GroundHit(float freeze = 0.0f);
    /// The charge's run, from the end of its wind-up to its recovery.
    [[nodiscard]] engine::Routine ChargeRun();
    /// The knock-down's parts: the model, the body, the ground sensor and the wanted velocity.
    [[nodiscard]] UnitAnimator* knockDownModel() const override;
    [[nodiscard]] engine::RigidBody* knockDownBody() const override;
    [[nodiscard]] bool knockDownGrounded() override;
    void knockDownPush(engine::Vec3 velocity) override;

private:
    /// Whether `list` holds `state`.
    [[nodiscard]] static bool contains(const std::vector<UNITSTATE>& list, UNITSTATE state);
    /// Whether the target is a player in the middle of a jump.
    [[nodiscard]] bool targetIsJumping() const;
    /// Plays `attack`: stops, faces the target, triggers its clip, shows the wind-up and schedules "Ready".
    void startAttack(const DamageObjectPtr& attack);
    /// Takes the attack entry to play now and advances the counter; null when the list has none.
    [[nodiscard]] DamageObjectPtr nextAttack();
    /// Sets a float on the model's animator, when there is one.
    void setAnimFloat(const char* name, float value);
    /// Sets a trigger on the model's animator, when there is one.
    void setAnimTrigger(const std::string& name);
    /// The damage, ground-hit, knock-down and plain-hit part of Hit, after the block test.
    void takeHit(const DamageObjectPtr& d);
    /// The plain hit reaction: pushed back, then ready after hitRecoveryTime.
    void plainHit(const DamageObject& d);
    /// What every blow that lands does, staggering or not: sound, effect, shake, damage; false when it
    /// killed the enemy.
    bool feelBlow(const DamageObject& d);
    /// A blow his poise shrugs off: felt, but what he was doing goes on.
    void shrugOffHit(const DamageObjectPtr& d);
    /// Phase two's call, once, when his hit points have fallen to its share.
    void callHelpersWhenHurt();
    /// Where a helper comes in on `side` (+1 or -1 along x): the entry distance from the target, short of
    /// a wall and pulled in towards the target until a body can stand there.
    [[nodiscard]] engine::Vec3 helperEntry(float side) const;
    /// The knock-down's landing: animation, `sound` (empty: the plain fall), dust, lying state, camera shake.
    void land(const std::string& sound);
    /// Tints the model for at most `seconds`, the attack tell, when the enemy shows one.
    void showAttackTell(float seconds);
    /// Ends the attack tell if it shows.
    void endAttackTell();
    /// Everything damageable in the hit box of `a` ahead of the enemy, once per collider, not itself.
    [[nodiscard]] std::vector<IDamagable*> inHitBox(const DamageObject& a);
    /// Logs `message` once for this component.
    void reportOnce(bool& reported, const std::string& message);

    /// OnUnitDestroy has been raised for this enemy.
    bool destroyRaised_ = false;
    /// An empty attack list was logged.
    bool reportedNoAttacks_ = false;
    /// A missing "HitEffect" resource was logged.
    bool reportedNoHitEffect_ = false;
    /// The attack tell shows.
    bool tellShowing_ = false;
    /// Game time the last charge started (or the enemy appeared).
    float lastChargeTime_ = 0.0f;
    /// Game time of the last throw; the first may come at once.
    float lastThrowTime_ = -1.0e9f;
    /// Light blows shrugged off in the current poise window, and when it opened.
    int poiseTaken_ = 0;
    float poiseSince_ = 0.0f;
    /// Phase two's helpers, once called.
    std::vector<engine::Ref<engine::Entity>> helpers_;
    bool helpersCalled_ = false;
};

}  // namespace game
