// Frame counter: removed unless the settings ask for it; otherwise the first read-out after one interval,
// frames per real second even in slow motion.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/camera/FPSCounter.h"
#include "support/TestWorld.h"

using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {

class FPSCounter : public ::testing::Test {
protected:
    /// A world whose "GameSettings" holds `settings` (none when empty) and a counter on a text.
    void build(const std::string& settings) {
        if (!settings.empty()) assets.write("Resources/GameSettings.json", settings);
        world = std::make_unique<TestWorld>(testing_support::TestWorldOptions{.assetsRoot = assets.root()});
        engine::Entity& e = world->entity("FPS");
        text = &e.add<engine::Text>();
        text->text = "---";
        text->setEnabled(false);
        counter = &e.add<game::FPSCounter>();
        ref = &e;
    }

    TempAssets assets;
    std::unique_ptr<TestWorld> world;
    engine::Text* text = nullptr;
    game::FPSCounter* counter = nullptr;
    engine::Ref<engine::Entity> ref;
};

TEST_F(FPSCounter, IsRemovedUnlessTheSettingsAskForIt) {
    for (const char* settings : {"", R"({"type": "GameSettings", "showFPSCounter": false})"}) {
        build(settings);
        world->step();
        EXPECT_FALSE(ref) << (*settings ? settings : "no settings");
    }
}

TEST_F(FPSCounter, FirstReadsOutAfterOneIntervalInFramesPerRealSecond) {
    build(R"({"type": "GameSettings", "showFPSCounter": true})");
    world->step();
    EXPECT_TRUE(text->enabled());
    world->advance(0.45);
    EXPECT_EQ(text->text, "---");
    world->advance(0.1);
    EXPECT_EQ(text->text, "FPS:60");
    EXPECT_EQ(counter->FramesPerSec(), 60);
}

TEST_F(FPSCounter, SlowMotionStretchesTheIntervalNotTheRate) {
    build(R"({"type": "GameSettings", "showFPSCounter": true})");
    engine::Time::setTimeScale(0.5f);
    world->step();
    world->advance(0.9);
    EXPECT_EQ(text->text, "---") << "half a second of game time is a second of real time";
    world->advance(0.2);
    EXPECT_EQ(text->text, "FPS:60");
}

}  // namespace
