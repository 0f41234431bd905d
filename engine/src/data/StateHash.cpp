// The state hash walks entities in scene order and feeds everything reflected into one FNV-1a hash.
#include "engine/StateHash.h"

#include <cstdio>

#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace engine {

// The result depends on order as well as content: the same entities or components visited in
// another order give another hash.
uint64_t stateHash(const Scene& scene) {
    StateHasher h;
    const Codec& vec3 = codecFor<Vec3>();
    const Codec& quat = codecFor<Quat>();
    for (auto& e : scene.entities()) {
        h.str(e->name());
        h.u64(e->activeSelf());
        const Transform& t = e->transform();
        vec3.hash(&t.localPosition(), h);
        quat.hash(&t.localRotation(), h);
        vec3.hash(&t.localScale(), h);
        for (auto& c : e->components()) {
            const TypeInfo* type = c->typeInfo();
            // A component without type information adds nothing to the hash, not even its
            // presence.
            if (!type) continue;
            h.str(type->name);
            if (auto* b = dynamic_cast<const Behaviour*>(c.get())) h.u64(b->enabled());
            // The component pointer is first converted to the reflected type's own; base class
            // fields are then hashed before derived ones.
            type->forEachField(type->fromComponent(c.get()),
                               [&](const FieldInfo& f, void* object) { f.hash(object, h); });
        }
    }
    return h.value();
}

std::string stateHashHex(const Scene& scene) {
    // Sixteen digits and the terminating zero. Small values are padded, so 255 becomes
    // 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(stateHash(scene)));
    return buf;
}

}  // namespace engine
