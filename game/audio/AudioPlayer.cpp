// Sounds by name. Flat sounds are one-shots on the player's own source; positioned sounds get an object
// of their own that a TimeToLive removes when a non-looping clip ends.
#include "game/audio/AudioPlayer.h"

#include "engine/Assets.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/GlobalAudioPlayer.h"
#include "game/core/GameNames.h"
#include "game/core/GameSettings.h"
#include "game/level/TimeToLive.h"

namespace game {

// The last play time is a data field like the others, so a value given there shifts when the entry
// may first be played at a position.
KNOCKABOUT_RECORD(AudioItem) {
    t.field("name", &AudioItem::name);
    t.field("volume", &AudioItem::volume);
    t.field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall);
    t.field("loop", &AudioItem::loop);
    t.field("clip", &AudioItem::clip);
    t.field("lastTimePlayed", &AudioItem::lastTimePlayed);
}

KNOCKABOUT_REFLECT(AudioPlayer, engine::Behaviour) {
    t.field("AudioList", &AudioPlayer::AudioList);
    t.method("playSFX", &AudioPlayer::playSFX);
    t.method("playMusic", &AudioPlayer::playMusic);
}

namespace {
/// Sounds positioned in the world are fully 3D and at full volume within this distance.
constexpr float kPositionedMinDistance = 4.0f;
}  // namespace

void AudioPlayer::onCreate() {
    GlobalAudioPlayer::audioPlayer = this;
    source = entity().get<engine::AudioSource>();
    loadVolumes();
}

// Runs once, from onCreate, and keeps copies of the two factors, so a settings value changed later
// does not reach this player.
void AudioPlayer::loadVolumes() {
    // Without the settings asset both factors stay at 1.
    if (auto settings = engine::Assets::tryLoad<GameSettings>(ResourceNames::GameSettings)) {
        musicVolume = settings->MusicVolume;
        sfxVolume = settings->SFXVolume;
    }
}

engine::AudioSource* AudioPlayer::ownSource() {
    // Looked up again on use, so a source added after onCreate is still found; the flag keeps a
    // player without one from logging on every sound.
    if (!source) source = entity().get<engine::AudioSource>();
    if (!source && !reportedNoSource) {
        reportedNoSource = true;
        engine::Log::info("AudioPlayer on \"" + entity().name() +
                          "\" has no AudioSource: flat sounds are not played");
    }
    return source.get();
}

// `entry` indexes AudioList and is not checked here; the callers pass their own loop index.
std::shared_ptr<engine::AudioClip> AudioPlayer::pickClip(size_t entry) {
    const AudioItem& item = AudioList[entry];
    if (item.clip.empty()) {
        // AudioList is public and can grow after creation, so the flags are sized on use. Resizing
        // keeps the flags already set and starts the new ones at false.
        if (reportedNoClips.size() < AudioList.size()) reportedNoClips.resize(AudioList.size(), false);
        if (!reportedNoClips[entry]) {
            reportedNoClips[entry] = true;
            engine::Log::info("no clips in sfx with name: " + item.name);
        }
        return nullptr;
    }
    // The upper bound is exclusive: three clips give an index of 0, 1 or 2. The early return above
    // keeps an empty list from reaching the draw.
    return item.clip[static_cast<size_t>(engine::Random::range(0, static_cast<int>(item.clip.size())))];
}

// The search goes on after a match, so entries sharing a name all play. This path neither checks
// nor updates lastTimePlayed.
void AudioPlayer::playSFX(const std::string& name) {
    bool found = false;
    for (size_t i = 0; i < AudioList.size(); ++i) {
        if (AudioList[i].name != name) continue;
        found = true;
        // Picked before the source is checked, so the random draw happens even when there is no
        // source to play on.
        std::shared_ptr<engine::AudioClip> clip = pickClip(i);
        engine::AudioSource* own = ownSource();
        if (AudioList[i].clip.empty() || !own) continue;
        own->playOneShot(clip);
        // These stay on the shared source, so after several matches the last entry's values
        // remain. With sfxVolume 0.5 and an entry volume of 0.8 the source is left at 0.4.
        own->volume = sfxVolume * AudioList[i].volume;
        own->loop = AudioList[i].loop;
    }
    if (!found) engine::Log::info("no sfx found with name: " + name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, engine::Vec3 worldPosition,
                                    engine::Entity* parent) {
    bool found = false;
    const auto now = static_cast<float>(engine::Time::time());
    for (size_t i = 0; i < AudioList.size(); ++i) {
        AudioItem& item = AudioList[i];
        if (item.name != name) continue;
        found = true;
        // Leaves the whole call, so later entries of the same name are held back too. With a
        // minimum of 0.5 and a last play at 10.0, a call at 10.3 is refused and one at 10.5 plays.
        // An entry still at the default of 0 is likewise refused until game time reaches its
        // minimum.
        if (now - item.lastTimePlayed < item.MinTimeBetweenCall) return;
        // Stamped before the clip is picked, so an entry without clips also counts as played.
        item.lastTimePlayed = now;
        std::shared_ptr<engine::AudioClip> clip = pickClip(i);
        // An entry without clips plays nothing; one whose picked clip failed to load still gets its object.
        if (item.clip.empty()) continue;
        spawnPositioned(item, clip, worldPosition, parent);
    }
    if (!found) engine::Log::info("no sfx found with name: " + name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, engine::Vec3 worldPosition) {
    playSFXAtPosition(name, worldPosition, &transform().root().entity());
}

void AudioPlayer::spawnPositioned(const AudioItem& item, const std::shared_ptr<engine::AudioClip>& clip,
                                  engine::Vec3 worldPosition, engine::Entity* parent) {
    engine::Entity& sound = entity().scene().createEntity(item.name, parent);
    sound.transform().setPosition(worldPosition);
    auto& player = sound.add<engine::AudioSource>();
    player.clip = clip;
    player.spatialBlend = 1.0f;
    player.minDistance = kPositionedMinDistance;
    player.volume = item.volume * sfxVolume;
    // Reads the stored reference and not ownSource(), so a missing source gives an empty group
    // without logging the message about flat sounds.
    engine::AudioSource* own = source.get();
    player.outputGroup = own ? own->outputGroup : std::string();
    player.loop = item.loop;
    player.play();
    // The object lasts as long as its clip: a 1.5 second clip sets LifeTime to 1.5. A looping
    // sound, or one with a null clip, gets no TimeToLive and stays until something else removes
    // it.
    if (!item.loop && clip) sound.add<TimeToLive>().LifeTime = clip->length();
}

void AudioPlayer::playMusic(const std::string& name) {
    // Created before the search, so an unknown name still leaves a silent "Music" object, and
    // nothing is logged. Each call adds another object and does not stop music started earlier.
    engine::Entity& music = entity().scene().createEntity("Music");
    auto& player = music.add<engine::AudioSource>();
    // Through its own group from its first note, so the music's slider and the duck under a sting reach it.
    player.outputGroup = MixerGroups::Music;
    for (size_t i = 0; i < AudioList.size(); ++i) {
        if (AudioList[i].name != name) continue;
        if (AudioList[i].clip.empty()) {
            // Called only for its once-per-entry report; the clip list is empty, so there is no
            // result to use.
            pickClip(i);
            continue;
        }
        // Music takes the first clip, without a random draw. The matches share one source, so a
        // later match replaces the clip and volume of an earlier one.
        player.clip = AudioList[i].clip.front();
        player.loop = true;
        player.volume = AudioList[i].volume * musicVolume;
        player.play();
    }
}

}  // namespace game
