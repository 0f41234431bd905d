// Value codecs: how a field of a given C++ type is read from JSON and fed into the state hash.
// Services add value kinds by specialising CodecOf for their own types (curves, gradients, clips), e.g.
//
//   template <> struct CodecOf<Curve> : Codec { bool load(...) const override; void hash(...) const override;
//   };
//
// The specialisation must be visible wherever a field of that type is reflected.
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
#include "engine/Math.h"
#include "engine/Names.h"
#include "engine/Ref.h"

namespace engine {

class Entity;
class Component;
class Assets;
using Json = nlohmann::json;

/// Feeds values into a 64-bit FNV-1a hash.
class StateHasher {
public:
    void bytes(const void* data, size_t size);
    void u64(uint64_t v) { bytes(&v, sizeof v); }
    void i64(int64_t v) { bytes(&v, sizeof v); }
    /// Floats are hashed by bit pattern, with -0 folded into +0.
    void f32(float v);
    /// Doubles likewise, at their full precision.
    void f64(double v);
    void str(std::string_view s);
    [[nodiscard]] uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

/// State of one file being loaded: its name, the JSON path being read, ids, and references to resolve.
class LoadContext {
public:
    explicit LoadContext(std::string file);

    /// Logs a data error at the current JSON path.
    void error(std::string_view reason);
    /// Logs a data error at a given path.
    void errorAt(const std::string& path, std::string_view reason);
    /// The current JSON path, "/entities/0/components/1/speed".
    [[nodiscard]] std::string path() const;
    [[nodiscard]] const std::string& file() const { return file_; }
    /// A quiet context logs nothing (a template spawned again).
    void setQuiet(bool quiet) { quiet_ = quiet; }

    /// Enters a key or index of the JSON path for as long as it lives.
    class Scope {
    public:
        Scope(LoadContext& ctx, std::string segment) : ctx_(ctx) {
            ctx_.segments_.push_back(std::move(segment));
        }
        ~Scope() { ctx_.segments_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& ctx_;
    };
    [[nodiscard]] Scope at(std::string_view key) { return Scope(*this, std::string(key)); }
    [[nodiscard]] Scope at(size_t index) { return Scope(*this, std::to_string(index)); }

    /// Names an entity of this file by its "id".
    void defineId(const std::string& id, Entity* entity);
    /// The entity with that id in this file, or null.
    [[nodiscard]] Entity* entityById(std::string_view id) const;
    /// Queues work that needs the whole file built (references by id).
    void later(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    /// Runs the queued fixups.
    void resolve();

private:
    std::string file_;
    bool quiet_ = false;
    std::vector<std::string> segments_;
    std::vector<std::pair<std::string, Entity*>> ids_;
    std::vector<std::function<void()>> fixups_;
};

class Codec {
public:
    virtual ~Codec() = default;
    /// Reads `json` into `value`; when it does not fit, logs a data error, leaves the value alone and
    /// returns false.
    virtual bool load(void* value, const Json& json, LoadContext& ctx) const = 0;
    /// Feeds the value into the hash.
    virtual void hash(const void* value, StateHasher& h) const = 0;
};

template <class T, class Enable = void>
struct CodecOf;

/// The codec for fields of type T.
template <class T>
const Codec& codecFor() {
    static const CodecOf<T> codec;
    return codec;
}

// ---- built-in kinds ----

#define KNOCKABOUT_DECLARE_CODEC(T)                                                \
    template <>                                                                    \
    struct CodecOf<T> : Codec {                                                    \
        bool load(void* value, const Json& json, LoadContext& ctx) const override; \
        void hash(const void* value, StateHasher& h) const override;               \
    }

KNOCKABOUT_DECLARE_CODEC(bool);
KNOCKABOUT_DECLARE_CODEC(int);
KNOCKABOUT_DECLARE_CODEC(unsigned);
KNOCKABOUT_DECLARE_CODEC(float);
KNOCKABOUT_DECLARE_CODEC(double);
KNOCKABOUT_DECLARE_CODEC(std::string);
KNOCKABOUT_DECLARE_CODEC(Vec2);
KNOCKABOUT_DECLARE_CODEC(Vec3);
KNOCKABOUT_DECLARE_CODEC(Vec4);
KNOCKABOUT_DECLARE_CODEC(Quat);
KNOCKABOUT_DECLARE_CODEC(Color);
KNOCKABOUT_DECLARE_CODEC(LayerMask);
KNOCKABOUT_DECLARE_CODEC(Name);

namespace detail {
/// Enum fields: the value's name as a string (numbers are accepted too).
struct EnumCodec : Codec {
    EnumCodec(std::type_index type, size_t size) : type_(type), size_(size) {}
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
    std::type_index type_;
    size_t size_;
};
/// Nested records: an object whose keys are the record's reflected fields.
struct RecordCodec : Codec {
    RecordCodec(std::type_index type, size_t /*size*/) : type_(type) {}
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
    std::type_index type_;
};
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
