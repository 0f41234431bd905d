// Named assets: kinds by folder and extension, a cache by file, and the built-in kinds of the
// Resources folder (templates, settings assets, text).
#include "engine/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

namespace engine {
namespace {
struct Kind {
    std::string folder;
    std::string extension;
    Assets::Loader loader;
};
std::vector<Kind>& kinds() {
    static std::vector<Kind> k;
    return k;
}

// Resources/NAME.json: a settings asset when it names a "type", else an entity template.
std::shared_ptr<Asset> loadJsonResource(const std::string& path, const std::string& file) {
    auto root = std::make_shared<Json>();
    if (!readJsonFile(path, file, *root)) return nullptr;
    if (!root->is_object()) {
        Log::dataError(file, "/", "expected an object");
        return nullptr;
    }
    auto typeIt = root->find("type");
    if (typeIt == root->end()) return std::make_shared<Template>(root, file);

    LoadContext ctx(file);
    const TypeInfo* type = typeIt->is_string() ? TypeRegistry::byName(typeIt->get<std::string>()) : nullptr;
    if (!type || !type->makeAsset) {
        ctx.errorAt("/type", "unknown settings type " + typeIt->dump());
        return nullptr;
    }
    std::shared_ptr<Asset> asset = type->makeAsset();
    void* self = type->fromAsset(asset.get());
    for (auto& [key, value] : root->items()) {
        if (key == "type") continue;
        auto scope = ctx.at(key);
        type->loadField(self, key, value, ctx);
    }
    return asset;
}

std::shared_ptr<Asset> loadText(const std::string& path, const std::string& file) {
    auto asset = std::make_shared<TextAsset>();
    std::string error;
    if (!Assets::readFile(path, asset->text, kMaxJsonBytes, error)) {
        Log::dataError(file, "", error);
        return nullptr;
    }
    return asset;
}

// Marks a file as being read for as long as it lives.
class Reading {
public:
    Reading(std::vector<std::string>& files, std::string file) : files_(files) {
        files_.push_back(std::move(file));
    }
    ~Reading() { files_.pop_back(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

private:
    std::vector<std::string>& files_;
};

const bool builtInKinds = Assets::registerKind("Resources", ".json", loadJsonResource) &&
                          Assets::registerKind("Resources", ".txt", loadText);
}  // namespace

std::shared_ptr<Template> Template::fromText(std::string_view json, std::string file) {
    auto root = std::make_shared<Json>();
    if (!parseJson(json, file, *root)) return nullptr;
    return std::make_shared<Template>(std::move(root), std::move(file));
}

std::vector<std::string> TextAsset::lines() const {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

bool Assets::registerKind(std::string folder, std::string extension, Loader loader) {
    kinds().push_back({std::move(folder), std::move(extension), std::move(loader)});
    return true;
}

Assets::Assets(std::string root) : root_(std::move(root)) {}

Assets& Assets::current() {
    return Engine::current().assets();
}

bool Assets::validName(std::string_view name) {
    if (name.size() > kMaxNameLength) {
        // The name itself may be what is wrong: quote only its start.
        Log::error("Assets: refused the name " + quote(name.substr(0, 40)) + " (" +
                   std::to_string(name.size()) + " characters): names are at most " +
                   std::to_string(kMaxNameLength) + " characters");
        return false;
    }
    const bool ok = isSafeName(name);
    if (!ok)
        Log::error("Assets: refused the name " + quote(name) +
                   ": names may not be empty or hold a path separator or \"..\"");
    return ok;
}

bool Assets::isSafeName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool Assets::isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Assets::readFile(const std::string& path, std::string& out) {
    std::string error;
    return readFile(path, out, kMaxFileBytes, error);
}

bool Assets::readFile(const std::string& path, std::string& out, size_t maxBytes, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot read the file (" + (ec ? ec.message() : std::string("no such file")) + ")";
        return false;
    }
    // A folder, a device or a pipe may read as empty or never end.
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) {
        error = ec ? "cannot read the file (" + ec.message() + ")"
                   : "the file is " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(maxBytes) + " allowed";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    // Read no more than the limit even when the file grows meanwhile.
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    out.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

std::shared_ptr<Asset> Assets::find(std::string_view name, const std::function<bool(const Asset&)>& fits,
                                    bool logMissing) {
    if (!validName(name)) return nullptr;
    for (const Kind& kind : kinds()) {
        const std::string file = kind.folder + "/" + std::string(name) + kind.extension;
        // A file being read right now is passed over: a controller whose clip names the controller itself
        // finds no clip, rather than reading itself again without end.
        if (std::find(loading_.begin(), loading_.end(), file) != loading_.end()) continue;
        const Reading reading(loading_, file);
        auto cached = cache_.find(file);
        if (cached == cache_.end()) {
            const std::string path = root_ + "/" + file;
            std::error_code ec;
            // A missing file is cached as missing too: each of a scene's hundreds of references looks in
            // the folders of the kinds before its own.
            std::shared_ptr<Asset> asset;
            if (std::filesystem::exists(path, ec)) {
                // A folder or a device of that name is not the asset, and reading a device may never end.
                if (isFile(path))
                    asset = kind.loader(path, file);
                else
                    Log::dataError(file, "", "not a regular file");
            }
            if (asset) asset->setAssetName(std::string(name));
            cached = cache_.emplace(file, std::move(asset)).first;
        }
        if (cached->second && fits(*cached->second)) return cached->second;
    }
    if (logMissing) Log::dataError("assets", "", "no asset " + quote(name) + " of the wanted kind");
    return nullptr;
}

}  // namespace engine
