// Lifecycle: creation parent first, disabling and destruction children first; per-phase lists by update
// order, then start order; removal only marks during a frame and is carried out at its end. The lookup
// index follows every active-state flip, component change and tag change as it happens.
#include "engine/Scene.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "DelayedCalls.h"
#include "Routines.h"
#include "data/Loader.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {
constexpr int phaseIndex(Phase p) {
    return p == kPhaseFixedStep ? 0 : (p == kPhaseUpdate ? 1 : 2);
}

template <class F>
void forEachBehaviour(Entity& e, F f) {
    // Hooks may add components; those run their own hooks when attached.
    const auto& list = e.components();
    for (size_t i = 0; i < list.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(list[i].get())) f(*b);
}

// A copy, as hooks may re-parent while the children are walked.
std::vector<Entity*> childrenOf(Entity& e) {
    std::vector<Entity*> out;
    for (Transform* t : e.transform().children()) out.push_back(&t->entity());
    return out;
}

// Parents before children.
template <class F>
void forEachInTree(Entity& e, F f) {
    f(e);
    for (Transform* t : e.transform().children()) forEachInTree(t->entity(), f);
}

// Children before parents.
void collectPostOrder(Entity& e, std::vector<Entity*>& out) {
    for (Transform* t : e.transform().children()) collectPostOrder(t->entity(), out);
    out.push_back(&e);
}
}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    for (auto& e : entities_) e->keep_ = false;
    unloadAllButKept();
}

Entity& Scene::makeEntity(std::string name, Entity* parent) {
    auto entity = std::make_unique<Entity>(*this, std::move(name));
    entity->serial_ = nextSerial_++;
    Entity& e = *entity;
    entities_.push_back(std::move(entity));
    if (parent) {
        e.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&e.transform_);
    }
    return e;
}

Entity& Scene::createEntity(std::string name, Entity* parent) {
    Entity& e = makeEntity(std::move(name), parent);
    activateTree(e);
    return e;
}

namespace {
// Templates whose hooks spawn templates: a chain this deep is a loop in all but name.
constexpr size_t kMaxSpawnDepth = 16;

// The templates being spawned right now, outermost first (hooks run inside a spawn).
std::vector<const Template*>& spawning() {
    static std::vector<const Template*> chain;
    return chain;
}

std::string nameOf(const Template& t) {
    return t.assetName().empty() ? t.file() : t.assetName();
}

// "A → B → A": the chain being spawned from `from` on, and `last` after it.
std::string spawnChain(std::vector<const Template*>::const_iterator from, const Template& last) {
    std::string text;
    for (; from != spawning().end(); ++from) text += nameOf(**from) + " \u2192 ";
    return text + nameOf(last);
}

// Whether `templ` may be spawned now: not inside its own spawn, nor too deep, nor past the cap.
bool maySpawn(const Template& templ, size_t entityCount, bool& toldFull) {
    const auto& chain = spawning();
    if (const auto loop = std::find(chain.begin(), chain.end(), &templ); loop != chain.end()) {
        Log::dataError(templ.file(), "", "reference loop: " + spawnChain(loop, templ) + "; not spawned");
        return false;
    }
    if (chain.size() >= kMaxSpawnDepth) {
        Log::dataError(templ.file(), "",
                       "templates spawning templates deeper than " + std::to_string(kMaxSpawnDepth) + ": " +
                           spawnChain(chain.begin(), templ));
        return false;
    }
    if (entityCount + data::entityCount(templ.root()) > Scene::kMaxEntities) {
        if (!std::exchange(toldFull, true))
            Log::dataError(templ.file(), "",
                           "the scene would hold more than " + std::to_string(Scene::kMaxEntities) +
                               " entities; nothing more is spawned");
        return false;
    }
    return true;
}
}  // namespace

Entity* Scene::spawn(const Template* templ, std::optional<Vec3> position, std::optional<Quat> rotation,
                     Entity* parent) {
    if (!templ) {
        Log::error("spawn: no template given");
        return nullptr;
    }
    if (!maySpawn(*templ, entities_.size(), toldFull_)) return nullptr;
    spawning().push_back(templ);
    Entity* e = data::buildTemplate(*this, *templ, parent);
    if (!e) {
        spawning().pop_back();
        return nullptr;
    }
    if (position) e->transform().setPosition(*position);
    if (rotation) e->transform().setRotation(*rotation);
    activateTree(*e);
    spawning().pop_back();
    return e;
}

void Scene::activateTree(Entity& root) {
    forEachInTree(root, [](Entity& e) { e.wired_ = true; });
    onActiveChanged(root);
}

void Scene::onActiveChanged(Entity& e) {
    if (!e.wired_) return;
    setHierarchyActive(e, e.parent() ? e.parent()->activeInHierarchy_ : true);
}

void Scene::setHierarchyActive(Entity& e, bool parentActive) {
    const bool active = parentActive && e.activeSelf_;
    if (active == e.activeInHierarchy_) return;
    e.activeInHierarchy_ = active;
    indexEntity(e, active);
    if (active) {
        e.created_ = true;
        forEachBehaviour(e, [&](Behaviour& b) {
            if (!e.activeInHierarchy_) return;
            if (!b.created_)
                createBehaviour(b);
            else if (b.enabled_ && !b.live_)
                enableBehaviour(b);
        });
        for (Entity* child : childrenOf(e))
            if (e.activeInHierarchy_) setHierarchyActive(*child, true);
    } else {
        for (Entity* child : childrenOf(e)) setHierarchyActive(*child, false);
        forEachBehaviour(e, [&](Behaviour& b) {
            if (b.live_) disableBehaviour(b);
            engine_.routines().stopAll(b);
        });
    }
}

void Scene::indexEntity(Entity& e, bool visible) {
    if (visible) {
        index_.addEntity(e);
        for (auto& c : e.components_) index_.addComponent(*c);
    } else {
        index_.removeEntity(e);
        for (auto& c : e.components_) index_.removeComponent(*c);
    }
}

void Scene::createBehaviour(Behaviour& b) {
    b.created_ = true;
    b.onCreate();
    if (b.enabled_ && b.entity().activeInHierarchy_ && !b.live_ && !b.destroyed_) enableBehaviour(b);
}

void Scene::enableBehaviour(Behaviour& b) {
    b.live_ = true;
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        pendingStarts_.push_back(&b);
    }
    b.onEnable();
}

void Scene::disableBehaviour(Behaviour& b) {
    b.live_ = false;
    b.onDisable();
    b.listening_.clear();
}

void Scene::onEnabledChanged(Behaviour& b) {
    if (!b.created_ || b.destroyed_) return;
    if (b.enabled_ && b.entity().activeInHierarchy_ && !b.live_)
        enableBehaviour(b);
    else if (!b.enabled_ && b.live_)
        disableBehaviour(b);
}

void Scene::onComponentAttached(Entity& e, Component& c) {
    c.serial_ = nextComponentSerial_++;
    if (e.activeInHierarchy_) index_.addComponent(c);
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b && e.wired_ && e.activeInHierarchy_) createBehaviour(*b);
}

void Scene::runPendingStarts() {
    // Behaviours enabled by an onStart start in the same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        b->pendingStart_ = false;
        if (!b->live_ || b->started_ || b->destroyed_) continue;
        b->started_ = true;
        for (Phase p : {kPhaseFixedStep, kPhaseUpdate, kPhaseLateUpdate})
            if (b->phases_ & p) addToPhase(p, *b);
        b->onStart();
    }
    pendingStarts_.clear();
}

void Scene::addToPhase(Phase phase, Behaviour& b) {
    // Few distinct orders exist, so a scan of the groups is as quick as a search.
    auto& groups = phases_[phaseIndex(phase)];
    auto at = std::find_if(groups.begin(), groups.end(),
                           [&](const PhaseGroup& g) { return g.order >= b.updateOrder_; });
    if (at == groups.end() || at->order != b.updateOrder_)
        at = groups.insert(at, PhaseGroup{b.updateOrder_, {}});
    at->behaviours.push_back(&b);
}

namespace {
// One loop per hook, so the walk itself is a flag test and a virtual call.
template <void (Behaviour::*Hook)()>
void callEach(const std::vector<Behaviour*>& list) {
    // Behaviours started during the walk wait for the next one.
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b->isActiveAndEnabled()) (b->*Hook)();
    }
}
}  // namespace

void Scene::runPhase(Phase phase) {
    // Groups are only added between walks (by runPendingStarts), so this walk may hold them.
    for (const PhaseGroup& group : phases_[phaseIndex(phase)]) {
        switch (phase) {
            case kPhaseFixedStep:
                callEach<&Behaviour::onFixedStep>(group.behaviours);
                break;
            case kPhaseUpdate:
                callEach<&Behaviour::onUpdate>(group.behaviours);
                break;
            case kPhaseLateUpdate:
                callEach<&Behaviour::onLateUpdate>(group.behaviours);
                break;
        }
    }
}

void Scene::onTagChanged(Entity& e, std::string_view oldTag) {
    if (e.activeInHierarchy_) index_.changeTag(e, oldTag);
}

Entity* Scene::findWithTag(std::string_view tag) const {
    return index_.firstWithTag(tag);
}

std::vector<Entity*> Scene::findAllWithTag(std::string_view tag) const {
    return index_.allWithTag(tag);
}

Entity* Scene::findByName(std::string_view name) const {
    for (auto& e : entities_)
        if (e->activeInHierarchy_ && e->name_ == name) return e.get();
    return nullptr;
}

void Scene::destroy(Entity& e, float delay) {
    if (e.markedForDestroy_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({engine_.clock().gameTime + delay, Ref<Entity>(&e)});
        return;
    }
    markTree(e);
    destroyQueue_.push_back(Ref<Entity>(&e));
}

void Scene::destroy(Component& c) {
    componentDestroyQueue_.push_back(Ref<Component>(&c));
}

void Scene::keepAcrossScenes(Entity& e) {
    if (e.parent()) {
        Log::error("keepAcrossScenes: " + e.name() + " is not a root entity");
        return;
    }
    e.keep_ = true;
}

void Scene::markTree(Entity& root) {
    forEachInTree(root, [](Entity& e) { e.markedForDestroy_ = true; });
}

void Scene::teardown(Entity& root) {
    // onDisable children first, then onDestroy children first.
    if (root.activeInHierarchy_) setHierarchyActive(root, false);
    std::vector<Entity*> postOrder;
    collectPostOrder(root, postOrder);
    for (Entity* e : postOrder) {
        e->markedForDestroy_ = true;
        forEachBehaviour(*e, [&](Behaviour& b) {
            if (b.created_ && !b.destroyed_) b.onDestroy();
        });
    }
    for (Entity* e : postOrder) {
        for (auto& c : e->components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->destroyed_ = true;
                b->live_ = false;
                engine_.routines().stopAll(*b);
            }
            engine_.delayedCalls().cancel(*c);
        }
        // A destroy hook may have made it active again; the index must not outlive it.
        if (e->activeInHierarchy_) {
            e->activeInHierarchy_ = false;
            indexEntity(*e, false);
        }
        e->dead_ = true;
        anyDead_ = true;
    }
    if (Transform* parent = root.transform().parent()) std::erase(parent->children_, &root.transform());
    root.transform_.parent_ = nullptr;
    phasesDirty_ = true;
}

void Scene::processDestroyQueue() {
    const double now = engine_.clock().gameTime;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        Entity* e = d.entity.get();
        if (!e) return true;
        if (now + 1e-6 < d.due) return false;
        if (!e->markedForDestroy_) {
            markTree(*e);
            destroyQueue_.push_back(d.entity);
        }
        return true;
    });
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].get();
        if (!c || c->entity().markedForDestroy_) continue;
        removeComponent(*c);
    }
    componentDestroyQueue_.clear();
    // onDestroy hooks may destroy more; they are carried out in this pass too.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (Entity* e = destroyQueue_[i].get(); e && !e->dead_) teardown(*e);
    destroyQueue_.clear();
    eraseDead();
}

void Scene::removeComponent(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->live_) disableBehaviour(*b);
        if (b->created_) b->onDestroy();
        b->destroyed_ = true;
        engine_.routines().stopAll(*b);
        phasesDirty_ = true;
    }
    engine_.delayedCalls().cancel(c);
    if (c.entity().activeInHierarchy_) index_.removeComponent(c);
    // The update lists must let go of it before it is freed.
    compactPhases();
    std::erase_if(c.entity().components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Scene::unloadAllButKept() {
    std::vector<Entity*> roots;
    for (auto& e : entities_)
        if (!e->parent() && !e->keep_ && !e->dead_) roots.push_back(e.get());
    for (Entity* root : roots)
        if (!root->dead_) teardown(*root);
    eraseDead();
}

void Scene::compactPhases() {
    if (!phasesDirty_) return;
    phasesDirty_ = false;
    for (auto& groups : phases_)
        for (PhaseGroup& group : groups)
            std::erase_if(group.behaviours, [](Behaviour* b) { return b->destroyed_; });
    std::erase_if(pendingStarts_, [](Behaviour* b) { return b->destroyed_; });
}

void Scene::eraseDead() {
    compactPhases();
    if (!anyDead_) return;
    anyDead_ = false;
    std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return e->dead_; });
}

}  // namespace engine
