// The built-in value kinds of the data format.
#include "engine/Codec.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

namespace engine {

// ---- built-in kinds ----

namespace {
// Turns JSON values into C++ values and feeds those values to a state hasher, one codec per type.
// codecFor() hands out the shared codec for a plain type, while the enum and record codecs look
// their type up in a registry when used. Arrays, references and assets go through the helpers in
// detail, which take callbacks for the parts that depend on the type. Loaders report problems to
// the LoadContext and return false or null. Entity references are the exception in timing: they
// are queued on the context and resolved later.
const char* jsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::discarded:
            return "nothing";
        default:
            return "a number";
    }
}

// Reports the mismatch and returns false, so that a loader can return the call directly.
bool wrongType(LoadContext& ctx, const char* wanted, const Json& j) {
    ctx.error(std::string("expected ") + wanted + ", got " + jsonKind(j));
    return false;
}

// Fills n floats starting at out, or leaves out untouched on failure. n may be at most 4, the size
// of tmp. Callers pass the address of a vector's x, so the components must lie next to each other
// in memory.
bool loadFloats(const Json& j, LoadContext& ctx, float* out, size_t n, const char* wanted) {
    if (!j.is_array() || j.size() != n) return wrongType(ctx, wanted, j);
    float tmp[4] = {};
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return wrongType(ctx, wanted, j);
        const double v = j[i].get<double>();
        // Written as a negated <= so that NaN fails too. A double such as 1e39 is a valid JSON
        // number but does not fit in a float.
        if (!(std::abs(v) <= std::numeric_limits<float>::max())) return wrongType(ctx, wanted, j);
        tmp[i] = static_cast<float>(v);
    }
    std::memcpy(out, tmp, n * sizeof(float));
    return true;
}

// Returns 0 to 15 for a hex digit of either case, or -1 for other characters: 'b' gives 98 - 97 +
// 10 = 11.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Has no general body: each supported type specialises both methods below. The void pointers must
// point at a live T, because the methods cast them without a check.
template <class T>
struct BuiltinCodec : Codec {
    bool load(void* value, const Json& json, LoadContext& ctx) const override;
    void hash(const void* value, StateHasher& h) const override;
};

template <>
bool BuiltinCodec<bool>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (!j.is_boolean()) return wrongType(ctx, "a bool", j);
    *static_cast<bool*>(value) = j.get<bool>();
    return true;
}
template <>
void BuiltinCodec<bool>::hash(const void* value, StateHasher& h) const {
    h.u64(*static_cast<const bool*>(value));
}

template <>
bool BuiltinCodec<int>::load(void* value, const Json& j, LoadContext& ctx) const {
    // A number written as a float is accepted when it has no fraction: 3.0 loads as 3 and 3.5 is
    // refused. The 2e9 bound is below INT32_MAX, so the cast cannot overflow.
    if (!j.is_number_integer()) {
        if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>() &&
            std::abs(j.get<double>()) < 2e9) {
            *static_cast<int*>(value) = static_cast<int>(j.get<double>());
            return true;
        }
        return wrongType(ctx, "an integer", j);
    }
    const long long v = j.get<long long>();
    // Checked in the wider type, because after the cast to int an out-of-range number could no
    // longer be told from a valid one.
    if (v < INT32_MIN || v > INT32_MAX) {
        ctx.error("integer out of range");
        return false;
    }
    *static_cast<int*>(value) = static_cast<int>(v);
    return true;
}
template <>
void BuiltinCodec<int>::hash(const void* value, StateHasher& h) const {
    h.i64(*static_cast<const int*>(value));
}

// Stricter than the int codec: 3.0 is refused here, because a number with a decimal point is not a
// JSON integer.
template <>
bool BuiltinCodec<unsigned>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > UINT32_MAX)
        return wrongType(ctx, "a non-negative integer", j);
    *static_cast<unsigned*>(value) = static_cast<unsigned>(j.get<long long>());
    return true;
}
template <>
void BuiltinCodec<unsigned>::hash(const void* value, StateHasher& h) const {
    h.u64(*static_cast<const unsigned*>(value));
}

template <>
bool BuiltinCodec<float>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (!j.is_number()) return wrongType(ctx, "a number", j);
    const double v = j.get<double>();
    // The same test as in loadFloats, refusing NaN and magnitudes that a float cannot hold.
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) {
        ctx.error("number out of range");
        return false;
    }
    *static_cast<float*>(value) = static_cast<float>(v);
    return true;
}
template <>
void BuiltinCodec<float>::hash(const void* value, StateHasher& h) const {
    h.f32(*static_cast<const float*>(value));
}

template <>
bool BuiltinCodec<double>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (!j.is_number()) return wrongType(ctx, "a number", j);
    *static_cast<double*>(value) = j.get<double>();
    return true;
}
template <>
void BuiltinCodec<double>::hash(const void* value, StateHasher& h) const {
    h.f64(*static_cast<const double*>(value));
}

template <>
bool BuiltinCodec<std::string>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (!j.is_string()) return wrongType(ctx, "a string", j);
    *static_cast<std::string*>(value) = j.get<std::string>();
    return true;
}
template <>
void BuiltinCodec<std::string>::hash(const void* value, StateHasher& h) const {
    h.str(*static_cast<const std::string*>(value));
}

template <>
bool BuiltinCodec<Name>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (!j.is_string()) return wrongType(ctx, "a string", j);
    *static_cast<Name*>(value) = Name(j.get<std::string>());
    return true;
}
// Hashes the text of the name, so it adds the same as a string field with that text.
template <>
void BuiltinCodec<Name>::hash(const void* value, StateHasher& h) const {
    h.str(static_cast<const Name*>(value)->str());
}

template <>
bool BuiltinCodec<Vec2>::load(void* value, const Json& j, LoadContext& ctx) const {
    return loadFloats(j, ctx, &static_cast<Vec2*>(value)->x, 2, "an array of 2 numbers");
}
template <>
void BuiltinCodec<Vec2>::hash(const void* value, StateHasher& h) const {
    auto& v = *static_cast<const Vec2*>(value);
    h.f32(v.x), h.f32(v.y);
}

template <>
bool BuiltinCodec<Vec3>::load(void* value, const Json& j, LoadContext& ctx) const {
    return loadFloats(j, ctx, &static_cast<Vec3*>(value)->x, 3, "an array of 3 numbers");
}
template <>
void BuiltinCodec<Vec3>::hash(const void* value, StateHasher& h) const {
    auto& v = *static_cast<const Vec3*>(value);
    h.f32(v.x), h.f32(v.y), h.f32(v.z);
}

template <>
bool BuiltinCodec<Vec4>::load(void* value, const Json& j, LoadContext& ctx) const {
    return loadFloats(j, ctx, &static_cast<Vec4*>(value)->x, 4, "an array of 4 numbers");
}
template <>
void BuiltinCodec<Vec4>::hash(const void* value, StateHasher& h) const {
    auto& v = *static_cast<const Vec4*>(value);
    h.f32(v.x), h.f32(v.y), h.f32(v.z), h.f32(v.w);
}

template <>
bool BuiltinCodec<Quat>::load(void* value, const Json& j, LoadContext& ctx) const {
    float xyzw[4] = {};
    if (!loadFloats(j, ctx, xyzw, 4, "a quaternion [x, y, z, w]")) return false;
    // The file order is x, y, z, w, but the glm constructor takes w first.
    Quat q(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    // A quaternion of almost no length has no direction to normalise. Others need not have unit
    // length in the file: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
    if (glm::length(q) < 1e-6f) {
        ctx.error("a quaternion must not be zero");
        return false;
    }
    *static_cast<Quat*>(value) = glm::normalize(q);
    return true;
}
template <>
void BuiltinCodec<Quat>::hash(const void* value, StateHasher& h) const {
    auto& q = *static_cast<const Quat*>(value);
    h.f32(q.x), h.f32(q.y), h.f32(q.z), h.f32(q.w);
}

// Accepts an array of 3 or 4 numbers, or a string of hex pairs. Without a fourth part, alpha stays
// at the 1 it starts with. Array numbers are not clamped to the range 0 to 1.
template <>
bool BuiltinCodec<Color>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (!loadFloats(j, ctx, c, j.size(), "a colour")) return false;
        *static_cast<Color*>(value) = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (!j.is_string()) return wrongType(ctx, "a colour \"#rrggbbaa\"", j);
    const std::string s = j.get<std::string>();
    // Seven characters are '#' and three pairs; nine add a pair for alpha.
    if (s.size() != 7 && s.size() != 9) return wrongType(ctx, "a colour \"#rrggbbaa\"", j);
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Pair i sits at characters 1 + 2i and 2 + 2i. "#ff8000" has (7 - 1) / 2 = 3 pairs, and its
    // second, "80", gives 8 * 16 + 0 = 128, or about 0.502 after the division by 255.
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        const int hi = hexDigit(s[1 + 2 * i]);
        const int lo = hexDigit(s[2 + 2 * i]);
        if (s[0] != '#' || hi < 0 || lo < 0) {
            ctx.error("expected a colour \"#rrggbbaa\", got " + quote(s));
            return false;
        }
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    *static_cast<Color*>(value) = {c[0], c[1], c[2], c[3]};
    return true;
}
template <>
void BuiltinCodec<Color>::hash(const void* value, StateHasher& h) const {
    auto& c = *static_cast<const Color*>(value);
    h.f32(c.r), h.f32(c.g), h.f32(c.b), h.f32(c.a);
}

template <>
bool BuiltinCodec<LayerMask>::load(void* value, const Json& j, LoadContext& ctx) const {
    if (!j.is_array()) return wrongType(ctx, "a list of layer names", j);
    // Collected in a local mask, so a bad name in the list leaves the target unchanged.
    LayerMask mask;
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.at(i);
        if (!j[i].is_string()) return wrongType(ctx, "a layer name", j[i]);
        const int layer = Layers::byName(j[i].get<std::string>());
        // Must come before the shift below, since shifting by a negative count is undefined.
        if (layer < 0) {
            ctx.error("unknown layer " + quote(j[i].get<std::string>()));
            return false;
        }
        // Layer 3 sets bit value 8. Naming a layer twice changes nothing.
        mask.bits |= 1u << layer;
    }
    *static_cast<LayerMask*>(value) = mask;
    return true;
}
template <>
void BuiltinCodec<LayerMask>::hash(const void* value, StateHasher& h) const {
    h.u64(static_cast<const LayerMask*>(value)->bits);
}

}  // namespace

// Each codecFor builds its codec on first use, so it also works when called during static
// initialisation in another source file. The codec is shared and the reference stays valid until
// the program shuts down.
template <>
const Codec& codecFor<bool>() {
    static const BuiltinCodec<bool> codec;
    return codec;
}
template <>
const Codec& codecFor<int>() {
    static const BuiltinCodec<int> codec;
    return codec;
}
template <>
const Codec& codecFor<unsigned>() {
    static const BuiltinCodec<unsigned> codec;
    return codec;
}
template <>
const Codec& codecFor<float>() {
    static const BuiltinCodec<float> codec;
    return codec;
}
template <>
const Codec& codecFor<double>() {
    static const BuiltinCodec<double> codec;
    return codec;
}
template <>
const Codec& codecFor<std::string>() {
    static const BuiltinCodec<std::string> codec;
    return codec;
}
template <>
const Codec& codecFor<Vec2>() {
    static const BuiltinCodec<Vec2> codec;
    return codec;
}
template <>
const Codec& codecFor<Vec3>() {
    static const BuiltinCodec<Vec3> codec;
    return codec;
}
template <>
const Codec& codecFor<Vec4>() {
    static const BuiltinCodec<Vec4> codec;
    return codec;
}
template <>
const Codec& codecFor<Quat>() {
    static const BuiltinCodec<Quat> codec;
    return codec;
}
template <>
const Codec& codecFor<Color>() {
    static const BuiltinCodec<Color> codec;
    return codec;
}
template <>
const Codec& codecFor<LayerMask>() {
    static const BuiltinCodec<LayerMask> codec;
    return codec;
}
template <>
const Codec& codecFor<Name>() {
    static const BuiltinCodec<Name> codec;
    return codec;
}

namespace detail {

namespace {
// Reads an enum through a signed integer of its byte size; sizes other than 1, 2 and 8 are taken
// as 4. A one-byte unsigned 200 therefore reads as -56, which still gives each stored value its
// own number for hashing.
long long readEnum(const void* value, size_t size) {
    switch (size) {
        case 1:
            return *static_cast<const int8_t*>(value);
        case 2:
            return *static_cast<const int16_t*>(value);
        case 8:
            return *static_cast<const int64_t*>(value);
        default:
            return *static_cast<const int32_t*>(value);
    }
}
// The counterpart of readEnum. It keeps only the low bytes of v that fit the given size.
void writeEnum(void* value, size_t size, long long v) {
    switch (size) {
        case 1:
            *static_cast<int8_t*>(value) = static_cast<int8_t>(v);
            break;
        case 2:
            *static_cast<int16_t*>(value) = static_cast<int16_t>(v);
            break;
        case 8:
            *static_cast<int64_t*>(value) = v;
            break;
        default:
            *static_cast<int32_t*>(value) = static_cast<int32_t>(v);
            break;
    }
}
}  // namespace

// Accepts a value's name or its integer. Both must be known to the registry, so a number without a
// name is refused and the target keeps its old value.
bool EnumCodec::load(void* value, const Json& j, LoadContext& ctx) const {
    const EnumInfo* info = EnumRegistry::byType(type_);
    if (!info) {
        ctx.error("enum type is not registered");
        return false;
    }
    long long v = 0;
    if (j.is_string()) {
        if (!info->valueOf(j.get<std::string>(), v)) {
            ctx.error("unknown " + info->name + " value " + quote(j.get<std::string>()));
            return false;
        }
    } else if (j.is_number_integer()) {
        v = j.get<long long>();
        if (!info->nameOf(v)) {
            ctx.error("no " + info->name + " value is " + std::to_string(v));
            return false;
        }
    } else {
        // The temporary string lives until the call returns, so passing its c_str() is valid.
        return wrongType(ctx, ("a " + info->name + " value name").c_str(), j);
    }
    writeEnum(value, size_, v);
    return true;
}
void EnumCodec::hash(const void* value, StateHasher& h) const {
    h.i64(readEnum(value, size_));
}
// An empty result means that the type is registered; otherwise the text says what is absent.
std::string EnumCodec::missing() const {
    return EnumRegistry::byType(type_) ? std::string() : "enum " + typeName(type_) + " is not registered";
}

// Loads the keys that are present, so fields not named in the JSON are not touched. A problem in
// one field does not stop the others, and the result is still true: false means only an
// unregistered type or a value that is not an object.
bool RecordCodec::load(void* value, const Json& j, LoadContext& ctx) const {
    const TypeInfo* type = TypeRegistry::byType(type_);
    if (!type) {
        ctx.error("record type is not registered");
        return false;
    }
    if (!j.is_object()) return wrongType(ctx, ("a " + type->name + " object").c_str(), j);
    for (auto& [key, item] : j.items()) {
        auto scope = ctx.at(key);
        type->loadField(value, key, item, ctx);
    }
    return true;
}
void RecordCodec::hash(const void* value, StateHasher& h) const {
    const TypeInfo* type = TypeRegistry::byType(type_);
    if (!type) return;
    // The cast is needed because forEachField takes a mutable object. The callback only passes
    // each field on to be hashed.
    type->forEachField(const_cast<void*>(value),
                       [&](const FieldInfo& f, void* object) { f.hash(object, h); });
}

std::string RecordCodec::missing() const {
    return TypeRegistry::byType(type_) ? std::string() : "record " + typeName(type_) + " is not registered";
}

std::string typeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into a string and then
    // freed. On failure the raw name is used, and freeing null does nothing.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

// Returns true once the value is an array, even if elements fail. With int elements, [1, "x", 3]
// resizes to 3, loads the first and last, and reports an error for the middle one.
bool loadArray(void* value, const Json& j, LoadContext& ctx, const ArrayOps& ops, const Codec& element) {
    if (!j.is_array()) return wrongType(ctx, "an array", j);
    // Must come before the loop, which loads into elements that already exist.
    ops.resize(value, j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        auto scope = ctx.at(i);
        element.load(ops.at(value, i), j[i], ctx);
    }
    return true;
}

void hashArray(const void* value, StateHasher& h, const ArrayOps& ops, const Codec& element) {
    const size_t n = ops.size(value);
    // The length goes in first to keep neighbouring arrays apart: [1] then [2, 3] hashes 1, 1, 2,
    // 2, 3, while [1, 2] then [3] hashes 2, 1, 2, 1, 3.
    h.u64(n);
    for (size_t i = 0; i < n; ++i) element.hash(ops.at(const_cast<void*>(value), i), h);
}

// Checks the form of a reference now and leaves finding the entity for later, as it may come
// further on in the file. True therefore means only that the form is right. For null, assign is
// not called and the target keeps its value.
bool loadReference(const Json& j, LoadContext& ctx, std::function<void(Entity*, const std::string&)> assign) {
    if (j.is_null()) return true;
    std::string id;
    std::string component;
    if (j.is_string()) {
        id = j.get<std::string>();
    } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        id = j["ref"].get<std::string>();
        if (auto it = j.find("component"); it != j.end()) {
            if (!it->is_string()) return wrongType(ctx, "a component type name", *it);
            component = it->get<std::string>();
        }
    } else {
        return wrongType(ctx, "a reference \"#id\" or {\"ref\": \"#id\", \"component\": ...}", j);
    }
    // A lone "#" has no id and is refused. "#door" is looked up as "door".
    if (id.size() < 2 || id[0] != '#') {
        ctx.error("a reference must start with '#', got " + quote(id));
        return false;
    }
    // The path is copied because the context will have moved on when this runs. The context itself
    // is held by reference, so it must outlive the queued call.
    ctx.later([&ctx, id = id.substr(1), component, path = ctx.path(), assign = std::move(assign)] {
        Entity* e = ctx.entityById(id);
        if (!e) return ctx.errorAt(path, "no entity with id " + quote(id) + " in this file");
        // Checks only that the type exists. Whether the entity has such a component is left to
        // assign.
        if (!component.empty() && !TypeRegistry::byName(component))
            return ctx.errorAt(path, "unknown component type " + quote(component));
        assign(e, component);
    });
    return true;
}

// Returns the first component, in the entity's order, that matches the type name and passes fits,
// or null. An empty type name matches any component. The entity keeps ownership of the result.
Component* pickComponent(Entity& entity, const std::string& typeName,
                         const std::function<bool(Component&)>& fits) {
    for (auto& c : entity.components())
        if ((typeName.empty() || c->typeName() == typeName) && fits(*c)) return c.get();
    return nullptr;
}

// Uses the serial and not the address, since addresses can differ between runs. Null hashes as 0.
void hashEntity(const Entity* entity, StateHasher& h) {
    h.u64(entity ? entity->serial() : 0);
}

// Gives null both for a null pointer and for an object that is not a component.
const Entity* entityOf(const Object* component) {
    auto* c = dynamic_cast<const Component*>(component);
    return c ? &c->entity() : nullptr;
}

std::shared_ptr<Asset> loadAssetReference(const Json& j, LoadContext& ctx,
                                          const std::function<bool(const Asset&)>& fits) {
    if (!j.is_string() || j.get<std::string>().size() < 2 || j.get<std::string>()[0] != '@')
        return wrongType(ctx, "an asset reference \"@Name\"", j), nullptr;
    const std::string name = j.get<std::string>().substr(1);
    Engine* engine = Engine::currentOrNull();
    // The lookup is told not to log a missing asset, because the error below reports it through
    // the context. With no current engine, the asset counts as missing.
    auto asset = engine ? engine->assets().find(name, fits, false) : nullptr;
    if (!asset) ctx.error("no asset " + quote(name) + " of the wanted kind");
    return asset;
}

bool jsonIsNull(const Json& j) {
    return j.is_null();
}

// Only the name is hashed, not the content. Null adds the same as an asset with an empty name.
void hashAssetName(const Asset* asset, StateHasher& h) {
    h.str(asset ? asset->assetName() : std::string());
}

}  // namespace detail
}  // namespace engine
