// The content rules, read from the live components: what data gave and what code defaults to alike.
#include "app/ContentRules.h"

#include <algorithm>
#include <vector>

#include "engine/Calls.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/DamageObject.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/player/PlayerCombat.h"

namespace app {
namespace {
// "Rook/Model/Body": where an entity sits in its tree.
std::string pathOf(const engine::Entity& e) {
    std::string path = e.name();
    for (const engine::Entity* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Looks only at the components on `e` itself: a method that sits on a parent or a child does not
// count as reached.
bool receives(const engine::Entity& e, engine::Name method) {
    return std::any_of(e.components().begin(), e.components().end(),
                       [&](const auto& c) { return engine::hasMethod(*c, method); });
}
}  // namespace

// Goes depth first through the tree under `entity`, passing the same `file` down, so a finding on
// a child is told at the file the root was built from. Listed sounds and sound uses are only
// gathered here; they are compared in finish(), because the audio player may be in a template or
// scene looked at after the one that asks for the sound. So every look() has to come before
// finish().
void ContentRules::look(const engine::Entity& entity, const std::string& file) {
    lookAtAnimator(entity, file);
    lookAtUnit(entity, file);
    lookAtWaves(entity, file);
    if (const auto* audio = entity.get<game::AudioPlayer>())
        for (const game::AudioItem& item : audio->AudioList) sounds_.insert(item.name);
    for (const engine::Transform* child : entity.transform().children()) look(child->entity(), file);
}

void ContentRules::lookAtAnimator(const engine::Entity& e, const std::string& file) {
    const auto* animator = e.get<engine::Animator>();
    if (!animator || !animator->controller) return;
    // A unit's model plays every state as the unit's logic sets its parameters; any other animator (a
    // portrait's model) is known to play its first state only.
    const bool unit = e.get<game::UnitAnimator>() != nullptr;
    const engine::AnimatorController& controller = *animator->controller;
    for (size_t i = 0; i < controller.states.size(); ++i) {
        const engine::AnimatorState& state = controller.states[i];
        // A state without a clip has no events to check. For an animator that is not a unit's,
        // only the state at `defaultState` passes, so events in its other states are not held
        // against it.
        if (!state.clip || (!unit && static_cast<int>(i) != controller.defaultState)) continue;
        for (const engine::ClipEvent& event : state.clip->events) {
            // The key joins clip, event path and entity path but leaves out `file`: the same
            // entity met again in a scene after its template is not told twice, and the first file
            // looked at is the one named.
            if (!receives(e, event.method))
                report(state.clip->file, event.jsonPath,
                       "no component of " + pathOf(e) + " (" + file + ") has a method " +
                           engine::quote(event.method.str()),
                       state.clip->file + event.jsonPath + pathOf(e));
            // The argument can hold other types, and get_if gives null for those, so only a
            // PlaySFX event with a string counts as asking for a sound. This runs whether or not
            // the event found a receiver.
            if (const auto* name = std::get_if<std::string>(&event.arg);
                name && event.method.str() == "PlaySFX")
                soundUse(*name, {state.clip->file, event.jsonPath, ""});
        }
    }
}

// A unit's attacks: their triggers are triggers of the model's controller, their sounds exist.
void ContentRules::lookAtUnit(const engine::Entity& e, const std::string& file) {
    // Points at the components' own lists instead of copying them, so the pointers are good only
    // while the entity lives, which covers this call.
    std::vector<const std::vector<game::DamageObjectPtr>*> lists;
    if (const auto* player = e.get<game::PlayerCombat>()) {
        lists = {&player->PunchCombo, &player->KickCombo};
        for (const std::string* s : {&player->knockdownVoiceSFX, &player->hitVoiceSFX, &player->DeathVoiceSFX,
                                     &player->defenceHitSFX})
            soundUse(*s, {file, "", pathOf(e) + " (PlayerCombat): "});
    }
    if (const auto* enemy = e.get<game::EnemyAI>()) lists = {&enemy->AttackList};
    const auto* animator = e.findInChildren<engine::Animator>();
    // Stays null when no animator is found or it has no controller. The attacks' sounds are still
    // noted then, and only the trigger test below is left out.
    const engine::AnimatorController* controller = animator ? animator->controller.get() : nullptr;
    for (const auto* list : lists) {
        for (size_t i = 0; i < list->size(); ++i) {
            const game::DamageObject* attack = (*list)[i].get();
            // An empty slot in a list is passed over but still counts, so the index told in a
            // finding matches the position in the data, from 0.
            if (!attack) continue;
            // Noted before the trigger test, whose `continue` would otherwise skip the sound of an
            // attack that has no trigger.
            soundUse(attack->hitSFX, {file, "", pathOf(e) + " (attack " + attack->animTrigger + "): "});
            if (attack->animTrigger.empty() || !controller) continue;
            const int index = controller->findParameter(engine::Name(attack->animTrigger));
            // The sign test must come first: a negative index cast to size_t would become a huge
            // one and read far outside `parameters`. A parameter of the right name but another
            // kind, such as a bool, does not pass either and is reported.
            if (index >= 0 &&
                controller->parameters[static_cast<size_t>(index)].kind == engine::ParameterKind::Trigger)
                continue;
            report(file, "",
                   pathOf(e) + ": attack " + std::to_string(i) + ": the trigger " +
                       engine::quote(attack->animTrigger) + " is no trigger of " + controller->file,
                   pathOf(e) + attack->animTrigger);
        }
    }
}

void ContentRules::lookAtWaves(const engine::Entity& e, const std::string& file) {
    const auto* waves = e.get<game::EnemyWaveSystem>();
    if (!waves) return;
    // The index counts from 0, so "EnemyWaves/2" in a finding is the third wave.
    for (size_t i = 0; i < waves->EnemyWaves.size(); ++i)
        if (waves->EnemyWaves[i].EnemyList.empty())
            report(file, "", pathOf(e) + ": EnemyWaves/" + std::to_string(i) + " lists no enemies",
                   file + pathOf(e));
}

void ContentRules::soundUse(const std::string& name, Place place) {
    // An empty name means no sound is asked for. emplace leaves an entry that is already there
    // alone, so a sound asked for in ten places is kept with the first of them.
    if (!name.empty()) soundUses_.emplace(name, std::move(place));
}

void ContentRules::finish() {
    // With no list gathered there is nothing to compare with, and each sound used would be
    // reported as unknown, so the sound rule is dropped as a whole.
    if (sounds_.empty()) return;
    for (const auto& [name, use] : soundUses_)
        if (!sounds_.contains(name))
            report(use.file, use.jsonPath,
                   use.where + "no sound " + engine::quote(name) + " in the audio player's list", name);
}

void ContentRules::report(const std::string& file, const std::string& jsonPath, const std::string& reason,
                          const std::string& key) {
    // insert() gives true only the first time a key is seen. The set is shared by all the rules
    // and lasts as long as this object, so a key must be distinct enough not to hide another
    // rule's finding.
    if (told_.insert(key).second) engine::Log::dataError(file, jsonPath, reason);
}

}  // namespace app
