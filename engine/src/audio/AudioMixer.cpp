// The software mixer. Gains are worked out once per mixed block from the sources as they are now and
// ramped from the previous block's, so volume changes and moving sources do not click.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {
// Above this the sum is bent smoothly towards full scale instead of being cut off.
constexpr float kKnee = 0.9f;
// One frame's mix is at most this long, so a stall does not mix seconds at once.
constexpr int kMaxBlockFrames = AudioClip::kSampleRate / 2;
// A paused voice fades out over this many frames (about 6 ms) before it is held: no click, and it is
// held all but where it was.
constexpr int kPauseFadeFrames = 256;

// Volumes are 0–1; a non-number would turn the whole mix into noise, so it silences instead.
float volume01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float softClip(float x) {
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -bent : bent;
}
}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : AudioDevice::none()) {
    loadGroupSettings();
}

// "audio": {"mixerGroups": {"Music": 0.8, "SFX": 1}} in the project settings.
void AudioMixer::loadGroupSettings() {
    const nlohmann::json* audio = ProjectSettings::section("audio");
    if (!audio) return;
    const auto groups = audio->find("mixerGroups");
    if (groups == audio->end()) return;
    if (!groups->is_object())
        return Log::dataError("ProjectSettings.json", "/audio/mixerGroups", "expected an object");
    for (const auto& [name, volume] : groups->items()) {
        if (volume.is_number())
            setGroupVolume(name, volume.get<float>());
        else
            Log::dataError("ProjectSettings.json", "/audio/mixerGroups/" + name,
                           "expected a volume from 0 to 1");
    }
}

AudioMixer::~AudioMixer() = default;

AudioMixer* AudioMixer::current() {
    Engine* engine = Engine::currentOrNull();
    return engine ? dynamic_cast<AudioMixer*>(&engine->audio()) : nullptr;
}

void AudioMixer::start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                       float volumeScale) {
    if (!clip || clip->frames() == 0) return;
    if (!oneShot)
        std::erase_if(voices_, [&](const Voice& v) { return !v.oneShot && v.source.get() == &source; });
    Voice v;
    v.source = Ref<AudioSource>(&source);
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    v.scale = volumeScale;
    voices_.push_back(std::move(v));
}

void AudioMixer::stop(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source; });
}

bool AudioMixer::isPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source; });
}

void AudioMixer::setGroupVolume(const std::string& group, float volume) {
    groups_[group].volume = volume01(volume);
}

void AudioMixer::setGroupDuck(const std::string& group, float duck) {
    groups_[group].duck = volume01(duck);
}

const AudioMixer::Group* AudioMixer::group(const std::string& name) const {
    const auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : &it->second;
}

void AudioMixer::setMasterVolume(float volume) {
    master_ = volume01(volume);
}

float AudioMixer::groupVolume(const std::string& name) const {
    const Group* g = group(name);
    return g ? g->volume : 1.0f;
}

float AudioMixer::groupDuck(const std::string& name) const {
    const Group* g = group(name);
    return g ? g->duck : 1.0f;
}

void AudioMixer::targetGains(const Voice& v, const Vec3& listener, const Vec3& right, bool hasListener,
                             float& left, float& rightGain) const {
    const AudioSource& s = *v.source;
    const Group* g = group(s.outputGroup);
    float gain = std::max(0.0f, s.volume) * v.scale * master_ * (g ? g->volume * g->duck : 1.0f);
    float pan = 0.0f;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && hasListener) {
        const Vec3 offset = s.transform().position() - listener;
        const float distance = glm::length(offset);
        const float minDistance = std::max(s.minDistance, 1e-3f);
        const float attenuation = distance <= minDistance ? 1.0f : minDistance / distance;
        gain *= 1.0f - blend + blend * attenuation;
        if (distance > 1e-4f) pan = blend * glm::dot(offset / distance, right);
    }
    // Equal-power pan, scaled so a centred sound keeps its full level in each ear.
    const float angle = (pan + 1.0f) * math::kPi * 0.25f;
    left = gain * std::cos(angle) * std::sqrt(2.0f);
    rightGain = gain * std::sin(angle) * std::sqrt(2.0f);
}

void AudioMixer::mix(float* out, int frames) {
    if (out) std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    const AudioListener* listener = AudioListener::main();
    const Vec3 ears = listener ? listener->transform().position() : Vec3(0.0f);
    const Vec3 right = listener ? listener->transform().right() : Vec3(1.0f, 0.0f, 0.0f);
    const bool discard = out == nullptr;
    const float invFrames = 1.0f / static_cast<float>(std::max(frames, 1));
    for (Voice& v : voices_) {
        // A source that has gone takes its sounds with it.
        if (!v.source) {
            v.clip.reset();
            continue;
        }
        if (!v.oneShot) v.loop = v.source->loop;
        float left = 0.0f;
        float rightGain = 0.0f;
        int span = frames;
        if (paused_ && !v.source->ignoreListenerPause) {
            // Held: a voice not yet heard waits silently, one that was heard fades out first.
            if (!v.started || (v.gainLeft == 0.0f && v.gainRight == 0.0f)) continue;
            span = std::min(frames, kPauseFadeFrames);
        } else {
            targetGains(v, ears, right, listener != nullptr, left, rightGain);
        }
        if (!v.started) {
            v.gainLeft = left;
            v.gainRight = rightGain;
            v.started = true;
        }
        const AudioClip& clip = *v.clip;
        const size_t clipFrames = clip.frames();
        const int ch = clip.channels;
        const float* samples = discard ? nullptr : clip.samples().data();
        const float invSpan = span == frames ? invFrames : 1.0f / static_cast<float>(span);
        int f = 0;
        if (discard) {
            f = span;
            v.position += static_cast<size_t>(span);
            if (v.position >= clipFrames) v.position = v.loop ? v.position % clipFrames : clipFrames;
        }
        for (; f < span; ++f) {
            if (v.position >= clipFrames) {
                if (!v.loop) break;
                v.position = 0;
            }
            const float t = static_cast<float>(f) * invSpan;
            const float gl = v.gainLeft + (left - v.gainLeft) * t;
            const float gr = v.gainRight + (rightGain - v.gainRight) * t;
            const float* s = samples + v.position * ch;
            out[f * 2] += s[0] * gl;
            out[f * 2 + 1] += s[ch - 1] * gr;
            ++v.position;
        }
        v.gainLeft = left;
        v.gainRight = rightGain;
        if (v.position >= clipFrames && !v.loop) v.clip.reset();
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
    if (discard) return;
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) out[i] = softClip(out[i]);
}

void AudioMixer::update(float unscaledDelta) {
    pendingFrames_ += static_cast<double>(std::max(0.0f, unscaledDelta)) * AudioClip::kSampleRate;
    const auto elapsed = static_cast<int>(pendingFrames_);
    pendingFrames_ -= elapsed;
    const int frames = std::min(device_->framesWanted(elapsed), kMaxBlockFrames);
    if (frames <= 0) return;
    // Nowhere to send the sound: keep time so sounds still end when they should.
    if (device_->discards()) return mix(nullptr, frames);
    buffer_.resize(static_cast<size_t>(frames) * 2);
    mix(buffer_.data(), frames);
    device_->write(buffer_.data(), frames);
}

}  // namespace engine
