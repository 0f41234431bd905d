// The shared vocabulary: easing curves, the attack record, and names and enums as data reads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Reflection.h"
#include "game/core/DamageObject.h"
#include "game/core/MathUtilities.h"
#include "game/core/UnitState.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace game {
namespace {

// An owner of attack records, as units and weapons are.
class CoreTestAttackList : public engine::Component {
public:
    std::vector<DamageObjectPtr> attacks;
};

KNOCKABOUT_REFLECT(CoreTestAttackList, engine::Component) {
    t.field("attacks", &CoreTestAttackList::attacks);
}

TEST(Vocabulary, EasingCurvesClampTheFactorNotTheValue) {
    struct Case {
        float (*curve)(float, float, float);
        float value;
        float expected;
    };
    const Case cases[] = {
        {&MathUtilities::Sinerp, 0.5f, 7.0710678f}, {&MathUtilities::Coserp, 0.5f, 2.9289322f},
        {&MathUtilities::CoSinLerp, 0.5f, 5.0f},    {&MathUtilities::Sinerp, 2.0f, 0.0f},
        {&MathUtilities::Coserp, 2.0f, 10.0f},      {&MathUtilities::CoSinLerp, 2.0f, 0.0f},
        {&MathUtilities::Sinerp, 0.0f, 0.0f},       {&MathUtilities::Coserp, 1.0f, 10.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve(0.0f, 10.0f, c.value), c.expected, 1e-4f) << c.value;
}

TEST(Vocabulary, ConstructedDamageObjectHasOnlyDamageAndInflictorSet) {
    TestWorld world;
    engine::Entity& attacker = world.entity("Attacker");
    const DamageObject d(7, &attacker);
    EXPECT_EQ(d.damage, 7);
    EXPECT_EQ(d.inflictor.get(), &attacker);
    EXPECT_TRUE(d.animTrigger.empty());
    EXPECT_TRUE(d.hitSFX.empty());
    EXPECT_EQ(d.duration, 1.0f);
    EXPECT_EQ(d.comboResetTime, 0.5f);
    EXPECT_FALSE(d.knockDown || d.slowMotionEffect || d.DefenceOverride || d.isGroundAttack);
    EXPECT_EQ(d.CollSize + d.collDistance + d.collHeight, 0.0f);
}

TEST(Vocabulary, DataFillsAttackRecordsAndStatesByName) {
    TestWorld world;
    auto templ = engine::Template::fromText(R"({"name": "Unit", "components": [
        {"type": "UnitState", "currentState": "KNOCKDOWNGROUNDED"},
        {"type": "CoreTestAttackList", "attacks": [
            {"animTrigger": "Punch1", "damage": 10, "DefenceOverride": true, "CollSize": 1.5},
            {"duration": 0.25}]}]})",
                                            "Resources/Unit.json");
    engine::Entity* unit = world.scene().spawn(templ.get());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->get<UnitState>()->currentState, UNITSTATE::KNOCKDOWNGROUNDED);
    const auto& attacks = unit->get<CoreTestAttackList>()->attacks;
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks[0]->animTrigger, "Punch1");
    EXPECT_EQ(attacks[0]->damage, 10);
    EXPECT_TRUE(attacks[0]->DefenceOverride);
    EXPECT_EQ(attacks[0]->CollSize, 1.5f);
    EXPECT_EQ(attacks[0]->comboResetTime, 0.5f) << "unset fields keep their defaults";
    EXPECT_EQ(attacks[1]->duration, 0.25f);
    EXPECT_EQ(world.log().count("unknown"), 0);
}

TEST(Vocabulary, SetStateIsReachableByName) {
    TestWorld world;
    engine::Entity& player = world.entity("Player");
    auto& state = player.add<UnitState>();
    engine::sendMessage(player, "SetState", std::string("DEFEND"));
    EXPECT_EQ(state.currentState, UNITSTATE::DEFEND);
}

}  // namespace
}  // namespace game
