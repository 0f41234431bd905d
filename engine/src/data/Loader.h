// Builds entities from the entity format of scene and template files.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Entity;
class Scene;
class Template;
}  // namespace engine

namespace engine::data {

/// The file of a scene; false, with a logged message, when the name is unsafe or no such scene exists.
bool findScene(const std::string& assetsRoot, std::string_view name, std::string& path);
/// Builds a scene from its parsed file into `scene`, running creation hooks in file order.
void loadSceneTree(Scene& scene, const nlohmann::json& root, const std::string& file);
/// Builds a scene from JSON text (`file` names it in messages).
void loadSceneText(Scene& scene, std::string_view text, const std::string& file);
/// How many entities a template's tree or a scene's list holds, as the JSON says.
[[nodiscard]] size_t entityCount(const nlohmann::json& entityOrScene);
/// Builds a template's entity tree without running hooks; null when it is not an entity.
Entity* buildTemplate(Scene& scene, const Template& templ, Entity* parent);

}  // namespace engine::data
