// Lookups on a controller and the loader of Animation/NAME.controller.json.
#include "engine/animation/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

namespace engine {

// The index also addresses the runtime's values, which are laid out in the same order, so
// parameters must not be reordered while an animator is bound.
int AnimatorController::findParameter(Name name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Reserved: loadState refuses a state of this name, so in "from" it can only mean any state.
constexpr const char* kAnyStateName = "*";

// Warns about keys a record does not know, so typos do not go unnoticed.
void checkKeys(const Json& j, LoadContext& ctx, std::initializer_list<const char*> known, const char* what) {
    for (auto& [key, item] : j.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        // Reporting is all that happens; the record is still loaded from the keys that are known.
        if (!ok) ctx.errorAt(ctx.path() + "/" + key, std::string("unknown ") + what + " field " + quote(key));
    }
}

// Appends the parameter only once its name and type are accepted; a bad one is reported and
// skipped, and conditions naming it then fail to resolve.
void loadParameter(const Json& j, LoadContext& ctx, AnimatorController& c) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("type")) {
        ctx.error(
            "a parameter is {\"name\": ..., \"type\": \"float\" | \"bool\" | \"trigger\", \"default\": ...}");
        return;
    }
    checkKeys(j, ctx, {"name", "type", "default", "resetIfUnused"}, "parameter");
    AnimatorParameter p;
    p.name = Name(j["name"].get<std::string>());
    const std::string type = j["type"].is_string() ? j["type"].get<std::string>() : "";
    if (type == "float")
        p.kind = ParameterKind::Float;
    else if (type == "bool")
        p.kind = ParameterKind::Bool;
    else if (type == "trigger")
        p.kind = ParameterKind::Trigger;
    else {
        ctx.errorAt(ctx.path() + "/type", "unknown parameter type " + j["type"].dump());
        return;
    }
    // Lookups stop at the first match, so a second parameter of the same name could never be
    // reached.
    if (c.findParameter(p.name) >= 0) {
        ctx.errorAt(ctx.path() + "/name", "a parameter " + quote(p.name.str()) + " is declared already");
        return;
    }
    // Read after the type, because the kind decides whether a number or a boolean is expected.
    if (auto it = j.find("default"); it != j.end()) {
        auto scope = ctx.at("default");
        if (p.kind == ParameterKind::Float)
            codecFor<float>().load(&p.defaultFloat, *it, ctx);
        else
            codecFor<bool>().load(&p.defaultBool, *it, ctx);
    }
    if (auto it = j.find("resetIfUnused"); it != j.end()) {
        auto scope = ctx.at("resetIfUnused");
        if (p.kind != ParameterKind::Trigger)
            ctx.error("only a trigger can be reset if unused");
        else
            codecFor<bool>().load(&p.resetIfUnused, *it, ctx);
    }
    c.parameters.push_back(p);
}

void loadBehaviour(const Json& j, LoadContext& ctx, AnimatorState& state) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        ctx.error("a state behaviour is {\"type\": ClassName, fields...}");
        return;
    }
    const std::string type = j["type"].get<std::string>();
    StateBehaviour::Made made = StateBehaviour::make(type);
    const TypeInfo* info = TypeRegistry::byName(type);
    if (!made.behaviour || !info) {
        ctx.errorAt(ctx.path() + "/type", "unknown state behaviour " + quote(type));
        return;
    }
    // "type" picks the class and is not one of its fields, so it is taken out of a copy before the
    // rest is loaded into the new object.
    Json fields = j;
    fields.erase("type");
    detail::RecordCodec(info->type, 0).load(made.self, fields, ctx);
    // The state takes ownership here, after made.self has been used to fill in the fields.
    state.behaviours.push_back(std::move(made.behaviour));
}

void loadClipReference(const Json& j, LoadContext& ctx, AnimatorState& state) {
    if (!j.is_string()) {
        ctx.error("expected a clip name");
        return;
    }
    std::string name = j.get<std::string>();
    // One leading '@' is dropped, so "@Run" and "Run" name the same clip.
    if (!name.empty() && name[0] == '@') name.erase(0, 1);
    state.clip = Assets::tryLoad<AnimationClip>(name);
    // The state is kept without a clip: it can still be entered and left, but its time passes
    // without events or root motion.
    if (!state.clip) ctx.error("unknown clip " + quote(name) + " (no such clip in Animation/)");
}

void loadStateField(const std::string& key, const Json& item, LoadContext& ctx, AnimatorState& state,
                    bool& loopGiven) {
    auto scope = ctx.at(key);
    if (key == "clip") {
        loadClipReference(item, ctx, state);
    } else if (key == "speed") {
        // Loaded into a local so that a rejected value leaves the state's own speed untouched. The
        // isfinite test is needed for NaN, which is not less than zero.
        float speed = 1.0f;
        if (!codecFor<float>().load(&speed, item, ctx)) return;
        if (speed < 0.0f || !std::isfinite(speed))
            ctx.error("a state speed may not be negative; using 1");
        else
            state.speed = speed;
    } else if (key == "loop") {
        // Becomes true only if the value loads, so a malformed flag falls back to the clip's
        // setting like a missing one.
        loopGiven = codecFor<bool>().load(&state.loop, item, ctx);
    } else if (key == "behaviours") {
        if (!item.is_array()) {
            ctx.error("expected an array of state behaviours");
            return;
        }
        // Array order is call order: the runtime notifies behaviours of entry and exit in this
        // sequence.
        for (size_t i = 0; i < item.size(); ++i) {
            auto at = ctx.at(i);
            loadBehaviour(item[i], ctx, state);
        }
    } else if (key != "name") {
        // "name" is let through above because loadState has already read it.
        ctx.error("unknown state field " + quote(key));
    }
}

void loadState(const Json& j, LoadContext& ctx, AnimatorController& c) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
        ctx.error("a state is {\"name\": ..., \"clip\": ..., ...}");
        return;
    }
    AnimatorState state;
    state.name = j["name"].get<std::string>();
    // The first state of a name wins. The later one is dropped whole, and transitions naming it
    // lead to the first.
    if (state.name == kAnyStateName || c.findState(state.name) >= 0) {
        ctx.errorAt(ctx.path() + "/name", "the state name " + quote(state.name) + " is taken");
        return;
    }
    // Looping is settled after all keys are read, so it does not matter whether "clip" or "loop"
    // comes first.
    bool loopGiven = false;
    for (auto& [key, item] : j.items()) loadStateField(key, item, ctx, state, loopGiven);
    // Without its own flag a state loops as its clip does.
    if (!loopGiven && state.clip) state.loop = state.clip->loop;
    c.states.push_back(std::move(state));
}

// Resolves the parameter to an index and picks the test from its kind and the keys given. Returns
// false after reporting, and the caller then drops the whole transition.
bool loadCondition(const Json& j, LoadContext& ctx, const AnimatorController& c, TransitionCondition& out) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string()) {
        ctx.error(
            "a condition is {\"param\": name} with \"is\": bool, \"greater\": number or \"less\": number");
        return false;
    }
    checkKeys(j, ctx, {"param", "is", "greater", "less"}, "condition");
    const std::string name = j["param"].get<std::string>();
    out.parameter = c.findParameter(Name(name));
    if (out.parameter < 0) {
        ctx.errorAt(ctx.path() + "/param", "unknown parameter " + quote(name));
        return false;
    }
    const ParameterKind kind = c.parameters[static_cast<size_t>(out.parameter)].kind;
    const bool isGiven = j.contains("is");
    const bool greater = j.contains("greater");
    const bool less = j.contains("less");
    // A trigger takes no test key; being set is the condition, and starting the transition clears
    // it.
    if (kind == ParameterKind::Trigger && !isGiven && !greater && !less) {
        out.test = ConditionTest::TriggerSet;
        return true;
    }
    if (kind == ParameterKind::Bool && !greater && !less) {
        // Without "is" a bool is tested for true, so {"param": "grounded"} equals {"param":
        // "grounded", "is": true}, while "is": false gives IsFalse.
        const bool want = !isGiven || (j["is"].is_boolean() && j["is"].get<bool>());
        if (isGiven && !j["is"].is_boolean()) {
            ctx.errorAt(ctx.path() + "/is", "expected true or false");
            return false;
        }
        out.test = want ? ConditionTest::IsTrue : ConditionTest::IsFalse;
        return true;
    }
    // The inequality means exactly one of the two keys is present; with both or neither, control
    // falls to the error below.
    if (kind == ParameterKind::Float && !isGiven && greater != less) {
        const Json& v = greater ? j["greater"] : j["less"];
        if (!v.is_number()) {
            ctx.errorAt(ctx.path() + (greater ? "/greater" : "/less"), "expected a number");
            return false;
        }
        // Both comparisons are strict in the runtime: "greater": 0.5 does not hold at exactly 0.5.
        out.test = greater ? ConditionTest::Greater : ConditionTest::Less;
        out.threshold = v.get<float>();
        return true;
    }
    ctx.error("this test does not fit " + quote(name) +
              ": a trigger takes none, a bool takes \"is\", a float takes one of \"greater\" or \"less\"");
    return false;
}

// Returns a state index, kAnyState where allowed, or -2 after reporting a failure. Callers must
// test for -2 before indexing with the result.
int stateRef(const Json& j, LoadContext& ctx, const AnimatorController& c, const char* key, bool allowAny) {
    auto scope = ctx.at(key);
    if (!j.is_string()) {
        ctx.error("expected a state name");
        return -2;
    }
    const std::string name = j.get<std::string>();
    if (allowAny && name == kAnyStateName) return AnimatorController::kAnyState;
    const int index = c.findState(name);
    if (index < 0) ctx.error("unknown state " + quote(name));
    return index < 0 ? -2 : index;
}

// Only a negative exit time makes this fail and costs the transition; a bad blend time is replaced
// by 0, which switches states at once.
bool loadTransitionTiming(const Json& j, LoadContext& ctx, AnimatorTransition& t) {
    bool ok = true;
    if (auto it = j.find("exitTime"); it != j.end()) {
        auto scope = ctx.at("exitTime");
        // The exit time is compared with state time divided by state length, which is not wrapped
        // on looping. With a length of 2, an exit time of 0.75 is met from time 1.5, and 1.5 from
        // time 3, halfway through the second pass.
        t.hasExitTime = codecFor<float>().load(&t.exitTime, *it, ctx);
        if (t.hasExitTime && t.exitTime < 0.0f) {
            ctx.error("an exit time may not be negative");
            ok = false;
        }
    }
    if (auto it = j.find("blendTime"); it != j.end()) {
        auto scope = ctx.at("blendTime");
        if (codecFor<float>().load(&t.blendTime, *it, ctx) &&
            (t.blendTime < 0.0f || !std::isfinite(t.blendTime))) {
            ctx.error("a blend time may not be negative; using 0");
            t.blendTime = 0.0f;
        }
    }
    for (const char* flag : {"interrupts", "toSelf"}) {
        auto it = j.find(flag);
        if (it == j.end()) continue;
        auto scope = ctx.at(flag);
        codecFor<bool>().load(std::string(flag) == "interrupts" ? &t.interrupts : &t.toSelf, *it, ctx);
    }
    return ok;
}

// One bad condition rejects the transition, since without it the rest would hold more often than
// the file says. A missing array is fine, because an exit time may be enough.
bool loadConditions(const Json& j, LoadContext& ctx, const AnimatorController& c, AnimatorTransition& t) {
    auto it = j.find("conditions");
    if (it == j.end()) return true;
    auto scope = ctx.at("conditions");
    if (!it->is_array()) {
        ctx.error("expected an array of conditions");
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        auto at = ctx.at(i);
        TransitionCondition condition;
        if (!loadCondition((*it)[i], ctx, c, condition)) return false;
        t.conditions.push_back(condition);
    }
    return true;
}

void loadTransition(const Json& j, LoadContext& ctx, AnimatorController& c) {
    if (!j.is_object() || !j.contains("from") || !j.contains("to")) {
        ctx.error("a transition is {\"from\": state or \"*\", \"to\": state, ...}");
        return;
    }
    checkKeys(j, ctx, {"from", "to", "conditions", "exitTime", "blendTime", "interrupts", "toSelf"},
              "transition");
    AnimatorTransition t;
    t.jsonPath = ctx.path();
    // Both ends are resolved before either is checked, so a record with two wrong names reports
    // both.
    t.from = stateRef(j["from"], ctx, c, "from", true);
    t.to = stateRef(j["to"], ctx, c, "to", false);
    if (t.from == -2 || t.to == -2) return;
    if (!loadConditions(j, ctx, c, t) || !loadTransitionTiming(j, ctx, t)) return;
    // With neither, every check in the runtime would pass and the transition would start as soon
    // as it was looked at.
    if (t.conditions.empty() && !t.hasExitTime) {
        ctx.error("a transition needs a condition or an exit time; it is left out");
        return;
    }
    // Taken before the push below, so it is the position the transition will have: the third one
    // accepted gets 2. File order is also priority, as the runtime takes the first that fits,
    // trying any-state transitions before the state's own.
    const int index = static_cast<int>(c.transitions.size());
    if (t.from == AnimatorController::kAnyState)
        c.anyStateTransitions.push_back(index);
    else
        c.states[static_cast<size_t>(t.from)].transitions.push_back(index);
    c.transitions.push_back(std::move(t));
}

// Calls fn on each element, with the context set to its path so that errors name the exact record.
// A missing section counts as empty.
template <class Fn>
void forEachIn(const Json& root, const char* key, LoadContext& ctx, Fn fn) {
    auto it = root.find(key);
    if (it == root.end()) return;
    auto scope = ctx.at(key);
    if (!it->is_array()) {
        ctx.error("expected an array");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        auto at = ctx.at(i);
        fn((*it)[i]);
    }
}

// Needs the states loaded first. If "default" is missing or unknown, the controller keeps its
// initial defaultState.
void loadDefaultState(const Json& root, LoadContext& ctx, AnimatorController& c) {
    if (c.states.empty()) {
        ctx.errorAt("/states", "a controller needs at least one state");
        return;
    }
    auto it = root.find("default");
    if (it == root.end()) return;
    const int index = stateRef(*it, ctx, c, "default", false);
    if (index >= 0) c.defaultState = index;
}

// Null is returned only for an unreadable file or a root that is not an object. Errors inside
// records are reported, and the controller is returned with whatever was accepted.
std::shared_ptr<Asset> loadControllerFile(const std::string& path, const std::string& file) {
    Json root;
    if (!readJsonFile(path, file, root)) return nullptr;
    if (!root.is_object()) {
        Log::dataError(file, "/", "expected a controller object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    LoadContext ctx(file);
    checkKeys(root, ctx, {"parameters", "states", "transitions", "default"}, "controller");
    // The order matters: conditions look up parameters, and transitions look up states, by index
    // in the lists already filled.
    forEachIn(root, "parameters", ctx, [&](const Json& j) { loadParameter(j, ctx, *c); });
    forEachIn(root, "states", ctx, [&](const Json& j) { loadState(j, ctx, *c); });
    forEachIn(root, "transitions", ctx, [&](const Json& j) { loadTransition(j, ctx, *c); });
    loadDefaultState(root, ctx, *c);
    return c;
}

// The variable exists for its initializer, which registers the loader during static
// initialization.
const bool registered = Assets::registerKind("Animation", ".controller.json", loadControllerFile);

}  // namespace
}  // namespace engine
