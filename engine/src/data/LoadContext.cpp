// The load context: JSON paths for messages, ids of the file, and fixups run once it is built.
#include "engine/LoadContext.h"

#include "engine/Log.h"

namespace engine {
namespace {
// The context of the property being set from data right now; the main thread loads, so one is enough.
LoadContext* g_setting = nullptr;
}  // namespace

LoadContext::LoadContext(std::string file) : file_(std::move(file)) {}

void LoadContext::error(std::string_view reason) {
    errorAt(path(), reason);
}

void LoadContext::errorAt(const std::string& path, std::string_view reason) {
    if (!quiet_) Log::dataError(file_, path.empty() ? "/" : path, reason);
}

std::string LoadContext::path() const {
    std::string p;
    for (auto& s : segments_) p += "/" + s;
    return p;
}

LoadContext::SetterScope::SetterScope(LoadContext& ctx) : previous_(g_setting) {
    g_setting = &ctx;
}

LoadContext::SetterScope::~SetterScope() {
    g_setting = previous_;
}

void LoadContext::reportBadValue(std::string_view owner, std::string_view reason) {
    if (g_setting)
        g_setting->error(reason);
    else
        Log::error(std::string(owner) + ": " + std::string(reason));
}

void LoadContext::defineId(const std::string& id, Entity* entity) {
    ids_.emplace_back(id, entity);
}

Entity* LoadContext::entityById(std::string_view id) const {
    for (auto& [name, e] : ids_)
        if (name == id) return e;
    return nullptr;
}

void LoadContext::resolve() {
    for (auto& f : fixups_) f();
    fixups_.clear();
}

}  // namespace engine
