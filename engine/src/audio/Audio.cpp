// The game's handle on the sound: forwards to the mixer of the live engine, if there is one.
#include "engine/audio/Audio.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

// Each call looks up the current mixer afresh and forwards to it, keeping no state here. Without a
// mixer, setters do nothing and their values are not kept for a later one, while getters answer
// with neutral defaults: not paused, and 1 for volumes and ducks.
void Audio::setPaused(bool paused) {
    if (AudioMixer* mixer = AudioMixer::current()) mixer->setPaused(paused);
}

bool Audio::paused() {
    const AudioMixer* mixer = AudioMixer::current();
    return mixer && mixer->paused();
}

void Audio::setGroupVolume(const std::string& group, float volume) {
    if (AudioMixer* mixer = AudioMixer::current()) mixer->setGroupVolume(group, volume);
}

float Audio::groupVolume(const std::string& group) {
    const AudioMixer* mixer = AudioMixer::current();
    // The fallback of 1 means full level, so code that scales by this value still works with no
    // mixer.
    return mixer ? mixer->groupVolume(group) : 1.0f;
}

void Audio::setGroupDuck(const std::string& group, float duck) {
    if (AudioMixer* mixer = AudioMixer::current()) mixer->setGroupDuck(group, duck);
}

float Audio::groupDuck(const std::string& group) {
    const AudioMixer* mixer = AudioMixer::current();
    return mixer ? mixer->groupDuck(group) : 1.0f;
}

void Audio::setMasterVolume(float volume) {
    if (AudioMixer* mixer = AudioMixer::current()) mixer->setMasterVolume(volume);
}

float Audio::masterVolume() {
    const AudioMixer* mixer = AudioMixer::current();
    return mixer ? mixer->masterVolume() : 1.0f;
}

}  // namespace engine
