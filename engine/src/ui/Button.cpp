// Button clicks: code listeners, then the data-bound method by name on the target entity.
#include "engine/ui/Button.h"

#include <cerrno>
#include <cstdlib>

#include "engine/Calls.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// The button's text argument as the kind the method takes; false when it does not read as one.
bool argumentFor(const MethodInfo& m, const std::string& text, Scene& scene, CallArg& out) {
    errno = 0;
    char* end = nullptr;
    switch (m.arg) {
        case ArgKind::None:
            out = std::monostate{};
            return true;
        case ArgKind::String:
        case ArgKind::Enum:
            out = text;
            return true;
        case ArgKind::Float: {
            const float f = std::strtof(text.c_str(), &end);
            out = f;
            return !text.empty() && *end == '\0' && errno == 0;
        }
        case ArgKind::Int: {
            const long v = std::strtol(text.c_str(), &end, 10);
            out = static_cast<int>(v);
            return !text.empty() && *end == '\0' && errno == 0 && v >= INT32_MIN && v <= INT32_MAX;
        }
        case ArgKind::Bool:
            out = text == "true" || text == "1";
            return text == "true" || text == "false" || text == "1" || text == "0";
        case ArgKind::Entity:
            out = scene.findByName(text);
            return true;
    }
    return false;
}

}  // namespace

KNOCKABOUT_REFLECT(Button, Behaviour) {
    t.field("target", &Button::target);
    t.field("method", &Button::method);
    t.field("argument", &Button::argument);
    t.field("interactable", &Button::interactable);
}

void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::click() {
    if (!interactable) return;
    // A listener may add listeners; run the ones there were.
    const auto listeners = listeners_;
    for (auto& l : listeners)
        if (l) l();
    if (method.empty()) return;
    Entity* receiver = target.get();
    if (!receiver) {
        Log::error("Button " + entity().name() + ": no target for \"" + method + "\"");
        return;
    }
    const Name name(method);
    // The call may add or remove components; walk a list taken first.
    std::vector<Ref<Component>> receivers;
    for (auto& c : receiver->components())
        if (c->typeInfo() && hasMethod(*c, name)) receivers.emplace_back(c.get());
    int called = 0;
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue;
        void* self = c->typeInfo()->fromComponent(c);
        const MethodInfo* m = c->typeInfo()->findMethod(name, self);
        CallArg arg;
        if (!m || !argumentFor(*m, argument, entity().scene(), arg)) {
            Log::error("Button " + entity().name() + ": \"" + argument + "\" does not fit \"" + method +
                       "\"");
            continue;
        }
        callMethod(*c, name, arg);
        ++called;
    }
    if (called == 0)
        Log::error("Button " + entity().name() + ": " + receiver->name() + " has no method \"" + method +
                   "\"");
}

}  // namespace engine
