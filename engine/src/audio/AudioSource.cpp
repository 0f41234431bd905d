// AudioSource and AudioListener: the components talk to the mixer of the live engine; with none
// installed (a bare test world) they do nothing.
#include "engine/audio/AudioSource.h"

#include "core/EnabledList.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {
// Kept by the listeners' own onEnable and onDisable, so the mixer's question each frame costs nothing.
EnabledList<AudioListener>& enabledListeners() {
    // Built on the first call, so no listener depends on the order in which globals are
    // initialised.
    static EnabledList<AudioListener> list;
    return list;
}
}  // namespace

KNOCKABOUT_REFLECT(AudioSource, Behaviour) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("loop", &AudioSource::loop);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("outputGroup", &AudioSource::outputGroup);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    t.method("Play", &AudioSource::play);
    t.method("Stop", &AudioSource::stop);
}

KNOCKABOUT_REFLECT(AudioListener, Behaviour) {}

// Restarts the source's main sound, since the mixer drops its earlier non-one-shot voice first;
// with a null or zero-length clip it returns before that, and the old sound plays on.
void AudioSource::play() {
    if (AudioMixer* mixer = AudioMixer::current(); mixer && isActiveAndEnabled())
        mixer->start(*this, clip, false, 1.0f);
}

// One-shots overlap each other and the main sound, and ignore `loop`. The scale multiplies the
// source's own volume, which is still read for each block: 0.5 at volume 0.8 gives 0.4.
void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (AudioMixer* mixer = AudioMixer::current(); mixer && isActiveAndEnabled())
        mixer->start(*this, oneShot, true, volumeScale);
}

// Ends one-shots too, and has no enabled check, so onDisable() can rely on it.
void AudioSource::stop() {
    if (AudioMixer* mixer = AudioMixer::current()) mixer->stop(*this);
}

// Also true for one-shots and for voices held by a pause.
bool AudioSource::isPlaying() const {
    const AudioMixer* mixer = AudioMixer::current();
    return mixer && mixer->isPlaying(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

// Covers a listener destroyed while still listed, which would leave a dangling pointer for main().
AudioListener::~AudioListener() {
    enabledListeners().remove(*this);
}

AudioListener* AudioListener::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // Listeners of other scenes are passed over; with null the mixer skips distance and panning.
    for (AudioListener* l : enabledListeners().items())
        if (&l->entity().scene() == &engine->scene()) return l;
    return nullptr;
}

void AudioListener::onEnable() {
    enabledListeners().add(*this);
}

void AudioListener::onDisable() {
    enabledListeners().remove(*this);
}

}  // namespace engine
