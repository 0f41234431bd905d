// EnemyActions: its data, start-up, randomised tuning and names, the velocity mailbox, facing, walking
// and the three sensors. The combat side is in EnemyActionsCombat.cpp.
#include "game/enemy/EnemyActions.h"

#include <algorithm>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyManager.h"

namespace game {

// Each frame's decision to walk becomes a velocity here, and the next fixed step applies it. The
// two walking methods turn the enemy to its target, set moveDirection, ask the ground, wall and
// pit sensors about that direction and then call Move, which stores a velocity and raises
// updateVelocity. OnFixedUpdate hands the stored velocity to the rigid body and lowers the flag.
// The sensors read moveDirection, so it has to be set before they are asked, and enemyState has to
// be set before Move, which holds the unit still in some states. OnStart comes first, since it
// finds the body, capsule, animator and target that the rest works with.
KNOCKABOUT_REFLECT(EnemyActions, engine::Behaviour) {
    t.field("target", &EnemyActions::target);
    t.field("grabbed", &EnemyActions::grabbed);
    t.field("animator", &EnemyActions::animator);
    t.field("GFX", &EnemyActions::GFX);
    t.field("rb", &EnemyActions::rb);
    t.field("capsule", &EnemyActions::capsule);
    t.field("AttackList", &EnemyActions::AttackList);
    t.field("PickRandomAttack", &EnemyActions::PickRandomAttack);
    t.field("hitZRange", &EnemyActions::hitZRange);
    t.field("defendChance", &EnemyActions::defendChance);
    t.field("hitRecoveryTime", &EnemyActions::hitRecoveryTime);
    t.field("standUpTime", &EnemyActions::standUpTime);
    t.field("canDefendDuringAttack", &EnemyActions::canDefendDuringAttack);
    t.field("AttackPlayerAirborne", &EnemyActions::AttackPlayerAirborne);
    t.field("lastAttack", &EnemyActions::lastAttack);
    t.field("AttackCounter", &EnemyActions::AttackCounter);
    t.field("canHitEnemies", &EnemyActions::canHitEnemies);
    t.field("canHitDestroyableObjects", &EnemyActions::canHitDestroyableObjects);
    t.field("lastAttackTime", &EnemyActions::lastAttackTime);
    t.field("pickARandomName", &EnemyActions::pickARandomName);
    t.field("enemyNamesList", &EnemyActions::enemyNamesList);
    t.field("enemyName", &EnemyActions::enemyName);
    t.field("attackRangeDistance", &EnemyActions::attackRangeDistance);
    t.field("closeRangeDistance", &EnemyActions::closeRangeDistance);
    t.field("midRangeDistance", &EnemyActions::midRangeDistance);
    t.field("farRangeDistance", &EnemyActions::farRangeDistance);
    t.field("RangeMarging", &EnemyActions::RangeMarging);
    t.field("walkSpeed", &EnemyActions::walkSpeed);
    t.field("walkBackwardSpeed", &EnemyActions::walkBackwardSpeed);
    t.field("sightDistance", &EnemyActions::sightDistance);
    t.field("attackInterval", &EnemyActions::attackInterval);
    t.field("rotationSpeed", &EnemyActions::rotationSpeed);
    t.field("lookaheadDistance", &EnemyActions::lookaheadDistance);
    t.field("ignoreCliffs", &EnemyActions::ignoreCliffs);
    t.field("KnockdownTimeout", &EnemyActions::KnockdownTimeout);
    t.field("KnockdownUpForce", &EnemyActions::KnockdownUpForce);
    t.field("KnockbackForce", &EnemyActions::KnockbackForce);
    t.field("HitLayerMask", &EnemyActions::HitLayerMask);
    t.field("CollisionLayer", &EnemyActions::CollisionLayer);
    t.field("randomizeValues", &EnemyActions::randomizeValues);
    t.field("zSpreadMultiplier", &EnemyActions::zSpreadMultiplier);
    t.field("range", &EnemyActions::range);
    t.field("enemyTactic", &EnemyActions::enemyTactic);
    t.field("enemyState", &EnemyActions::enemyState);
    t.field("currentDirection", &EnemyActions::currentDirection);
    t.field("targetSpotted", &EnemyActions::targetSpotted);
    t.field("cliffSpotted", &EnemyActions::cliffSpotted);
    t.field("wallspotted", &EnemyActions::wallspotted);
    t.field("isGrounded", &EnemyActions::isGrounded);
    t.field("isDead", &EnemyActions::isDead);
    t.field("moveDirection", &EnemyActions::moveDirection);
    t.field("distance", &EnemyActions::distance);
    t.field("fixedVelocity", &EnemyActions::fixedVelocity);
    t.field("updateVelocity", &EnemyActions::updateVelocity);
    t.field("NoMovementStates", &EnemyActions::NoMovementStates);
    t.field("HitableStates", &EnemyActions::HitableStates);
    t.field("ZSpread", &EnemyActions::ZSpread);
    t.field("distanceToTarget", &EnemyActions::distanceToTarget);
    t.field("defendableStates", &EnemyActions::defendableStates);
    t.field("attackTellStrength", &EnemyActions::attackTellStrength);
    t.field("attackTellColor", &EnemyActions::attackTellColor);
    t.field("knockDownBelowHealth", &EnemyActions::knockDownBelowHealth);
    t.field("canBeGrabbed", &EnemyActions::canBeGrabbed);
    t.field("isBoss", &EnemyActions::isBoss);
    t.field("appearSFX", &EnemyActions::appearSFX);
    t.field("ChargeAttack", &EnemyActions::ChargeAttack);
    t.field("chargeSpeed", &EnemyActions::chargeSpeed);
    t.field("chargeDistance", &EnemyActions::chargeDistance);
    t.field("chargeMinDistance", &EnemyActions::chargeMinDistance);
    t.field("chargeInterval", &EnemyActions::chargeInterval);
    t.field("chargeRecoveryTime", &EnemyActions::chargeRecoveryTime);
    t.field("poiseHits", &EnemyActions::poiseHits);
    t.field("poiseWindow", &EnemyActions::poiseWindow);
    t.field("helperTemplate", &EnemyActions::helperTemplate);
    t.field("helperCount", &EnemyActions::helperCount);
    t.field("helpersBelowHealth", &EnemyActions::helpersBelowHealth);
    t.field("helperEntryDistance", &EnemyActions::helperEntryDistance);
    t.field("RangedAttack", &EnemyActions::RangedAttack);
    t.field("rangedInterval", &EnemyActions::rangedInterval);
    t.field("rangedRange", &EnemyActions::rangedRange);
    t.method("Ready", &EnemyActions::Ready);
    t.method("ATTACK", &EnemyActions::ATTACK);
    t.method("CheckForHit", &EnemyActions::CheckForHit);
    t.method("Defend", &EnemyActions::Defend);
    t.method("HitStop", &EnemyActions::HitStop);
    t.method("DestroyUnit", &EnemyActions::DestroyUnit);
    t.method("SetRandomValues", &EnemyActions::SetRandomValues);
    t.method("LookAtTarget", &EnemyActions::LookAtTarget);
    t.method("TurnToDir", &EnemyActions::TurnToDir);
}

namespace {
// The ground probe stops this far short of the body's lowest sphere centre.
constexpr float kGroundProbeInset = 0.1f;
// The ground probe is this much narrower than the body, so a wall the body leans on is not ground: the
// knock-down launch lasts while grounded and would otherwise carry a unit up and over the wall.
constexpr float kGroundProbeSideClearance = 0.1f;
// The pit probe starts this high above the feet and looks this far down.
constexpr float kPitProbeHeight = 0.3f;
// Measured from the raised start, the ray ends 0.7 below the feet (1.0 - 0.3). A step down
// shallower than that still counts as floor, and a deeper drop counts as a pit.
constexpr float kPitProbeLength = 1.0f;
// Names files may come from any platform: every line-break character splits.
constexpr std::string_view kLineBreaks = "\n\r";
// Bounds the redrawing in GetRandomName, so a list made only of blank lines ends with an empty
// name instead of looping forever.
constexpr int kNameDraws = 100;
// An enemy this near the point it walks to stands: a point that follows a moving target would otherwise
// keep it stepping on the spot.
constexpr float kArriveDistance = 0.3f;

/// `v` scaled to length 1; a zero vector stays zero (an enemy that has not walked yet probes in place).
engine::Vec3 normalizedOrZero(const engine::Vec3& v) {
    // The small threshold keeps a near-zero length out of the division, which would otherwise give
    // huge or undefined components.
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : engine::Vec3(0.0f);
}

/// The mask of one named layer; none when the settings lack it.
engine::LayerMask layerMask(const char* name) {
    return engine::LayerMask::layer(engine::Layers::byName(name));
}

/// The pieces of `text` between line-break characters, empty ones included.
std::vector<std::string> splitLines(const std::string& text) {
    // There is at least one piece even for empty text, so a caller may index the result without
    // checking its size. "A\r\nB" gives "A", "" and "B", because each of the two break characters
    // splits on its own.
    std::vector<std::string> pieces;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find_first_of(kLineBreaks, begin);
        pieces.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return pieces;
        begin = end + 1;
    }
}
}  // namespace

bool EnemyActions::contains(const std::vector<UNITSTATE>& list, UNITSTATE state) {
    for (UNITSTATE s : list)
        if (s == state) return true;
    return false;
}

void EnemyActions::OnStart() {
    // The template normally wires these; an enemy built in code finds its own parts.
    if (!rb) rb = entity().get<engine::RigidBody>();
    // A part that is not found stays null; the movement code and sensors check for that and fall
    // back to zero values.
    if (!capsule) capsule = entity().get<engine::CapsuleCollider>();
    if (!animator) animator = entity().findInChildren<UnitAnimator>();

    if (pickARandomName) enemyName = GetRandomName();
    // A target that is already set is kept; the search by tag only fills an empty one.
    if (!target) target = entity().scene().findWithTag(Tags::Player);
    EnemyManager::getActiveEnemies();
    // The flag is read only at this point in the start, so changing it later does not add or
    // remove the state here.
    if (canDefendDuringAttack) defendableStates.push_back(UNITSTATE::ATTACK);
    // Assigned, not merged: whatever mask the enemy was set up with is replaced by the player
    // layer plus the layers the two flags below allow.
    HitLayerMask = layerMask(LayerNames::Player);
    if (canHitEnemies) HitLayerMask = HitLayerMask | layerMask(LayerNames::Enemy);
    if (canHitDestroyableObjects) HitLayerMask = HitLayerMask | layerMask(LayerNames::DestroyableObject);
    // Starting from the current time makes the time elapsed since the last charge begin at zero
    // for a new enemy, however long the game has been running.
    lastChargeTime_ = static_cast<float>(engine::Time::time());
    if (!appearSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(appearSFX, transform().position());
}

// Scales the current values in place, so a second call would compound the first: walkSpeed could
// reach 1.44 times its set value (1.2 * 1.2). Each value gets its own draw; an attackInterval of 2
// ends up between 1.4 and 3.
void EnemyActions::SetRandomValues() {
    walkSpeed *= engine::Random::range(0.8f, 1.2f);
    walkBackwardSpeed *= engine::Random::range(0.8f, 1.2f);
    attackInterval *= engine::Random::range(0.7f, 1.5f);
    KnockdownTimeout *= engine::Random::range(0.7f, 1.5f);
    KnockdownUpForce *= engine::Random::range(0.8f, 1.2f);
    KnockbackForce *= engine::Random::range(0.7f, 1.5f);
}

std::string EnemyActions::GetRandomName() {
    if (!enemyNamesList) {
        engine::Log::info(
            "no list of names was found, please create 'EnemyNames.txt' that contains a list of enemy names "
            "and put it in the 'Resources' folder.");
        return "";
    }
    const std::vector<std::string> names = splitLines(enemyNamesList->text);
    std::string name;
    // Blank pieces, such as those left by "\r\n" or a final line break, are drawn like the others
    // and simply drawn again. The index relies on the integer range leaving out its upper bound.
    for (int draw = 0; draw < kNameDraws && name.empty(); ++draw)
        name = names[static_cast<size_t>(engine::Random::range(0, static_cast<int>(names.size())))];
    return name;
}

// Stores the velocity exactly as given, vertical part included. Unlike Move, it adds no gravity
// and ignores NoMovementStates, so it can also push a unit that may not walk. The last velocity
// stored before a fixed step wins.
void EnemyActions::SetVelocity(const engine::Vec3& velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

void EnemyActions::Move(const engine::Vec3& vector, float speed) {
    // Gravity for the coming step is added by hand, since the written velocity replaces the body's; it acts
    // in every state, so a unit standing still off the ground falls rather than hovers.
    const float vy = rb ? rb->velocity().y : 0.0f;
    // One step's worth of fall: with gravity -9.81 and a step of 0.02 it is about -0.196. Several
    // calls before one step do not add up, since each starts from the body's own velocity and
    // replaces the stored one.
    const float fall = engine::Physics::gravity().y * engine::Time::fixedDelta();
    // A state that forbids movement stops only the horizontal part; the vertical speed is still
    // passed on.
    const float s = contains(NoMovementStates, enemyState) ? 0.0f : speed;
    fixedVelocity = engine::Vec3(vector.x * s, vy + fall, vector.z * s);
    updateVelocity = true;
}

void EnemyActions::OnFixedUpdate() {
    if (!updateVelocity) return;
    if (rb) rb->setVelocity(fixedVelocity);
    // Lowered so that a velocity is written once. In later steps without a new one, the body keeps
    // what physics gives it instead of being reset to an old value.
    updateVelocity = false;
}

void EnemyActions::OnLateUpdate() {
    if (!animator || !animator->animator || !animator->animator->applyRootMotion) return;
    engine::Transform& model = animator->transform();
    const engine::Vec3 p = model.localPosition();
    if (p == engine::Vec3(0.0f)) return;
    // The offset is copied first and then cleared on the model, so the same shift moves the enemy
    // once and the model does not drift away from its collider.
    model.setLocalPosition(engine::Vec3(0.0f));
    transform().translate(p * static_cast<float>(currentDirection));
}

// The logical facing flips at once, while the visible turn is limited to rotationSpeed times the
// frame time. Only x is compared, and a target at exactly the same x counts as Left. Without a
// target the facing stays as it was.
void EnemyActions::LookAtTarget(engine::Entity* _target) {
    if (!_target) return;
    const DIRECTION d =
        _target->transform().position().x >= transform().position().x ? DIRECTION::Left : DIRECTION::Right;
    currentDirection = d;
    if (animator) animator->currentDirection = d;
    const engine::Vec3 wanted(0.0f, 0.0f, static_cast<float>(d));
    const float maxTurn = rotationSpeed * engine::Time::delta();
    transform().lookAlong(engine::math::rotateTowards(transform().forward(), wanted, maxTurn));
}

// Snaps the rotation with no gradual turn and leaves currentDirection alone, so the next
// LookAtTarget again goes by where the target stands.
void EnemyActions::TurnToDir(DIRECTION dir) {
    transform().setRotation(engine::math::lookRotation(engine::Vec3(0.0f, 0.0f, static_cast<float>(dir))));
}

// Relies on `distance` being up to date, as it is not measured here. With proximityRange 2 and
// movementMargin 0.5 the enemy walks in at 2 or more, backs away at 1.5 or less, and stands in
// between; that gap keeps it from switching back and forth at the edge.
void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
    LookAtTarget(target.get());
    enemyState = UNITSTATE::WALK;
    const float limit = engageDepthLimit();
    // An engaging enemy has its depth offset limited so its blows still reach; in other tactics it
    // keeps the full spread.
    const float z0 = enemyTactic == ENEMYTACTIC::ENGAGE ? glm::clamp(ZSpread, -limit, limit) : ZSpread;
    // With no target the enemy's own position stands in, so x gives no direction and only the
    // depth offset is left in the vector.
    const engine::Vec3 targetPos = target ? target->transform().position() : transform().position();
    // The depth part reaches zero when the enemy stands ZSpread short of the target's depth: with
    // the target at z 5 and an offset of 1, it settles at z 4.
    const engine::Vec3 v = targetPos - (transform().position() + engine::Vec3(0.0f, 0.0f, z0));
    const auto squaredSpeed = [this] {
        const engine::Vec3 vel = rb ? rb->velocity() : engine::Vec3(0.0f);
        return glm::dot(vel, vel);
    };

    // A blocked forward step still gets the backing-away test.
    if (distance >= proximityRange) {
        moveDirection = engine::Vec3(v.x, 0.0f, v.z);
        // The checks stop at the first failure, so off the ground the wall and pit sensors are not
        // run and their flags keep earlier values.
        if (IsGrounded() && !WallSpotted() && !PitfallSpotted()) {
            Move(normalizedOrZero(moveDirection), walkSpeed);
            // Reads the velocity the body has now, not the one just stored by Move, so the
            // animation follows real movement, one fixed step behind.
            setAnimFloat(AnimParams::MovementSpeed, squaredSpeed());
            return;
        }
    }
    if (distance <= proximityRange - movementMargin) {
        // Backing away keeps the depth: only walking forward corrects it.
        moveDirection = engine::Vec3(-v.x, 0.0f, 0.0f);
        if (IsGrounded() && !WallSpotted() && !PitfallSpotted()) {
            Move(normalizedOrZero(moveDirection), walkBackwardSpeed);
            // The negative sign tells the animator that the unit is walking backwards.
            setAnimFloat(AnimParams::MovementSpeed, -squaredSpeed());
            return;
        }
    }
    // Standing still also goes through Move, because that is where the fall for the coming step is
    // added.
    Move(engine::Vec3(0.0f), 0.0f);
    setAnimFloat(AnimParams::MovementSpeed, 0.0f);
}

// Returns false only when the enemy is on the ground and a wall or pit bars its way. Having
// arrived and being in the air both return true although it stands, so true does not mean that it
// moved.
bool EnemyActions::WalkToPoint(const engine::Vec3& point) {
    LookAtTarget(target.get());
    enemyState = UNITSTATE::WALK;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 to(point.x - own.x, 0.0f, point.z - own.z);
    bool open = true;
    if (glm::length(to) > kArriveDistance) {
        moveDirection = to;
        // IsGrounded also refreshes the isGrounded flag that the next condition reads, so this
        // line has to come first.
        open = !IsGrounded() || (!WallSpotted() && !PitfallSpotted());
        if (open && isGrounded) {
            const engine::Vec3 direction = normalizedOrZero(to);
            // Facing the target all the while: a step away from it is a step backwards.
            const bool forward = direction.x * static_cast<float>(currentDirection) >= 0.0f;
            Move(direction, forward ? walkSpeed : walkBackwardSpeed);
            const engine::Vec3 vel = rb ? rb->velocity() : engine::Vec3(0.0f);
            setAnimFloat(AnimParams::MovementSpeed, (forward ? 1.0f : -1.0f) * glm::dot(vel, vel));
            return true;
        }
    }
    Move(engine::Vec3(0.0f), 0.0f);
    setAnimFloat(AnimParams::MovementSpeed, 0.0f);
    return open;
}

// Tests a spot without going there and without touching the sensor flags or moveDirection. The
// spot must have no collision-layer body within the capsule's radius of its centre and, unless
// cliffs are ignored, a floor under the feet.
bool EnemyActions::CanStandAt(const engine::Vec3& feet) const {
    const float radius = capsule ? capsule->radius() : 0.0f;
    const engine::Vec3 centre = feet + (capsule ? capsule->center() : engine::Vec3(0.0f));
    if (!engine::Physics::overlapSphere(centre, radius, CollisionLayer).empty()) return false;
    return ignoreCliffs ||
           engine::Physics::raycast(feet + engine::Vec3(0.0f, kPitProbeHeight, 0.0f),
                                    engine::Vec3(0.0f, -1.0f, 0.0f), kPitProbeLength, CollisionLayer);
}

float EnemyActions::engageDepthLimit() const {
    // The whole body stays inside the attack band, on either side of the target's depth, so attackers
    // line up as a group rather than on one spot and each still reaches (and can be reached by) the player.
    const float radius = capsule ? capsule->radius() : 0.0f;
    // With hitZRange 2 and radius 0.4 the limit is 0.6 (1 - 0.4). A body wider than the band gives
    // 0 rather than a negative limit, which puts attackers on the target's own depth;
    // attackRangeDistance is the upper cap.
    return glm::clamp(hitZRange * 0.5f - radius, 0.0f, attackRangeDistance);
}

bool EnemyActions::IsGrounded() {
    // Cleared first, so a unit without a capsule counts as not grounded.
    isGrounded = false;
    if (capsule) {
        const engine::Bounds b = capsule->bounds();
        // Narrower than the body but lowered as much, so the probe reaches as far below the feet.
        const float radius = std::max(capsule->radius() - kGroundProbeSideClearance, 0.5f * capsule->radius());
        // The narrowing is added back to the drop. For radius 0.4 and half height 1, the probe
        // radius is 0.3 and the drop 1.0, reaching 1.3 below the centre, the same as 0.9 + 0.4
        // without narrowing.
        const float drop = b.extents.y - kGroundProbeInset + (capsule->radius() - radius);
        isGrounded = engine::Physics::checkCapsule(b.center, b.center - engine::Vec3(0.0f, drop, 0.0f), radius,
                                                   CollisionLayer);
    }
    return isGrounded;
}

bool EnemyActions::WallSpotted() {
    wallspotted = false;
    if (capsule) {
        // The sphere sits at the body's centre, moved lookaheadDistance along moveDirection in
        // both x and depth, so the answer holds for the planned direction, not for the facing.
        const engine::Vec3 p =
            transform().position() + capsule->center() + normalizedOrZero(moveDirection) * lookaheadDistance;
        for (const engine::Collider* c : engine::Physics::overlapSphere(p, capsule->radius(), CollisionLayer))
            if (CollisionLayer.contains(c->entity().layer())) wallspotted = true;
    }
    return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
    if (ignoreCliffs) {
        cliffSpotted = false;
        return false;
    }
    const float radius = capsule ? capsule->radius() : 0.0f;
    // Looks from the body's edge, along x only. With radius 0.4, lookaheadDistance 0.5 and a
    // direction whose x is 0.6, the probe goes 0.54 ahead; a walk purely in depth probes under the
    // feet.
    const float ahead = (radius + lookaheadDistance) * normalizedOrZero(moveDirection).x;
    const engine::Vec3 origin = transform().position() + engine::Vec3(ahead, kPitProbeHeight, 0.0f);
    cliffSpotted =
        !engine::Physics::raycast(origin, engine::Vec3(0.0f, -1.0f, 0.0f), kPitProbeLength, CollisionLayer);
    return cliffSpotted;
}

void EnemyActions::setAnimFloat(const char* name, float value) {
    if (animator) animator->SetAnimatorFloat(name, value);
}

void EnemyActions::setAnimTrigger(const std::string& name) {
    if (animator) animator->SetAnimatorTrigger(name);
}

// The caller owns the flag, so "once" lasts as long as that flag stays set; separate flags let
// separate messages through.
void EnemyActions::reportOnce(bool& reported, const std::string& message) {
    if (reported) return;
    reported = true;
    engine::Log::info(message);
}

}  // namespace game
