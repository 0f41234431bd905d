// A one-line hook for effect templates that make a sound when they appear.
#include "game/audio/PlaySFXOnStart.h"

#include "engine/Entity.h"
#include "engine/Reflection.h"
#include "game/audio/GlobalAudioPlayer.h"

namespace game {

KNOCKABOUT_REFLECT(PlaySFXOnStart, engine::Behaviour) {
    t.field("sfx", &PlaySFXOnStart::sfx);
}

void PlaySFXOnStart::onStart() {
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position(), &entity());
}

}  // namespace game
