#include "PreparedScene.h"

#include <system_error>

#include "engine/JsonFile.h"

namespace engine::data {

PreparedScene::PreparedScene(std::string path)
    : path_(std::move(path)), task_([path = path_] {
          Parsed parsed;
          parsed.ok = stampOf(path, parsed.stamp) && readJsonFileQuietly(path, parsed.root);
          return parsed;
      }) {
    task_.start();
}

bool PreparedScene::stampOf(const std::string& path, Stamp& out) {
    std::error_code ec;
    out.written = std::filesystem::last_write_time(path, ec);
    if (ec) return false;
    out.size = std::filesystem::file_size(path, ec);
    return !ec;
}

bool PreparedScene::take(nlohmann::json& out) {
    Parsed parsed = task_.take();
    Stamp now;
    if (!parsed.ok || !stampOf(path_, now) || !(now == parsed.stamp)) {
        destroyInBackground(std::move(parsed.root));
        return false;
    }
    out = std::move(parsed.root);
    return true;
}

}  // namespace engine::data
