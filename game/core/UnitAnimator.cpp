// UnitAnimator: parameter setters, clip-event operations, the push and the blink-and-remove routines.
#include "game/core/UnitAnimator.h"
#include "game/core/Roles.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/camera/CamShake.h"
#include "game/core/GameNames.h"
#include "game/core/IProjectileThrower.h"
#include "game/core/MathUtilities.h"
#include "game/core/TypeNameLookup.h"
#include "game/level/Projectile.h"
#include "game/level/ProjectileSpawnPos.h"

namespace game {

// Carries traffic both ways between a unit's model and its logic: the logic sets animator
// parameters here, and calls arriving by name spawn effects, play sounds, push the body or go on
// to the parent's combat component. Which component that is follows from a flag fixed in onCreate,
// so that must run first. The freeze, the push and the blink take game time: a freeze stops the
// animator and also holds a running push through the shared frozen flag, while the blink ends by
// destroying the unit. Most missing pieces are logged once per component through one shared set of
// keys.
KNOCKABOUT_REFLECT(UnitAnimator, engine::Behaviour) {
    t.field("currentDirection", &UnitAnimator::currentDirection);
    t.field("DustEffectLand", &UnitAnimator::DustEffectLand);
    t.field("DustEffectJump", &UnitAnimator::DustEffectJump);
    t.field("HitEffect", &UnitAnimator::HitEffect);
    t.field("DefendEffect", &UnitAnimator::DefendEffect);
    t.field("animator", &UnitAnimator::animator);
    t.method("SetAnimatorTrigger", &UnitAnimator::SetAnimatorTrigger);
    t.method("SetDirection", &UnitAnimator::SetDirection);
    t.method("Ready", &UnitAnimator::Ready);
    t.method("Check4Hit", &UnitAnimator::Check4Hit);
    t.method("ShowHitEffect", &UnitAnimator::ShowHitEffect);
    t.method("ShowDefendEffect", &UnitAnimator::ShowDefendEffect);
    t.method("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand);
    t.method("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump);
    t.method("PlaySFX", &UnitAnimator::PlaySFX);
    t.method("AddForce", &UnitAnimator::AddForce);
    t.method("CamShake", &UnitAnimator::CamShake);
    t.method("EndFreeze", &UnitAnimator::EndFreeze);
    t.method("SpawnProjectile", &UnitAnimator::SpawnProjectile);
}

namespace {
constexpr float kHitEffectHeight = 1.6f;
constexpr float kDefendEffectHeight = 1.3f;
constexpr float kDustEffectHeight = 0.13f;
constexpr float kSoundHeight = 1.0f;
constexpr float kPushRate = 8.0f;
// Both are multipliers of game time inside a sine, so a larger one makes the renderers switch
// faster.
constexpr float kBlinkSlowest = 15.0f;
constexpr float kBlinkFastest = 35.0f;
// The blink's progress per second: it lasts 2 s of game time.
constexpr float kBlinkRate = 0.5f;

// Entries are handles, since a renderer can be destroyed between two frames of the blink; those
// are skipped.
void setVisible(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, bool visible) {
    for (const auto& r : renderers)
        if (r) r->setEnabled(visible);
}
}  // namespace

void UnitAnimator::onCreate() {
    if (!animator) animator = entity().get<engine::Animator>();
    const engine::Entity* parent = entity().parent();
    // Decided once from the parent's tag; a parent or tag changed later does not alter where calls
    // are forwarded.
    isplayer = parent && parent->compareTag(Tags::Player);
    currentDirection = DIRECTION::Right;
}

// All three parameter setters use this one key, so a missing animator gives one message whichever
// setter meets it first.
bool UnitAnimator::hasAnimator() {
    if (animator) return true;
    reportOnce("animator", "UnitAnimator on '" + entity().name() + "' has no Animator to set parameters on.");
    return false;
}

void UnitAnimator::SetAnimatorTrigger(const std::string& triggerName) {
    if (hasAnimator()) animator->setTrigger(engine::Name(triggerName));
}

void UnitAnimator::SetAnimatorBool(const std::string& name, bool state) {
    if (hasAnimator()) animator->setBool(engine::Name(name), state);
}

void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
    if (hasAnimator()) animator->setFloat(engine::Name(name), value);
}

void UnitAnimator::SetDirection(DIRECTION dir) {
    currentDirection = dir;
}

// Both the component and its method are found by name, so renaming either still compiles here but
// breaks the link. True means only that the component was found, as the result of the call itself
// is not looked at.
bool UnitAnimator::forwardToLogic(const char* method) {
    engine::Entity* parent = entity().parent();
    engine::Component* logic =
        parent ? findComponentNamed(*parent, isplayer ? "PlayerCombat" : "EnemyAI") : nullptr;
    if (!logic) return false;
    engine::callMethod(*logic, method);
    return true;
}

std::string UnitAnimator::missingLogicMessage() const {
    const engine::Entity* parent = entity().parent();
    const std::string name = parent ? parent->name() : entity().name();
    return std::string(isplayer ? "no player combat component found on gameObject '"
                                : "no enemy AI component found on gameObject '") +
           name + "'.";
}

void UnitAnimator::Ready() {
    // Every state exit may send "Ready": a model without logic (a menu's showcase) logs it once.
    if (!forwardToLogic("Ready")) reportOnce("Ready", missingLogicMessage());
}

void UnitAnimator::Check4Hit() {
    if (!forwardToLogic("CheckForHit")) engine::Log::info(missingLogicMessage());
}

// insert reports whether the key was new, which makes the set both the memory and the test. The
// set belongs to the component, so two models with the same problem log it once each.
void UnitAnimator::reportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second) engine::Log::info(message);
}

void UnitAnimator::showEffect(const std::shared_ptr<engine::Template>& effect, const char* fieldName,
                              float height) {
    if (!effect) {
        // The field name doubles as the key, so each missing effect gets its own message.
        reportOnce(fieldName, std::string("UnitAnimator on '") + entity().name() + "' has no " + fieldName +
                                  " to show.");
        return;
    }
    const engine::Vec3 at = transform().position() + engine::Vec3(0.0f, height, 0.0f);
    entity().scene().spawn(effect.get(), at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void UnitAnimator::ShowHitEffect() {
    showEffect(HitEffect, "HitEffect", kHitEffectHeight);
}

void UnitAnimator::ShowDefendEffect() {
    showEffect(DefendEffect, "DefendEffect", kDefendEffectHeight);
}

void UnitAnimator::ShowDustEffectLand() {
    showEffect(DustEffectLand, "DustEffectLand", kDustEffectHeight);
}

void UnitAnimator::ShowDustEffectJump() {
    showEffect(DustEffectJump, "DustEffectJump", kDustEffectHeight);
}

void UnitAnimator::PlaySFX(const std::string& sfxName) {
    GlobalAudioPlayer::PlaySFXAtPosition(sfxName,
                                         transform().position() + engine::Vec3(0.0f, kSoundHeight, 0.0f));
}

float UnitAnimator::Freeze(float seconds) {
    if (seconds <= 0.0f || !hasAnimator()) return 0.0f;
    const double now = engine::Time::time();
    const double from = frozen_ ? std::max(now, frozenUntil_) : now;
    const double until = now + seconds;
    if (until <= from) return 0.0f;
    if (!frozen_) {
        // Saved only when a freeze begins. Saving again while lengthening one would store the 0
        // set here, and the animator would never move again.
        speedBeforeFreeze_ = animator->speed;
        animator->speed = 0.0f;
        frozen_ = true;
    }
    frozenUntil_ = until;
    schedule(DelayedCalls::EndFreeze, seconds);
    return static_cast<float>(until - from);
}

void UnitAnimator::EndFreeze() {
    // A freeze lengthened since this call was scheduled has a later one of its own.
    if (!frozen_ || engine::Time::time() + 1e-6 < frozenUntil_) return;
    frozen_ = false;
    if (animator) animator->speed = speedBeforeFreeze_;
}

void UnitAnimator::AddForce(float force) {
    startRoutine(AddForceCoroutine(force));
}

engine::Routine UnitAnimator::AddForceCoroutine(float force) {
    // Read once at the start, so a unit that turns during the push is still pushed the way it
    // first faced.
    const float startDir = static_cast<float>(currentDirection);
    engine::Entity* parent = entity().parent();
    const engine::Ref<engine::RigidBody> rb = parent ? parent->get<engine::RigidBody>() : nullptr;
    if (!rb) {
        reportOnce("AddForce",
                   "UnitAnimator on '" + entity().name() + "' has no rigid body on its parent to push.");
        co_return;
    }
    float t = 0.0f;
    do {
        co_await engine::nextFixedStep();
        // The body may have been destroyed during the wait, so the handle is tested again after
        // each one.
        if (!rb) co_return;
        // A hit-stop holds the push where it is.
        if (frozen_) {
            rb->setVelocity(engine::Vec3(0.0f, rb->velocity().y, 0.0f));
            co_await engine::endOfFrame();
            // In a do-while this jumps to the condition; t has not moved and is still below 1, so
            // the push resumes where it stopped.
            continue;
        }
        const float f = MathUtilities::Sinerp(0.0f, 1.0f, t);
        const float v = MathUtilities::Lerp(force, rb->velocity().y, f);
        rb->setVelocity(engine::Vec3(startDir * v, 0.0f, 0.0f));
        // Progress counts pushes, not elapsed time: with a fixed step of 0.02 s each adds 0.16, so
        // the seventh passes 1 and ends the loop.
        t += engine::Time::fixedDelta() * kPushRate;
        // At most one push a frame. A frame wait begun inside a fixed step would skip the next frame's
        // step and push only every other frame; the end of this frame comes before the next step.
        co_await engine::endOfFrame();
    } while (t < 1.0f);
}

// EnemyAI::Death runs this on the enemy's own component with a delay of 2 s, so with the 2 s blink
// the unit goes about 4 s after dying.
engine::Routine UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
    // The routine may belong to another component of the unit, so this one is held by a handle.
    const engine::Ref<UnitAnimator> self(this);
    co_await engine::seconds(delayBeforeStart);
    if (!self) co_return;
    engine::Entity& model = self->entity();
    engine::Entity& root = model.parent() ? *model.parent() : model;
    // Gathered after the delay and only from renderers active then, so the blink never switches on
    // a part that was hidden on purpose.
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    for (engine::MeshRenderer* r : model.findAllInChildren<engine::MeshRenderer>())
        if (r->isActiveAndEnabled()) renderers.emplace_back(r);
    // The loop below touches only handles, so it can go on even if the model disappears; the root
    // is checked again before it is destroyed.
    const engine::Ref<engine::Entity> unit(&root);
    // With nothing to blink, the unit is destroyed as soon as the delay is over.
    if (!renderers.empty()) {
        float t = 0.0f;
        while (t < 1.0f) {
            const float w =
                MathUtilities::Lerp(kBlinkSlowest, kBlinkFastest, MathUtilities::Coserp(0.0f, 1.0f, t));
            setVisible(renderers, std::sin(static_cast<float>(engine::Time::time()) * w) > 0.0f);
            t += engine::Time::delta() * kBlinkRate;
            co_await engine::nextFrame();
        }
        setVisible(renderers, false);
    }
    if (unit) unit->scene().destroy(*unit);
}

void UnitAnimator::CamShake(float intensity) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        reportOnce("CamShake", "UnitAnimator on '" + entity().name() + "': no main camera to shake.");
        return;
    }
    // The class needs its namespace here, because inside this method the plain name means the
    // method itself. A camera without the component is passed over silently.
    if (auto* shake = camera->entity().get<game::CamShake>()) shake->Shake(intensity);
}

void UnitAnimator::SpawnProjectile(const std::string& name) {
    const auto templ = engine::Assets::tryLoad<engine::Template>(name);
    if (!templ) {
        engine::Log::info("UnitAnimator on '" + entity().name() + "': no projectile template named \"" +
                          name + "\".");
        return;
    }
    // An empty answer means the template fits the role. The prefix on the key keeps a template's
    // name from clashing with the other keys in the set.
    if (const std::string why = whyNot(*templ, kProjectileRole); !why.empty()) {
        if (reported_.insert("projectile " + name).second) engine::Log::dataError(templ->file(), "", why);
        return;
    }
    engine::Entity* instance = entity().scene().spawn(templ.get());
    engine::Entity* parent = entity().parent();
    const IProjectileThrower* thrower = parent ? parent->get<IProjectileThrower>() : nullptr;
    // Without a thrower on the parent, the new instance stays as the template made it, with its
    // own direction, damage and position.
    if (!instance || !thrower) return;
    if (auto* projectile = instance->get<Projectile>()) {
        projectile->direction = thrower->throwDirection();
        // When the thrower offers no attack, the damage from the template stands.
        if (DamageObjectPtr attack = thrower->weaponAttack()) projectile->damage = std::move(attack);
    }
    if (engine::Entity* bone = thrower->weaponBoneEntity()) {
        // A marker below the weapon bone gives the exact starting point; failing that, the bone
        // itself does.
        const auto* marker = bone->findInChildren<ProjectileSpawnPos>();
        instance->transform().setPosition(marker ? marker->transform().position()
                                                 : bone->transform().position());
    }
}

}  // namespace game
