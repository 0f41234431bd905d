// Reflection: each component, record or asset type registers once, in its own .cpp, its data name, base
// type, fields and methods callable by name:
//
//   KNOCKABOUT_REFLECT(PlayerCombat, Behaviour) {
//       t.field("hitZRange", &PlayerCombat::hitZRange);
//       t.method("Ready", &PlayerCombat::Ready);
//   }
//
// A field that needs checking is a property, loaded through its setter so data meets the same checks as
// code: t.property("friction", &Collider::friction, &Collider::setFriction). A type inside a namespace
// names its data name: KNOCKABOUT_REFLECT_NAMED(game::Foo, engine::Behaviour, "Foo"). Two types with one
// data name, or a field of a record or enum nobody registered, are data errors reported when the engine
// starts.
//
// The loader fills fields from data, the state hash reads them, and calls by name find methods here.
// Include this only in .cpp files: it pulls in the value codecs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    /// Loads a JSON value into the field of an object of the declaring type (a property: through its setter).
    std::function<void(void*, const Json&, LoadContext&)> load;
    /// Feeds the field's value, read from an object of the declaring type, into the hash.
    std::function<void(const void*, StateHasher&)> hash;
    /// Whether it is a property (getter and setter) rather than a plain member.
    bool property = false;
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
    /// The data name.
    std::string name;
    /// The C++ name as written where it registered ("game::Foo").
    std::string cppName;
    /// The source file that registered it.
    std::string sourceFile;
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
    /// Registers a type. A data name or a C++ type already taken is recorded as a problem (registration
    /// runs before main, before anything can log); the first registration keeps the name.
    static TypeInfo& add(std::string name, std::type_index type, std::type_index base);
    /// Takes a type registered at run time out again (a test's own), with the problems it raised.
    static void remove(std::type_index type);
    /// Calls `f` for every registered type, in registration order.
    static void forEach(const std::function<void(const TypeInfo&)>& f);
    /// Everything wrong with the registered types: data names taken twice, fields whose record or enum
    /// type nobody registered. Empty when all is well.
    [[nodiscard]] static std::vector<std::string> problems();
    /// Logs each problem as a data error, so a run exits 3; the engine calls it when it starts.
    static void reportProblems();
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

template <class V>
struct IsRef : std::false_type {};
template <class V>
struct IsRef<Ref<V>> : std::true_type {};
template <class V>
struct IsRef<std::vector<Ref<V>>> : std::true_type {};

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
        const Codec* codec = &codecFor<M>();
        info_.fields.push_back({std::move(name), codec,
                                [member, codec](void* o, const Json& j, LoadContext& ctx) {
                                    codec->load(&(static_cast<T*>(o)->*member), j, ctx);
                                },
                                [member, codec](const void* o, StateHasher& h) {
                                    codec->hash(&(static_cast<const T*>(o)->*member), h);
                                },
                                false});
        return *this;
    }
    /// A value with a getter and a setter: data is decoded into a copy of the current value and handed to
    /// the setter, so its checks (clamps, logged refusals) apply to data as to code. Its problems are
    /// reported at the file and path being loaded.
    template <class Get, class Set>
    TypeBuilder& property(std::string name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        static_assert(std::is_invocable_v<Set, T&, V>, "the setter must take the getter's value");
        // A reference resolves after the whole file is built, when the copy handed over is long gone (so a
        // record holding references is no property either).
        static_assert(!detail::IsRef<V>::value, "a Ref is loaded as a plain field, not a property");
        const Codec* codec = &codecFor<V>();
        info_.fields.push_back({std::move(name), codec,
                                [get, set, codec](void* o, const Json& j, LoadContext& ctx) {
                                    T& object = *static_cast<T*>(o);
                                    V value = std::invoke(get, std::as_const(object));
                                    if (!codec->load(&value, j, ctx)) return;
                                    LoadContext::SetterScope reportHere(ctx);
                                    std::invoke(set, object, std::move(value));
                                },
                                [get, codec](const void* o, StateHasher& h) {
                                    const V value = std::invoke(get, *static_cast<const T*>(o));
                                    codec->hash(&value, h);
                                },
                                true});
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

/// Registers T with base Base under a data name; `cppName` and `sourceFile` name it in messages.
template <class T, class Base>
bool registerType(const char* name, void (*describe)(TypeBuilder<T>&), const char* cppName = "",
                  const char* sourceFile = "") {
    TypeInfo& info =
        TypeRegistry::add(name, typeid(T), std::is_same_v<T, Base> ? typeid(void) : typeid(Base));
    info.cppName = cppName;
    info.sourceFile = sourceFile;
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

namespace engine::detail {
/// Whether a C++ name is qualified ("game::Foo"); such a name is no data name.
constexpr bool qualifiedName(std::string_view name) {
    return name.find(':') != std::string_view::npos;
}
}  // namespace engine::detail

// The generated names carry a counter, not the type's name, so qualified names work at any scope.
#define KNOCKABOUT_REFLECT_CONCAT_(a, b) a##b
#define KNOCKABOUT_REFLECT_CONCAT(a, b) KNOCKABOUT_REFLECT_CONCAT_(a, b)
#define KNOCKABOUT_REFLECT_DESCRIBE_(Id) KNOCKABOUT_REFLECT_CONCAT(knockaboutDescribe_, Id)
#define KNOCKABOUT_REFLECT_WITH_ID_(Type, Base, DataName, Id)                                             \
    static void KNOCKABOUT_REFLECT_DESCRIBE_(Id)(::engine::TypeBuilder<Type> & t);                        \
    [[maybe_unused]] static const bool KNOCKABOUT_REFLECT_CONCAT(knockaboutRegistered_, Id) =             \
        ::engine::registerType<Type, Base>(DataName, &KNOCKABOUT_REFLECT_DESCRIBE_(Id), #Type, __FILE__); \
    static void KNOCKABOUT_REFLECT_DESCRIBE_(Id)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

/// Registers a type under an explicit data name; the form for types in a namespace:
/// KNOCKABOUT_REFLECT_NAMED(game::Foo, engine::Behaviour, "Foo") { ... }
#define KNOCKABOUT_REFLECT_NAMED(Type, Base, DataName) \
    KNOCKABOUT_REFLECT_WITH_ID_(Type, Base, DataName, __COUNTER__)

/// Registers a component type (or a record, or a settings asset) deriving from Base, named as in C++.
#define KNOCKABOUT_REFLECT(Type, Base)                                                  \
    static_assert(!::engine::detail::qualifiedName(#Type),                              \
                  "a qualified type needs a data name: KNOCKABOUT_REFLECT_NAMED(" #Type \
                  ", Base, \"Name\")");                                                 \
    KNOCKABOUT_REFLECT_NAMED(Type, Base, #Type)
/// Registers a record type with no reflected base.
#define KNOCKABOUT_RECORD(Type)                                                                        \
    static_assert(!::engine::detail::qualifiedName(#Type),                                             \
                  "a qualified type needs a data name: KNOCKABOUT_RECORD_NAMED(" #Type ", \"Name\")"); \
    KNOCKABOUT_REFLECT_NAMED(Type, Type, #Type)
/// Registers a record type with no reflected base under an explicit data name.
#define KNOCKABOUT_RECORD_NAMED(Type, DataName) KNOCKABOUT_REFLECT_NAMED(Type, Type, DataName)
