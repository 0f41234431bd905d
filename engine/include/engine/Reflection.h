// Reflection: each component, record or asset type registers once, in its own .cpp, its data name, base
// type, fields and methods callable by name:
//
//   KNOCKABOUT_REFLECT(PlayerCombat, Behaviour) {
//       t.field("hitZRange", &PlayerCombat::hitZRange);
//       t.method("Ready", &PlayerCombat::Ready);
//   }
//
// The loader fills fields from data, the state hash reads them, and calls by name find methods here.
// Include this only in .cpp files: it pulls in the value codecs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/CallArg.h"
#include "engine/Codec.h"
#include "engine/Component.h"
#include "engine/Names.h"

namespace engine {

struct FieldInfo {
    std::string name;
    const Codec* codec = nullptr;
    /// The field's address inside an object of the declaring type.
    std::function<void*(void*)> address;
};

/// What a method callable by name takes.
enum class ArgKind { None, String, Float, Int, Bool, Enum, Entity };

struct MethodInfo {
    Name name;
    ArgKind arg = ArgKind::None;
    /// For ArgKind::Enum, the enum's type.
    std::type_index enumType = typeid(void);
    /// Calls the method on an object of the declaring type with an argument already of the right kind.
    std::function<void(void*, const CallArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Builds a component of this type (null for abstract types and records).
    std::function<std::unique_ptr<Component>()> makeComponent;
    /// Builds an asset of this type (settings assets).
    std::function<std::shared_ptr<Asset>()> makeAsset;
    /// Phases a component of this type updates in.
    uint8_t phases = 0;
    /// Where a component of this type runs within each phase (lower first).
    int updateOrder = 0;
    /// Converts a pointer to this type into a pointer to its base type.
    void* (*toBase)(void*) = nullptr;
    /// Converts a component known to be of this type into a pointer to this type.
    void* (*fromComponent)(Component*) = nullptr;
    /// Converts an asset known to be of this type into a pointer to this type.
    void* (*fromAsset)(Asset*) = nullptr;

    /// The registered base type, or null.
    [[nodiscard]] const TypeInfo* base() const;
    /// A field of this type or a base, with the object pointer converted to the field's declaring type.
    [[nodiscard]] const FieldInfo* findField(std::string_view name, void*& object) const;
    /// Loads the data key `key` into its field of `object`, at the context's current path; an unknown key
    /// is logged.
    void loadField(void* object, const std::string& key, const Json& value, LoadContext& ctx) const;
    /// A method of this type or a base, with the object pointer converted to the method's declaring type.
    [[nodiscard]] const MethodInfo* findMethod(Name name, void*& object) const;
    /// Calls `f(field, objectPointer)` for every field, base fields first.
    void forEachField(void* object, const std::function<void(const FieldInfo&, void*)>& f) const;
};

class TypeRegistry {
public:
    [[nodiscard]] static const TypeInfo* byName(std::string_view name);
    [[nodiscard]] static const TypeInfo* byType(std::type_index type);
    static TypeInfo& add(std::string name, std::type_index type, std::type_index base);
};

/// A registered enum: value names and their numbers.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
    [[nodiscard]] bool valueOf(std::string_view name, long long& out) const;
    [[nodiscard]] const char* nameOf(long long value) const;
};

class EnumRegistry {
public:
    [[nodiscard]] static const EnumInfo* byType(std::type_index type);
    static void add(std::type_index type, EnumInfo info);
};

/// Registers an enum's value names: registerEnum<UNITSTATE>("UNITSTATE", {{"IDLE", UNITSTATE::IDLE}, ...}).
template <class E>
bool registerEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    EnumInfo info{std::move(name), {}};
    for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<long long>(v));
    EnumRegistry::add(typeid(E), std::move(info));
    return true;
}

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<Entity*> {
    static constexpr ArgKind kind = ArgKind::Entity;
};

template <class A>
decltype(auto) argValue(const CallArg& arg) {
    if constexpr (std::is_enum_v<A>)
        return static_cast<A>(std::get<int>(arg));
    else
        return std::get<A>(arg);
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A field loaded from data and hashed into the state hash.
    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        info_.fields.push_back({std::move(name), &codecFor<M>(),
                                [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); }});
        return *this;
    }
    /// A method with no argument, callable by name.
    TypeBuilder& method(std::string_view name, void (T::*fn)()) {
        info_.methods.push_back({Name(name), ArgKind::None, typeid(void),
                                 [fn](void* o, const CallArg&) { (static_cast<T*>(o)->*fn)(); }});
        return *this;
    }
    /// A method with one argument (string, float, int, bool, enum or Entity*), callable by name.
    template <class A>
    TypeBuilder& method(std::string_view name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        MethodInfo m{Name(name), ArgKind::Enum, typeid(Arg), {}};
        if constexpr (!std::is_enum_v<Arg>) m.arg = detail::ArgTraits<Arg>::kind;
        m.invoke = [fn](void* o, const CallArg& arg) {
            (static_cast<T*>(o)->*fn)(detail::argValue<Arg>(arg));
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T, class Base>
bool registerType(const char* name, void (*describe)(TypeBuilder<T>&)) {
    TypeInfo& info =
        TypeRegistry::add(name, typeid(T), std::is_same_v<T, Base> ? typeid(void) : typeid(Base));
    if constexpr (!std::is_same_v<T, Base>)
        info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    if constexpr (std::is_base_of_v<Component, T>) {
        info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        info.phases = phasesOf<T>();
        info.updateOrder = updateOrderOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.makeComponent = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
        info.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.makeAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
    }
    TypeBuilder<T> builder(info);
    if (describe) describe(builder);
    return true;
}

}  // namespace engine

#define KNOCKABOUT_REFLECT_NAMED(Type, Base, DataName)                            \
    static void knockaboutDescribe_##Type(::engine::TypeBuilder<Type>& t);        \
    [[maybe_unused]] static const bool knockaboutRegistered_##Type =              \
        ::engine::registerType<Type, Base>(DataName, &knockaboutDescribe_##Type); \
    static void knockaboutDescribe_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

/// Registers a component type (or a record, or a settings asset) deriving from Base, named as in C++.
#define KNOCKABOUT_REFLECT(Type, Base) KNOCKABOUT_REFLECT_NAMED(Type, Base, #Type)
/// Registers a record type with no reflected base.
#define KNOCKABOUT_RECORD(Type) KNOCKABOUT_REFLECT_NAMED(Type, Type, #Type)
