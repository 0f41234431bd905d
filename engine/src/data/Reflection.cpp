// Type and enum registries, filled by static registration in each type's own .cpp.
#include "engine/Reflection.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/Entity.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct Types {
    // Owned one by one: components keep pointers to their TypeInfo, and a removal must not move others.
    std::vector<std::unique_ptr<TypeInfo>> all;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    /// Types that found their data name or C++ type taken, with the one that holds it.
    std::vector<std::pair<const TypeInfo*, const TypeInfo*>> clashes;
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
    if (!field) return ctx.error("unknown field " + quote(key) + " on " + name);
    field->load(object, value, ctx);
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
    TypeInfo& info = *t.all.emplace_back(std::make_unique<TypeInfo>());
    info.name = std::move(name);
    info.type = type;
    info.baseType = base;
    // Whichever registers first keeps the name: the order of static registration is the link order, so
    // the clash is an error to fix, never a choice to rely on.
    if (auto it = t.byName.find(info.name); it != t.byName.end())
        t.clashes.emplace_back(&info, it->second);
    else
        t.byName[info.name] = &info;
    if (auto it = t.byType.find(type); it != t.byType.end())
        t.clashes.emplace_back(&info, it->second);
    else
        t.byType[type] = &info;
    return info;
}

void TypeRegistry::remove(std::type_index type) {
    auto& t = types();
    std::erase_if(t.clashes, [&](auto& c) { return c.first->type == type || c.second->type == type; });
    for (auto it = t.byName.begin(); it != t.byName.end();)
        it = it->second->type == type ? t.byName.erase(it) : std::next(it);
    t.byType.erase(type);
    std::erase_if(t.all, [&](const auto& info) { return info->type == type; });
}

void TypeRegistry::forEach(const std::function<void(const TypeInfo&)>& f) {
    for (const auto& info : types().all) f(*info);
}

namespace {
std::string describe(const TypeInfo& info) {
    const std::string file = std::filesystem::path(info.sourceFile).filename().string();
    return (info.cppName.empty() ? info.name : info.cppName) + (file.empty() ? "" : " (" + file + ")");
}
}  // namespace

std::vector<std::string> TypeRegistry::problems() {
    std::vector<std::string> out;
    for (auto& [late, holder] : types().clashes) {
        if (late->type == holder->type)
            out.push_back(describe(*late) + " is registered twice, as \"" + holder->name + "\" and \"" +
                          late->name + "\"");
        else
            out.push_back("data name \"" + late->name + "\" of " + describe(*late) + " is taken by " +
                          describe(*holder));
    }
    for (const auto& info : types().all)
        for (const FieldInfo& field : info->fields)
            if (std::string missing = field.codec->missing(); !missing.empty())
                out.push_back("field \"" + field.name + "\" of " + describe(*info) + ": " + missing);
    return out;
}

void TypeRegistry::reportProblems() {
    for (const std::string& problem : problems()) Log::dataError("reflection", "types", problem);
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
