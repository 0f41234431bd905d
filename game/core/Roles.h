// What a scene entity or a template must carry to play a part in the game: a fighter the player steers,
// an enemy of a wave, a thrown projectile, the interface root. Content of the wrong kind in a role (an
// enemy chosen as a fighter, a prop in a wave) would run a game nobody can play; it is refused where it is
// given for the role, with what it lacks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Entity;
class Template;
}  // namespace engine

namespace game {

struct Role {
    /// What the role is called in messages: "a fighter".
    const char* name;
    /// Data names of the components the role's root entity needs.
    std::initializer_list<const char*> components;
};

inline constexpr Role kFighterRole{"a fighter",
                                   {"UnitState", "HealthSystem", "PlayerMovement", "PlayerCombat"}};
inline constexpr Role kEnemyRole{"an enemy", {"HealthSystem", "EnemyAI"}};
inline constexpr Role kProjectileRole{"a projectile", {"Projectile"}};
inline constexpr Role kInterfaceRole{"the interface", {"UIManager"}};
inline constexpr Role kAudioPlayerRole{"the audio player", {"AudioPlayer"}};
inline constexpr Role kInputRole{"the input manager", {"InputManager"}};
inline constexpr Role kCameraRole{"the game camera", {"CameraFollow"}};

/// What a template a level creates (LevelInit) must carry, by its name: "UI" the interface's manager, ...
[[nodiscard]] const Role& levelTemplateRole(std::string_view name);

/// The components of `role` that an entity in the entity format lacks, comma-separated; empty when it has
/// them all.
[[nodiscard]] std::string missingInData(const nlohmann::json& entity, const Role& role);
/// The same for a live entity.
[[nodiscard]] std::string missingFor(const engine::Entity& entity, const Role& role);
/// Why `templ` cannot play `role` ("Resources/Thug.json is not a fighter: it has no PlayerCombat, ..."),
/// empty when it can.
[[nodiscard]] std::string whyNot(const engine::Template& templ, const Role& role);
/// Whether `templ` can play `role`; reports what it lacks when not (at the file and path being loaded,
/// from data).
bool checkTemplateRole(std::string_view owner, const engine::Template& templ, const Role& role);

}  // namespace game
