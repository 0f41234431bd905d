// The entity format: name, id, tag, layer, active, position, rotation, scale, components, children.
// Every problem is logged with file, JSON path and reason; the broken value keeps its default.
#include "Loader.h"

#include <nlohmann/json.hpp>

#include "core/SceneAccess.h"
#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/JsonFile.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace engine::data {
namespace {

// Refuses a component that is no object, names no type or names one that cannot be made, logging
// one error and attaching nothing. Past those checks the component stays attached whatever its
// fields hold, so one bad field costs that field, not the component.
void buildComponent(Entity& entity, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.error("a component must be an object");
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) return ctx.error("a component needs a \"type\" string");
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::byName(typeName);
    // A registered type without a `makeComponent` is refused with the same message as a name that
    // is not registered.
    if (!type || !type->makeComponent) return ctx.error("unknown component type " + quote(typeName));

    std::unique_ptr<Component> component = type->makeComponent();
    // Both raw pointers are taken before `attach` moves the `unique_ptr` away; afterwards the
    // entity owns the component and `component` is null.
    void* self = type->fromComponent(component.get());
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    // Attached before its fields load, so a property's setter already knows its entity. The entity is not
    // live yet: no hook runs until the whole file is built.
    entity.attach(std::move(component), type, type->phases, type->updateOrder);
    for (auto& [key, value] : j.items()) {
        if (key == "type") continue;
        auto scope = ctx.at(key);
        // Only a Behaviour has this switch. For other components `behaviour` is null and "enabled"
        // goes to `loadField` like any other key.
        if (key == "enabled" && behaviour) {
            if (value.is_boolean())
                behaviour->setEnabled(value.get<bool>());
            else
                ctx.error("expected a bool");
            continue;
        }
        type->loadField(self, key, value, ctx);
    }
}

// The length of the array picks the form: three numbers go through `math::fromEuler`, four are
// read as a quaternion. Any other shape logs an error and leaves the rotation as it was.
void loadRotation(Transform& t, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        Vec3 euler(0.0f);
        codecFor<Vec3>().load(&euler, j, ctx);
        t.setLocalRotation(math::fromEuler(euler));
    } else if (j.is_array() && j.size() == 4) {
        Quat q(1.0f, 0.0f, 0.0f, 0.0f);
        codecFor<Quat>().load(&q, j, ctx);
        t.setLocalRotation(q);
    } else {
        ctx.error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    }
}

void loadLayer(Entity& e, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const int layer = Layers::byName(j.get<std::string>());
        if (layer < 0) return ctx.error("unknown layer " + quote(j.get<std::string>()));
        e.setLayer(layer);
    } else if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < Layers::kCount) {
        e.setLayer(static_cast<int>(j.get<long long>()));
    } else {
        ctx.error("expected a layer name or a number from 0 to 31");
    }
}

// The type of `out` picks the codec. Most callers set the property only on true, so a value that
// fails to load leaves the entity's own one in place.
template <class T>
bool expect(const Json& j, LoadContext& ctx, T& out) {
    return codecFor<T>().load(&out, j, ctx);
}

// Calls `build` on each item of an array, with the item's index on the path.
template <class Build>
void forEachItem(const Json& j, LoadContext& ctx, const char* itemKind, Build build) {
    if (!j.is_array()) return ctx.error(std::string("expected an array of ") + itemKind);
    for (size_t i = 0; i < j.size(); ++i) {
        // The scope lives for one turn of the loop, so messages from `build` carry a path such as
        // /entities/2/components/0.
        auto item = ctx.at(i);
        build(j[i]);
    }
}

// Entities deeper than this are refused: walks of the hierarchy recurse on it.
constexpr int kMaxEntityDepth = 64;

// Counts the entity itself and its ancestors: null gives 0, a root 1, its child 2.
int depthOf(const Entity* e) {
    int depth = 0;
    for (; e; e = e->transform().parent() ? &e->transform().parent()->entity() : nullptr) ++depth;
    return depth;
}

// Makes one entity under `parent` and, through "children", its whole subtree. Null comes back only
// when nothing was made; a bad key or value is logged and the rest still loads.
Entity* buildEntity(Scene& scene, const Json& j, LoadContext& ctx, Entity* parent) {
    if (!j.is_object()) {
        ctx.error("an entity must be an object");
        return nullptr;
    }
    // A parent at depth 64 takes no children, so 64 levels are the most. For a template, the
    // ancestors of the entity it is spawned under count as well.
    if (depthOf(parent) >= kMaxEntityDepth) {
        ctx.error("entities nested deeper than " + std::to_string(kMaxEntityDepth) + " levels; left out");
        return nullptr;
    }
    // Read ahead of the other keys because `makeEntity` needs it; the loop below skips "name".
    std::string name = "Entity";
    if (auto it = j.find("name"); it != j.end()) {
        auto scope = ctx.at("name");
        expect(*it, ctx, name);
    }
    Entity& e = SceneAccess::makeEntity(scene, name, parent);
    Transform& t = e.transform();
    // nlohmann::json keeps object keys sorted, so they arrive alphabetically, not in file order:
    // "children" are built before this entity's "components", and both before its "id" is defined.
    // Anything that looks up an id must therefore wait for `ctx.resolve()`.
    for (auto& [key, value] : j.items()) {
        auto scope = ctx.at(key);
        if (key == "name") continue;
        if (key == "id") {
            std::string id;
            if (!expect(value, ctx, id)) continue;
            // The first entity to define an id keeps it, and the later one is still built, without
            // an id. As children come first, a child wins over its own parent.
            if (ctx.entityById(id))
                ctx.error("duplicate id " + quote(id));
            else
                ctx.defineId(id, &e);
        } else if (key == "tag") {
            std::string tag;
            if (expect(value, ctx, tag)) e.setTag(tag);
        } else if (key == "layer") {
            loadLayer(e, value, ctx);
        } else if (key == "active") {
            bool active = true;
            if (expect(value, ctx, active)) e.setActive(active);
        } else if (key == "position") {
            Vec3 p = t.localPosition();
            if (expect(value, ctx, p)) t.setLocalPosition(p);
        } else if (key == "rotation") {
            loadRotation(t, value, ctx);
        } else if (key == "scale") {
            Vec3 s = t.localScale();
            if (expect(value, ctx, s)) t.setLocalScale(s);
        } else if (key == "components") {
            forEachItem(value, ctx, "components", [&](const Json& c) { buildComponent(e, c, ctx); });
        } else if (key == "children") {
            forEachItem(value, ctx, "entities", [&](const Json& c) { buildEntity(scene, c, ctx, &e); });
        } else {
            ctx.error("unknown entity key " + quote(key));
        }
    }
    return &e;
}

void buildScene(Scene& scene, const Json& root, const std::string& file) {
    LoadContext ctx(file);
    if (!root.is_object()) return ctx.error("a scene must be an object with \"entities\"");
    // Checked before anything is made, so a refused scene adds no entities. Those already in
    // `scene` count towards the limit.
    if (const size_t count = entityCount(root); scene.entities().size() + count > Scene::kMaxEntities)
        return ctx.error("the scene holds " + std::to_string(count) + " entities, more than the " +
                         std::to_string(Scene::kMaxEntities) + " allowed; it is not built");
    std::vector<Entity*> roots;
    for (auto& [key, value] : root.items()) {
        auto scope = ctx.at(key);
        // The scene read ahead: the engine prepares it before this one is built.
        if (key == "prepare") {
            if (!value.is_string()) ctx.error("expected the name of a scene");
            continue;
        }
        if (key != "entities") {
            ctx.error("unknown scene key " + quote(key));
            continue;
        }
        forEachItem(value, ctx, "entities", [&](const Json& item) {
            if (Entity* e = buildEntity(scene, item, ctx, nullptr)) roots.push_back(e);
        });
    }
    // Fixups run once every id is defined, so they can refer to entities later in the file, and
    // before activation, so creation hooks meet the resolved references.
    ctx.resolve();
    for (Entity* e : roots) SceneAccess::activateTree(scene, *e);
}
}  // namespace

// One pass over each object's keys: the scene's thousands of entities made three lookups each a fifth of
// the frame that loads it.
size_t entityCount(const Json& j) {
    // Counts an object as one entity unless it has an "entities" key, then adds what its lists
    // hold. {"entities": [{"children": [{}, {}]}, {}]} gives 0 + 3 + 1 = 4. Items that are not
    // objects count 0, as `buildEntity` makes nothing of them.
    if (!j.is_object()) return 0;
    size_t self = 1;
    size_t below = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "entities")
            self = 0;
        else if (key != "children")
            continue;
        if (it->is_array())
            for (const Json& child : *it) below += entityCount(child);
    }
    return self + below;
}

// The name is checked before it becomes part of a path. `path` is also written when the file turns
// out to be absent, so use it only on true.
bool findScene(const std::string& assetsRoot, std::string_view name, std::string& path) {
    if (!Assets::validName(name)) return false;
    path = assetsRoot + "/scenes/" + std::string(name) + ".json";
    if (!Assets::isFile(path)) {
        Log::error("Scene " + quote(name) + " not found (in scenes/)");
        return false;
    }
    return true;
}

void loadSceneTree(Scene& scene, const Json& root, const std::string& file) {
    buildScene(scene, root, file);
}

void loadSceneText(Scene& scene, std::string_view text, const std::string& file) {
    Json root;
    if (parseJson(text, file, root)) buildScene(scene, root, file);
}

// Nothing is activated here; that is left to the caller. Each call has its own context, so the ids
// of one spawn never clash with those of another.
Entity* buildTemplate(Scene& scene, const Template& templ, Entity* parent) {
    LoadContext ctx(templ.file());
    // A template is spawned many times; its problems are told the first time only.
    if (templ.reported()) ctx.setQuiet(true);
    // Must follow the `reported()` test above, or the first build would be silent too.
    templ.markReported();
    Entity* e = buildEntity(scene, templ.root(), ctx, parent);
    ctx.resolve();
    return e;
}

}  // namespace engine::data
