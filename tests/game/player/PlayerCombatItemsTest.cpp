// The item side of the punch press: a held weapon is swung in place of every grounded punch, while kick
// stays a kick; empty hands pick up the item in reach before anything else.
#include <gtest/gtest.h>

#include "PlayerCombatFixture.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyManager.h"
#include "game/player/Weapon.h"

namespace game::combat_test {
namespace {

class PlayerCombatItems : public CombatFixture {
protected:
    void buildReady() {
        build([](PlayerCombat& c) {
            c.PunchCombo = {attack("Punch1")};
            c.KickCombo = {attack("Kick1")};
            c.GroundPunchData = attack("GroundPunch");
            c.GroundKickData = attack("GroundKick");
        });
        face(DIRECTION::Right);
        // A downed enemy in front and a pickup in reach: both lose to a held weapon.
        engine::Entity& enemy = world.entity("Enemy");
        enemy.transform().setPosition(engine::Vec3(-1.0f, 0.0f, 0.0f));
        auto& ai = enemy.add<EnemyAI>();
        ai.setEnabled(false);
        ai.enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
        EnemyManager::AddEnemy(&enemy);
        combat->ItemInRange(&world.entity("Pickup"));
    }
    static WeaponPtr club() {
        auto w = std::make_shared<Weapon>();
        w->timesToUse = 5;
        w->damageObject = attack("Swing");
        return w;
    }
};

TEST_F(PlayerCombatItems, AHeldWeaponIsSwungOnTheGroundWhileKickStaysAKick) {
    struct Case {
        const char* name;
        bool armed;
        INPUTACTION press;
        UNITSTATE expected;
    };
    for (const Case& c :
         {Case{"empty hands pick up", false, INPUTACTION::PUNCH, UNITSTATE::PICKUPITEM},
          Case{"armed punch swings", true, INPUTACTION::PUNCH, UNITSTATE::USEWEAPON},
          Case{"armed kick is still a kick", true, INPUTACTION::KICK, UNITSTATE::GROUNDKICK}}) {
        SCOPED_TRACE(c.name);
        buildReady();
        if (c.armed) combat->equipWeapon(club());
        press(c.press);
        EXPECT_EQ(current(), c.expected);
        if (c.expected == UNITSTATE::USEWEAPON) {
            EXPECT_EQ(combat->lastAttackInput, INPUTACTION::WEAPONATTACK);
            EXPECT_EQ(combat->lastAttack, combat->GetCurrentWeapon()->damageObject);
            EXPECT_EQ(combat->GetCurrentWeapon()->timesToUse, 4);
            press(INPUTACTION::PUNCH);
            EXPECT_EQ(combat->GetCurrentWeapon()->timesToUse, 4) << "no presses during a swing";
        }
        player->scene().destroy(*player);
        EnemyManager::clear();
        world.step();
    }
}

}  // namespace
}  // namespace game::combat_test
