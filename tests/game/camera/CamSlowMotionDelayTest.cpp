// Slow motion: the time scale drops for a stretch of real time, a second request restarts the clock, and
// the scale returns to the settings' value, or to 1 without settings.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/camera/CamSlowMotionDelay.h"
#include "support/TestWorld.h"

using engine::Time;
using game::CamSlowMotionDelay;
using testing_support::TempAssets;
using testing_support::TestWorld;

namespace {
// The world is declared before the reference because the component is spawned from it. The
// constructor runs one frame, so the tests start with a component that has already been through an
// update.
struct Rig {
    explicit Rig(const std::string& assetsRoot)
        : world({.assetsRoot = assetsRoot, .frameSeconds = 0.01}),
          slow(world.spawnWith<CamSlowMotionDelay>("Camera")) {
        world.step();
    }
    TestWorld world;
    CamSlowMotionDelay& slow;
};

// The scale is pasted into the JSON as text, so it must be a valid number literal. A null pointer
// leaves out the game settings but still writes the project settings.
TempAssets settingsWithTimeScale(const char* scale) {
    TempAssets assets;
    assets.write("ProjectSettings.json", "{}");
    if (scale)
        assets.write("Resources/GameSettings.json",
                     std::string(R"({"type": "GameSettings", "timeScale": )") + scale + "}");
    return assets;
}
}  // namespace

TEST(CamSlowMotionDelay, LastsItsDurationInRealTimeAndRestoresTheSettingsScale) {
    const TempAssets assets = settingsWithTimeScale("0.8");
    Rig rig(assets.root());
    const double start = Time::time();
    rig.slow.StartSlowMotionDelay(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // Time is advanced in real seconds: 0.185 stays just short of the 0.2 s duration, and the
    // further 0.03 below passes it at 0.215.
    rig.world.advance(0.185);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    // Game time ran at a fifth of real time meanwhile.
    EXPECT_NEAR(Time::time() - start, 0.2 * 0.185, 0.005);
    rig.world.advance(0.03);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST(CamSlowMotionDelay, ASecondRequestRestartsTheClock) {
    const TempAssets assets = settingsWithTimeScale("0.8");
    Rig rig(assets.root());
    rig.slow.StartSlowMotionDelay(0.2f);
    rig.world.advance(0.1);
    rig.slow.StartSlowMotionDelay(0.2f);
    // This is 0.285 s after the first request, which would have ended at 0.2 s, but only 0.185 s
    // after the second.
    rig.world.advance(0.185);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f) << "the first request no longer restores";
    rig.world.advance(0.03);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST(CamSlowMotionDelay, WithoutSettingsTheScaleReturnsToOne) {
    const TempAssets assets = settingsWithTimeScale(nullptr);
    Rig rig(assets.root());
    // Starts from a scale other than 1, so the check shows a return to 1 and not to whatever scale
    // was set before the call.
    Time::setTimeScale(0.5f);
    rig.slow.StartSlowMotionDelay(0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a zero duration restores at once";
}
