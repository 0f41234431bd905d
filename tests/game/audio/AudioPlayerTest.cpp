// The audio player: flat and positioned sounds, the throttle, music, the global facade, and the
// messages for unknown names, entries without clips and a missing audio source.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/audio/PlaySFXOnStart.h"
#include "game/level/TimeToLive.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// The clip's length comes only from its sample count, seconds times kSampleRate cut to a whole
// number; the level is the same throughout.
std::shared_ptr<engine::AudioClip> clipOf(float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->setSamples(
        std::vector<float>(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.25f));
    return clip;
}

// The defaults describe a one-shot entry with no minimum gap between calls. Strings and clip lists
// are taken by value and moved in, so callers can pass temporaries.
AudioItem item(std::string name, float volume, std::vector<std::shared_ptr<engine::AudioClip>> clips,
               bool loop = false, float minTime = 0.0f) {
    AudioItem i;
    i.name = std::move(name);
    i.volume = volume;
    i.clip = std::move(clips);
    i.loop = loop;
    i.MinTimeBetweenCall = minTime;
    return i;
}

/// An assets folder whose settings halve sound effects and quarter music.
struct SettingsAssets : testing_support::TempAssets {
    // The file is written during construction, so it already exists when a world is built on this
    // folder.
    SettingsAssets() {
        write("Resources/GameSettings.json",
              R"({"type": "GameSettings", "SFXVolume": 0.5, "MusicVolume": 0.25})");
    }
};

// Members are built in the order they are declared, and each needs the ones above it: the world
// reads the finished assets folder, the entities live in the world, and the holder is a child of
// root. Moving a member up would use something not yet built.
struct AudioPlayerTest : ::testing::Test {
    SettingsAssets assets;
    TestWorld world{TestWorldOptions{.assetsRoot = assets.root(), .standardServices = true}};
    std::shared_ptr<engine::AudioClip> shortClip = clipOf(0.5f);
    engine::Entity& root = world.entity("Globals");
    engine::Entity& holder = world.entity("AudioPlayer", &root);
    engine::AudioSource& source = holder.add<engine::AudioSource>();
    AudioPlayer& player = holder.add<AudioPlayer>();

    void SetUp() override {
        // Only the messages of the test itself count (the bare assets folder has no project settings).
        world.log().clear();
        source.outputGroup = "SFX";
        // The two "Hit" entries differ in volume and loop flag, so a test can tell which of them
        // acted last. The other entries each carry one special case: looping, no clips, and a
        // minimum gap of 0.1 s.
        player.AudioList = {item("Hit", 0.5f, {shortClip}), item("Hit", 0.8f, {shortClip}, true),
                            item("Loop", 0.6f, {shortClip}, true), item("Empty", 1.0f, {}),
                            item("Throttled", 1.0f, {shortClip}, false, 0.1f)};
    }
    // Counts the voices of the whole mixer, flat and positioned together. The mixer pointer is not
    // checked, so the world has to provide one.
    [[nodiscard]] int voices() const { return engine::AudioMixer::current()->voiceCount(); }
    // Leaves out entities that are marked for destruction but still in the scene's list. The
    // result follows the scene's order, which the tests rely on when they index it, and it is a
    // snapshot: query again after time has passed.
    [[nodiscard]] std::vector<engine::Entity*> named(const std::string& name) {
        std::vector<engine::Entity*> out;
        for (auto& e : world.scene().entities())
            if (e->name() == name && !e->markedForDestroy()) out.push_back(e.get());
        return out;
    }
};

TEST_F(AudioPlayerTest, FlatPlaysEveryMatchingEntryOnTheOwnSource) {
    ASSERT_EQ(GlobalAudioPlayer::audioPlayer, &player);
    GlobalAudioPlayer::PlaySFX("Hit");
    // Both "Hit" entries sound at once although they share one source, so the count is per play
    // and not per source.
    EXPECT_EQ(voices(), 2);
    EXPECT_TRUE(source.isPlaying());
    // The last entry's volume (times the settings' factor) and loop flag are left on the source.
    EXPECT_FLOAT_EQ(source.volume, 0.8f * 0.5f);
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(named("Hit").empty()) << "flat sounds make no objects";
}

TEST_F(AudioPlayerTest, PositionedSoundHasItsOwnObject) {
    engine::Entity& parent = world.entity("Crate");
    GlobalAudioPlayer::PlaySFXAtPosition("Loop", engine::Vec3(1.0f, 2.0f, 3.0f), &parent);
    auto made = named("Loop");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->parent(), &parent);
    EXPECT_EQ(made[0]->transform().position(), engine::Vec3(1.0f, 2.0f, 3.0f));
    auto* s = made[0]->get<engine::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip, shortClip);
    EXPECT_FLOAT_EQ(s->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(s->minDistance, 4.0f);
    EXPECT_FLOAT_EQ(s->volume, 0.6f * 0.5f);
    EXPECT_EQ(s->outputGroup, "SFX");
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(made[0]->get<TimeToLive>(), nullptr) << "a looping sound stays until its parent goes";

    // Without a parent it goes under the audio player's root; both same-named entries play.
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", engine::Vec3(0.0f));
    // The first object belongs to the one-shot entry and the second to the looping entry, matching
    // their order in AudioList.
    made = named("Hit");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->parent(), &root);
    ASSERT_NE(made[0]->get<TimeToLive>(), nullptr);
    // The lifetime equals the clip's length, 0.5 s, so advancing by 0.6 s below is enough to
    // outlast it.
    EXPECT_FLOAT_EQ(made[0]->get<TimeToLive>()->LifeTime, 0.5f);
    EXPECT_EQ(made[1]->get<TimeToLive>(), nullptr);
    world.advance(0.6);
    EXPECT_EQ(named("Hit").size(), 1u) << "the non-looping one removed itself when its clip ended";
    EXPECT_EQ(named("Loop").size(), 1u);
}

TEST_F(AudioPlayerTest, ThrottleStopsRepeatsWithinTheMinimumGameTime) {
    // Moves game time well past the 0.1 s minimum, so the first call cannot be taken for a repeat
    // of something at time zero.
    world.advance(0.5);
    GlobalAudioPlayer::PlaySFXAtPosition("Throttled", engine::Vec3(0.0f));
    world.advance(0.05);
    world.log().clear();
    // Only 0.05 s after the first play, so the call is dropped, and without a message.
    GlobalAudioPlayer::PlaySFXAtPosition("Throttled", engine::Vec3(0.0f));
    EXPECT_EQ(named("Throttled").size(), 1u);
    EXPECT_TRUE(world.log().lines().empty());
    // Now about 0.11 s after the play that was heard but only 0.06 s after the refused one: the
    // gap is measured from the last accepted play, and a refusal does not restart it.
    world.advance(0.06);
    GlobalAudioPlayer::PlaySFXAtPosition("Throttled", engine::Vec3(0.0f));
    EXPECT_EQ(named("Throttled").size(), 2u);
    // Flat plays are never throttled.
    GlobalAudioPlayer::PlaySFX("Throttled");
    GlobalAudioPlayer::PlaySFX("Throttled");
    // Two positioned sounds are still inside their 0.5 s clips, and the two flat plays add two
    // more voices.
    EXPECT_EQ(voices(), 4);
}

TEST_F(AudioPlayerTest, ThrottleOfOneEntryStopsTheWholeRequest) {
    // The order matters: the unthrottled entry stands first, so it gets to play before the second
    // entry's 1 s minimum ends the request.
    player.AudioList = {item("Step", 1.0f, {shortClip}), item("Step", 1.0f, {shortClip}, false, 1.0f)};
    world.advance(1.5);
    GlobalAudioPlayer::PlaySFXAtPosition("Step", engine::Vec3(0.0f));
    ASSERT_EQ(named("Step").size(), 2u);
    // No time passes between the two requests, so both earlier objects are still there and the one
    // new object brings the count from 2 to 3.
    GlobalAudioPlayer::PlaySFXAtPosition("Step", engine::Vec3(0.0f));
    EXPECT_EQ(named("Step").size(), 3u) << "the first entry plays, then the throttled second stops it";
}

TEST_F(AudioPlayerTest, MessagesWordForWord) {
    GlobalAudioPlayer::PlaySFX("");
    GlobalAudioPlayer::PlaySFXAtPosition("", engine::Vec3(0.0f));
    EXPECT_TRUE(world.log().lines().empty())
        << "an empty name logs nothing: " << ::testing::PrintToString(world.log().lines());

    GlobalAudioPlayer::PlaySFX("Nope");
    GlobalAudioPlayer::PlaySFXAtPosition("Nope", engine::Vec3(0.0f));
    // One message from the flat call and one from the positioned call: unlike the message for
    // missing clips, this one is repeated for every request.
    EXPECT_EQ(world.log().count("no sfx found with name: Nope"), 2);

    GlobalAudioPlayer::PlaySFX("Empty");
    GlobalAudioPlayer::PlaySFXAtPosition("Empty", engine::Vec3(0.0f));
    GlobalAudioPlayer::PlayMusic("Empty");
    // Three requests by three different routes give a single message, so the routes share the
    // record of what was already reported.
    EXPECT_EQ(world.log().count("no clips in sfx with name: Empty"), 1) << "logged once per entry";
    EXPECT_EQ(voices(), 0);
    EXPECT_TRUE(named("Empty").empty());
}

TEST_F(AudioPlayerTest, MissingSourceIsReportedOnceAndPositionedSoundsStillPlay) {
    world.scene().destroy(source);
    // The step lets the destruction take effect before any sound is requested.
    world.step();
    GlobalAudioPlayer::PlaySFX("Hit");
    GlobalAudioPlayer::PlaySFX("Hit");
    EXPECT_EQ(world.log().count("AudioPlayer on \"AudioPlayer\" has no AudioSource"), 1);
    GlobalAudioPlayer::PlaySFXAtPosition("Loop", engine::Vec3(0.0f));
    ASSERT_EQ(named("Loop").size(), 1u);
    EXPECT_EQ(named("Loop")[0]->get<engine::AudioSource>()->outputGroup, "");
}

TEST_F(AudioPlayerTest, MusicLoopsTheFirstClipOnAnObjectOfItsOwn) {
    auto second = clipOf(0.2f);
    // The entry's own loop flag is left false, so the looping seen below comes from playing it as
    // music. The second clip is there to show that the first is chosen.
    player.AudioList = {item("Music", 0.5f, {shortClip, second})};
    GlobalAudioPlayer::PlayMusic("Music");
    auto made = named("Music");
    ASSERT_EQ(made.size(), 1u);
    auto* s = made[0]->get<engine::AudioSource>();
    EXPECT_EQ(s->clip, shortClip);
    EXPECT_TRUE(s->loop);
    // Music uses its own settings factor: 0.5 * 0.25 = 0.125, where the effects' factor would give
    // 0.25.
    EXPECT_FLOAT_EQ(s->volume, 0.5f * 0.25f);
    EXPECT_EQ(s->outputGroup, "Music") << "the music's slider and duck act on its group";
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->outputGroup, "Music") << "the player's music volume holds on every screen, menu or not";

    world.log().clear();
    // No entry has this name, yet an object is still made and is called "Music" whatever was asked
    // for. Unlike an unknown effect, it logs nothing.
    GlobalAudioPlayer::PlayMusic("Silence");
    ASSERT_EQ(named("Music").size(), 2u) << "a silent Music object is left";
    EXPECT_FALSE(named("Music")[1]->get<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(AudioPlayerTest, LatestPlayerWinsAndNoneMeansSilence) {
    engine::Entity& other = world.entity("Other");
    other.add<engine::AudioSource>();
    // Adding the component is enough to take over the facade; no frame has to run first.
    AudioPlayer& latest = other.add<AudioPlayer>();
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer, &latest);
    world.scene().destroy(other);
    world.step();
    // The fixture's first player still exists and has a "Hit" entry, but the facade does not fall
    // back to it once the latest player is gone.
    GlobalAudioPlayer::PlaySFX("Hit");
    GlobalAudioPlayer::PlayMusic("Hit");
    EXPECT_EQ(voices(), 0);
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(AudioPlayerTest, PlaySFXOnStartFollowsItsObject) {
    engine::Entity& effect = world.entity("Effect");
    effect.transform().setPosition(engine::Vec3(4.0f, 0.0f, 0.0f));
    // The name is set after the component is added, which works because the sound is only
    // requested in the step below.
    effect.add<PlaySFXOnStart>().sfx = "Loop";
    EXPECT_TRUE(named("Loop").empty()) << "played before the first frame, not on creation";
    world.step();
    auto made = named("Loop");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->parent(), &effect);
    // The position is a world position: 4 applied as a local offset under a parent already at 4
    // would come out at 8.
    EXPECT_EQ(made[0]->transform().position(), engine::Vec3(4.0f, 0.0f, 0.0f));
}

// Stands outside the fixture because it needs an assets folder without a settings file.
TEST(AudioPlayerDefaultsTest, WithoutSettingsBothFactorsAreOne) {
    testing_support::TempAssets assets;
    TestWorld world{TestWorldOptions{.assetsRoot = assets.root(), .standardServices = true}};
    engine::Entity& e = world.entity("AudioPlayer");
    e.add<engine::AudioSource>();
    AudioPlayer& player = e.add<AudioPlayer>();
    EXPECT_FLOAT_EQ(player.getSfxVolume(), 1.0f);
    EXPECT_FLOAT_EQ(player.getMusicVolume(), 1.0f);
}

}  // namespace
