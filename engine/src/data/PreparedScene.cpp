// Preparing a scene: the parse on the background thread, the assets it names on the main thread.
#include "PreparedScene.h"

#include <set>
#include <system_error>

#include "engine/Assets.h"
#include "engine/JsonFile.h"

namespace engine::data {
namespace {

// The names of the "@Name" strings under `node`, each once, in order, leaving out those the loader will
// refuse (and tell of). Parsed files are at most 256 deep.
void collectReferences(const nlohmann::json& node, std::set<std::string>& seen,
                       std::vector<std::string>& out) {
    if (node.is_string()) {
        const std::string& s = node.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '@' && Assets::isSafeName(s.substr(1)) && seen.insert(s).second)
            out.push_back(s.substr(1));
        return;
    }
    if (node.is_structured())
        for (const auto& item : node) collectReferences(item, seen, out);
}

}  // namespace

PreparedScene::PreparedScene(std::string path)
    : path_(std::move(path)), task_([path = path_] {
          Parsed parsed;
          parsed.ok = stampOf(path, parsed.stamp) && readJsonFileQuietly(path, parsed.root);
          std::set<std::string> seen;
          if (parsed.ok) collectReferences(parsed.root, seen, parsed.references);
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

void PreparedScene::loadAssets(Assets& assets, size_t count) {
    const Parsed* parsed = task_.peek();
    if (!parsed) return;
    if (!referencesTaken_) {
        referencesTaken_ = true;
        references_ = parsed->references;
        for (const std::string& name : references_) seen_.insert("@" + name);
    }
    // Every kind of asset under the name, as a reference that fits none of them would load them all.
    const auto none = [](const Asset&) { return false; };
    const auto isTemplate = [](const Asset& a) { return dynamic_cast<const Template*>(&a) != nullptr; };
    for (; count > 0 && loaded_ < references_.size(); --count) {
        const std::string name = references_[loaded_++];
        (void)assets.find(name, none, false);
        // What a template names (an enemy's controller and so its clips, its effects) is met only when
        // the template is spawned, in the frame that builds the scene: it is loaded ahead too.
        if (const auto found = assets.find(name, isTemplate, false))
            collectReferences(static_cast<const Template&>(*found).root(), seen_, references_);
    }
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
