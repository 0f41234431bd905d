// The registered player is a weak reference: once its scene is gone nothing plays until the next
// scene's player registers.
#include "game/audio/GlobalAudioPlayer.h"

#include "engine/Resets.h"

namespace game {

[[maybe_unused]] static const bool kGlobalAudioReset =
    engine::Resets::add([] { GlobalAudioPlayer::audioPlayer.reset(); });

void GlobalAudioPlayer::PlaySFX(const std::string& sfxName) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFX(sfxName);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, engine::Vec3 position) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFXAtPosition(sfxName, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& sfxName, engine::Vec3 position,
                                          engine::Entity* parent) {
    if (audioPlayer && !sfxName.empty()) audioPlayer->playSFXAtPosition(sfxName, position, parent);
}

void GlobalAudioPlayer::PlayMusic(const std::string& musicName) {
    if (audioPlayer) audioPlayer->playMusic(musicName);
}

}  // namespace game
