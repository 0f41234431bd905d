// Plays a named sound where its object starts; the sound is parented to the object and goes with it.
#pragma once

#include <string>

#include "engine/Component.h"

namespace game {

class PlaySFXOnStart : public engine::Behaviour {
public:
    /// The sound's name.
    std::string sfx;

    /// Plays `sfx` at the own position, under the own object.
    void onStart() override;
};

}  // namespace game
