// The game's sounds as data: the "AudioPlayer" template loads quietly, every sound name that code or data
// asks for is in its list, every clip it names loads, and the levels are as designed: no clip is cut at
// full scale, effects are short and start and end at silence, the music loops on whole bars, and through
// the real player and mixer every hit stands clear of the level music, yet the music is not lost under them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/ProjectSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

/// The names the game's code asks for by constant.
const char* const kCodeNames[] = {game::SoundNames::Music,
                                  game::SoundNames::FootStep,
                                  game::SoundNames::Drop,
                                  game::SoundNames::DefendHit,
                                  game::SoundNames::EnemyGroundPunchHit,
                                  game::SoundNames::EnemyDeath,
                                  game::SoundNames::ButtonStart};

/// The landed blows the music must sit under.
const char* const kHits[] = {"PunchHit", "PunchHitHeavy",       "KickHit",   "KickHitHeavy",
                             "SlashHit", "EnemyGroundPunchHit", "DefendHit", "KneeHit"};

/// Music loops are whole bars of four beats at 120 beats a minute.
constexpr float kBarSeconds = 2.0f;
/// An effect longer than this is no longer short.
constexpr float kLongestEffect = 1.0f;
/// The synthesiser cuts at full scale; a clip this loud has no room for the mix.
constexpr float kLoudestSample = 0.9f;
/// A clip's first and last sample must be this close to silence, or it clicks.
constexpr float kEdge = 0.02f;
/// Loudness is the loudest stretch this long, as a person hears a short sound.
constexpr int kWindowFrames = engine::AudioClip::kSampleRate / 20;
/// How far the game camera hears the fight from (levels.py: 14.2 m in front of the band's middle).
constexpr float kCameraDistance = 14.2f;
/// How far every hit's loudest stretch stands over a level music's level (its RMS)...
constexpr float kHitsOverMusicMinDb = 8.0f;
constexpr float kHitsOverMusicMaxDb = 14.0f;
/// ...and over the music's own loudest stretch.
constexpr float kHitsOverLoudestMusicDb = 2.0f;

/// Where a name is asked for, for the failure message.
using Requests = std::map<std::string, std::set<std::string>>;

/// Data fields that hold a sound name: their key speaks of a sound and their value is a string.
bool isSoundField(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("sfx") != std::string::npos || lower.find("sound") != std::string::npos ||
           lower.find("voice") != std::string::npos || key == "LevelMusic";
}

void collectNames(const nlohmann::json& node, const std::string& where, Requests& out) {
    if (node.is_array()) {
        for (const auto& item : node) collectNames(item, where, out);
        return;
    }
    if (!node.is_object()) return;
    // An animation event or a call by name playing a sound.
    const auto method = node.find("method");
    const auto argument = node.find("string");
    if (method != node.end() && argument != node.end() && *method == "PlaySFX" && argument->is_string())
        out[argument->get<std::string>()].insert(where);
    for (const auto& [key, value] : node.items()) {
        if (value.is_string() && isSoundField(key) && !value.get<std::string>().empty())
            out[value.get<std::string>()].insert(where + " (" + key + ")");
        else
            collectNames(value, where, out);
    }
}

/// Every sound name the code, the data and the content scripts' lists ask for.
Requests requestedNames() {
    Requests out;
    for (const char* name : kCodeNames) out[name].insert("game/core/GameNames.h");
    const fs::path assets(KNOCKABOUT_ASSETS_DIR);
    // The content scripts list the names they give out, one a line.
    for (const auto& file : fs::directory_iterator(assets / ".." / "scripts" / "content")) {
        const std::string listName = file.path().filename().string();
        if (!listName.ends_with("sound-names.txt")) continue;
        std::ifstream listed(file.path());
        for (std::string line; std::getline(listed, line);)
            if (!line.empty()) out[line].insert("scripts/content/" + listName);
    }
    for (const auto& file : fs::recursive_directory_iterator(assets)) {
        const fs::path& path = file.path();
        if (path.extension() != ".json" || path.parent_path().filename() == "Audio") continue;
        std::ifstream in(path);
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        collectNames(data, fs::relative(path, assets).string(), out);
    }
    return out;
}

engine::Entity* spawnAudioPlayer(TestWorld& world) {
    const auto templ = engine::Assets::tryLoad<engine::Template>(game::ResourceNames::AudioPlayer);
    if (!templ) return nullptr;
    return world.scene().spawn(templ.get(), engine::Vec3(0.0f));
}

float toDb(float level) {
    return 20.0f * std::log10(std::max(level, 1e-9f));
}

/// The loudest window's RMS, the RMS of the whole (a music's level) and the peak of one channel of
/// interleaved stereo.
struct Loudness {
    float window = 0.0f;
    float rms = 0.0f;
    float peak = 0.0f;
};

Loudness measure(const std::vector<float>& stereo) {
    Loudness l;
    const size_t frames = stereo.size() / 2;
    double sum = 0.0;
    double total = 0.0;
    for (size_t f = 0; f < frames; ++f) {
        const float s = stereo[f * 2];
        l.peak = std::max(l.peak, std::abs(s));
        sum += static_cast<double>(s) * s;
        total += static_cast<double>(s) * s;
        if (f >= static_cast<size_t>(kWindowFrames)) {
            const float gone = stereo[(f - kWindowFrames) * 2];
            sum -= static_cast<double>(gone) * gone;
        }
        if (f + 1 >= static_cast<size_t>(kWindowFrames))
            l.window = std::max(l.window, static_cast<float>(std::sqrt(std::max(sum, 0.0) / kWindowFrames)));
    }
    if (frames > 0) l.rms = static_cast<float>(std::sqrt(total / static_cast<double>(frames)));
    return l;
}

/// Mixes `seconds` of whatever plays now.
std::vector<float> mixFor(float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate) * 2, 0.0f);
    auto* mixer = engine::AudioMixer::current();
    constexpr int kBlock = 4096;
    for (size_t at = 0; mixer && at < out.size() / 2; at += kBlock) {
        const int frames = static_cast<int>(std::min<size_t>(kBlock, out.size() / 2 - at));
        mixer->mix(out.data() + at * 2, frames);
    }
    return out;
}

float longestClip(const game::AudioItem& item) {
    float longest = 0.0f;
    for (const auto& clip : item.clip)
        if (clip) longest = std::max(longest, clip->length());
    return longest;
}

bool isMusic(const std::string& name) {
    // Level music starts with the word, the selection screen's "MenuMusic" ends with it.
    return name.starts_with(game::SoundNames::Music) || name.ends_with(game::SoundNames::Music);
}

}  // namespace

TEST(SoundData, TheTemplateLoadsQuietlyOnAMixerGroupAndRegisters) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity* player = spawnAudioPlayer(world);
    ASSERT_NE(player, nullptr);
    world.step(2);
    EXPECT_THAT(world.log().lines(), testing::IsEmpty());
    auto* audio = player->get<game::AudioPlayer>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(game::GlobalAudioPlayer::audioPlayer.get(), audio);
    auto* source = player->get<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    const nlohmann::json* settings = engine::ProjectSettings::section("audio");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->at("mixerGroups").contains(source->outputGroup)) << source->outputGroup;

    std::set<std::string> seen;
    for (const game::AudioItem& item : audio->AudioList) {
        EXPECT_FALSE(item.name.empty());
        // Two entries of one name would both play at once.
        EXPECT_TRUE(seen.insert(item.name).second) << item.name << " is listed twice";
        EXPECT_FALSE(item.clip.empty()) << item.name;
        for (const auto& clip : item.clip) {
            ASSERT_NE(clip, nullptr) << item.name;
            EXPECT_GT(clip->frames(), 0u) << item.name;
        }
    }
}

TEST(SoundData, EverySoundNameAskedForIsListed) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity* player = spawnAudioPlayer(world);
    ASSERT_NE(player, nullptr);
    std::set<std::string> listed;
    for (const game::AudioItem& item : player->get<game::AudioPlayer>()->AudioList) listed.insert(item.name);

    const Requests requested = requestedNames();
    std::ostringstream missing;
    for (const auto& [name, where] : requested) {
        if (listed.count(name)) continue;
        missing << "\"" << name << "\" asked for in";
        for (const std::string& w : where) missing << " " << w;
        missing << "\n";
    }
    EXPECT_EQ(missing.str(), "");
    // The walk found the characters' and the code's names, so it walks the right places.
    EXPECT_TRUE(requested.count("PunchHit"));
    EXPECT_TRUE(requested.count(game::SoundNames::ButtonStart));
}

TEST(SoundData, ClipsLeaveHeadroomEffectsAreShortAndMusicLoopsOnWholeBars) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity* player = spawnAudioPlayer(world);
    ASSERT_NE(player, nullptr);
    for (const game::AudioItem& item : player->get<game::AudioPlayer>()->AudioList) {
        for (const auto& clip : item.clip) {
            ASSERT_TRUE(clip && !clip->samples().empty()) << item.name;
            float peak = 0.0f;
            for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
            EXPECT_LE(peak, kLoudestSample) << item.name;
            EXPECT_LT(std::abs(clip->samples().front()), kEdge) << item.name << " starts with a click";
            EXPECT_LT(std::abs(clip->samples().back()), kEdge) << item.name << " ends with a click";
            if (isMusic(item.name)) {
                const float bars = clip->length() / kBarSeconds;
                EXPECT_GE(bars, 4.0f) << item.name;
                EXPECT_NEAR(bars, std::round(bars), 0.01f) << item.name << " does not loop on a bar";
            } else {
                EXPECT_LE(clip->length(), kLongestEffect) << item.name;
            }
        }
    }
    EXPECT_THAT(world.log().lines(), testing::IsEmpty());
}

TEST(SoundData, ThroughThePlayerNothingClipsAndTheMusicSitsUnderHitsHeardFromTheCamera) {
    TestWorld world{TestWorldOptions{.standardServices = true}};
    engine::Entity* entity = spawnAudioPlayer(world);
    ASSERT_NE(entity, nullptr);
    auto& player = *entity->get<game::AudioPlayer>();
    auto& source = *entity->get<engine::AudioSource>();

    std::map<std::string, Loudness> levels;
    for (const game::AudioItem& item : player.AudioList) {
        if (isMusic(item.name)) {
            player.playMusic(item.name);
            levels[item.name] = measure(mixFor(longestClip(item)));
            world.scene().destroy(*world.scene().findByName("Music"));
            world.step(1);
        } else {
            player.playSFX(item.name);
            levels[item.name] = measure(mixFor(longestClip(item)));
            source.stop();
        }
        // The mix bends towards full scale above 0.9: nothing alone should get there.
        EXPECT_LT(levels[item.name].peak, 0.9f) << item.name;
        EXPECT_GT(levels[item.name].window, 0.0f) << item.name << " is silent";
    }
    EXPECT_THAT(world.log().lines(), testing::IsEmpty());

    // Hits play where they land, heard from the game camera's distance; the music is flat. Each blow
    // stands clear of every level's music (the selection screen's has no fight over it), yet not so far
    // that the music is lost under the fight, and even the music's loudest stretch stays under it.
    engine::Entity& ears = world.entity("Ears");
    ears.transform().setPosition(engine::Vec3(0.0f, 3.0f, -kCameraDistance));
    ears.add<engine::AudioListener>();
    world.step(10);
    for (const char* hit : kHits) {
        player.playSFXAtPosition(hit, engine::Vec3(0.0f));
        const float heard = toDb(measure(mixFor(kLongestEffect)).window);
        for (const auto& [name, music] : levels) {
            if (!isMusic(name) || name == "MenuMusic") continue;
            EXPECT_GE(heard - toDb(music.rms), kHitsOverMusicMinDb) << hit << " over " << name;
            EXPECT_LE(heard - toDb(music.rms), kHitsOverMusicMaxDb) << hit << " over " << name;
            EXPECT_GE(heard - toDb(music.window), kHitsOverLoudestMusicDb) << hit << " over " << name;
        }
    }
    EXPECT_THAT(world.log().lines(), testing::IsEmpty());
}
