// The duck is a factor of its own on the mixer group, so it leaves the volume the pause menu's slider
// set alone. It moves in real time: the game-over and level-complete screens may slow or stop the clock.
#include "game/audio/MusicDuck.h"

#include <algorithm>

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"

namespace game {

KNOCKABOUT_REFLECT(MusicDuck, engine::Behaviour) {
    t.field("duckTo", &MusicDuck::duckTo);
    t.field("fadeDown", &MusicDuck::fadeDown);
    t.field("fadeUp", &MusicDuck::fadeUp);
    t.field("group", &MusicDuck::group);
}

void MusicDuck::onUpdate() {
    if (!sting_) sting_ = entity().get<engine::AudioSource>();
    const float low = std::clamp(duckTo, 0.0f, 1.0f);
    const bool ducking = sting_ && sting_->isPlaying();
    if (!ducking && level_ == 1.0f) return;
    // Linear in gain over the fade's time; a fade of 0 jumps.
    const float fade = ducking ? fadeDown : fadeUp;
    const float step = fade > 0.0f ? (1.0f - low) * engine::Time::unscaledDelta() / fade : 1.0f;
    level_ = ducking ? std::max(low, level_ - step) : std::min(1.0f, level_ + step);
    engine::Audio::setGroupDuck(group, level_);
}

void MusicDuck::onDisable() {
    if (level_ == 1.0f) return;
    level_ = 1.0f;
    engine::Audio::setGroupDuck(group, level_);
}

}  // namespace game
