// Marks the ears that 3D sounds are heard from; it sits on the main camera. Without one, every sound
// is heard flat.
#pragma once

#include "engine/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    ~AudioListener() override;

    /// The first enabled listener on an active entity, in scene order, or null.
    [[nodiscard]] static AudioListener* main();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
