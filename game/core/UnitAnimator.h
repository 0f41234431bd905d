// UnitAnimator: the bridge between a unit's model (animator, clips) and its logic on the parent object.
// The logic sets animation parameters through it; clip events call its operations by name, and it forwards
// the hit check and the return to idle to the parent's PlayerCombat or EnemyAI. It also owns the short
// push along the facing and the blink that precedes the removal of a dead unit.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/DIRECTION.h"

namespace engine {
class Animator;
class Entity;
class Template;
}  // namespace engine

namespace game {

class UnitAnimator : public engine::Behaviour {
public:
    /// The unit's facing, kept current by its logic; the push goes along it.
    DIRECTION currentDirection = DIRECTION::Right;
    /// Dust shown on landing.
    std::shared_ptr<engine::Template> DustEffectLand;
    /// Dust shown on take-off.
    std::shared_ptr<engine::Template> DustEffectJump;
    /// Effect shown when the unit is hit.
    std::shared_ptr<engine::Template> HitEffect;
    /// Effect shown when the unit blocks a hit.
    std::shared_ptr<engine::Template> DefendEffect;
    /// The controller whose parameters are set; the one on this object when not set.
    engine::Ref<engine::Animator> animator;

    /// Finds the animator, tells whether the model belongs to the player, faces Right.
    void onCreate() override;

    /// Sets a trigger on the animator.
    void SetAnimatorTrigger(const std::string& triggerName);
    /// Sets a bool on the animator.
    void SetAnimatorBool(const std::string& name, bool state);
    /// Sets a float on the animator.
    void SetAnimatorFloat(const std::string& name, float value);
    /// Stores the facing.
    void SetDirection(DIRECTION dir);
    /// Forwards the return to idle to the parent's PlayerCombat or EnemyAI.
    void Ready();
    /// Forwards the hit check to the parent's PlayerCombat or EnemyAI.
    void Check4Hit();
    /// Creates the hit effect 1.6 m above this object.
    void ShowHitEffect();
    /// Creates the defend effect 1.3 m above this object.
    void ShowDefendEffect();
    /// Creates the landing dust 0.13 m above this object.
    void ShowDustEffectLand();
    /// Creates the take-off dust 0.13 m above this object.
    void ShowDustEffectJump();
    /// Plays a named sound 1 m above this object, under the audio player's root.
    void PlaySFX(const std::string& sfxName);
    /// Pushes the parent's rigid body along the facing (negative force: away from it).
    void AddForce(float force);
    /// Blinks this object's renderers after a delay, then destroys the unit's root. The caller owns it.
    [[nodiscard]] engine::Routine FlickerCoroutine(float delayBeforeStart);
    /// Shakes the main camera, when it has a CamShake.
    void CamShake(float intensity);
    /// Creates a projectile from the named template, aimed and placed by the player's combat.
    void SpawnProjectile(const std::string& name);

    /// Whether the model belongs to the player character.
    [[nodiscard]] bool isPlayer() const { return isplayer; }

private:
    /// The push routine started by AddForce.
    engine::Routine AddForceCoroutine(float force);
    /// Creates an effect at this object's position raised by `height`; a missing one is logged once.
    void showEffect(const std::shared_ptr<engine::Template>& effect, const char* fieldName, float height);
    /// Calls `method` on the parent's PlayerCombat or EnemyAI; false when there is none.
    bool forwardToLogic(const char* method);
    /// The message for a parent that lacks its logic component.
    [[nodiscard]] std::string missingLogicMessage() const;
    /// Whether the animator is there; its absence is logged once.
    bool hasAnimator();
    /// Logs `message` the first time `key` is reported by this component.
    void reportOnce(const std::string& key, const std::string& message);

    /// The model belongs to the player character.
    bool isplayer = false;
    /// Problems already logged, so per-frame events do not flood the log.
    std::set<std::string> reported_;
};

}  // namespace game
