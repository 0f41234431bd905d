// The music ducks under a screen's sting: down quickly as the sting starts, back up after it ends, on a
// factor of its own that leaves the music's volume alone, and at once when the screen goes mid-sting.
#include <gtest/gtest.h>

#include <vector>

#include <memory>

#include "engine/Entity.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/MusicDuck.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {
// The source and the duck sit on the same entity, so showing or hiding the screen acts on both
// together.
struct MusicDuckTest : ::testing::Test {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity& screen = world.entity("Screen");
    engine::AudioSource& sting = screen.add<engine::AudioSource>();
    game::MusicDuck& duck = screen.add<game::MusicDuck>();

    void SetUp() override {
        // The screen is hidden before the clip and playOnAwake are set, so the sting starts only
        // when a test shows the screen, with everything in place.
        screen.setActive(false);
        sting.clip = std::make_shared<engine::AudioClip>();
        sting.clip->setSamples(std::vector<float>(engine::AudioClip::kSampleRate / 2, 0.25f));  // half a second
        sting.playOnAwake = true;
        duck.duckTo = 0.3f;
        duck.fadeDown = 0.05f;
        duck.fadeUp = 0.5f;
        engine::Audio::setGroupVolume("Music", 0.8f);
    }
    // Reads the duck factor alone, where 1 means no ducking; the group's volume of 0.8 is kept
    // apart from it.
    [[nodiscard]] static float ducked() { return engine::Audio::groupDuck("Music"); }
};
}  // namespace

TEST_F(MusicDuckTest, MusicDipsWhileTheStingPlaysAndComesBackAfter) {
    world.step(10);
    EXPECT_FLOAT_EQ(ducked(), 1.0f) << "no sting, no duck";
    screen.setActive(true);
    // A single frame is shorter than the 0.05 s fade, so the factor must be caught on its way
    // between 1 and 0.3.
    world.step();
    EXPECT_LT(ducked(), 1.0f);
    EXPECT_GT(ducked(), 0.3f) << "it fades down, not in one jump";
    world.advance(0.1);
    EXPECT_FLOAT_EQ(ducked(), 0.3f) << "down within its fade";
    EXPECT_FLOAT_EQ(engine::Audio::groupVolume("Music"), 0.8f) << "the slider's volume stays";
    // About 0.42 s since the screen was shown, still inside the half-second sting.
    world.advance(0.3);
    EXPECT_TRUE(sting.isPlaying());
    EXPECT_FLOAT_EQ(ducked(), 0.3f) << "held down for the whole sting";
    // About 0.62 s in: the sting ended near 0.5 s, so only some 0.12 s of the 0.5 s fade up has
    // passed.
    world.advance(0.2);
    ASSERT_FALSE(sting.isPlaying());
    EXPECT_LT(ducked(), 0.8f) << "rising slowly after the sting";
    world.advance(0.5);
    EXPECT_FLOAT_EQ(ducked(), 1.0f) << "back to full once the fade up is over";
}

TEST_F(MusicDuckTest, AScreenHiddenMidStingGivesTheMusicBackAtOnce) {
    screen.setActive(true);
    world.advance(0.2);
    ASSERT_FLOAT_EQ(ducked(), 0.3f);
    // No frame runs between hiding the screen and the check, so hiding it must restore the factor
    // itself instead of leaving that to a later update or the fade up.
    screen.setActive(false);
    EXPECT_FLOAT_EQ(ducked(), 1.0f);
}
