// The audio service: a software mixer of any number of voices with mixer groups, feeding one device.
// Every frame it reads each voice's source (volume, spatial blend, minimum distance, position against
// the listener), mixes the frames the device wants, and keeps the sum from clipping. A pause holds the
// voices of every source that does not opt out of it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Services.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioMixer : public AudioService {
public:
    /// Mixes into `device` (AudioDevice::none() when null).
    explicit AudioMixer(std::unique_ptr<AudioDevice> device);
    ~AudioMixer() override;

    /// The mixer installed in the live engine, or null.
    [[nodiscard]] static AudioMixer* current();

    /// Frame step 10: mixes the time that has passed (real time: slow motion does not slow sound).
    void update(float unscaledDelta) override;

    /// Starts a voice for a source; a non-one-shot replaces the source's previous one.
    void start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot, float volumeScale);
    /// Stops every voice of a source.
    void stop(const AudioSource& source);
    /// Whether a source has a voice sounding.
    [[nodiscard]] bool isPlaying(const AudioSource& source) const;
    /// Whether what it mixes goes anywhere (a device, a file); a mixer that only keeps time needs no samples.
    [[nodiscard]] bool playsSound() const { return !device_->discards(); }
    /// Voices sounding now.
    [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }

    /// A group's volume, 0–1 (a group not set yet is at 1).
    void setGroupVolume(const std::string& group, float volume);
    [[nodiscard]] float groupVolume(const std::string& group) const;
    /// A group's duck, 0–1, on top of its volume: what lowers the music under a sting leaves the volume
    /// a slider set alone (a group not ducked is at 1).
    void setGroupDuck(const std::string& group, float duck);
    [[nodiscard]] float groupDuck(const std::string& group) const;
    /// Volume of everything, 0–1.
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return master_; }
    /// Holds every voice where it is, after a few milliseconds' fade (sources with ignoreListenerPause
    /// go on; voices started meanwhile wait); false resumes them, fading in.
    void setPaused(bool paused) { paused_ = paused; }
    /// Whether voices are held.
    [[nodiscard]] bool paused() const { return paused_; }

    /// Mixes `frames` stereo frames into `out` (interleaved) and advances the voices; with `out` null it
    /// only advances them. The benchmark calls it directly.
    void mix(float* out, int frames);

private:
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        size_t position = 0;
        bool oneShot = false;
        bool loop = false;
        float scale = 1.0f;
        float gainLeft = 0.0f;
        float gainRight = 0.0f;
        bool started = false;
    };
    struct Group {
        float volume = 1.0f;
        float duck = 1.0f;
    };
    void loadGroupSettings();
    [[nodiscard]] const Group* group(const std::string& name) const;
    void targetGains(const Voice& v, const Vec3& listener, const Vec3& right, bool hasListener, float& left,
                     float& rightGain) const;

    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    std::map<std::string, Group, std::less<>> groups_;
    std::vector<float> buffer_;
    float master_ = 1.0f;
    bool paused_ = false;
    double pendingFrames_ = 0.0;
};

}  // namespace engine
