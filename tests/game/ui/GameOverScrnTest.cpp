// Game over: punch, kick, the primary click and Return restart once per pending reload; other actions and
// a hidden screen do nothing; the button blinks and the view fades out before the reload, which comes 1 s
// after the press and clears the flag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/animation/Gradient.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/INPUTACTION.h"
#include "game/input/InputManager.h"
#include "game/ui/ButtonFlicker.h"
#include "game/ui/GameOverScrn.h"
#include "game/ui/UIFader.h"
#include "support/TestWorld.h"

using game::INPUTACTION;
using game::InputManager;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {

// The fixture builds a world with the standard services, loads a one-entity scene called Level and
// puts the screen on a root that outlives it. Tests send actions through InputManager or tap keys
// on the scripted input, then read restartInProgress or let time run on. An action is handled
// while it is being published, so its result can be read at once, whereas a tap is seen in the
// next frame. A reload is recognised by an engine::Ref to the scene's Marker, which turns false
// when that entity goes.
std::string actionName(INPUTACTION action) {
    // Indexed by the enum's numeric value, so the order here must follow INPUTACTION; a value of 6
    // or more would read past the end.
    static const char* const names[] = {"NONE", "PUNCH", "KICK", "JUMP", "DEFEND", "WEAPONATTACK"};
    return names[static_cast<int>(action)];
}

// Deriving from TestWithParam lets TEST_F and TEST_P share one setup, but GetParam may be called
// only in the TEST_P body.
class GameOverScrn : public ::testing::TestWithParam<INPUTACTION> {
protected:
    void SetUp() override {
        assets.write("scenes/Level.json", R"({"entities": [{"name": "Marker"}]})");
        world = std::make_unique<TestWorld>(
            testing_support::TestWorldOptions{.assetsRoot = assets.root(), .standardServices = true});
        input = engine::ScriptedInput::install();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with over still
        // null.
        ASSERT_TRUE(world->engine().loadSceneNow("Level"));
        // The screen lives on a kept root, as the interface does.
        screen = &world->entity("GameOver");
        // Without this the reload would destroy the screen, and reading over->restartInProgress
        // afterwards would follow a dangling pointer.
        world->scene().keepAcrossScenes(*screen);
        over = &screen->add<game::GameOverScrn>();
        world->step();
    }
    [[nodiscard]] engine::Entity* marker() const { return world->scene().findByName("Marker"); }

    // Declared before world so that it is destroyed after it: the asset folder must outlast the
    // engine that loads from it.
    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    engine::ScriptedInput* input = nullptr;
    engine::Entity* screen = nullptr;
    game::GameOverScrn* over = nullptr;
};

TEST_F(GameOverScrn, PlayerTwosPunchRetriesToo) {
    InputManager::actionStream(1).publish(INPUTACTION::PUNCH);
    EXPECT_TRUE(over->restartInProgress);
}

TEST_F(GameOverScrn, TwoPressesWithinASecondRestartOnce) {
    // A Ref rather than a raw pointer, because the entity is expected to be destroyed during the
    // test.
    const engine::Ref<engine::Entity> before(marker());
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    EXPECT_TRUE(over->restartInProgress);
    world->advance(0.3);
    input->tap("return");
    world->advance(0.3);
    InputManager::CombatInputEvent(INPUTACTION::KICK);
    // 0.3 + 0.3 + 0.35 puts this at 0.95 s after the first press; the next advance takes it to
    // 1.05 s.
    world->advance(0.35);
    EXPECT_TRUE(before) << "no reload before 1 s";
    world->advance(0.1);
    EXPECT_FALSE(before);
    EXPECT_FALSE(over->restartInProgress);
    const engine::Ref<engine::Entity> after(marker());
    ASSERT_TRUE(after);
    // If the later presses at 0.3 s and 0.6 s had each queued a reload, those would fall at 1.3 s
    // and 1.6 s and destroy this new Marker.
    world->advance(1.5);
    EXPECT_TRUE(after) << "one reload only";
}

// The press blinks the screen's button at once and covers the view from 0.5 s to 1 s, just before the reload.
TEST_F(GameOverScrn, ARestartBlinksTheButtonAndFadesOutBeforeTheReload) {
    engine::Entity& button = world->entity("Button", screen);
    auto& label = world->entity("Label", &button).add<engine::Text>();
    button.add<game::ButtonFlicker>().buttonText = &label;
    engine::Entity& cover = world->entity("Fader", screen);
    auto& image = cover.add<engine::Image>();
    image.setEnabled(false);  // as a finished fade-in leaves it
    over->fader = &cover.add<game::UIFader>();
    over->fader->img = &image;
    world->step();
    const engine::Ref<engine::Entity> before(marker());
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    const double pressed = engine::Time::time();
    bool blinked = false;
    // Stops at 0.45 s rather than 0.5 s, so that the last frame stepped does not run into the
    // fade.
    while (engine::Time::time() - pressed < 0.45) {
        world->step();
        // The label goes off and on again, so one frame with it off is remembered for the check
        // after the loop.
        blinked = blinked || !label.enabled();
        EXPECT_TRUE(!image.enabled() || image.color.a == 0.0f) << "not covered before 0.5 s";
    }
    EXPECT_TRUE(blinked);
    // From about 0.75 s, a linear fade begun at 0.5 s and lasting 0.5 s gives an alpha near 0.5;
    // the wide bounds absorb frame rounding.
    world->advance(0.3);
    EXPECT_GT(image.color.a, 0.3f);
    EXPECT_LT(image.color.a, 0.9f) << "halfway through the half-second fade";
    EXPECT_TRUE(before);
}

TEST_F(GameOverScrn, APrimaryClickRestarts) {
    input->tap("mouse 0");
    world->step();
    EXPECT_TRUE(over->restartInProgress);
}

TEST_P(GameOverScrn, OnlyPunchAndKickRestart) {
    const INPUTACTION action = GetParam();
    InputManager::CombatInputEvent(action);
    EXPECT_EQ(over->restartInProgress, action == INPUTACTION::PUNCH || action == INPUTACTION::KICK);
}

INSTANTIATE_TEST_SUITE_P(Actions, GameOverScrn,
                         ::testing::Values(INPUTACTION::PUNCH, INPUTACTION::KICK, INPUTACTION::JUMP,
                                           INPUTACTION::DEFEND, INPUTACTION::WEAPONATTACK),
                         [](const auto& info) { return actionName(info.param); });

TEST_F(GameOverScrn, AHiddenScreenIgnoresEveryPress) {
    screen->setActive(false);
    InputManager::CombatInputEvent(INPUTACTION::PUNCH);
    input->tap("return");
    world->step();
    input->tap("mouse 0");
    world->step();
    EXPECT_FALSE(over->restartInProgress);
}

TEST_F(GameOverScrn, TheTextPulsesWithGameTime) {
    engine::Entity& label = world->entity("Label", screen);
    over->text = &label.add<engine::Text>();
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    over->ColorTransition = engine::Gradient({{0.0f, black}, {1.0f, white}}, {});
    // At half speed game time and real time drift apart, so a pulse driven by real time would miss
    // the expected values.
    engine::Time::setTimeScale(0.5f);
    for (int i = 0; i < 30; ++i) {
        world->step();
        // A triangle wave of period 2 over game time x speed.
        const double v = std::fmod(engine::Time::time() * 3.5, 2.0);
        const auto expected = static_cast<float>(v < 1.0 ? v : 2.0 - v);
        EXPECT_NEAR(over->text->color.r, expected, 1e-5f);
    }
}

}  // namespace
