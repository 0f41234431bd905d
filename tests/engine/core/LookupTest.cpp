// Scene lookups answered from the indexes: they follow components, tags and active state as these change,
// keep scene order whatever the order of the changes, and answer for interfaces and base classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Small component types are added to, removed from, hidden in and moved about a scene, and after
// each change the lookups by type, interface and tag must give the right objects in scene order.
// Two helpers turn the results into entity names so that order can be compared as plain text.
// Entities are often changed in an order other than scene order, so an answer in order of change
// would fail. Removal counts from the end of the frame, while activation and tag changes show at
// once.
struct IHurtable {
    virtual ~IHurtable() = default;
    [[nodiscard]] virtual int hp() const = 0;
};
struct Crate : Behaviour, IHurtable {
    [[nodiscard]] int hp() const override { return 1; }
};
struct Barrel : Behaviour, IHurtable {
    // Differs from the crate's 1, so a list of hp values shows which type stands where in a merged
    // result.
    [[nodiscard]] int hp() const override { return 2; }
};
struct Marker : Component {};

// Adds a Marker to its own entity while that entity is being created.
struct AddsMarkerOnCreate : Behaviour {
    void onCreate() override { entity().add<Marker>(); }
};

// Brings its dying entity back to life from its destroy hook.
struct Revenant : Behaviour {
    void onDestroy() override {
        entity().setActive(false);
        entity().setActive(true);
    }
};

template <class T>
std::vector<std::string> owners(const std::vector<T*>& found) {
    std::vector<std::string> out;
    // The cast lets T be an interface that does not itself derive from Component. The result is
    // used unchecked, so whatever is passed in must really be a component.
    for (T* t : found) out.push_back(dynamic_cast<Component*>(t)->entity().name());
    return out;
}

std::vector<std::string> names(const std::vector<Entity*>& found) {
    std::vector<std::string> out;
    for (Entity* e : found) out.push_back(e->name());
    return out;
}

class Lookup : public ::testing::Test {
protected:
    TestWorld world;
    // Bound to the member above, so world has to be declared first: members are initialised in
    // order of declaration.
    Scene& scene = world.scene();
};
}  // namespace

TEST_F(Lookup, TypeLookupsKeepSceneOrderThroughAddsAndRemovals) {
    Entity& a = world.entity("a");
    Entity& b = world.entity("b");
    Entity& c = world.entity("c");
    // Crates are added to c, then b, then a, the reverse of scene order.
    Crate& onC = c.add<Crate>();
    b.add<Crate>();
    Crate& onA = a.add<Crate>();
    EXPECT_EQ(scene.find<Crate>(), &onA) << "the first in scene order, not in order of adding";
    EXPECT_EQ(owners(scene.findAll<Crate>()), (std::vector<std::string>{"a", "b", "c"}));
    Crate& second = a.add<Crate>();
    EXPECT_EQ(scene.findAll<Crate>()[1], &second) << "within an entity, component order";

    scene.destroy(onA);
    EXPECT_EQ(scene.find<Crate>(), &onA) << "a removed component is found until the end of the frame";
    world.step();
    // Entity a still has its second crate, which now takes first place, so the list of owners
    // below does not change.
    EXPECT_EQ(scene.find<Crate>(), &second);
    EXPECT_EQ(owners(scene.findAll<Crate>()), (std::vector<std::string>{"a", "b", "c"}));

    scene.destroy(b);
    world.step();
    EXPECT_EQ(owners(scene.findAll<Crate>()), (std::vector<std::string>{"a", "c"}));
    scene.destroy(a);
    world.step();
    EXPECT_EQ(scene.find<Crate>(), &onC);
    EXPECT_EQ(scene.find<Barrel>(), nullptr) << "a type never added";
}

TEST_F(Lookup, ActivationChangesHideAndRestoreInPlace) {
    Entity& a = world.entity("a");
    Entity& parent = world.entity("parent");
    Entity& child = world.entity("child", &parent);
    Entity& d = world.entity("d");
    for (Entity* e : {&a, &child, &d}) e->add<Crate>();
    child.setTag("Enemy");
    d.setTag("Enemy");

    parent.setActive(false);
    EXPECT_EQ(owners(scene.findAll<Crate>()), (std::vector<std::string>{"a", "d"})) << "hidden by a parent";
    EXPECT_EQ(scene.findWithTag("Enemy"), &d);
    a.setActive(false);
    EXPECT_EQ(scene.find<Crate>()->entity().name(), "d");
    // The child is inactive through its parent at this point, so this crate must stay hidden and
    // appear only when the parent is activated.
    child.add<Crate>();
    // Only d's crate is left: a is inactive itself, and both of the child's crates are hidden by
    // the parent.
    EXPECT_EQ(scene.findAll<Crate>().size(), 1u) << "a component added while inactive waits";

    parent.setActive(true);
    a.setActive(true);
    // The child is listed twice, once for each of its crates, and sits between a and d again even
    // though a was activated after it.
    EXPECT_EQ(owners(scene.findAll<Crate>()), (std::vector<std::string>{"a", "child", "child", "d"}));
    EXPECT_EQ(names(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"child", "d"}));

    // Moving under an inactive parent hides; moving out shows again.
    Entity& shelf = world.entity("shelf");
    shelf.setActive(false);
    d.transform().setParent(&shelf.transform());
    EXPECT_EQ(names(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"child"}));
    d.transform().setParent(nullptr);
    EXPECT_EQ(names(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"child", "d"}));
}

TEST_F(Lookup, TagLookupsFollowTagChanges) {
    Entity& a = world.entity("a");
    Entity& b = world.entity("b");
    Entity& c = world.entity("c");
    // The tag goes to c before a, yet the lookup must return a first.
    c.setTag("Enemy");
    a.setTag("Enemy");
    EXPECT_EQ(names(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"a", "c"}));
    // Setting a tag takes the entity out of the "Untagged" list, leaving only b.
    EXPECT_EQ(names(scene.findAllWithTag("Untagged")), (std::vector<std::string>{"b"}));
    a.setTag("Player");
    EXPECT_EQ(scene.findWithTag("Enemy"), &c);
    EXPECT_EQ(scene.findWithTag("Player"), &a);
    EXPECT_EQ(names(scene.findAllWithTag("Untagged")), (std::vector<std::string>{"b"}));

    // A tag set while inactive counts from activation on.
    b.setActive(false);
    b.setTag("Enemy");
    // While b is inactive, its new tag must not show. Once active, b must appear under "Enemy" and
    // no longer under "Untagged".
    EXPECT_EQ(names(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"c"}));
    b.setActive(true);
    EXPECT_EQ(names(scene.findAllWithTag("Enemy")), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(scene.findAllWithTag("Untagged").empty());
    EXPECT_EQ(scene.findWithTag("NoSuchTag"), nullptr);
}

TEST_F(Lookup, InterfaceAndBaseLookupsGatherEveryMatchingType) {
    // The interface is asked for before any type implements it, and again while one type has nothing
    // active: both must be picked up later.
    EXPECT_EQ(scene.find<IHurtable>(), nullptr);
    Entity& a = world.entity("a");
    Entity& b = world.entity("b");
    Entity& c = world.entity("c");
    c.add<Crate>();
    c.setActive(false);
    EXPECT_EQ(scene.find<IHurtable>(), nullptr);
    // The only component so far sits on the inactive c, so even the base class lookup finds
    // nothing.
    EXPECT_TRUE(scene.findAll<Behaviour>().empty());
    b.add<Barrel>();
    a.add<Marker>();
    a.add<Crate>();
    c.setActive(true);

    const std::vector<IHurtable*> hurtables = scene.findAll<IHurtable>();
    ASSERT_EQ(hurtables.size(), 3u);
    EXPECT_EQ((std::vector<int>{hurtables[0]->hp(), hurtables[1]->hp(), hurtables[2]->hp()}),
              (std::vector<int>{1, 2, 1}))
        << "crate on a, barrel on b, crate on c: merged in scene order";
    // With two bases, the interface part of a Crate may have a different address from the Crate
    // itself, so the expected pointer is converted before comparing.
    EXPECT_EQ(scene.find<IHurtable>(), static_cast<IHurtable*>(a.get<Crate>()));
    // The Marker on a is a plain Component, so it is missing here but gives a its second entry in
    // the Component list below.
    EXPECT_EQ(owners(scene.findAll<Behaviour>()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(owners(scene.findAll<Component>()), (std::vector<std::string>{"a", "a", "b", "c"}));
}

TEST_F(Lookup, AComponentAddedDuringCreationIsFoundOnce) {
    Entity& e = world.entity("e");
    e.setActive(false);
    e.add<AddsMarkerOnCreate>();
    // Activation runs onCreate, which adds a Marker while the entity's components are being
    // brought up. The Marker could be entered both by its own add and by the activation, and must
    // still be listed once.
    e.setActive(true);
    EXPECT_EQ(scene.findAll<Marker>().size(), 1u);
    e.setActive(false);
    EXPECT_EQ(scene.find<Marker>(), nullptr);
}

TEST_F(Lookup, AnEntityRevivedByItsDestroyHookIsStillGone) {
    Entity& e = world.entity("e");
    e.setTag("Ghost");
    e.add<Revenant>();
    scene.destroy(e);
    // The destroy hook switches the entity off and on again, and that must not leave a dying
    // entity behind in the type or tag lookups.
    world.step();
    EXPECT_EQ(scene.find<Revenant>(), nullptr);
    EXPECT_EQ(scene.findWithTag("Ghost"), nullptr);
}

TEST_F(Lookup, KeptRootsAreFoundAfterASceneLoad) {
    testing_support::TempAssets assets;
    assets.write("scenes/Next.json", R"({"entities": [{"name": "loaded", "tag": "Enemy"}]})");
    TestWorld w({.assetsRoot = assets.root()});
    Entity& kept = w.entity("kept");
    kept.setTag("Enemy");
    kept.add<Crate>();
    w.entity("dropped").setTag("Enemy");
    w.scene().keepAcrossScenes(kept);
    ASSERT_TRUE(w.engine().loadSceneNow("Next"));
    // The kept root comes before the entities of the new scene, and "dropped" went with the old
    // one despite having the same tag.
    EXPECT_EQ(names(w.scene().findAllWithTag("Enemy")), (std::vector<std::string>{"kept", "loaded"}));
    EXPECT_EQ(w.scene().find<Crate>(), kept.get<Crate>());
}
