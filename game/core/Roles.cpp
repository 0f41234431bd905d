// Role checks on templates (their JSON, before anything is built) and on live entities.
#include "game/core/Roles.h"

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/LoadContext.h"
#include "game/core/GameNames.h"
#include "game/core/TypeNameLookup.h"

namespace game {
namespace {
// Tests a template's JSON or a live entity against the component names of a role and words the
// refusal. Both tests run through `missing`, which takes the lookup as a parameter: the JSON one
// compares exact type names on the root entity, while the live one also accepts derived types.
// whyNot turns the result into a sentence, empty when nothing lacks, and checkTemplateRole reports
// it.
bool hasComponent(const nlohmann::json& entity, std::string_view type) {
    const auto it = entity.find("components");
    if (it == entity.end() || !it->is_array()) return false;
    for (const nlohmann::json& c : *it)
        if (c.is_object() && c.value("type", "") == type) return true;
    return false;
}

template <class Has>
std::string missing(const Role& role, Has has) {
    std::string out;
    // Follows the role's order: a root with just HealthSystem, checked as a fighter, gives
    // "UnitState, PlayerMovement, PlayerCombat".
    for (const char* type : role.components)
        if (!has(type)) out += (out.empty() ? "" : ", ") + std::string(type);
    return out;
}
}  // namespace

const Role& levelTemplateRole(std::string_view name) {
    if (name == ResourceNames::AudioPlayer) return kAudioPlayerRole;
    if (name == ResourceNames::InputManager) return kInputRole;
    if (name == ResourceNames::UI) return kInterfaceRole;
    // Any other name gets the camera's role, so a new level template needs its own line above.
    return kCameraRole;
}

std::string missingInData(const nlohmann::json& entity, const Role& role) {
    if (!entity.is_object()) return missing(role, [](const char*) { return false; });
    return missing(role, [&](const char* type) { return hasComponent(entity, type); });
}

std::string missingFor(const engine::Entity& entity, const Role& role) {
    return missing(role, [&](const char* type) { return findComponentNamed(entity, type) != nullptr; });
}

std::string whyNot(const engine::Template& templ, const Role& role) {
    const std::string lacks = missingInData(templ.root(), role);
    if (lacks.empty()) return {};
    return templ.file() + " cannot be " + role.name + ": it has no " + lacks;
}

bool checkTemplateRole(std::string_view owner, const engine::Template& templ, const Role& role) {
    const std::string why = whyNot(templ, role);
    if (why.empty()) return true;
    engine::LoadContext::reportBadValue(owner, why);
    return false;
}

}  // namespace game
