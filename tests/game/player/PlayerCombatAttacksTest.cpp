// The player's attacks: the punch chain queued during attacks and continued inside the combo window, the
// hit requirement for continuing, switching between the punch and kick chains, one jump kick per jump,
// the ground punch on a downed enemy, presses on empty chains, and early presses kept by the input buffer.
#include <gtest/gtest.h>

#include "PlayerCombatFixture.h"
#include "engine/Time.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"

namespace game::combat_test {
namespace {

// The attack records differ by trigger name, so a test can tell which chain step started by
// reading the trigger of lastAttack. Presses take effect within the press() call, which lets tests
// check the result without running a frame.
class PlayerCombatAttacks : public CombatFixture {
protected:
    // Two punches can follow the first, but only one kick can, so a shared step count runs out
    // sooner in the kick chain. The player ends up facing -x, which is why targets in front have
    // negative x. Records not set here, such as the spin or the dash punch, can still be assigned
    // afterwards, before the press that needs them.
    void buildWithChains() {
        build([](PlayerCombat& c) {
            c.PunchCombo = {attack("Punch1"), attack("Punch2"), attack("Punch3")};
            c.KickCombo = {attack("Kick1"), attack("Kick2")};
            c.JumpKickData = attack("JumpKick");
            c.GroundPunchData = attack("GroundPunch");
        });
        face(DIRECTION::Right);
    }
    /// The trigger of the attack started last.
    [[nodiscard]] std::string lastTrigger() const {
        // Before the first attack lastAttack is null, and the placeholder text keeps comparisons
        // valid.
        return combat->lastAttack ? combat->lastAttack->animTrigger : std::string("none");
    }
    /// Runs frames until the state is `s`, at most `seconds`.
    bool stepUntil(UNITSTATE s, double seconds) {
        // The state is checked before each step, so a state already reached costs no frame. The
        // check after the loop covers the last step.
        for (double t = 0.0; t < seconds; t += world.frameSeconds()) {
            if (current() == s) return true;
            world.step();
        }
        return current() == s;
    }
};

TEST_F(PlayerCombatAttacks, PressesDuringEachPunchQueueTheNextUntilTheChainEnds) {
    buildWithChains();
    target(-1.0f);
    press(INPUTACTION::PUNCH);
    EXPECT_EQ(current(), UNITSTATE::PUNCH);
    EXPECT_EQ(lastTrigger(), "Punch1");
    for (const char* next : {"Punch2", "Punch3"}) {
        // Continuing needs a landed hit by default, so each punch has to register the target
        // before its follow-up is queued.
        combat->CheckForHit();
        world.step(2);
        const std::string before = lastTrigger();
        press(INPUTACTION::PUNCH);
        EXPECT_TRUE(combat->continuePunchCombo);
        EXPECT_EQ(lastTrigger(), before) << "queued, not started";
        // The press comes two frames, or 0.04 s, into the attack, so another 0.3 s takes the clock
        // past the 0.3 s duration and the queued step has begun.
        world.advance(0.3);
        EXPECT_EQ(lastTrigger(), next) << "the queued step starts at Ready";
        EXPECT_EQ(current(), UNITSTATE::PUNCH);
    }
    combat->CheckForHit();
    press(INPUTACTION::PUNCH);
    EXPECT_FALSE(combat->continuePunchCombo) << "nothing follows the last entry";
    world.advance(0.32);
    EXPECT_EQ(current(), UNITSTATE::IDLE);
    EXPECT_EQ(lastTrigger(), "Punch3");
}

TEST_F(PlayerCombatAttacks, APressAfterAnAttackContinuesOnlyInsideItsWindow) {
    struct Case {
        const char* name;
        double secondsAfterStart;
        const char* expected;
    };
    // Window: duration 0.3 + comboResetTime 0.2 from the start of the first punch.
    for (const Case& c : {Case{"inside", 0.42, "Punch2"}, Case{"after", 0.56, "Punch1"}}) {
        SCOPED_TRACE(c.name);
        buildWithChains();
        target(-1.0f);
        press(INPUTACTION::PUNCH);
        combat->CheckForHit();
        world.advance(c.secondsAfterStart);
        ASSERT_EQ(current(), UNITSTATE::IDLE);
        press(INPUTACTION::PUNCH);
        EXPECT_EQ(lastTrigger(), c.expected);
        // Each case builds a new player in the same world. The old one is destroyed and a frame is
        // run, so it doesn't stand in the next one's place.
        player->scene().destroy(*player);
        world.step();
    }
}

TEST_F(PlayerCombatAttacks, AMissDropsTheQueuedStepUnlessHitsAreNotRequired) {
    for (const bool continueOnHit : {true, false}) {
        SCOPED_TRACE(continueOnHit ? "comboContinueOnHit" : "no hit needed");
        buildWithChains();
        combat->comboContinueOnHit = continueOnHit;
        // No target is placed, so the hit check finds an empty box and the punch counts as a miss.
        press(INPUTACTION::PUNCH);
        combat->CheckForHit();
        EXPECT_FALSE(combat->targetHit);
        world.step(2);
        press(INPUTACTION::PUNCH);
        world.advance(0.3);
        if (continueOnHit) {
            EXPECT_EQ(current(), UNITSTATE::IDLE);
            // Only about 0.34 s have passed since the first punch, still inside the 0.5 s window.
            // Starting over at Punch1 therefore comes from the miss and not from elapsed time.
            press(INPUTACTION::PUNCH);
            EXPECT_EQ(lastTrigger(), "Punch1") << "the window closed with the miss";
        } else {
            EXPECT_EQ(current(), UNITSTATE::PUNCH);
            EXPECT_EQ(lastTrigger(), "Punch2");
        }
        player->scene().destroy(*player);
        world.step();
    }
}

TEST_F(PlayerCombatAttacks, KickAfterPunchContinuesTheCountUnlessTheChainResets) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "resetComboChainOnChangeCombo" : "shared count");
        buildWithChains();
        combat->resetComboChainOnChangeCombo = reset;
        target(-1.0f);
        press(INPUTACTION::PUNCH);
        combat->CheckForHit();
        press(INPUTACTION::KICK);
        EXPECT_EQ(lastTrigger(), "Punch1") << "kick during a punch queues nothing";
        EXPECT_FALSE(combat->continueKickCombo);
        // 0.32 s is past the punch's 0.3 s but before the window closes at 0.5 s, so the kick
        // still belongs to the running chain.
        world.advance(0.32);
        ASSERT_EQ(current(), UNITSTATE::IDLE);
        press(INPUTACTION::KICK);
        EXPECT_EQ(current(), UNITSTATE::KICK);
        // Punch1 was step 0, so with a shared count the kick takes step 1, Kick2. With the reset
        // it starts at step 0, Kick1.
        EXPECT_EQ(lastTrigger(), reset ? "Kick1" : "Kick2");
        player->scene().destroy(*player);
        world.step();
    }
}

TEST_F(PlayerCombatAttacks, OneJumpKickPerJumpHittingEachTargetOnce) {
    buildWithChains();
    DummyTarget& enemy = target(-1.0f);
    // Raised to 2 m so that the target is at the height of a kick made in the air.
    enemy.transform().setPosition(engine::Vec3(-1.0f, 2.0f, 0.0f));
    press(INPUTACTION::JUMP);
    ASSERT_TRUE(stepUntil(UNITSTATE::JUMPING, 0.1));
    world.step(5);
    ASSERT_FALSE(combat->isGrounded);
    press(INPUTACTION::KICK);
    EXPECT_EQ(current(), UNITSTATE::JUMPKICK);
    EXPECT_EQ(lastTrigger(), "JumpKick");
    EXPECT_TRUE(animator->getBool(engine::Name(AnimParams::JumpKickActive)));
    // Clearing the trigger left by the first kick means that it can be set again only by another
    // jump kick.
    animator->resetTrigger(engine::Name("JumpKick"));
    world.step(3);
    press(INPUTACTION::PUNCH);
    press(INPUTACTION::KICK);
    EXPECT_FALSE(triggered("JumpKick")) << "a second press in the same jump is ignored";
    EXPECT_FALSE(triggered("Punch1"));
    // The check spans many frames with the target near the kick, so a hit counted per frame would
    // show up as more than one record.
    world.step(10);
    EXPECT_EQ(enemy.hits.size(), 1u) << "one hit per object per jump kick";
    ASSERT_TRUE(stepUntil(UNITSTATE::IDLE, 3.0)) << "the landing ends the jump kick";
    EXPECT_EQ(enemy.hits.size(), 1u);
}

TEST_F(PlayerCombatAttacks, PunchNextToTheNearestFacedDownedEnemyIsAGroundPunch) {
    struct Enemy {
        float x;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Enemy> enemies;
        const char* expected;
    };
    // The player faces Right, towards -x.
    for (const Case& c : {Case{"downed in front", {{-1.0f, true}}, "GroundPunch"},
                          Case{"downed behind", {{1.0f, true}}, "Punch1"},
                          Case{"downed out of reach", {{-1.6f, true}}, "Punch1"},
                          Case{"standing one nearer", {{-1.2f, true}, {-0.8f, false}}, "Punch1"}}) {
        SCOPED_TRACE(c.name);
        buildWithChains();
        for (const Enemy& e : c.enemies) {
            engine::Entity& enemy = world.entity("Enemy");
            enemy.transform().setPosition(engine::Vec3(e.x, 0.0f, 0.0f));
            auto& ai = enemy.add<EnemyAI>();
            // The AI is switched off so that it cannot change the state written on the next line.
            ai.setEnabled(false);
            ai.enemyState = e.down ? UNITSTATE::KNOCKDOWNGROUNDED : UNITSTATE::IDLE;
            EnemyManager::AddEnemy(&enemy);
        }
        press(INPUTACTION::PUNCH);
        EXPECT_EQ(lastTrigger(), c.expected);
        EXPECT_EQ(current(),
                  std::string(c.expected) == "GroundPunch" ? UNITSTATE::GROUNDPUNCH : UNITSTATE::PUNCH);
        player->scene().destroy(*player);
        // The manager's list is static and outlives the player, so enemies from one case would
        // otherwise still be considered in the next.
        EnemyManager::clear();
        world.step();
    }
}

TEST_F(PlayerCombatAttacks, AnEmptyBoxClearsTargetHitAndOneWithNothingDamageableKeepsIt) {
    buildWithChains();
    DummyTarget& enemy = target(-1.0f);
    engine::Entity& crate = world.entity("Crate");
    // The crate sits on a layer the hit check looks at but has no IDamagable, which separates
    // finding a collider from hitting a target.
    crate.setLayer(engine::Layers::byName(LayerNames::DestroyableObject));
    crate.transform().setPosition(engine::Vec3(5.0f, 1.0f, 0.0f));
    crate.add<engine::BoxCollider>().setSize(engine::Vec3(0.5f));
    press(INPUTACTION::PUNCH);
    combat->CheckForHit();
    EXPECT_TRUE(combat->targetHit);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0], combat->PunchCombo[0]) << "the target gets the player's own record";
    EXPECT_EQ(enemy.hits[0]->inflictor.get(), player);
    // The enemy leaves and the crate takes its place in the box. targetHit is still true from the
    // earlier hit, and a check that meets only the crate leaves it that way. The empty box
    // afterwards is what clears it.
    enemy.transform().setPosition(engine::Vec3(5.0f, 1.0f, 3.0f));
    crate.transform().setPosition(engine::Vec3(-1.0f, 1.0f, 0.0f));
    combat->CheckForHit();
    EXPECT_TRUE(combat->targetHit) << "only something not damageable in the box";
    crate.transform().setPosition(engine::Vec3(5.0f, 1.0f, 0.0f));
    combat->CheckForHit();
    EXPECT_FALSE(combat->targetHit);
    EXPECT_EQ(enemy.hits.size(), 1u);

    // The box reaches CollSize / 2 around its centre 1 m ahead, and hitZRange / 2 in depth.
    struct Case {
        engine::Vec3 at;
        bool reached;
    };
    // The target's box extends 0.25 m from its centre and the hit box ends at x -1.5. A target at
    // -1.6 reaches back to -1.35 and overlaps, while one at -1.9 ends at -1.65 and does not. In
    // depth the near edges are 0.95 m and 1.15 m, so half of hitZRange lies between them.
    for (const Case c : {Case{{-1.6f, 1.0f, 0.0f}, true}, Case{{-1.9f, 1.0f, 0.0f}, false},
                         Case{{-1.0f, 1.0f, 1.2f}, true}, Case{{-1.0f, 1.0f, 1.4f}, false}}) {
        enemy.transform().setPosition(c.at);
        // Hits pile up across the cases, so each one looks for growth instead of a fixed count.
        const size_t before = enemy.hits.size();
        combat->CheckForHit();
        EXPECT_EQ(enemy.hits.size() > before, c.reached) << "x " << c.at.x << " z " << c.at.z;
    }
}

TEST_F(PlayerCombatAttacks, APunchWhileRunningIsTheDashPunchAndNothingOfTheChainFollows) {
    struct Case {
        const char* name;
        bool running;
        const char* dashTrigger;
        const char* expected;
    };
    // A dash punch with an empty trigger counts as not set, so the press falls back to the chain's
    // first punch even while running.
    for (const Case& c :
         {Case{"running", true, "DashPunch", "DashPunch"}, Case{"walking", false, "DashPunch", "Punch1"},
          Case{"no dash punch", true, "", "Punch1"}}) {
        SCOPED_TRACE(c.name);
        buildWithChains();
        combat->DashPunchData = attack(c.dashTrigger);
        combat->DashPunchData->knockDown = true;
        target(-1.0f);
        // Running and walking are written directly instead of being driven by input. No frame runs
        // before the press, so movement cannot overwrite them.
        movement->running = c.running;
        state->currentState = UNITSTATE::WALK;
        press(INPUTACTION::PUNCH);
        EXPECT_EQ(lastTrigger(), c.expected);
        EXPECT_EQ(current(), UNITSTATE::PUNCH);
        combat->CheckForHit();
        press(INPUTACTION::PUNCH);
        // True for the walking case and the one without a dash punch, where Punch1 was started.
        // False after a real dash punch, although its hit landed.
        EXPECT_EQ(combat->continuePunchCombo, !c.running || std::string(c.dashTrigger).empty())
            << "the chain queues after a plain punch only";
        player->scene().destroy(*player);
        world.step();
    }
}

TEST_F(PlayerCombatAttacks, PunchAndKickTogetherSpinHittingAllAroundAtACostOfHealthThatNeverTakesTheLast) {
    struct Case {
        const char* name;
        int hp;
        int framesApart;
        const char* spinTrigger;
        int hpAfter;
        bool spins;
    };
    // The spin costs 3 health but never goes below 1: 20 becomes 17, while 3 and 2 both become 1.
    // At 1 there is nothing left to pay, so the first press's punch stands. The two presses may be
    // up to one frame apart.
    for (const Case& c :
         {Case{"together", 20, 0, "Spin", 17, true}, Case{"a frame apart", 20, 1, "Spin", 17, true},
          Case{"two frames apart", 20, 2, "Spin", 20, false}, Case{"down to the last", 3, 0, "Spin", 1, true},
          Case{"never the last", 2, 0, "Spin", 1, true}, Case{"not at 1", 1, 0, "Spin", 1, false},
          Case{"no spin", 20, 0, "", 20, false}}) {
        SCOPED_TRACE(c.name);
        buildWithChains();
        combat->SpinData = attack(c.spinTrigger, 0.5f);
        health->CurrentHp = c.hp;
        DummyTarget& ahead = target(-1.0f, "Ahead");
        DummyTarget& behind = target(1.2f, "Behind");
        DummyTarget& aside = target(0.0f, "Aside");
        // At this depth an ordinary punch misses, so a hit here can only come from the spin.
        aside.transform().setPosition(engine::Vec3(0.0f, 1.0f, 1.4f));
        // The box spans 1.35 to 1.85 m, so its edge is nearer than the target at 1.4 m depth that
        // the spin does hit. Reach is measured to the middle, which lies at 1.6 m.
        DummyTarget& far = target(1.6f, "Far");
        world.step();
        press(INPUTACTION::PUNCH);
        world.step(c.framesApart);
        press(INPUTACTION::KICK);
        EXPECT_EQ(health->CurrentHp, c.hpAfter);
        EXPECT_EQ(lastTrigger(), c.spins ? "Spin" : "Punch1");
        combat->CheckForHit();
        EXPECT_EQ(ahead.hits.size(), 1u);
        for (DummyTarget* t : {&behind, &aside})
            EXPECT_EQ(t->hits.size(), c.spins ? 1u : 0u) << t->entity().name();
        EXPECT_TRUE(far.hits.empty()) << "its box touches the reach, its middle lies outside";
        if (c.spins) {
            // 0.4 s is past the 0.3 s of the punch that the first press began, so its ending must
            // not end the spin. Another 0.15 s makes 0.55 s and passes the spin's own 0.5 s.
            world.advance(0.4);
            EXPECT_EQ(current(), UNITSTATE::PUNCH) << "the first press's blow does not cut the spin short";
            world.advance(0.15);
            EXPECT_EQ(current(), UNITSTATE::IDLE);
        }
        // The targets go together with the player, so the next case's four stand alone in the
        // world.
        for (engine::Entity* e : {player, &ahead.entity(), &behind.entity(), &aside.entity(), &far.entity()})
            e->scene().destroy(*e);
        world.step();
    }
}

TEST_F(PlayerCombatAttacks, EmptyChainsAndAStepPastTheEndDoNothing) {
    build();
    for (const INPUTACTION a : {INPUTACTION::PUNCH, INPUTACTION::KICK}) {
        press(a);
        EXPECT_EQ(current(), UNITSTATE::IDLE);
        EXPECT_EQ(combat->lastAttack, nullptr);
    }
    // A queued kick step whose index lies past the end of a short chain returns to readiness.
    combat->KickCombo = {attack("Kick1")};
    // Step 4 lies beyond the single entry of the chain. Queueing it by hand and dropping the hit
    // requirement makes the missing entry the only reason for not kicking.
    combat->attackNum = 4;
    combat->continueKickCombo = true;
    combat->comboContinueOnHit = false;
    state->currentState = UNITSTATE::KICK;
    combat->Ready();
    EXPECT_EQ(current(), UNITSTATE::IDLE);
    EXPECT_EQ(combat->lastAttack, nullptr);
}

TEST_F(PlayerCombatAttacks, AnEarlyPressIsKeptForTheBufferTimeAndPerformedOnceItCanBe) {
    enum class During { Punch, Kick, Hit };
    struct Case {
        const char* name;
        During during;
        INPUTACTION action;
        float earlyBy;
        float window;
        UNITSTATE expected;
    };
    // Each busy spell lasts 0.3 s (the attacks' duration, the hit recovery); the window is 0.15 s.
    for (const Case& c :
         {Case{"kick late in a punch", During::Punch, INPUTACTION::KICK, 0.12f, 0.15f, UNITSTATE::KICK},
          Case{"kick too early", During::Punch, INPUTACTION::KICK, 0.18f, 0.15f, UNITSTATE::IDLE},
          Case{"punch late in a hit recovery", During::Hit, INPUTACTION::PUNCH, 0.12f, 0.15f,
               UNITSTATE::PUNCH},
          Case{"punch too early in it", During::Hit, INPUTACTION::PUNCH, 0.18f, 0.15f, UNITSTATE::IDLE},
          Case{"jump late in a kick", During::Kick, INPUTACTION::JUMP, 0.12f, 0.15f, UNITSTATE::JUMPING},
          Case{"jump too early", During::Kick, INPUTACTION::JUMP, 0.18f, 0.15f, UNITSTATE::IDLE},
          Case{"no buffer", During::Kick, INPUTACTION::JUMP, 0.04f, 0.0f, UNITSTATE::IDLE}}) {
        SCOPED_TRACE(c.name);
        buildWithChains();
        // Combat and movement each have their own buffer time: combat keeps punches and kicks,
        // movement keeps jumps. Both are set so that a case doesn't depend on which one handles
        // its action.
        combat->inputBufferTime = c.window;
        movement->inputBufferTime = c.window;
        combat->hitRecoveryTime = 0.3f;
        if (c.during == During::Hit) {
            DamageObjectPtr blow = attack("EnemyPunch");
            blow->inflictor = &world.entity("Attacker");
            combat->Hit(blow);
        } else {
            press(c.during == During::Punch ? INPUTACTION::PUNCH : INPUTACTION::KICK);
        }
        ASSERT_NE(current(), UNITSTATE::IDLE);
        // The press comes earlyBy seconds before the 0.3 s spell ends. At 0.12 s early it is made
        // at 0.18 s and kept until 0.33 s, so it outlives the spell. At 0.18 s early it is made at
        // 0.12 s and lapses at 0.27 s, before anything can start.
        world.advance(0.3 - c.earlyBy);
        press(c.action);
        ASSERT_NE(current(), c.expected) << "not possible yet";
        // Stops 0.04 s after the spell, long enough for a kept press to be performed but too short
        // for the resulting attack to finish.
        world.advance(c.earlyBy + 0.04);
        EXPECT_EQ(current(), c.expected);
        player->scene().destroy(*player);
        world.step();
    }
}

TEST_F(PlayerCombatAttacks, AKickKeptWithAJumpWaitsForTheTakeOffAndBecomesAJumpKick) {
    buildWithChains();
    combat->inputBufferTime = 0.15f;
    movement->inputBufferTime = 0.15f;
    press(INPUTACTION::PUNCH);
    // Both presses follow at 0.2 s and are kept until 0.35 s, while the punch ends at 0.3 s. The
    // kick could start on the ground at that moment, but it has to leave the jump first place.
    world.advance(0.2);
    press(INPUTACTION::JUMP);
    press(INPUTACTION::KICK);
    ASSERT_TRUE(stepUntil(UNITSTATE::JUMPKICK, 0.3));
    // Confirms that the kick belongs to a jump under way and that the kept jump was not lost to
    // it.
    EXPECT_TRUE(movement->jumpInProgress);
}

}  // namespace
}  // namespace game::combat_test
