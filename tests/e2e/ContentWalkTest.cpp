// A walk over all the game's content and the names its code uses: every scene and template loads with
// nothing logged, and every name that code or data hands to another part exists there. Sounds are in the
// "AudioPlayer" list, animator parameters in the controller they are set on, methods called by clip
// events, buttons, messages, delayed calls and the model's forwarding are registered on a component the
// receiving entity carries, and scenes, screens and templates named by string exist. Names used by code
// come from game/core/GameNames.h and from the game's sources (the calls that pass them); names used by
// data from the loaded components, so defaults written in code count too. The walk prints what is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Layers.h"
#include "engine/Reflection.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/PlaySFXOnStart.h"
#include "game/core/GameNames.h"
#include "game/core/GameSettings.h"
#include "game/core/HealthSystem.h"
#include "game/core/LevelInit.h"
#include "game/core/StateMachineFunctions.h"
#include "game/core/UnitAnimator.h"
#include "game/enemy/EnemyAI.h"
#include "game/level/BreakableObject.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/player/HealthPickup.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"
#include "game/ui/CharSelection.h"
#include "game/ui/HandPointer.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UICharSelectionPortrait.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;
using engine::ParameterKind;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

const fs::path kAssets(KNOCKABOUT_ASSETS_DIR);
const fs::path kSources = kAssets / ".." / "game";

/// Seconds each scene or template runs before the walk looks at it.
constexpr double kRunSeconds = 0.5;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A piece of content: a scene, or an entity template of Resources/.
struct Content {
    std::string name;
    bool scene = false;
};

void PrintTo(const Content& c, std::ostream* os) {
    *os << (c.scene ? "scenes/" : "Resources/") << c.name;
}

std::vector<Content> allContent(const fs::path& root = kAssets) {
    std::vector<Content> out;
    for (const auto& f : fs::directory_iterator(root / "scenes"))
        if (f.path().extension() == ".json") out.push_back({f.path().stem().string(), true});
    for (const auto& f : fs::directory_iterator(root / "Resources")) {
        if (f.path().extension() != ".json") continue;
        // Settings assets name their type at the top; entity templates do not.
        const auto json = nlohmann::json::parse(readText(f.path()), nullptr, false);
        if (json.is_object() && !json.contains("type")) out.push_back({f.path().stem().string(), false});
    }
    std::sort(out.begin(), out.end(), [](const Content& a, const Content& b) {
        return std::tie(b.scene, a.name) < std::tie(a.scene, b.name);
    });
    return out;
}

/// A floor for templates that stand on something.
void addFloor(TestWorld& world) {
    engine::Entity& floor = world.entity("Floor");
    floor.setLayer(engine::Layers::byName(game::LayerNames::Environment));
    floor.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
    floor.add<engine::BoxCollider>().setSize(engine::Vec3(40.0f, 1.0f, 8.0f));
}

/// Loads the scene, or spawns the template on a floor, and runs it a moment; false when it would not load.
bool loadContent(TestWorld& world, const Content& c) {
    if (c.scene) {
        if (!world.engine().loadSceneNow(c.name)) return false;
    } else {
        addFloor(world);
        const auto templ = engine::Assets::tryLoad<engine::Template>(c.name);
        if (!templ || !world.scene().spawn(templ.get(), engine::Vec3(0.0f))) return false;
    }
    world.advance(kRunSeconds);
    return true;
}

// ------------------------------------------------------------------------------------ names in the code

/// The constants of GameNames.h by "Namespace::Name".
std::map<std::string, std::string> gameNameConstants() {
    std::map<std::string, std::string> out;
    const std::string text = readText(kSources / "core" / "GameNames.h");
    const std::regex ns(R"(namespace (\w+) \{)");
    const std::regex constant(R"(inline constexpr const char\* (\w+) = \"([^\"]*)\";)");
    std::string current;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, ns) && m[1] != "game") current = m[1];
        if (std::regex_search(line, m, constant)) out[current + "::" + m[1].str()] = m[2];
    }
    return out;
}

/// A name passed in the game's sources, with where.
struct CodeUse {
    std::string name;
    /// "game/player/PlayerCombat.cpp".
    std::string file;
    /// The function the name was passed to.
    std::string call;
};

/// Every `call(ARG` in the game's sources whose ARG is a string literal or a GameNames constant.
std::vector<CodeUse> codeUses(const std::string& calls) {
    static const auto constants = gameNameConstants();
    const std::regex use("(?:^|[^\\w.>])(" + calls +
                         R"()\s*\(\s*(?:[^,()]*,\s*)?(\"[^\"]+\"|\w+::\w+)\s*[,)])");
    std::vector<CodeUse> out;
    for (const auto& f : fs::recursive_directory_iterator(kSources)) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        const std::string text = readText(f.path());
        const std::string file = "game/" + fs::relative(f.path(), kSources).string();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator();
             ++it) {
            std::string arg = (*it)[2];
            if (arg.front() == '"') {
                arg = arg.substr(1, arg.size() - 2);
            } else {
                const auto c = constants.find(arg);
                if (c == constants.end()) continue;
                arg = c->second;
            }
            out.push_back({arg, file, (*it)[1]});
        }
    }
    return out;
}

/// Every GameNames constant of one namespace that the game's sources use, with where.
std::vector<CodeUse> constantUses(const std::string& ns) {
    const auto constants = gameNameConstants();
    const std::regex use("\\b" + ns + "::(\\w+)");
    std::vector<CodeUse> out;
    for (const auto& f : fs::recursive_directory_iterator(kSources)) {
        if (f.path().extension() != ".cpp") continue;
        const std::string text = readText(f.path());
        const std::string file = "game/" + fs::relative(f.path(), kSources).string();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator();
             ++it) {
            const auto c = constants.find(ns + "::" + (*it)[1].str());
            if (c != constants.end()) out.push_back({c->second, file, ns});
        }
    }
    return out;
}

/// The registered component a source file belongs to: the longest data name its file name starts with.
const engine::TypeInfo* typeOfSource(const std::string& file) {
    const std::string stem = fs::path(file).stem().string();
    const engine::TypeInfo* best = nullptr;
    engine::TypeRegistry::forEach([&](const engine::TypeInfo& t) {
        if (stem.rfind(t.name, 0) == 0 && (!best || t.name.size() > best->name.size())) best = &t;
    });
    return best;
}

// ---------------------------------------------------------------------------- what the content holds

/// A controller's parameters by name.
using Parameters = std::map<std::string, ParameterKind>;

/// What the walk found in the loaded content, as plain names (the worlds are gone when it checks).
struct Facts {
    /// Names the "AudioPlayer" template lists.
    std::set<std::string> sounds;
    /// Sound names asked for, with where.
    std::map<std::string, std::set<std::string>> soundUses;
    /// Controllers of the fighters' and the enemies' models, by name.
    std::map<std::string, Parameters> fighterControllers;
    std::map<std::string, Parameters> enemyControllers;
    /// Weapons' attack triggers, with where; any fighter may pick a weapon up.
    std::map<std::string, std::string> weaponTriggers;
    /// The screens of the "UI" template.
    std::set<std::string> screens;
    /// Scene names and screen names data asks for, with where.
    std::map<std::string, std::string> sceneUses;
    std::map<std::string, std::string> screenUses;
    /// Everything missing, one readable line each.
    std::set<std::string> missing;
    /// How many names were looked up, so a walk that finds nothing does not pass.
    int checked = 0;

    void need(bool ok, const std::string& line) {
        ++checked;
        if (!ok) missing.insert(line);
    }
    void sound(const std::string& name, const std::string& where) {
        if (!name.empty()) soundUses[name].insert(where);
    }
};

std::string describe(const engine::Entity& e, const Content& c) {
    std::string path = e.name();
    for (const engine::Entity* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return (c.scene ? "scenes/" : "Resources/") + c.name + ": " + path;
}

bool entityReceives(const engine::Entity& e, const std::string& method) {
    const engine::Name name(method);
    return std::any_of(e.components().begin(), e.components().end(),
                       [&](const auto& c) { return engine::hasMethod(*c, name); });
}

Parameters parametersOf(const engine::AnimatorController& c) {
    Parameters out;
    for (const auto& p : c.parameters) out[p.name.str()] = p.kind;
    return out;
}

bool notifiesOnFinish(const engine::AnimatorController& c) {
    for (const auto& s : c.states)
        for (const auto& b : s.behaviours)
            if (const auto* f = dynamic_cast<const game::StateMachineFunctions*>(b.get());
                f && f->NotifyAnimatorOnFinish)
                return true;
    return false;
}

/// The states an animator that no code drives plays by itself: its default state and those its
/// condition-free transitions lead on to.
std::set<int> statesPlayedUndriven(const engine::AnimatorController& c) {
    std::set<int> seen;
    std::vector<int> next{c.defaultState};
    while (!next.empty()) {
        const int s = next.back();
        next.pop_back();
        if (s < 0 || s >= static_cast<int>(c.states.size()) || !seen.insert(s).second) continue;
        for (int t : c.states[static_cast<size_t>(s)].transitions)
            if (c.transitions[static_cast<size_t>(t)].conditions.empty())
                next.push_back(c.transitions[static_cast<size_t>(t)].to);
    }
    return seen;
}

/// Clip events of one animator: their methods reach its entity, sounds and projectiles and triggers exist.
/// A unit's model plays every state; a showcase or a screen only what it reaches by itself.
void walkAnimator(const engine::Animator& animator, const std::string& where, Facts& facts) {
    if (!animator.controller) return;
    const engine::AnimatorController& c = *animator.controller;
    const Parameters params = parametersOf(c);
    const bool driven = animator.entity().get<game::UnitAnimator>() != nullptr;
    const std::set<int> undriven = driven ? std::set<int>{} : statesPlayedUndriven(c);
    for (size_t i = 0; i < c.states.size(); ++i) {
        const engine::AnimatorState& state = c.states[i];
        if (!state.clip || (!driven && !undriven.count(static_cast<int>(i)))) continue;
        for (const auto& e : state.clip->events) {
            const std::string method = e.method.str();
            const std::string at = where + " (state " + state.name + ", clip event " + method + ")";
            facts.need(entityReceives(animator.entity(), method),
                       "method \"" + method + "\": no receiver, " + at);
            const auto* arg = std::get_if<std::string>(&e.arg);
            if (!arg) continue;
            if (method == "PlaySFX") facts.sound(*arg, at);
            if (method == "SpawnProjectile")
                facts.need(engine::Assets::tryLoad<engine::Template>(*arg) != nullptr,
                           "template \"" + *arg + "\": missing, spawned by " + at);
            if (method == "SetAnimatorTrigger")
                facts.need(params.count(*arg) && params.at(*arg) == ParameterKind::Trigger,
                           "trigger \"" + *arg + "\": not in the controller, set by " + at);
        }
    }
}

void attackSounds(const std::vector<game::DamageObjectPtr>& attacks, const std::string& where, Facts& facts) {
    for (const auto& a : attacks)
        if (a) facts.sound(a->hitSFX, where + " (attack " + a->animTrigger + ")");
}

/// A unit's attack triggers exist in its model's controller; its sounds are asked for.
void walkUnit(engine::Entity& unit, const std::string& where, Facts& facts) {
    const auto* model = unit.findInChildren<game::UnitAnimator>();
    const auto* animator = model ? model->entity().get<engine::Animator>() : nullptr;
    std::vector<game::DamageObjectPtr> attacks;
    bool fighter = false;
    if (auto* combat = unit.get<game::PlayerCombat>()) {
        fighter = true;
        attacks = combat->PunchCombo;
        attacks.insert(attacks.end(), combat->KickCombo.begin(), combat->KickCombo.end());
        attacks.insert(attacks.end(),
                       {combat->JumpKickData, combat->GroundPunchData, combat->GroundKickData});
        for (const std::string* s : {&combat->knockdownVoiceSFX, &combat->hitVoiceSFX, &combat->DeathVoiceSFX,
                                     &combat->defenceHitSFX})
            facts.sound(*s, where + " (PlayerCombat)");
    } else if (auto* ai = unit.get<game::EnemyAI>()) {
        attacks = ai->AttackList;
    } else {
        return;
    }
    attackSounds(attacks, where, facts);
    if (!animator || !animator->controller) {
        facts.need(false, "animator: a unit without a controller on its model, " + where);
        return;
    }
    const Parameters params = parametersOf(*animator->controller);
    (fighter ? facts.fighterControllers : facts.enemyControllers)[animator->controller->assetName()] = params;
    for (const auto& a : attacks) {
        if (!a || a->animTrigger.empty()) continue;
        facts.need(params.count(a->animTrigger) && params.at(a->animTrigger) == ParameterKind::Trigger,
                   "trigger \"" + a->animTrigger + "\": not in the controller of " + where);
    }
}

/// The string names components hold: sounds, scenes, screens; weapons' triggers.
void walkNamedFields(engine::Entity& e, const std::string& where, Facts& facts) {
    if (auto* m = e.get<game::PlayerMovement>()) {
        facts.sound(m->jumpUpVoice, where + " (jumpUpVoice)");
        facts.sound(m->jumpLandVoice, where + " (jumpLandVoice)");
    }
    if (auto* w = e.get<game::WeaponPickup>()) {
        facts.sound(w->SFX, where + " (SFX)");
        if (w->weapon) {
            facts.sound(w->weapon->useSound, where + " (useSound)");
            facts.sound(w->weapon->breakSound, where + " (breakSound)");
            if (w->weapon->damageObject) {
                facts.sound(w->weapon->damageObject->hitSFX, where + " (weapon hitSFX)");
                if (!w->weapon->damageObject->animTrigger.empty())
                    facts.weaponTriggers[w->weapon->damageObject->animTrigger] = where;
            }
        }
    }
    if (auto* b = e.get<game::BreakableObject>()) facts.sound(b->hitSFX, where + " (hitSFX)");
    if (auto* h = e.get<game::HealthPickup>()) facts.sound(h->pickupSFX, where + " (pickupSFX)");
    if (auto* s = e.get<game::PlaySFXOnStart>()) facts.sound(s->sfx, where + " (sfx)");
    if (auto* h = e.get<game::HandPointer>()) facts.sound(h->sfx, where + " (sfx)");
    if (auto* p = e.get<game::UICharSelectionPortrait>())
        facts.sound(p->PlaySFXOnClick, where + " (PlaySFXOnClick)");
    if (auto* c = e.get<game::CharSelection>()) {
        facts.sound(c->ContinueButtonSFXOnClick, where + " (ContinueButtonSFXOnClick)");
        facts.sceneUses[c->loadLevelOnExit] = where + " (loadLevelOnExit)";
    }
    if (auto* p = e.get<game::PauseMenu>()) {
        facts.sound(p->moveSFX, where + " (moveSFX)");
        facts.sound(p->confirmSFX, where + " (confirmSFX)");
        facts.sceneUses[p->selectionScene] = where + " (selectionScene)";
    }
    if (auto* l = e.get<game::LevelInit>()) {
        facts.sound(l->LevelMusic, where + " (LevelMusic)");
        if (!l->showMenuAtStart.empty()) facts.screenUses[l->showMenuAtStart] = where + " (showMenuAtStart)";
    }
    if (auto* w = e.get<game::EnemyWaveSystem>(); w && w->loadNewLevel)
        facts.sceneUses[w->levelName] = where + " (levelName)";
}

/// Messages the game sends by name, and which entities of the content receive each.
bool receivesMessage(const engine::Entity& e, const std::string& message) {
    using namespace game::Messages;
    if (message == Death) return e.get<game::HealthSystem>() != nullptr;
    if (message == ItemInRange || message == ItemOutOfRange) return e.compareTag(game::Tags::Player);
    // Only a weapon tells the player it is in range; health is taken by walking over it.
    if (message == OnPickup) return e.get<game::WeaponPickup>() != nullptr;
    if (message == Ready) {
        const auto* a = e.get<engine::Animator>();
        return a && a->controller && notifiesOnFinish(*a->controller);
    }
    return false;
}

/// Every method the game's sources name for another entity, and the entities that must receive them.
void walkCalls(engine::Entity& e, const std::string& where, Facts& facts) {
    static const std::vector<CodeUse> messages = codeUses("sendMessage");
    for (const CodeUse& m : messages)
        if (receivesMessage(e, m.name))
            facts.need(entityReceives(e, m.name),
                       "message \"" + m.name + "\" (" + m.file + "): no receiver on " + where);
    if (auto* button = e.get<engine::Button>()) {
        const std::string at = where + " (Button " + button->method + ")";
        facts.need(button->target && entityReceives(*button->target.get(), button->method),
                   "method \"" + button->method + "\": no receiver on the button's target, " + at);
    }
    // The model hands its clip events on to the unit's logic by name.
    static const std::regex forward(R"(forwardToLogic\(\"(\w+)\"\))");
    static const std::string unitAnimator = readText(kSources / "core" / "UnitAnimator.cpp");
    const engine::Entity* unit = e.parent();
    if (e.get<game::UnitAnimator>() && unit &&
        (unit->compareTag(game::Tags::Player) || unit->compareTag(game::Tags::Enemy))) {
        for (auto it = std::sregex_iterator(unitAnimator.begin(), unitAnimator.end(), forward);
             it != std::sregex_iterator(); ++it)
            facts.need(entityReceives(*unit, (*it)[1]),
                       "method \"" + (*it)[1].str() + "\" (UnitAnimator): not on the unit's logic, " + where);
    }
    if (auto* animator = e.get<engine::Animator>()) walkAnimator(*animator, where, facts);
}

void walkEntity(engine::Entity& e, const Content& c, Facts& facts) {
    const std::string where = describe(e, c);
    walkUnit(e, where, facts);
    walkNamedFields(e, where, facts);
    walkCalls(e, where, facts);
    if (auto* ui = e.get<game::UIManager>())
        for (const game::UI_Screen& s : ui->UIMenus) facts.screens.insert(s.UI_Name);
    if (auto* audio = e.get<game::AudioPlayer>())
        for (const game::AudioItem& item : audio->AudioList) facts.sounds.insert(item.name);
}

/// Loads every piece of content in turn and gathers what it holds.
Facts walkContent(const fs::path& root) {
    Facts facts;
    for (const Content& c : allContent(root)) {
        TestWorld world{TestWorldOptions{.assetsRoot = root.string(), .standardServices = true}};
        if (!loadContent(world, c)) {
            facts.need(false, "content: " + c.name + " does not load");
            continue;
        }
        // A template or asset named with "@" that does not exist is logged by the loader.
        for (const std::string& line : world.log().lines())
            facts.need(false, std::string("content: ") + (c.scene ? "scenes/" : "Resources/") + c.name +
                                  " logged: " + line);
        for (const auto& e : world.scene().entities()) walkEntity(*e, c, facts);
    }
    return facts;
}

// ------------------------------------------------------------------------------------------ the checks

void checkCodeNames(Facts& facts) {
    for (const CodeUse& u : constantUses("SoundNames")) facts.sound(u.name, u.file);
    for (const CodeUse& u : codeUses("PlaySFX|PlaySFXAtPosition|playSFX|playSFXAtPosition|playVoice"))
        facts.sound(u.name, u.file);
    for (const CodeUse& u : constantUses("ScreenNames")) facts.screenUses[u.name] = u.file;
    // Delayed calls land on the caller's own component.
    for (const CodeUse& u : codeUses("schedule")) {
        const engine::TypeInfo* type = typeOfSource(u.file);
        void* object = nullptr;
        facts.need(type && type->findMethod(engine::Name(u.name), object),
                   "method \"" + u.name + "\": scheduled in " + u.file + ", not registered on " +
                       (type ? type->name : "its component"));
    }
    for (const CodeUse& u : constantUses("ResourceNames")) {
        const bool found = engine::Assets::tryLoad<engine::Template>(u.name) ||
                           engine::Assets::tryLoad<game::GameSettings>(u.name);
        facts.need(found, "resource \"" + u.name + "\": missing, loaded by " + u.file);
    }
    for (const CodeUse& u : codeUses("tryLoad<engine::Template>|load<engine::Template>"))
        facts.need(engine::Assets::tryLoad<engine::Template>(u.name) != nullptr,
                   "template \"" + u.name + "\": missing, loaded by " + u.file);
}

/// The setters of each side of the code and the kind of parameter they set.
struct Setter {
    const char* folder;
    bool fighter;
};

/// Animator parameters the code sets by constant exist with that kind in every controller of its side.
void checkCodeParameters(Facts& facts) {
    const auto constants = gameNameConstants();
    const std::regex set(
        R"((setAnimTrigger|setAnimFloat|setAnimBool|trigger|setBool|setFloat|getBool|SetAnimatorTrigger|SetAnimatorBool|SetAnimatorFloat)\(\s*AnimParams::(\w+)\s*[,)])");
    for (const Setter side : {Setter{"player", true}, Setter{"enemy", false}}) {
        const auto& controllers = side.fighter ? facts.fighterControllers : facts.enemyControllers;
        for (const auto& f : fs::directory_iterator(kSources / side.folder)) {
            const std::string text = readText(f.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), set); it != std::sregex_iterator();
                 ++it) {
                const std::string fn = (*it)[1];
                const auto c = constants.find("AnimParams::" + (*it)[2].str());
                if (c == constants.end()) continue;
                const ParameterKind kind = fn.find("Bool") != std::string::npos    ? ParameterKind::Bool
                                           : fn.find("Float") != std::string::npos ? ParameterKind::Float
                                                                                   : ParameterKind::Trigger;
                for (const auto& [unit, params] : controllers)
                    facts.need(params.count(c->second) && params.at(c->second) == kind,
                               "parameter \"" + c->second + "\" (" + fn + " in game/" + side.folder + "/" +
                                   f.path().filename().string() + "): not in the controller of " + unit);
            }
        }
    }
    for (const auto& [trigger, where] : facts.weaponTriggers)
        for (const auto& [unit, params] : facts.fighterControllers)
            facts.need(
                params.count(trigger) && params.at(trigger) == ParameterKind::Trigger,
                "trigger \"" + trigger + "\" (weapon of " + where + "): not in the controller of " + unit);
}

void checkNamesExist(Facts& facts, const fs::path& root) {
    for (const auto& [name, where] : facts.soundUses) {
        std::string from;
        for (const std::string& w : where) from += (from.empty() ? "" : "; ") + w;
        facts.need(facts.sounds.count(name) > 0,
                   "sound \"" + name + "\": not in the AudioPlayer list, asked for by " + from);
    }
    for (const auto& [name, where] : facts.screenUses)
        facts.need(facts.screens.count(name) > 0,
                   "screen \"" + name + "\": not in the UI template, shown by " + where);
    for (const auto& [name, where] : facts.sceneUses)
        facts.need(fs::is_regular_file(root / "scenes" / (name + ".json")),
                   "scene \"" + name + "\": missing, loaded by " + where);
}

/// The whole walk over the content under `root` and the game's sources.
Facts walk(const fs::path& root) {
    Facts facts = walkContent(root);
    {
        // Assets need a live engine: the code's names are looked up in a world of their own.
        TestWorld world{TestWorldOptions{.assetsRoot = root.string(), .standardServices = true}};
        checkCodeNames(facts);
    }
    checkCodeParameters(facts);
    checkNamesExist(facts, root);
    return facts;
}

/// Copies the assets folder and replaces one text in one of its files.
struct BrokenCopy {
    testing_support::TempAssets dir;
    explicit BrokenCopy(const std::vector<std::array<std::string, 3>>& edits) {
        fs::copy(kAssets, dir.root(), fs::copy_options::recursive);
        for (const auto& [file, from, to] : edits) {
            const fs::path path = fs::path(dir.root()) / file;
            std::string text = readText(path);
            const size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from << " in " << file;
            if (at != std::string::npos) text.replace(at, from.size(), to);
            std::ofstream(path, std::ios::binary) << text;
        }
    }
};

class ContentWalk : public ::testing::TestWithParam<Content> {};

}  // namespace

TEST_P(ContentWalk, LoadsAndRunsWithNothingLogged) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    ASSERT_TRUE(loadContent(world, GetParam()));
    for (const std::string& line : world.log().lines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Assets, ContentWalk, ::testing::ValuesIn(allContent()),
                         [](const ::testing::TestParamInfo<Content>& info) {
                             return (info.param.scene ? "Scene" : "Template") + info.param.name;
                         });

TEST(ContentWalk, EveryNameUsedByCodeOrDataExistsWhereItMust) {
    const Facts facts = walk(kAssets);

    std::cout << "content walk: " << facts.checked << " names looked up, " << facts.missing.size()
              << " missing\n";
    for (const std::string& line : facts.missing) std::cout << "  missing: " << line << "\n";
    for (const std::string& line : facts.missing) ADD_FAILURE() << line;

    // The walk reached what it checks, so a walk that finds nothing cannot pass.
    EXPECT_EQ(facts.fighterControllers.size(), 3u);
    EXPECT_EQ(facts.enemyControllers.size(), 5u);
    EXPECT_FALSE(facts.weaponTriggers.empty());
    EXPECT_TRUE(facts.soundUses.count(game::SoundNames::ButtonStart));
    EXPECT_TRUE(facts.screenUses.count(game::ScreenNames::GameOver));
    EXPECT_TRUE(facts.sceneUses.count("Level2"));
    EXPECT_GT(facts.checked, 500);
    const auto found = [](const std::vector<CodeUse>& uses, const std::string& name,
                          const std::string& file) {
        return std::any_of(uses.begin(), uses.end(),
                           [&](const CodeUse& u) { return u.name == name && u.file == file; });
    };
    EXPECT_TRUE(found(codeUses("schedule"), game::DelayedCalls::RestartScene, "game/ui/GameOverScrn.cpp"));
    EXPECT_TRUE(
        found(codeUses("sendMessage"), game::Messages::OnPickup, "game/player/PlayerCombatItems.cpp"));
    EXPECT_TRUE(found(codeUses("sendMessage"), game::Messages::Death, "game/core/HealthSystem.cpp"));
}

// Each kind of name the walk checks, broken once in a copy of the content, is named in its list.
TEST(ContentWalk, NamesWhatABrokenCopyOfTheContentLacks) {
    const BrokenCopy copy(
        {{"Resources/AudioPlayer.json", "\"name\": \"DefendHit\"", "\"name\": \"DefendHat\""},
         {"Resources/UI.json", "\"method\": \"RestartLevel\"", "\"method\": \"RestartLevle\""},
         {"scenes/Game.json", "\"levelName\": \"Level2\"", "\"levelName\": \"Level3\""},
         {"Animation/FighterWeaponThrow.clip.json", "\"KnifeProjectile\"", "\"KnifeProjectil\""},
         {"Animation/Thug.controller.json", "\"name\": \"GroundHit\"", "\"name\": \"GroundHat\""},
         {"Resources/PropCrate.json", "\"@PickupSoda\"", "\"@PickupSod\""}});
    const Facts facts = walk(copy.dir.root());
    const auto named = [&](const std::string& start, const std::string& also) {
        return std::any_of(facts.missing.begin(), facts.missing.end(), [&](const std::string& line) {
            return line.rfind(start, 0) == 0 && line.find(also) != std::string::npos;
        });
    };
    const std::pair<const char*, const char*> expected[] = {
        {"sound \"DefendHit\": not in the AudioPlayer list", "game/enemy/EnemyActionsCombat.cpp"},
        {"method \"RestartLevle\": no receiver on the button's target", "Resources/UI"},
        {"scene \"Level3\": missing, loaded by scenes/Game", "(levelName)"},
        {"template \"KnifeProjectil\": missing, spawned by ", "WeaponThrow"},
        {"parameter \"GroundHit\" (setAnimTrigger in game/enemy/", "Thug"},
        {"content: Resources/PropCrate logged: ", "no asset \"PickupSod\""}};
    for (const auto& [start, also] : expected) EXPECT_TRUE(named(start, also)) << start << " ... " << also;
}
