// Pickups and weapons: healing in reach up to the maximum, the weapon pickup's range messages and the
// timing of the pickup move, and the two ways a weapon wears out, with the player's own combat.
#include <gtest/gtest.h>

#include <memory>

#include "PlayerFixture.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "game/core/IDamagable.h"
#include "game/player/HealthPickup.h"
#include "game/player/PlayerCombat.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"

using engine::Entity;
using engine::Vec3;

namespace game {
namespace {

/// An enemy stand-in that counts the hits it takes.
class CountedTarget : public engine::Behaviour, public IDamagable {
public:
    int hits = 0;
    void Hit(const DamageObjectPtr& /*d*/) override { ++hits; }
};

KNOCKABOUT_REFLECT(CountedTarget, engine::Behaviour) {}

constexpr const char* kSwing = "WeaponSwing";

// The fixture builds the player from these options. The hook adds PlayerCombat to the root during
// that build, and the swing trigger is declared so that a weapon attack has something to set.
player_fixture::PlayerFixtureOptions withCombat() {
    player_fixture::PlayerFixtureOptions options;
    options.triggers = {kSwing};
    options.extraComponents = [](Entity& root) { root.add<PlayerCombat>(); };
    return options;
}

class PickupTest : public player_fixture::PlayerFixture {
protected:
    // The base constructor has already built the player when this body runs, so the lookup finds
    // the component that the hook added. Direction Left faces +x, the side on which target() puts
    // its box.
    PickupTest() : PlayerFixture(withCombat()) {
        combat = player.root->get<PlayerCombat>();
        combat->weaponBone = player.model;
        combat->currentDirection = DIRECTION::Left;
    }

    /// A pickup object at `at` with component T.
    template <class T>
    T& pickup(Vec3 at) {
        // The component is returned before any frame has run, so the caller can still fill in its
        // data.
        Entity& e = world.entity("Pickup");
        e.transform().setPosition(at);
        return e.add<T>();
    }

    /// A weapon whose swing lasts 0.3 s and reaches 1 m ahead, with a hand model and an end state.
    WeaponPtr weapon(DEGENERATETYPE wear, int uses) {
        auto w = std::make_shared<Weapon>();
        w->degenerateType = wear;
        w->timesToUse = uses;
        w->breakSound = "Break";
        w->playerHandPrefab = engine::Template::fromText(R"({"name": "Hand"})", "Hand.json");
        w->WeaponEndState = engine::Template::fromText(R"({"name": "Broken"})", "Broken.json");
        // hitSFX stays empty on the new record. The wear test relies on that to see when the break
        // sound is put in.
        w->damageObject = std::make_shared<DamageObject>();
        w->damageObject->animTrigger = kSwing;
        w->damageObject->duration = 0.3f;
        w->damageObject->CollSize = 1.0f;
        w->damageObject->collDistance = 1.0f;
        w->damageObject->collHeight = 1.0f;
        return w;
    }

    /// A damageable box on the enemy layer 1 m ahead of the player.
    CountedTarget& target() {
        Entity& e = world.entity("Target");
        e.setLayer(engine::Layers::byName(LayerNames::Enemy));
        // The box is centred where the weapon's hit volume is: 1 m ahead and 1 m up, matching
        // collDistance and collHeight. The position is read once, so the player has to stay put
        // afterwards.
        e.transform().setPosition(position() + Vec3(1.0f, 1.0f, 0.0f));
        e.add<engine::BoxCollider>().setSize(Vec3(0.5f));
        return e.add<CountedTarget>();
    }

    /// One punch press swinging the held weapon; the hit check runs at once when `lands`.
    void swing(bool lands) {
        in.tap("z");
        world.step();
        ASSERT_EQ(state(), UNITSTATE::USEWEAPON);
        // The hit check is called directly, so the caller decides whether a swing lands. With
        // false, a swing misses even when a target stands in reach.
        if (lands) combat->CheckForHit();
        // The swing lasts 0.3 s, and the extra 0.06 s leaves room for frame rounding before
        // readiness is checked.
        world.advance(0.36);
        ASSERT_EQ(state(), UNITSTATE::IDLE) << "Ready after the swing's duration";
    }

    PlayerCombat* combat = nullptr;
};

TEST_F(PickupTest, HealthPickupHealsUpToTheMaximumOnTheFirstFrameInReach) {
    struct Case {
        int hp;
        int restore;
        int expected;
    };
    // The cases cover a plain gain (10 + 3 = 13), a gain cut at the maximum (18 + 5 = 23 becomes
    // 20) and a player already full, for whom the item is still used up.
    for (const Case& c : {Case{10, 3, 13}, Case{18, 5, 20}, Case{20, 1, 20}}) {
        player.health->CurrentHp = c.hp;
        // The item starts 1.2 m away and later moves to 0.9 m, so the default reach has to lie
        // between the two.
        HealthPickup& p = pickup<HealthPickup>(position() + Vec3(0.0f, 0.0f, 1.2f));
        p.RestoreHP = c.restore;
        world.step(3);
        EXPECT_EQ(player.health->CurrentHp, c.hp) << "out of reach";
        // Taken while the item exists, because p must not be touched after the step that removes
        // it.
        const engine::Ref<Entity> item(&p.entity());
        p.transform().setPosition(position() + Vec3(0.0f, 0.0f, 0.9f));
        world.step();
        EXPECT_EQ(player.health->CurrentHp, c.expected) << c.hp << " + " << c.restore;
        EXPECT_FALSE(item) << "removed in the same frame";
        world.step();
    }
}

TEST_F(PickupTest, HealthPickupHealsOnlyOnceWhenTwoPlayersAreInReach) {
    Entity& other = world.entity("Second");
    other.setTag(Tags::Player);
    other.transform().setPosition(position() + Vec3(0.0f, 0.0f, 0.4f));
    auto& otherHealth = other.add<HealthSystem>();
    otherHealth.CurrentHp = 10;
    player.health->CurrentHp = 10;
    HealthPickup& p = pickup<HealthPickup>(position() + Vec3(0.0f, 0.0f, 0.2f));
    p.RestoreHP = 5;
    world.step(2);
    // Either player may be the one healed, so only the sum is fixed: 10 + 10 + 5 = 25. Healing
    // both would give 30.
    EXPECT_EQ(player.health->CurrentHp + otherHealth.CurrentHp, 25);
}

TEST_F(PickupTest, HealthPickupWithoutHealthSystemIsLoggedAndConsumed) {
    Entity& other = world.entity("Dummy");
    other.setTag(Tags::Player);
    // At x 20 the fixture's own player is out of reach, so only the tagged entity without a
    // HealthSystem can take the item.
    other.transform().setPosition(Vec3(20.0f, 0.0f, 0.0f));
    HealthPickup& p = pickup<HealthPickup>(Vec3(20.0f, 0.0f, 0.5f));
    const engine::Ref<Entity> item(&p.entity());
    world.step();
    EXPECT_TRUE(world.log().contains("no health system found on GameObject 'Dummy'."));
    EXPECT_FALSE(item);
}

TEST_F(PickupTest, WeaponPickupNeedsPunchAndHandsOverAtTwoTenths) {
    // The distances step through the range: 2.0 m is out of reach, 0.5 m within it and 1.5 m out
    // again. The pickup announces itself to the combat on entering and withdraws on leaving, and a
    // punch counts as picking up only in between.
    WeaponPickup& p = pickup<WeaponPickup>(position() + Vec3(0.0f, 0.0f, 2.0f));
    const WeaponPtr w = weapon(DEGENERATETYPE::DEGENERATEONUSE, 1);
    p.weapon = w;
    const engine::Ref<Entity> item(&p.entity());
    world.step();
    EXPECT_FALSE(combat->itemInRange);

    p.transform().setPosition(position() + Vec3(0.0f, 0.0f, 0.5f));
    world.advance(0.5);
    EXPECT_EQ(combat->itemInRange.get(), item.get()) << "in reach";
    EXPECT_EQ(combat->GetCurrentWeapon(), nullptr) << "walking in picks nothing up";
    p.transform().setPosition(position() + Vec3(0.0f, 0.0f, 1.5f));
    world.step();
    EXPECT_FALSE(combat->itemInRange) << "out of reach again";

    p.transform().setPosition(position() + Vec3(0.0f, 0.0f, 0.5f));
    world.step();
    // The pickup has been in reach for a frame already, so itemInRange is set when the punch
    // arrives and the press becomes a pickup instead of an attack.
    in.tap("z");
    world.step();
    EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
    EXPECT_TRUE(player.animator->isTriggerSet(AnimParams::Pickup));
    // Timeline from the punch: 0.16 s is before the handover at 0.2 s, 0.06 s more makes 0.22 s
    // and passes it, and another 0.1 s makes 0.32 s and passes the end of the move at 0.3 s.
    world.advance(0.16);
    EXPECT_TRUE(item) << "still lying there before 0.2 s";
    world.advance(0.06);
    EXPECT_FALSE(item);
    ASSERT_EQ(combat->GetCurrentWeapon(), w) << "the pickup's own record";
    EXPECT_TRUE(w->playerHand) << "the hand model is at the weapon bone";
    EXPECT_EQ(w->damageObject->inflictor.get(), player.root);
    EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
    world.advance(0.1);
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "Ready at 0.3 s";
}

TEST_F(PickupTest, WeaponWornPerUseBreaksAtTheEndOfItsLastSwingHitOrMiss) {
    const WeaponPtr w = weapon(DEGENERATETYPE::DEGENERATEONUSE, 2);
    combat->equipWeapon(w);
    world.step();
    // A separate reference to the hand entity shows whether the model itself was removed, whatever
    // the weapon record holds after the break.
    const engine::Ref<Entity> hand = w->playerHand;
    ASSERT_TRUE(hand);
    // An ASSERT inside swing() only leaves that helper. The wrapper stops the whole test, so later
    // checks don't run on a swing that never started.
    ASSERT_NO_FATAL_FAILURE(swing(false));
    EXPECT_EQ(w->timesToUse, 1);
    EXPECT_EQ(combat->GetCurrentWeapon(), w);
    in.tap("z");
    world.step();
    // The use is taken off when the swing starts, but the weapon goes only when it ends. At 0 uses
    // it is still held after 0.2 s, and 0.34 s is past the 0.3 s duration.
    EXPECT_EQ(w->timesToUse, 0);
    world.advance(0.2);
    EXPECT_EQ(combat->GetCurrentWeapon(), w) << "held until the swing ends";
    world.advance(0.14);
    EXPECT_EQ(combat->GetCurrentWeapon(), nullptr);
    EXPECT_FALSE(hand);
    Entity* broken = world.scene().findByName("Broken");
    ASSERT_NE(broken, nullptr) << "the end state is left where the hand was";
    EXPECT_NEAR(broken->transform().position().x, position().x, 0.05f);
}

TEST_F(PickupTest, WeaponWornPerHitSoundsTheBreakOnItsLastLandingSwing) {
    // Three uses run as follows: a landing swing leaves 2, a miss keeps 2, a second landing swing
    // leaves 1 and swaps the break sound into the damage record, and the fourth swing removes the
    // weapon even though it misses.
    const WeaponPtr w = weapon(DEGENERATETYPE::DEGENERATEONHIT, 3);
    combat->equipWeapon(w);
    world.step();
    CountedTarget& t = target();
    ASSERT_NO_FATAL_FAILURE(swing(true));
    EXPECT_EQ(w->timesToUse, 2);
    ASSERT_NO_FATAL_FAILURE(swing(false));
    EXPECT_EQ(w->timesToUse, 2) << "a miss does not wear it";
    EXPECT_TRUE(w->damageObject->hitSFX.empty());
    ASSERT_NO_FATAL_FAILURE(swing(true));
    EXPECT_EQ(w->timesToUse, 1);
    EXPECT_EQ(w->damageObject->hitSFX, "Break") << "the next landing swing sounds like breaking";
    EXPECT_EQ(combat->GetCurrentWeapon(), w);
    // Three swings have been made so far, but the missed one never ran the hit check, so the
    // target counts two.
    EXPECT_EQ(t.hits, 2);
    ASSERT_NO_FATAL_FAILURE(swing(false));
    EXPECT_EQ(combat->GetCurrentWeapon(), nullptr) << "the last swing breaks it, landing or not";
    EXPECT_NE(world.scene().findByName("Broken"), nullptr);
}

TEST_F(PickupTest, WeaponPickupLoadsItsWeaponRecordFromData) {
    // The weapon and its damage record are nested objects in the component's data, and the wear
    // type is written as the name of its enum value.
    const auto templ = engine::Template::fromText(R"({"name": "Bat", "components": [{"type": "WeaponPickup",
        "SFX": "Grab", "pickUpRange": 1.5, "weapon": {"weaponName": "Bat", "timesToUse": 3,
        "degenerateType": "DEGENERATEONHIT", "breakSound": "Crack",
        "damageObject": {"animTrigger": "WeaponSwing", "damage": 4, "duration": 0.4}}}]})",
                                                  "Resources/Bat.json");
    // Spawned 30 m off, so the fixture's player is not in its range.
    Entity* bat = world.scene().spawn(templ.get(), Vec3(30.0f, 0.0f, 0.0f));
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(engine::Log::dataErrorCount(), 0);
    const WeaponPtr& w = bat->get<WeaponPickup>()->weapon;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->timesToUse, 3);
    EXPECT_EQ(w->degenerateType, DEGENERATETYPE::DEGENERATEONHIT);
    EXPECT_EQ(w->breakSound, "Crack");
    ASSERT_NE(w->damageObject, nullptr);
    EXPECT_EQ(w->damageObject->damage, 4);
    EXPECT_EQ(bat->get<WeaponPickup>()->pickUpRange, 1.5f);
}

TEST(Pickup, WeaponUsesStayWithinTheirRange) {
    // A use at 0 must not go negative, and a count above the limit is brought down to kMaxUses
    // instead of merely losing one.
    Weapon w;
    w.timesToUse = 0;
    w.useWeapon();
    EXPECT_EQ(w.timesToUse, 0);
    w.timesToUse = 5000;
    w.useWeapon();
    EXPECT_EQ(w.timesToUse, Weapon::kMaxUses);
}

}  // namespace
}  // namespace game
