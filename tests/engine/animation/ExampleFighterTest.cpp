// The example fighter of tests/data/Animation played on a blocky unit the way the game drives one: a
// root with the logic, a child model with the animator, a bridge taking the clip events, and boxes posed
// by name. Shows that the data format carries a fighter and that events, notices and triggers meet the
// logic at the right moments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Calls.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateBehaviour.h"
#include "support/TestWorld.h"

namespace example_fighter_test {

enum class Facing { Right = -1, Left = 1 };

/// The unit's logic on its root: starts jabs, queues the next one, and takes the model's root motion.
class FighterLogic : public engine::Behaviour {
public:
    engine::Animator* animator = nullptr;
    engine::Entity* model = nullptr;
    bool comboQueued = false;
    int hits = 0;
    int readies = 0;

    void attack(const char* trigger) {
        animator->setTrigger(trigger);
        schedule("Ready", 0.3f);  // the attack's duration
    }
    void Ready() {
        ++readies;
        if (!comboQueued) return;
        comboQueued = false;
        attack("Jab2");
    }
    void CheckForHit() { ++hits; }
    void onLateUpdate() override {
        const engine::Vec3 o = model->transform().localPosition();
        if (o == engine::Vec3(0.0f)) return;
        model->transform().setLocalPosition(engine::Vec3(0.0f));
        transform().setPosition(transform().position() + o);
    }
};

/// The model's bridge: clip events land here and the ones the logic needs go up to the parent.
class FighterBridge : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    Facing facing = Facing::Right;

    void PlaySFX(std::string name) { calls.push_back("PlaySFX:" + name); }
    void SetDirection(Facing f) {
        facing = f;
        calls.push_back(f == Facing::Left ? "SetDirection:Left" : "SetDirection:Right");
    }
    void AddForce(float f) { calls.push_back("AddForce:" + std::to_string(f).substr(0, 3)); }
    void CamShake(float f) { calls.push_back("CamShake:" + std::to_string(f).substr(0, 3)); }
    void Check4Hit() {
        calls.push_back("Check4Hit");
        if (auto* logic = parentLogic()) logic->CheckForHit();
    }
    void Ready() {
        calls.push_back("Ready");
        if (auto* logic = parentLogic()) logic->Ready();
    }

private:
    FighterLogic* parentLogic() {
        engine::Transform* parent = transform().parent();
        return parent ? parent->entity().get<FighterLogic>() : nullptr;
    }
};

/// Sends "Ready" to the animator's entity when its state is left.
class NotifyOnExit : public engine::StateBehaviour {
public:
    bool notify = false;
    void onStateExit(engine::Entity& animatorEntity) override {
        if (notify) engine::sendMessage(animatorEntity, "Ready");
    }
};

namespace {

using Calls = std::vector<std::string>;

// The arm's pitch in degrees, in (-180, 180].
float armPitch(const engine::Entity& arm) {
    const float x = engine::math::toEuler(arm.transform().localRotation()).x;
    return x > 180.0f ? x - 360.0f : x;
}

testing_support::TestWorldOptions dataWorld() {
    testing_support::TestWorldOptions options;
    options.assetsRoot = KNOCKABOUT_TEST_DATA_DIR;
    options.standardServices = true;
    return options;
}

class ExampleFighter : public ::testing::Test {
protected:
    ExampleFighter() : world_(dataWorld()) {
        engine::Entity& root = world_.entity("Fighter");
        engine::Entity& model = world_.entity("Model", &root);
        engine::Entity& body = world_.entity("Body", &model);
        arm_ = &world_.entity("ArmR", &body);
        world_.entity("LegL", &model);
        logic_ = &root.add<FighterLogic>();
        bridge_ = &model.add<FighterBridge>();
        animator_ = &model.add<engine::Animator>();
        animator_->controller = engine::Assets::load<engine::AnimatorController>("ExampleFighter");
        animator_->applyRootMotion = true;
        logic_->animator = animator_;
        logic_->model = &model;
    }

    testing_support::TestWorld world_;
    FighterLogic* logic_ = nullptr;
    FighterBridge* bridge_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::Entity* arm_ = nullptr;
};

TEST_F(ExampleFighter, AJabChainsIntoTheNextAtItsDelayedReadyWithEventsPoseAndRootMotion) {
    ASSERT_NE(animator_->controller, nullptr);
    EXPECT_EQ(engine::Log::dataErrorCount(), 0);
    // Both set before the animator has ever run; the any-state jab wins over Idle → Walk.
    animator_->setFloat("MovementSpeed", 2.0f);
    logic_->comboQueued = true;
    logic_->attack("Jab1");
    world_.step();
    EXPECT_EQ(animator_->currentState(), "Jab1");
    EXPECT_EQ(bridge_->calls, (Calls{"PlaySFX:PunchSwing", "SetDirection:Left"}));
    EXPECT_EQ(bridge_->facing, Facing::Left) << "an enum argument by name";

    world_.advance(0.17);
    EXPECT_EQ(logic_->hits, 1) << "the impact frame reached the parent's logic";
    EXPECT_LT(armPitch(*arm_), -45.0f) << "the arm is out";
    EXPECT_EQ(animator_->entity().transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_NEAR(logic_->transform().position().z, 0.3f, 0.03f) << "the lunge moved the unit's root";

    // The delayed Ready at 0.3 s starts Jab2 in the same frame, before Jab1's shake at 0.35 s.
    world_.advance(0.15);
    EXPECT_EQ(animator_->currentState(), "Jab2");
    world_.advance(0.5);
    EXPECT_EQ(bridge_->calls, (Calls{"PlaySFX:PunchSwing", "SetDirection:Left", "Check4Hit", "AddForce:1.5",
                                     "PlaySFX:PunchSwing", "SetDirection:Left", "Check4Hit", "AddForce:1.5",
                                     "CamShake:0.1"}));
    EXPECT_EQ(logic_->hits, 2);
    EXPECT_EQ(logic_->readies, 2);
    EXPECT_EQ(animator_->currentState(), "Walk") << "back through Idle, still moving";
    EXPECT_NEAR(logic_->transform().position().z, 0.6f, 0.05f);
    EXPECT_NEAR(armPitch(*arm_), 0.0f, 0.01f) << "at rest again";
}

TEST_F(ExampleFighter, ReactionsDefendNoticeAndAKnockdownWhoseTriggersArriveTogether) {
    animator_->setBool("Defend", true);
    world_.step();
    ASSERT_EQ(animator_->currentState(), "Defend");
    animator_->setBool("Defend", false);
    world_.step();
    EXPECT_EQ(animator_->currentState(), "Idle");
    EXPECT_EQ(bridge_->calls, Calls{"Ready"}) << "the exit notice goes to the model's own components";
    EXPECT_EQ(logic_->readies, 1);

    animator_->setTrigger("KnockDown_Up");
    world_.step();
    EXPECT_EQ(animator_->currentState(), "KnockDownUp");
    // A short fall: "down" and "landed" in one frame still play both, one frame apart.
    animator_->setTrigger("KnockDown_Down");
    animator_->setTrigger("KnockDown_End");
    world_.step();
    EXPECT_EQ(animator_->currentState(), "KnockDownDown");
    world_.step();
    EXPECT_EQ(animator_->currentState(), "Lying");
    animator_->setTrigger("StandUp");
    world_.step(2);
    EXPECT_EQ(animator_->currentState(), "Idle") << "a stand-up without a clip is over at once";
}

const bool facingRegistered =
    engine::registerEnum<Facing>("Facing", {{"Right", Facing::Right}, {"Left", Facing::Left}});

}  // namespace
}  // namespace example_fighter_test

using example_fighter_test::FighterBridge;
using example_fighter_test::FighterLogic;
using example_fighter_test::NotifyOnExit;

KNOCKABOUT_REFLECT(FighterLogic, engine::Behaviour) {
    t.method("Ready", &FighterLogic::Ready);
}

KNOCKABOUT_REFLECT(FighterBridge, engine::Behaviour) {
    t.method("PlaySFX", &FighterBridge::PlaySFX);
    t.method("SetDirection", &FighterBridge::SetDirection);
    t.method("AddForce", &FighterBridge::AddForce);
    t.method("CamShake", &FighterBridge::CamShake);
    t.method("Check4Hit", &FighterBridge::Check4Hit);
    t.method("Ready", &FighterBridge::Ready);
}

KNOCKABOUT_STATE_BEHAVIOUR(NotifyOnExit, engine::StateBehaviour) {
    t.field("notify", &NotifyOnExit::notify);
}
