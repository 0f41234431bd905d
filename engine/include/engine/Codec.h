// Value codecs: how a field of a given C++ type is read from JSON and fed into the state hash. Include it
// only in .cpp files (Reflection.h does). A value type of its own (a key, a curve) announces its codec in
// its header with a declaration alone, so game headers stay light:
//
//   class Codec;
//   template <class T> const Codec& codecFor();
//   template <> const Codec& codecFor<Curve>();
//
// and defines it in its .cpp. Enums and reflected records need nothing; a field of any other type (say
// uint8_t) fails to compile, and a record or enum nobody registered is caught when the engine starts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Asset.h"
#include "engine/Layers.h"
#include "engine/LoadContext.h"
#include "engine/Math.h"
#include "engine/Names.h"
#include "engine/Ref.h"
#include "engine/StateHasher.h"

namespace engine {

class Entity;
class Component;
class Assets;
using Json = nlohmann::json;

class Codec {
public:
    virtual ~Codec() = default;
    /// Reads `json` into `value`; when it does not fit, logs a data error, leaves the value alone and
    /// returns false.
    virtual bool load(void* value, const Json& json, LoadContext& ctx) const = 0;
    /// Feeds the value into the hash.
    virtual void hash(const void* value, StateHasher& h) const = 0;
    /// What this codec needs that nobody registered (an enum or record type), or "" when it is complete.
    [[nodiscard]] virtual std::string missing() const { return {}; }
};

template <class T, class Enable = void>
struct CodecOf;

/// The codec for fields of type T.
template <class T>
const Codec& codecFor() {
    static const CodecOf<T> codec;
    return codec;
}

// ---- built-in kinds, defined in Codec.cpp ----

template <>
const Codec& codecFor<bool>();
template <>
const Codec& codecFor<int>();
template <>
const Codec& codecFor<unsigned>();
template <>
const Codec& codecFor<float>();
template <>
const Codec& codecFor<double>();
template <>
const Codec& codecFor<std::string>();
template <>
const Codec& codecFor<Vec2>();
template <>
const Codec& codecFor<Vec3>();
template <>
const Codec& codecFor<Vec4>();
template <>
const Codec& codecFor<Quat>();
template <>
const Codec& codecFor<Color>();
template <>
const Codec& codecFor<LayerMask>();
template <>
const Codec& codecFor<Name>();

namespace detail {
/// Enum fields: the value's name as a string (numbers are accepted too).
struct EnumCodec : Codec {
    EnumCodec(std::type_index type, size_t size) : type_(type), size_(size) {}
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
    [[nodiscard]] std::string missing() const override;
    std::type_index type_;
    size_t size_;
};
/// Nested records: an object whose keys are the record's reflected fields.
struct RecordCodec : Codec {
    RecordCodec(std::type_index type, size_t /*size*/) : type_(type) {}
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
    [[nodiscard]] std::string missing() const override;
    std::type_index type_;
};
/// The C++ name of a type, for messages.
std::string typeName(std::type_index type);
/// Arrays, as JSON arrays of the element kind.
struct ArrayOps {
    size_t (*size)(const void*);
    void (*resize)(void*, size_t);
    void* (*at)(void*, size_t);
};
bool loadArray(void* value, const Json& json, LoadContext& ctx, const ArrayOps& ops, const Codec& element);
void hashArray(const void* value, StateHasher& h, const ArrayOps& ops, const Codec& element);
/// "#id" or {"ref": "#id", "component": "Type"}; calls `assign` once the file is built.
bool loadReference(const Json& json, LoadContext& ctx,
                   std::function<void(Entity*, const std::string&)> assign);
void hashEntity(const Entity* entity, StateHasher& h);
/// The entity of a component (given as an Object), or null.
const Entity* entityOf(const Object* component);
/// "@Name": the named asset, or null with a logged error.
std::shared_ptr<Asset> loadAssetReference(const Json& json, LoadContext& ctx,
                                          const std::function<bool(const Asset&)>& fits);
/// Picks a component of `entity` by data name ("" for any) that `fits`.
Component* pickComponent(Entity& entity, const std::string& typeName,
                         const std::function<bool(Component&)>& fits);
}  // namespace detail

// Anything without a codec of its own is an enum (by value name) or a reflected record.
template <class T, class Enable>
struct CodecOf : std::conditional_t<std::is_enum_v<T>, detail::EnumCodec, detail::RecordCodec> {
    static_assert(std::is_enum_v<T> || std::is_class_v<T>,
                  "no codec for this field type: use a supported kind (bool, int, unsigned, float, double, "
                  "std::string, Name, Vec2-4, Quat, Color, LayerMask, an enum, a record, std::vector, Ref, "
                  "std::shared_ptr) or declare codecFor<T>() beside the type");
    CodecOf()
        : std::conditional_t<std::is_enum_v<T>, detail::EnumCodec, detail::RecordCodec>(typeid(T),
                                                                                        sizeof(T)) {}
};

template <class T>
struct CodecOf<std::vector<T>> : Codec {
    static inline const detail::ArrayOps ops{
        [](const void* v) { return static_cast<const std::vector<T>*>(v)->size(); },
        [](void* v, size_t n) { static_cast<std::vector<T>*>(v)->resize(n); },
        [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(v))[i]; }};
    bool load(void* value, const Json& json, LoadContext& ctx) const override {
        return detail::loadArray(value, json, ctx, ops, codecFor<T>());
    }
    void hash(const void* value, StateHasher& h) const override {
        detail::hashArray(value, h, ops, codecFor<T>());
    }
    [[nodiscard]] std::string missing() const override { return codecFor<T>().missing(); }
};

template <class T>
struct CodecOf<Ref<T>> : Codec {
    bool load(void* value, const Json& json, LoadContext& ctx) const override {
        auto* ref = static_cast<Ref<T>*>(value);
        return detail::loadReference(json, ctx, [ref](Entity* e, const std::string& component) {
            if constexpr (std::is_same_v<T, Entity>) {
                *ref = Ref<T>(e);
            } else {
                Component* c = detail::pickComponent(
                    *e, component, [](Component& x) { return dynamic_cast<T*>(&x) != nullptr; });
                *ref = Ref<T>(dynamic_cast<T*>(c));
            }
        });
    }
    void hash(const void* value, StateHasher& h) const override {
        const T* target = static_cast<const Ref<T>*>(value)->get();
        if constexpr (std::is_same_v<T, Entity>)
            detail::hashEntity(target, h);
        else
            detail::hashEntity(detail::entityOf(dynamic_cast<const Object*>(target)), h);
    }
};

template <class T>
struct CodecOf<std::shared_ptr<T>> : Codec {
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
    [[nodiscard]] std::string missing() const override {
        if constexpr (std::is_base_of_v<Asset, T>)
            return {};
        else
            return codecFor<T>().missing();
    }
};

namespace detail {
bool jsonIsNull(const Json& json);
void hashAssetName(const Asset* asset, StateHasher& h);
}  // namespace detail

// Assets by "@Name"; shared records (attack and weapon records) as nested objects.
template <class T>
bool CodecOf<std::shared_ptr<T>>::load(void* value, const Json& json, LoadContext& ctx) const {
    auto* ptr = static_cast<std::shared_ptr<T>*>(value);
    if (detail::jsonIsNull(json)) {
        ptr->reset();
        return true;
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
        auto asset = detail::loadAssetReference(
            json, ctx, [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; });
        if (!asset) return false;
        *ptr = std::dynamic_pointer_cast<T>(asset);
        return true;
    } else {
        auto record = std::make_shared<T>();
        if (!codecFor<T>().load(record.get(), json, ctx)) return false;
        *ptr = std::move(record);
        return true;
    }
}

template <class T>
void CodecOf<std::shared_ptr<T>>::hash(const void* value, StateHasher& h) const {
    const auto& ptr = *static_cast<const std::shared_ptr<T>*>(value);
    if constexpr (std::is_base_of_v<Asset, T>) {
        detail::hashAssetName(ptr.get(), h);
    } else {
        h.u64(ptr ? 1 : 0);
        if (ptr) codecFor<T>().hash(ptr.get(), h);
    }
}

}  // namespace engine
