// State of one data file being loaded: its name, the JSON path being read, ids, and references to resolve
// once the whole file is built. Every problem is reported through it as "FILE: JSON-PATH: REASON".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Entity;

class LoadContext {
public:
    explicit LoadContext(std::string file);

    /// Logs a data error at the current JSON path.
    void error(std::string_view reason);
    /// Logs a data error at a given path.
    void errorAt(const std::string& path, std::string_view reason);
    /// The current JSON path, "/entities/0/components/1/speed".
    [[nodiscard]] std::string path() const;
    /// The file's name as messages give it.
    [[nodiscard]] const std::string& file() const { return file_; }
    /// A quiet context logs nothing (a template spawned again).
    void setQuiet(bool quiet) { quiet_ = quiet; }

    /// Enters a key or index of the JSON path for as long as it lives.
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string segment) : ctx_(ctx) {
            ctx_.segments_.push_back(std::move(segment));
        }
        ~Scope() { ctx_.segments_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
    };
    [[nodiscard]] Scope at(std::string_view key) { return Scope(*this, std::string(key)); }
    [[nodiscard]] Scope at(size_t index) { return Scope(*this, std::to_string(index)); }

    /// Makes this the context a setter reports through while it lives (a property loaded from data).
    class SetterScope {
    public:
        explicit SetterScope(LoadContext& ctx);
        ~SetterScope();
        SetterScope(const SetterScope&) = delete;
        SetterScope& operator=(const SetterScope&) = delete;

    private:
        LoadContext* previous_ = nullptr;
    };
    /// Reports a value a setter refused or corrected: from data, as a data error at the file and path
    /// being loaded (so a run exits 3); from code, as an error "OWNER: REASON" ("RigidBody on Thug").
    static void reportBadValue(std::string_view owner, std::string_view reason);

    /// Names an entity of this file by its "id".
    void defineId(const std::string& id, Entity* entity);
    /// The entity with that id in this file, or null.
    [[nodiscard]] Entity* entityById(std::string_view id) const;
    /// Queues work that needs the whole file built (references by id).
    void later(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    /// Runs the queued fixups.
    void resolve();

private:
    std::string file_;
    bool quiet_ = false;
    std::vector<std::string> segments_;
    std::vector<std::pair<std::string, Entity*>> ids_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace engine
