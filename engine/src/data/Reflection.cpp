// Type and enum registries, filled by static registration in each type's own .cpp.
#include "engine/Reflection.h"

#include <deque>
#include <map>
#include <unordered_map>

#include "engine/Entity.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct Types {
    std::deque<TypeInfo> all;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Types& types() {
    static Types t;
    return t;
}
std::unordered_map<std::type_index, EnumInfo>& enums() {
    static std::unordered_map<std::type_index, EnumInfo> e;
    return e;
}
}  // namespace

const TypeInfo* TypeInfo::base() const {
    return baseType == typeid(void) ? nullptr : TypeRegistry::byType(baseType);
}

namespace {
// The member of that name in `list` of `type` or its nearest base; `object` is converted along the way.
template <class Member, class Key>
const Member* findUp(const TypeInfo* type, std::vector<Member> TypeInfo::*list, const Key& name,
                     void*& object) {
    for (const TypeInfo* t = type; t; t = t->base()) {
        for (auto& m : t->*list)
            if (m.name == name) return &m;
        if (!t->toBase) break;
        object = t->toBase(object);
    }
    return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::findField(std::string_view fieldName, void*& object) const {
    return findUp(this, &TypeInfo::fields, fieldName, object);
}

const MethodInfo* TypeInfo::findMethod(Name methodName, void*& object) const {
    return findUp(this, &TypeInfo::methods, methodName, object);
}

void TypeInfo::loadField(void* object, const std::string& key, const Json& value, LoadContext& ctx) const {
    const FieldInfo* field = findField(key, object);
    if (!field) return ctx.error("unknown field \"" + key + "\" on " + name);
    field->codec->load(field->address(object), value, ctx);
}

void TypeInfo::forEachField(void* object, const std::function<void(const FieldInfo&, void*)>& f) const {
    if (const TypeInfo* b = base(); b && toBase) b->forEachField(toBase(object), f);
    for (auto& field : fields) f(field, object);
}

const TypeInfo* TypeRegistry::byName(std::string_view name) {
    auto& t = types();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::byType(std::type_index type) {
    auto& t = types();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type, std::type_index base) {
    auto& t = types();
    if (t.byName.count(name)) Log::error("reflection: type name \"" + name + "\" registered twice");
    TypeInfo& info = t.all.emplace_back();
    info.name = std::move(name);
    info.type = type;
    info.baseType = base;
    t.byName[info.name] = &info;
    t.byType[type] = &info;
    return info;
}

bool EnumInfo::valueOf(std::string_view valueName, long long& out) const {
    for (auto& [n, v] : values)
        if (n == valueName) {
            out = v;
            return true;
        }
    return false;
}

const char* EnumInfo::nameOf(long long value) const {
    for (auto& [n, v] : values)
        if (v == value) return n.c_str();
    return nullptr;
}

const EnumInfo* EnumRegistry::byType(std::type_index type) {
    auto it = enums().find(type);
    return it == enums().end() ? nullptr : &it->second;
}

void EnumRegistry::add(std::type_index type, EnumInfo info) {
    enums()[type] = std::move(info);
}

// The engine's own base types, so game types can name them as bases.
KNOCKABOUT_REFLECT(Component, Component) {}
KNOCKABOUT_REFLECT(Behaviour, Component) {}

}  // namespace engine
