// Menu screens by name: shown alone or on top, duplicates, unknown names, missing objects, and the
// interface root surviving a scene load with its fade.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/UIManager.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TempAssets;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// Screens start active in the template: creation must hide them. "Ghost" has no object.
constexpr const char* kUi = R"({"name": "UI", "components": [{"type": "UIManager",
    "UI_fader": {"ref": "#fader", "component": "UIFader"},
    "UIMenus": [{"UI_Name": "Start", "UI_Gameobject": "#start"},
                {"UI_Name": "Ghost"},
                {"UI_Name": "Twice", "UI_Gameobject": "#first"},
                {"UI_Name": "GameOver", "UI_Gameobject": "#over"},
                {"UI_Name": "Twice", "UI_Gameobject": "#second"}]}],
  "children": [{"name": "Start", "id": "start"}, {"name": "First", "id": "first"},
               {"name": "GameOver", "id": "over"}, {"name": "Second", "id": "second"},
               {"name": "Fader", "id": "fader", "active": false, "components": [
                   {"type": "Image", "color": "#000000ff"},
                   {"type": "UIFader", "img": {"ref": "#fader", "component": "Image"}}]}]})";

// The world is declared after the assets folder and so is destroyed before it. The ui pointer is
// borrowed from the scene and does not keep the component alive.
struct UIManagerTest : ::testing::Test {
    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    UIManager* ui = nullptr;

    void SetUp() override {
        // The second scene is written into the folder the world is given as its assets root, so
        // that loadSceneNow("Next") can find it by name.
        assets.write("scenes/Next.json", R"({"entities": [{"name": "level two"}]})");
        world = std::make_unique<TestWorld>(TestWorldOptions{.assetsRoot = assets.root()});
        auto templ = engine::Template::fromText(kUi, "Resources/UI.json");
        ui = world->scene().spawn(templ.get())->get<UIManager>();
        // A fatal failure in SetUp keeps the test body from running with a null pointer.
        ASSERT_NE(ui, nullptr);
    }
    // Looks only at the direct children of the interface root. An unknown name throws, which fails
    // the test and names the screen instead of returning a bad reference.
    [[nodiscard]] engine::Entity& screen(const char* name) const {
        for (auto* c : ui->entity().transform().children())
            if (c->entity().name() == name) return c->entity();
        throw std::runtime_error(name);
    }
    [[nodiscard]] bool shown(const char* name) const { return screen(name).activeSelf(); }
    [[nodiscard]] engine::Image& fader() const { return *ui->UI_fader->img; }
};

TEST_F(UIManagerTest, CreationHidesEveryScreenAndReportsAMissingObject) {
    for (const char* name : {"Start", "First", "GameOver", "Second"}) EXPECT_FALSE(shown(name)) << name;
    // The entry without an object is reported and does not stop the entries after it from being
    // hidden.
    EXPECT_TRUE(world->log().contains("Null ref found in UI with name: Ghost"));
}

TEST_F(UIManagerTest, ShowsAloneOrOnTopAndClosesByName) {
    ui->ShowMenu("Start");
    // Passing false leaves the open screens as they are; without it, as in the third call, the
    // others are hidden first.
    ui->ShowMenu("GameOver", false);
    EXPECT_TRUE(shown("Start"));
    EXPECT_TRUE(shown("GameOver"));
    ui->ShowMenu("GameOver");
    EXPECT_FALSE(shown("Start"));
    EXPECT_TRUE(shown("GameOver"));
    ui->CloseMenu("GameOver");
    EXPECT_FALSE(shown("GameOver"));
    // Emptied so that the check below covers only the call that closes an unknown name, which must
    // be silent.
    world->log().clear();
    ui->CloseMenu("Nothing");
    EXPECT_TRUE(world->log().lines().empty());
}

TEST_F(UIManagerTest, DuplicateNamesShowTheLastAndCloseBoth) {
    // Both entries match, but only the later one in the list, "Second", ends up shown.
    ui->ShowMenu("Twice", false);
    EXPECT_FALSE(shown("First"));
    EXPECT_TRUE(shown("Second"));
    ui->ShowMenu("Start", false);
    // Switched on by hand, because showing "Twice" leaves it hidden and closing could not
    // otherwise be seen to reach both. "Start" is open to show that closing leaves other names
    // alone.
    screen("First").setActive(true);
    ui->CloseMenu("Twice");
    EXPECT_FALSE(shown("First"));
    EXPECT_FALSE(shown("Second"));
    EXPECT_TRUE(shown("Start"));
}

TEST_F(UIManagerTest, UnknownNameHidesAllLogsAndStillFadesIn) {
    ui->ShowMenu("Start");
    world->log().clear();
    ui->ShowMenu("Nope");
    EXPECT_FALSE(shown("Start"));
    EXPECT_TRUE(world->log().contains("no menu found with name: Nope"));
    // The fader's entity is inactive in the template, so being active here means that ShowMenu
    // switched it on even though the name was not found.
    EXPECT_TRUE(ui->UI_fader->entity().activeSelf());
    // The fade is on screen at 0.35 s; by 1.45 s in all it has ended, with the image off and its
    // alpha at 0.
    world->advance(0.35);
    EXPECT_TRUE(fader().enabled());
    world->advance(1.1);
    EXPECT_FALSE(fader().enabled());
    EXPECT_FLOAT_EQ(fader().color.a, 0.0f);
}

TEST_F(UIManagerTest, InterfaceAndItsFadeSurviveASceneLoad) {
    ui->ShowMenu("GameOver");
    // Lets the fade started by ShowMenu finish, so that it does not mix with the fade-out below.
    world->advance(1.5);
    ui->UI_fader->Fade(UIFader::FADE::FadeOut, 1.0f, 0.0f);
    // Three frames put the fade-out just into its one-second ramp, so the scene changes in the
    // middle of it.
    world->step(3);
    ASSERT_TRUE(world->engine().loadSceneNow("Next"));
    // Shows that the new scene really was loaded; otherwise an interface that is still there would
    // prove nothing.
    ASSERT_NE(world->scene().findByName("level two"), nullptr);
    // The same component must be found, not a new copy. It is an ASSERT because the lines after it
    // use the old pointer.
    ASSERT_EQ(world->scene().find<UIManager>(), ui);
    EXPECT_TRUE(shown("GameOver"));
    // Enough for the rest of the ramp, so a fade that carried on has reached full cover and left
    // the image enabled.
    world->advance(1.1);
    EXPECT_TRUE(fader().enabled());
    EXPECT_FLOAT_EQ(fader().color.a, 1.0f);
}

}  // namespace
