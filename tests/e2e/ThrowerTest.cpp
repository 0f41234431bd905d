// The knife thrower's real template against a fighter's: he holds his distance, throws at his interval,
// and his knife hurts a fighter standing in its way, not one who blocks it or jumps over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/Assets.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameNames.h"
#include "game/core/HealthSystem.h"
#include "game/enemy/EnemyAI.h"
#include "game/input/InputManager.h"
#include "game/level/Projectile.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "support/TestWorld.h"

namespace {
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

constexpr int kRookHp = 30;

class Thrower : public ::testing::Test {
protected:
    std::unique_ptr<TestWorld> world;
    engine::Entity* rook = nullptr;
    engine::Entity* thrower = nullptr;
    /// The side along x the fighter faces and the thrower stands on, +1 or -1.
    float facing = 1.0f;

    void TearDown() override { game::InputManager::defendKeyDown = false; }

    /// A fresh world: a floor, Rook at x 0, and the thrower `distance` ahead of him.
    void build(float distance) {
        world.reset();
        world = std::make_unique<TestWorld>(TestWorldOptions{.standardServices = true});
        engine::Entity& floor = world->entity("Floor");
        floor.setLayer(engine::Layers::byName(game::LayerNames::Environment));
        floor.transform().setPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        floor.add<engine::BoxCollider>().setSize(engine::Vec3(60.0f, 1.0f, 8.0f));
        rook = spawn("Rook", 0.0f);
        ASSERT_NE(rook, nullptr);
        world->step();
        // As he stands at first: turned to world -x.
        rook->get<game::PlayerMovement>()->SetDirection(game::DIRECTION::Right);
        rook->get<game::PlayerCombat>()->currentDirection = game::DIRECTION::Right;
        facing = static_cast<float>(game::DIRECTION::Right);
        thrower = spawn("Thrower", facing * distance);
        ASSERT_NE(thrower, nullptr);
        ASSERT_NE(thrower->get<game::EnemyAI>()->RangedAttack, nullptr);
    }

    engine::Entity* spawn(const std::string& name, float x) {
        const auto templ = engine::Assets::tryLoad<engine::Template>(name);
        return templ ? world->scene().spawn(templ.get(), engine::Vec3(x, 0.0f, 0.0f)) : nullptr;
    }

    [[nodiscard]] int rookHp() const { return rook->get<game::HealthSystem>()->CurrentHp; }
    [[nodiscard]] float gap() const {
        return std::abs(thrower->transform().position().x - rook->transform().position().x);
    }
    [[nodiscard]] std::vector<game::Projectile*> knives() const {
        return world->scene().findAll<game::Projectile>();
    }

    /// Runs until a knife is in the air; false when none comes within `seconds`.
    bool untilAKnifeFlies(double seconds) {
        for (double t = 0.0; t < seconds; t += world->frameSeconds()) {
            world->step();
            if (!knives().empty()) return true;
        }
        return false;
    }
};

TEST_F(Thrower, HoldsHisDistanceBackingOffWhenApproached) {
    // From too near he backs off, from far away he comes no nearer than his band's far edge.
    for (float start : {0.75f, 10.0f}) {
        SCOPED_TRACE(start);
        build(start);
        const game::EnemyAI& ai = *thrower->get<game::EnemyAI>();
        ASSERT_LT(ai.keepAwayMin, ai.keepAwayMax);
        world->advance(4.0);
        EXPECT_GE(gap(), ai.keepAwayMin - 0.1f);
        EXPECT_LE(gap(), ai.keepAwayMax + 0.3f);
        // He stays on his own side and level with the fighter, where his knives fly at him.
        EXPECT_GT((thrower->transform().position().x - rook->transform().position().x) * facing, 0.0f);
        EXPECT_LT(std::abs(thrower->transform().position().z - rook->transform().position().z), 0.35f);
    }
}

TEST_F(Thrower, ThrowsOnceEveryIntervalAlongTheStreet) {
    build(5.0f);
    const float interval = thrower->get<game::EnemyAI>()->rangedInterval;
    std::set<const game::Projectile*> alive;
    std::vector<double> launches;
    for (double t = 0.0; t < 3.0 * interval; t += world->frameSeconds()) {
        world->step();
        std::set<const game::Projectile*> now;
        for (const game::Projectile* knife : knives()) {
            now.insert(knife);
            if (alive.count(knife) == 0) {
                launches.push_back(t);
                // Towards the fighter, along x only.
                EXPECT_EQ(static_cast<float>(knife->direction), -facing);
            }
        }
        alive = now;
    }
    ASSERT_GE(launches.size(), 2u);
    EXPECT_LE(launches.size(), 3u);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_GE(launches[i] - launches[i - 1], interval - 0.02);
}

TEST_F(Thrower, AKnifeHurtsAFighterInItsWayButNotOneWhoBlocksOrJumpsOverIt) {
    enum class Guard { None, Block, Jump };
    struct Case {
        const char* name;
        Guard guard;
        int hpAfter;
    };
    build(5.0f);
    const int knifeDamage = thrower->get<game::EnemyAI>()->RangedAttack->damage;
    ASSERT_GT(knifeDamage, 0);
    for (const Case& c : {Case{"standing", Guard::None, kRookHp - knifeDamage},
                          Case{"blocking", Guard::Block, kRookHp}, Case{"jumping", Guard::Jump, kRookHp}}) {
        SCOPED_TRACE(c.name);
        build(5.0f);
        game::InputManager::defendKeyDown = c.guard == Guard::Block;
        ASSERT_TRUE(untilAKnifeFlies(3.0));
        if (c.guard == Guard::Jump) rook->get<game::PlayerMovement>()->InputEventAction(game::INPUTACTION::JUMP);
        // Past the fighter and gone, before the next throw.
        world->advance(1.2);
        EXPECT_TRUE(knives().empty());
        EXPECT_EQ(rookHp(), c.hpAfter);
        game::InputManager::defendKeyDown = false;
    }
}

}  // namespace
