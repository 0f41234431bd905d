// Which attack an enemy makes: drawn from the whole list when it picks at random, else the list in order,
// starting again at the first when its counter lies outside the list (a counter given by data).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EnemyFixture.h"
#include "game/enemy/EnemyActions.h"

namespace game {
namespace {

using engine::Vec3;

class EnemyAttackChoice : public enemy_fixture::EnemyFixture {
protected:
    EnemyActions& fighter(bool random) {
        buildLevel();
        player(Vec3(1.0f, 0.0f, 0.0f));
        EnemyActions& e = enemy<EnemyActions>(Vec3(0.0f));
        for (const char* trigger : {"Punch1", "Punch2", "Kick"}) {
            auto attack = std::make_shared<DamageObject>(1, nullptr);
            attack->animTrigger = trigger;
            e.AttackList.push_back(attack);
        }
        e.PickRandomAttack = random;
        world_.step();
        return e;
    }
    /// The trigger the next attack set.
    std::string attackOnce(EnemyActions& e) {
        e.ATTACK();
        for (const char* trigger : {"Punch1", "Punch2", "Kick"})
            if (takeTrigger(e, trigger)) return trigger;
        return "";
    }
};

TEST_F(EnemyAttackChoice, ARandomPickReachesEveryAttackOfTheList) {
    EnemyActions& e = fighter(true);
    std::map<std::string, int> made;
    for (int i = 0; i < 60; ++i) ++made[attackOnce(e)];
    EXPECT_EQ(made.count(""), 0u) << "every attack plays one of the list";
    for (const char* trigger : {"Punch1", "Punch2", "Kick"}) EXPECT_GT(made[trigger], 5) << trigger;
}

TEST_F(EnemyAttackChoice, InOrderItStartsAgainAtTheFirstFromACounterOutsideTheList) {
    EnemyActions& e = fighter(false);
    e.AttackCounter = 7;
    EXPECT_EQ(attackOnce(e), "Punch1");
    EXPECT_EQ(attackOnce(e), "Punch2");
    EXPECT_EQ(attackOnce(e), "Kick");
    EXPECT_EQ(attackOnce(e), "Punch1");
}

}  // namespace
}  // namespace game
