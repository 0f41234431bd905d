// The mixer: one-shots and loops into the WAV file device, spatial attenuation and panning, group and
// source volumes as sounds play, and a sum that never clips.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> constantClip(float seconds, float value) {
    auto clip = std::make_shared<AudioClip>();
    clip->setSamples(std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), value));
    return clip;
}

struct Mixer : ::testing::Test {
    // Files a test writes are the world's assets.
    testing_support::TempAssets assets;
    testing_support::TestWorld world{{.assetsRoot = assets.root()}};
    AudioMixer* mixer = nullptr;

    void SetUp() override { install(AudioDevice::none()); }
    void install(std::unique_ptr<AudioDevice> device) {
        auto m = std::make_unique<AudioMixer>(std::move(device));
        mixer = m.get();
        world.engine().setAudio(std::move(m));
    }
    AudioSource& source(Vec3 position = Vec3(0.0f)) {
        Entity& e = world.entity("Source");
        e.transform().setPosition(position);
        return e.add<AudioSource>();
    }
    /// Mixes `frames` and returns the last frame's (left, right).
    Vec2 mixed(int frames = 256) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mixer->mix(out.data(), frames);
        return {out[out.size() - 2], out[out.size() - 1]};
    }
};

TEST_F(Mixer, OneShotAndLoopIntoAWavFile) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("knockabout-mix-" + std::to_string(::getpid()) + ".wav"))
            .string();
    std::string error;
    install(AudioDevice::wavFile(path, error));
    ASSERT_TRUE(error.empty()) << error;

    AudioSource& shot = source();
    shot.playOneShot(constantClip(0.25f, 0.25f));
    AudioSource& music = source();
    music.clip = constantClip(0.1f, 0.1f);
    music.loop = true;
    music.play();
    world.advance(0.5);
    EXPECT_FALSE(shot.isPlaying()) << "the one-shot has ended";
    EXPECT_TRUE(music.isPlaying()) << "the loop goes round";
    music.stop();
    world.advance(0.5);
    install(AudioDevice::none());  // closes the file

    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    AudioClip wav;
    ASSERT_TRUE(AudioClip::fromWav(bytes, wav, error)) << error;
    EXPECT_EQ(wav.channels, 2);
    EXPECT_NEAR(wav.length(), 1.0f, 1.0f / 60.0f) << "one second of frames was run";
    auto level = [&](float t) { return wav.samples()[static_cast<size_t>(t * AudioClip::kSampleRate) * 2]; };
    EXPECT_NEAR(level(0.1f), 0.35f, 1e-3f) << "both sounds";
    EXPECT_NEAR(level(0.3f), 0.1f, 1e-3f) << "the loop alone after the one-shot";
    EXPECT_NEAR(level(0.45f), 0.1f, 1e-3f) << "the loop past its own length";
    for (float t = 0.55f; t < 0.99f; t += 0.01f) ASSERT_EQ(level(t), 0.0f) << "silence after stop at " << t;
}

TEST_F(Mixer, SpatialAttenuationAndPan) {
    Entity& ears = world.entity("Listener");
    ears.add<AudioListener>();
    struct Case {
        float blend;
        float distance;
        float level;
    };
    // Minimum distance 2: full level inside, 2 / distance beyond; blend mixes flat and 3D levels.
    const Case cases[] = {{1.0f, 1.0f, 0.5f},   {1.0f, 2.0f, 0.5f},   {1.0f, 4.0f, 0.25f},
                          {1.0f, 8.0f, 0.125f}, {0.5f, 4.0f, 0.375f}, {0.0f, 40.0f, 0.5f}};
    for (const Case& c : cases) {
        AudioSource& s = source(Vec3(0, 0, c.distance));  // straight ahead: centred
        s.spatialBlend = c.blend;
        s.minDistance = 2.0f;
        s.playOneShot(constantClip(1.0f, 0.5f));
        const Vec2 lr = mixed();
        EXPECT_NEAR(lr.x, c.level, 1e-4f) << "blend " << c.blend << " at " << c.distance;
        EXPECT_NEAR(lr.y, c.level, 1e-4f) << "blend " << c.blend << " at " << c.distance;
        s.stop();
    }
    AudioSource& right = source(Vec3(3, 0, 0));
    right.spatialBlend = 1.0f;
    right.minDistance = 5.0f;
    right.playOneShot(constantClip(1.0f, 0.5f));
    const Vec2 lr = mixed();
    EXPECT_NEAR(lr.x, 0.0f, 1e-4f) << "a sound hard right is silent on the left";
    EXPECT_GT(lr.y, 0.5f) << "and louder than centred on the right (equal power)";
}

TEST_F(Mixer, GroupAndSourceVolumesApplyWhilePlaying) {
    AudioSource& s = source();
    s.outputGroup = "SFX";
    s.loop = true;  // must not make the one-shot loop
    s.playOneShot(constantClip(0.1f, 0.5f), 0.8f);
    EXPECT_NEAR(mixed().x, 0.4f, 1e-4f);
    s.volume = 0.5f;
    mixed();  // ramps to the new level over one block
    EXPECT_NEAR(mixed().x, 0.2f, 1e-4f) << "the source's volume reaches its one-shot";
    mixer->setGroupVolume("SFX", 0.5f);
    mixed();
    EXPECT_NEAR(mixed().x, 0.1f, 1e-4f) << "the group's volume";
    EXPECT_FLOAT_EQ(mixer->groupVolume("Music"), 1.0f);
    mixed(AudioClip::kSampleRate / 10);
    EXPECT_FALSE(s.isPlaying()) << "a one-shot ends at its clip's end even on a looping source";
}

TEST_F(Mixer, ManyLoudVoicesStayInsideFullScale) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
        AudioSource& s = source();
        s.playOneShot(constantClip(1.0f, 0.5f));
        sources.push_back(&s);
    }
    std::vector<float> out(512);
    mixer->mix(out.data(), 256);
    for (float v : out) ASSERT_LE(std::abs(v), 1.0f);
    EXPECT_GT(out[0], 0.95f) << "bent towards full scale, not silenced";
    EXPECT_EQ(mixer->voiceCount(), 12);
    world.scene().destroy(sources[0]->entity());
    world.step();
    mixed();
    EXPECT_EQ(mixer->voiceCount(), 11) << "a destroyed source takes its sound with it";
    sources[1]->setEnabled(false);
    EXPECT_EQ(mixer->voiceCount(), 10) << "so does a disabled one";
}

// The pause menu: the game's sounds hold where they are and come back from there; the menu's own go on.
TEST_F(Mixer, PauseHoldsVoicesAndResumesThemWhereTheyWere) {
    AudioSource& game = source();
    game.playOneShot(constantClip(1.0f, 0.5f));
    EXPECT_NEAR(mixed().x, 0.5f, 1e-4f);
    Audio::setPaused(true);
    EXPECT_TRUE(Audio::paused());
    mixed();  // fades out over a few milliseconds
    std::vector<float> out(512);
    mixer->mix(out.data(), 256);
    for (float v : out) ASSERT_EQ(v, 0.0f) << "held voices are silent";

    AudioSource& menu = source();
    menu.ignoreListenerPause = true;
    menu.playOneShot(constantClip(0.1f, 0.25f));
    EXPECT_NEAR(mixed().x, 0.25f, 1e-4f) << "the menu's click plays through the pause";
    menu.stop();
    AudioSource& late = source();
    late.clip = constantClip(0.5f, 0.125f);
    late.play();
    EXPECT_EQ(mixed().x, 0.0f) << "a sound started during the pause waits for its end";

    // Long past the clip's end in real time, through the engine's own frames, with the clock stopped.
    Time::setTimeScale(0.0f);
    world.advance(2.0);
    EXPECT_TRUE(game.isPlaying()) << "held, not ended";
    EXPECT_TRUE(late.isPlaying());

    Audio::setPaused(false);
    mixer->mix(out.data(), 256);
    EXPECT_NEAR(out[0], 0.125f, 1e-4f) << "the waiting sound starts at once; the held one fades in";
    EXPECT_NEAR(out[510], 0.625f, 1e-2f);
    // About 0.02 s of the one-second clip was heard before the pause: it ends a second later, not before.
    mixed(AudioClip::kSampleRate * 9 / 10);
    EXPECT_TRUE(game.isPlaying()) << "it resumed where it was held";
    mixed(AudioClip::kSampleRate / 10);
    EXPECT_FALSE(game.isPlaying());
}

TEST_F(Mixer, GameCodeSetsGroupVolumesByName) {
    AudioSource& music = source();
    music.outputGroup = "Music";
    music.playOneShot(constantClip(1.0f, 0.5f));
    mixed();
    Audio::setGroupVolume("Music", 0.5f);
    mixed();
    EXPECT_NEAR(mixed().x, 0.25f, 1e-4f) << "a slider's change reaches the music playing";
    EXPECT_FLOAT_EQ(Audio::groupVolume("Music"), 0.5f);
    EXPECT_FLOAT_EQ(Audio::groupVolume("SFX"), 1.0f);
    Audio::setGroupDuck("Music", 0.5f);
    mixed();
    EXPECT_NEAR(mixed().x, 0.125f, 1e-4f) << "a duck lowers the group on top of its volume";
    EXPECT_FLOAT_EQ(Audio::groupVolume("Music"), 0.5f) << "and leaves the slider's volume as it was";
    Audio::setGroupDuck("Music", 1.0f);
    mixed();
    EXPECT_NEAR(mixed().x, 0.25f, 1e-4f);
    struct Case {
        float set, read;
    };
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        Audio::setGroupVolume("SFX", c.set);
        EXPECT_EQ(Audio::groupVolume("SFX"), c.read) << c.set;
        Audio::setMasterVolume(c.set);
        EXPECT_EQ(Audio::masterVolume(), c.read) << c.set;
    }
}

// Without a mixer (the engine's do-nothing audio service) the game's calls are harmless and read the
// defaults.
TEST_F(Mixer, TheFacadeDoesNothingWithoutAMixer) {
    world.engine().setAudio(std::make_unique<AudioService>());
    mixer = nullptr;
    Audio::setPaused(true);
    Audio::setGroupVolume("Music", 0.2f);
    EXPECT_FALSE(Audio::paused());
    EXPECT_FLOAT_EQ(Audio::groupVolume("Music"), 1.0f);
}

// The audio player's way: a source made at run time with a clip loaded by name. Music on a kept root
// goes on looping through a scene load; a sound of the old scene stops with it.
TEST_F(Mixer, MusicOnAKeptRootLoopsAcrossALoad) {
    assets.write("Audio/Loop.sound.json", R"({"frequency": 220, "duration": 0.1})");
    assets.write("scenes/One.json", R"({"entities": [{"name": "Level"}]})");
    assets.write("scenes/Two.json", R"({"entities": [{"name": "Level"}]})");
    ASSERT_TRUE(world.engine().loadSceneNow("One"));

    Entity& root = world.scene().createEntity("AudioRoot");
    world.scene().keepAcrossScenes(root);
    Entity& music = world.scene().createEntity("Music", &root);
    auto& loop = music.add<AudioSource>();
    loop.clip = Assets::load<AudioClip>("Loop");
    ASSERT_TRUE(loop.clip);
    loop.loop = true;
    loop.outputGroup = "Music";
    loop.play();
    auto& effect = world.scene().createEntity("Effect").add<AudioSource>();
    effect.playOneShot(Assets::load<AudioClip>("Loop"));
    ASSERT_EQ(mixer->voiceCount(), 2);

    world.engine().requestSceneLoad("Two");
    world.step();
    EXPECT_EQ(world.engine().activeSceneName(), "Two");
    world.step();
    EXPECT_EQ(mixer->voiceCount(), 1) << "the old scene's sound ends with its source, before its clip does";
    // Well past the clip's 0.1 s: only the loop sounds.
    world.advance(0.5);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(mixer->voiceCount(), 1);
}

}  // namespace
