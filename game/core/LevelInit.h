// LevelInit: the bootstrap every playable scene holds. When created it applies the game settings, makes
// sure the scene has its global objects (audio player, input manager, interface, game camera) when asked
// to, schedules the level music, shows the start screen and gets the adverts ready.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Entity;
}

namespace game {

class GameSettings;

class LevelInit : public engine::Behaviour {
public:
    /// Sound name of the level's music.
    std::string LevelMusic = "Music";
    /// Screen shown at start; empty shows none.
    std::string showMenuAtStart;
    /// Whether to start the level music.
    bool playMusic = true;
    /// Create the interface from "UI" when the scene has none.
    bool createUI = false;
    /// Create the input manager from "InputManager" when the scene has none.
    bool createInputManager = false;
    /// Create the audio player from "AudioPlayer" when the scene has none.
    bool createAudioPlayer = false;
    /// Create the game camera from "GameCamera" when the scene has none.
    bool createGameCamera = false;

    /// The start-up sequence, in its fixed order.
    void onCreate() override;
    /// Shows the start screen on an interface listed after this object in the scene.
    void onStart() override;
    /// Starts the level music on the audio player this component created; reached as "PlayMusic".
    void PlayMusic();

private:
    /// Sets the time scale and the target frame rate from the settings, when there are any.
    void applySettings();
    /// Creates the four global objects that the scene lacks and is asked for, in order.
    void createGlobalObjects();
    /// Creates the named template at the origin; a missing one, or one without what its part needs (Roles),
    /// is a data error and gives null.
    engine::Entity* createFromTemplate(const char* name);
    /// Shows the start screen alone on the scene's UIManager.
    void ShowMenuAtStart();

    /// The audio player object created here, if any.
    engine::Ref<engine::Entity> audioplayer;
    /// The settings loaded at start.
    std::shared_ptr<GameSettings> settings;
    /// The start screen is shown at start, once the scene's interface exists.
    bool startScreenWaits_ = false;
};

}  // namespace game
