// The player's reactions: the third quick hit knocks down and the knockdown runs its course, blocking
// from the front and from behind, DefenceOverride, invulnerability during jumps, death once, and the
// game-over screen after the fade.
#include <gtest/gtest.h>

#include "PlayerCombatFixture.h"
#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "game/enemy/EnemyManager.h"
#include "game/ui/UIManager.h"

namespace game::combat_test {
namespace {

// Drives the player's combat component with hand-made blows and checks state, health, animator and
// enemy list as game time advances. Cases follow one path: build a player, deliver a blow or hold
// the defend key, step the world, compare, then empty the scene for the next case. Blows point at
// attacker entities living in that scene, so a blow must not outlive the rebuild. The defend key
// and the enemy list are shared beyond any one player, so tests that hold the key release it
// themselves.
class PlayerCombatReactions : public CombatFixture {
protected:
    // Facing Right looks towards -x, so an attacker at x = -1 stands in front and one at x = +1
    // behind.
    void buildFacingRight() {
        build([](PlayerCombat& c) { c.KnockdownTimeout = 0.3f; });
        face(DIRECTION::Right);
    }
    /// A blow from an attacker standing at `x`.
    DamageObjectPtr blowFrom(float x) {
        engine::Entity& attacker = world.entity("Attacker");
        attacker.transform().setPosition(engine::Vec3(x, 0.0f, 0.0f));
        DamageObjectPtr d = attack("EnemyPunch");
        d->inflictor = &attacker;
        return d;
    }
    // Clears the whole scene, the attackers and any UI included, and not just the player, so that
    // the next case builds into an empty world.
    void rebuild() {
        for (const auto& e : world.scene().entities()) world.scene().destroy(*e);
        world.step();
    }
};

TEST_F(PlayerCombatReactions, TheThirdHitWithinTwoSecondsOfTheLastKnocksDown) {
    struct Case {
        const char* name;
        // Seconds between the second and third hit; the gap before the second is fixed at 0.5 s.
        double secondGap;
        UNITSTATE afterThird;
    };
    // Quick puts the hits at 0, 0.5 and 1.0 s, so the third knocks down. Paused puts them at 0,
    // 0.5 and 2.6 s; the 2.1 s gap is over the limit, so the third hit gets an ordinary reaction.
    for (const Case& c : {Case{"quick", 0.5, UNITSTATE::KNOCKDOWN}, Case{"paused", 2.1, UNITSTATE::HIT}}) {
        SCOPED_TRACE(c.name);
        buildFacingRight();
        const DamageObjectPtr blow = blowFrom(-1.0f);
        combat->Hit(blow);
        EXPECT_EQ(current(), UNITSTATE::HIT);
        world.advance(0.5);
        combat->Hit(blow);
        EXPECT_EQ(current(), UNITSTATE::HIT);
        world.advance(c.secondGap);
        combat->Hit(blow);
        EXPECT_EQ(current(), c.afterThird);
        // Three hits of 1 from 20 in both cases: the hit that knocks down still costs health.
        EXPECT_EQ(health->CurrentHp, 17);
        rebuild();
    }
}

// Frames are 0.02 s. The hit reaction lasts hitRecoveryTime (0.4 s); a little slack above it leaves room for
// a hit pause that holds the game for a few frames.
TEST_F(PlayerCombatReactions, AHitIsFollowedByIdleAfterTheRecoveryAndHitsWithinTheThresholdAreDropped) {
    // Three blows are accepted in this test, so the knockdown count is raised well above that to
    // keep each of them an ordinary hit reaction.
    build([](PlayerCombat& c) { c.knockdownHitCount = 10; });
    face(DIRECTION::Right);
    const DamageObjectPtr blow = blowFrom(-1.0f);
    combat->Hit(blow);
    ASSERT_EQ(current(), UNITSTATE::HIT);
    // The loop gives up after 1 s of game time, so a state stuck in HIT fails the IDLE check below
    // instead of stepping on.
    const double hitAt = engine::Time::time();
    while (current() == UNITSTATE::HIT && engine::Time::time() - hitAt < 1.0) world.step();
    EXPECT_EQ(current(), UNITSTATE::IDLE);
    // The accepted window is 0.37 to 0.55 s: about one frame early, or about seven frames late.
    EXPECT_GE(engine::Time::time() - hitAt, 0.4 - 0.03);
    EXPECT_LE(engine::Time::time() - hitAt, 0.4 + 0.15);

    combat->Hit(blow);
    EXPECT_EQ(health->CurrentHp, 18) << "taken: more than 0.2 s after the last";
    // Counted in game time, which a hit pause would hold.
    const double takenAt = engine::Time::time();
    while (engine::Time::time() - takenAt < 0.1) world.step();
    // This dropped blow must not restart the 0.2 s threshold. The next one comes only about 0.12 s
    // after it, but 0.22 s after the last accepted hit, and has to count.
    combat->Hit(blow);
    EXPECT_EQ(health->CurrentHp, 18) << "dropped: within 0.2 s";
    while (engine::Time::time() - takenAt < 0.22) world.step();
    combat->Hit(blow);
    EXPECT_EQ(health->CurrentHp, 17) << "taken again once 0.2 s have passed";
}

TEST_F(PlayerCombatReactions, AHitInTheAirKnocksDown) {
    buildFacingRight();
    player->transform().setPosition(engine::Vec3(0.0f, 2.0f, 0.0f));
    // No step runs between lifting the player and the blow, so he is still 2 units up when it
    // lands. The same blow on the ground gives only HIT.
    combat->Hit(blowFrom(-1.0f));
    EXPECT_EQ(current(), UNITSTATE::KNOCKDOWN) << "one hit is enough off the ground";
    EXPECT_EQ(health->CurrentHp, 19);
}

// The facing held while defending: read back from the rotation (yaws 180 to 256 read as Left), or taken from
// the input when the player may turn while defending.
TEST_F(PlayerCombatReactions, DefendingFacesTheWayTheRotationOrTheInputSays) {
    struct Case {
        bool canTurn;
        float yaw;
        float inputX;
        DIRECTION facing;
    };
    // The yaws sit on both sides of each limit: 179 and 257 read as Right, 180 and 256 as Left. In
    // most of the cases without turning the input points the other way, which shows that it is
    // ignored; in the last two the input wins over the rotation.
    for (const Case c : {Case{false, 0.0f, -1.0f, DIRECTION::Right}, Case{false, 179.0f, 1.0f, DIRECTION::Right},
                         Case{false, 180.0f, 1.0f, DIRECTION::Left}, Case{false, 256.0f, 1.0f, DIRECTION::Left},
                         Case{false, 257.0f, -1.0f, DIRECTION::Right}, Case{true, 0.0f, -1.0f, DIRECTION::Left},
                         Case{true, 180.0f, 1.0f, DIRECTION::Right}}) {
        SCOPED_TRACE(testing::Message() << "canTurn " << c.canTurn << " yaw " << c.yaw << " input " << c.inputX);
        build([c](PlayerCombat& p) { p.canTurnWhileDefending = c.canTurn; });
        player->transform().setRotation(engine::math::fromEuler(engine::Vec3(0.0f, c.yaw, 0.0f)));
        // The input arrives before the key, so the step that enters DEFEND has to settle the
        // facing against it.
        combat->MovementInputEvent(engine::Vec2(c.inputX, 0.0f));
        InputManager::defendKeyDown = true;
        world.step();
        EXPECT_EQ(current(), UNITSTATE::DEFEND);
        EXPECT_EQ(combat->currentDirection, c.facing);
        // Right has the value -1, so its forward z must be +1. The tight tolerance means an odd
        // yaw such as 257 has to be snapped to the axis within this single step.
        EXPECT_NEAR(player->transform().forward().z, -static_cast<float>(c.facing), 1e-4f) << "turned at once";
        // The flag is static and survives the player, so leaving it set would start the next case
        // already defending.
        InputManager::defendKeyDown = false;
        rebuild();
    }
}

TEST_F(PlayerCombatReactions, AKnockdownThrowsAwayLandsLiesAndStandsUpIgnoringHits) {
    buildFacingRight();
    DamageObjectPtr blow = blowFrom(-1.0f);
    blow->knockDown = true;
    combat->Hit(blow);
    EXPECT_EQ(current(), UNITSTATE::KNOCKDOWN);
    EXPECT_EQ(combat->hitKnockDownCount, 0) << "the count starts again";
    world.advance(0.3);
    EXPECT_GT(player->transform().position().y, 0.3f) << "thrown up";
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right) << "facing the attacker";
    // The 0.3 s already passed exceed the 0.2 s threshold between hits, so it is the knocked-down
    // state that drops this blow.
    combat->Hit(blowFrom(-1.0f));
    EXPECT_EQ(health->CurrentHp, 19) << "no hits while knocked down";
    bool stoodUp = false;
    // STANDUP is only passed through on the way to IDLE, so it is looked for after every frame.
    // The limit of 200 frames is 4 s of game time.
    for (int frame = 0; frame < 200 && current() != UNITSTATE::IDLE; ++frame) {
        world.step();
        stoodUp = stoodUp || current() == UNITSTATE::STANDUP;
    }
    EXPECT_TRUE(stoodUp);
    EXPECT_EQ(current(), UNITSTATE::IDLE);
    EXPECT_GT(player->transform().position().x, 0.5f) << "thrown away from the attacker at -x";
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.05f);
}

TEST_F(PlayerCombatReactions, ABlowsFreezeHoldsThePlayerAndHisRecoveryAndThrowCountFromItsEnd) {
    struct Case {
        const char* name;
        // These are not the world's 0.02 s frames: 6 of them last 5 steps (0.1 s), and 10 last 9
        // steps, a part step counting as a whole one.
        int frames;
        bool knockDown;
        int frozenSteps;  // 0.02 s steps the freeze lasts
    };
    for (const Case& c : {Case{"off", 0, false, 0}, Case{"hit", 6, false, 5}, Case{"thrown", 10, true, 9}}) {
        SCOPED_TRACE(c.name);
        buildFacingRight();
        DamageObjectPtr blow = blowFrom(-1.0f);
        blow->hitStopFrames = c.frames;
        blow->knockDown = c.knockDown;
        combat->Hit(blow);
        ASSERT_EQ(current(), c.knockDown ? UNITSTATE::KNOCKDOWN : UNITSTATE::HIT);
        // The animator is halted in the same call as the hit, before any step has run.
        EXPECT_EQ(animator->speed, c.frames > 0 ? 0.0f : 1.0f);
        world.step(c.frozenSteps);
        EXPECT_NEAR(player->transform().position().y, 0.0f, 0.01f) << "not thrown during the freeze";
        EXPECT_EQ(animator->speed, 1.0f);
        if (c.knockDown) {
            world.step(10);
            EXPECT_GT(player->transform().position().y, 0.2f) << "thrown after it";
        } else {
            // 19 steps are 0.38 s, just short of the recovery, and the next one completes 0.4 s.
            // With the 5 frozen steps IDLE comes at step 25, without a freeze at step 20.
            world.step(19);
            EXPECT_EQ(current(), UNITSTATE::HIT) << "the 0.4 s recovery runs from the freeze's end";
            world.step();
            EXPECT_EQ(current(), UNITSTATE::IDLE);
        }
        rebuild();
    }
}

TEST_F(PlayerCombatReactions, DefendingBlocksFromTheFrontUnlessOverriddenAndFromBehindOnlyWhenAsked) {
    struct Case {
        const char* name;
        float attackerX;
        bool fromBehindBlocked;
        bool defenceOverride;
        bool blocked;
    };
    for (const Case& c : {Case{"front", -1.0f, false, false, true}, Case{"behind", 1.0f, false, false, false},
                          Case{"behind, blocked too", 1.0f, true, false, true},
                          Case{"front, DefenceOverride", -1.0f, false, true, false}}) {
        SCOPED_TRACE(c.name);
        buildFacingRight();
        combat->blockAttacksFromBehind = c.fromBehindBlocked;
        InputManager::defendKeyDown = true;
        // The key alone changes nothing; it takes a step to turn it into the DEFEND state that the
        // blow is tested against.
        world.step();
        ASSERT_EQ(current(), UNITSTATE::DEFEND);
        EXPECT_TRUE(animator->getBool(engine::Name(AnimParams::Defend)));
        DamageObjectPtr blow = blowFrom(c.attackerX);
        blow->DefenceOverride = c.defenceOverride;
        combat->Hit(blow);
        EXPECT_EQ(health->CurrentHp, c.blocked ? 20 : 19);
        EXPECT_EQ(current(), c.blocked ? UNITSTATE::DEFEND : UNITSTATE::HIT);
        // A blocked blow must not add to the knockdown count either, or a defending player would
        // be thrown by hits he had stopped.
        EXPECT_EQ(combat->hitKnockDownCount, c.blocked ? 0 : 1);
        InputManager::defendKeyDown = false;
        rebuild();
    }
}

TEST_F(PlayerCombatReactions, AHitWithoutAnAttackerIsNotBlocked) {
    buildFacingRight();
    InputManager::defendKeyDown = true;
    world.step();
    ASSERT_EQ(current(), UNITSTATE::DEFEND);
    // The blow has no inflictor, so there is no position to compare with the facing and the block
    // cannot apply.
    combat->Hit(attack("Stray"));
    EXPECT_EQ(health->CurrentHp, 19) << "nobody to face";
    InputManager::defendKeyDown = false;
}

TEST_F(PlayerCombatReactions, HitsDuringAJumpAreTakenUnlessInvulnerable) {
    for (const bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable ? "invulnerableDuringJump" : "vulnerable");
        build([invulnerable](PlayerCombat& c) { c.invulnerableDuringJump = invulnerable; });
        for (const UNITSTATE s : {UNITSTATE::JUMPING, UNITSTATE::JUMPKICK}) {
            // The state is written directly instead of performing a jump, which also replaces the
            // HIT left by the previous round.
            state->currentState = s;
            const int before = health->CurrentHp;
            combat->Hit(blowFrom(-1.0f));
            EXPECT_EQ(health->CurrentHp, invulnerable ? before : before - 1);
            // Waits out the 0.2 s threshold; otherwise the JUMPKICK blow would be dropped for
            // coming too soon, whatever the setting.
            world.advance(0.25);
        }
        rebuild();
    }
}

TEST_F(PlayerCombatReactions, TheLastHitKillsWithoutReactionAndDeathRunsOnce) {
    buildFacingRight();
    health->CurrentHp = 3;
    engine::Entity& enemy = world.entity("Enemy");
    EnemyManager::AddEnemy(&enemy);
    // The blow takes more than the 3 points left and also asks for a knockdown, so a reaction that
    // ran despite the death would show in the state.
    DamageObjectPtr blow = blowFrom(-1.0f);
    blow->damage = 5;
    blow->knockDown = true;
    combat->Hit(blow);
    EXPECT_TRUE(combat->isDead);
    EXPECT_EQ(current(), UNITSTATE::IDLE) << "neither hit reaction nor knockdown";
    EXPECT_TRUE(animator->getBool(engine::Name(AnimParams::Death)));
    EXPECT_TRUE(EnemyManager::enemyList.empty()) << "the enemies were told";
    // The enemy is put back as a probe: a second run of the death code would empty the list again.
    EnemyManager::AddEnemy(&enemy);
    engine::sendMessage(*player, engine::Name(Messages::Death));
    EXPECT_EQ(EnemyManager::enemyList.size(), 1u) << "a second Death does nothing";
    press(INPUTACTION::PUNCH);
    EXPECT_EQ(current(), UNITSTATE::IDLE) << "the dead do not attack";
}

TEST_F(PlayerCombatReactions, WithoutAnInterfaceDeathEndsQuietly) {
    buildFacingRight();
    health->SubstractHealth(100);
    // 4 s reaches past the 3.4 s by which the game-over screen is up when an interface exists, so
    // the whole sequence runs without one.
    world.advance(4.0);
    EXPECT_TRUE(combat->isDead);
    EXPECT_TRUE(animator->getBool(engine::Name(AnimParams::Death)));
}

TEST_F(PlayerCombatReactions, AfterDeathAndTheFadeTheGameOverScreenIsTheOnlyOneShown) {
    constexpr const char* kUi = R"({"name": "UI", "components": [{"type": "UIManager",
        "UI_fader": {"ref": "#fader", "component": "UIFader"},
        "UIMenus": [{"UI_Name": "HUD", "UI_Gameobject": "#hud"},
                    {"UI_Name": "GameOver", "UI_Gameobject": "#over"}]}],
      "children": [{"name": "HUD", "id": "hud"}, {"name": "GameOver", "id": "over"},
                   {"name": "Fader", "id": "fader", "active": false, "components": [
                       {"type": "Image", "color": "#000000ff"},
                       {"type": "UIFader", "img": {"ref": "#fader", "component": "Image"}}]}]})";
    auto templ = engine::Template::fromText(kUi, "Resources/UI.json");
    auto* ui = world.scene().spawn(templ.get())->get<UIManager>();
    ASSERT_NE(ui, nullptr);
    // The template marks neither menu inactive, so this call hides GameOver; the later checks that
    // it is not yet shown depend on it.
    ui->ShowMenu("HUD");
    buildFacingRight();
    auto screen = [ui](const char* name) -> engine::Entity* {
        for (auto* child : ui->entity().transform().children())
            if (child->entity().name() == name) return &child->entity();
        return nullptr;
    };
    engine::Entity* hud = screen("HUD");
    engine::Entity* over = screen("GameOver");
    ASSERT_TRUE(hud && over);
    // Held by reference, so each later check reads the current alpha.
    const engine::Image& cover = *ui->UI_fader->img;
    health->SubstractHealth(100);
    // The checks fall at 1.9, 2.5, 3.2 and 3.4 s after death: uncovered, fading, still fading,
    // screen shown. The template's image is opaque, so an alpha of 0 here also means it was
    // cleared beforehand.
    world.advance(1.9);
    EXPECT_EQ(cover.color.a, 0.0f) << "the view stays uncovered for 2 s";
    world.advance(0.6);
    EXPECT_GT(cover.color.a, 0.1f) << "the fade-out has begun";
    EXPECT_FALSE(over->activeSelf());
    world.advance(0.7);
    EXPECT_FALSE(over->activeSelf()) << "not before the fade is over";
    world.advance(0.2);
    EXPECT_TRUE(over->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
}

}  // namespace
}  // namespace game::combat_test
