// Calls by name: method lookup through reflection, with the argument converted to what the method takes.
#include "engine/Calls.h"

#include <cmath>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

namespace engine {
namespace {

// Worded like callArgKind(), so both fit one log sentence, such as "it takes a float, got a
// string".
const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::String:
            return "a string";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Enum:
            return "an enum";
        case ArgKind::Entity:
            return "an entity";
    }
    return "?";
}

// Passes `in` on when it already holds a T.
template <class T>
bool passIf(const CallArg& in, CallArg& out) {
    // The test is on the exact alternative held, so an int does not pass as a float here;
    // convert() handles such widening itself before it falls back to this.
    if (!std::holds_alternative<T>(in)) return false;
    out = in;
    return true;
}

// Converts `in` to the kind `m` takes; false when it does not fit.
bool convert(const CallArg& in, const MethodInfo& m, CallArg& out) {
    switch (m.arg) {
        case ArgKind::None:
            // Whatever was sent is dropped, so a method without a parameter can be called with any
            // argument.
            out = std::monostate{};
            return true;
        case ArgKind::String:
            return passIf<std::string>(in, out);
        case ArgKind::Float:
            // An int widens: 3 arrives as 3.0f.
            if (const auto* i = std::get_if<int>(&in)) {
                out = static_cast<float>(*i);
                return true;
            }
            return passIf<float>(in, out);
        case ArgKind::Int:
            if (const auto* f = std::get_if<float>(&in)) {
                // Only a whole number becomes an int: 3.0f arrives as 3, while 2.5f is refused
                // rather than rounded. NaN is refused too, since it never equals itself.
                if (std::trunc(*f) != *f) return false;
                out = static_cast<int>(*f);
                return true;
            }
            return passIf<int>(in, out);
        case ArgKind::Bool:
            return passIf<bool>(in, out);
        case ArgKind::Enum: {
            // A number goes through as it is; a string must be a name the enum's registered type
            // knows, and its value is then sent as an int.
            if (passIf<int>(in, out)) return true;
            const auto* s = std::get_if<std::string>(&in);
            const EnumInfo* info = EnumRegistry::byType(m.enumType);
            long long v = 0;
            if (!s || !info || !info->valueOf(*s, v)) return false;
            out = static_cast<int>(v);
            return true;
        }
        case ArgKind::Entity:
            return passIf<Entity*>(in, out);
    }
    return false;
}

// Calls a found method; logs and returns false when the argument does not fit.
bool invoke(Component& component, const MethodInfo& m, void* self, const CallArg& arg) {
    // The caller's argument stays untouched, so sendMessage() can offer the same one to several
    // receivers, each converting it to its own kind.
    CallArg converted;
    if (!convert(arg, m, converted)) {
        Log::error("call \"" + m.name.str() + "\" on " + std::string(component.typeName()) + " of " +
                   component.entity().name() + ": it takes " + argKindName(m.arg) + ", got " +
                   callArgKind(arg));
        return false;
    }
    m.invoke(self, converted);
    return true;
}

}  // namespace

const char* callArgKind(const CallArg& arg) {
    // Indexed by the variant's index(), so the entries must keep the order of CallArg's
    // alternatives or the logs name the wrong kind.
    static const char* const names[] = {"nothing", "a string", "a float", "an int", "a bool", "an entity"};
    return names[arg.index()];
}

int sendMessage(Entity& entity, Name method, const CallArg& arg, SendOptions options) {
    int received = 0;
    // Receivers may add components; only those present when the message was sent receive it.
    const size_t n = entity.components().size();
    // The list is read anew on each pass because a receiver may change it: the first test leaves
    // out components added meanwhile, the second stops in time if the list has shrunk.
    for (size_t i = 0; i < n && i < entity.components().size(); ++i) {
        Component* c = entity.components()[i].get();
        if (!c->typeInfo()) continue;
        void* self = c->typeInfo()->fromComponent(c);
        if (const MethodInfo* m = c->typeInfo()->findMethod(method, self)) {
            // Counted before the call, so a receiver whose argument does not fit still counts:
            // invoke() logs the mismatch, and the "no component" error below stays out.
            ++received;
            invoke(*c, *m, self, arg);
        }
    }
    if (received == 0 && options == SendOptions::RequireReceiver)
        Log::error("sendMessage \"" + method.str() + "\" to " + entity.name() +
                   ": no component has that method");
    return received;
}

bool hasMethod(const Component& component, Name method) {
    if (!component.typeInfo()) return false;
    // Nothing is invoked, so the lookup needs no object. DelayedCalls::schedule() relies on this
    // to refuse an unknown name at once instead of when the call falls due.
    void* self = nullptr;
    return component.typeInfo()->findMethod(method, self) != nullptr;
}

bool callMethod(Component& component, Name method, const CallArg& arg) {
    const TypeInfo* type = component.typeInfo();
    // A component without type info ends in the same error as one without the method; false
    // therefore means a missing method or an unfit argument, logged either way.
    void* self = type ? type->fromComponent(&component) : nullptr;
    const MethodInfo* m = type ? type->findMethod(method, self) : nullptr;
    if (!m) {
        Log::error("call \"" + method.str() + "\": " + std::string(component.typeName()) + " of " +
                   component.entity().name() + " has no such method");
        return false;
    }
    return invoke(component, *m, self, arg);
}

}  // namespace engine
