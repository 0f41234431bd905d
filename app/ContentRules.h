// What content must hold for the game beyond what loading checks: a clip event reaches a method of the
// entity that plays it, an attack's trigger is a trigger of its unit's controller, every sound asked for
// is in an audio player's list, every wave lists enemies. The content check applies these to the world
// after each template or scene is built; each finding is a data error.
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {
class Entity;
}

namespace app {

class ContentRules {
public:
    /// Looks at `entity` and everything below it, built from `file`.
    void look(const engine::Entity& entity, const std::string& file);
    /// Reports every sound asked for that no audio player lists.
    void finish();

private:
    void lookAtAnimator(const engine::Entity& e, const std::string& file);
    void lookAtUnit(const engine::Entity& e, const std::string& file);
    void lookAtWaves(const engine::Entity& e, const std::string& file);
    /// Where content asks for something: a file, a JSON path in it when known, and else a readable
    /// place ("Rook (PlayerCombat): ").
    struct Place {
        std::string file;
        std::string jsonPath;
        std::string where;
    };
    void soundUse(const std::string& name, Place place);
    /// Reports a finding once by its `key`, however many copies of the content hold it.
    void report(const std::string& file, const std::string& jsonPath, const std::string& reason,
                const std::string& key);

    std::set<std::string> sounds_;
    /// Sound names asked for, with the place of the first use.
    std::map<std::string, Place> soundUses_;
    std::set<std::string> told_;
};

}  // namespace app
