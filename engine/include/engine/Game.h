// The front door through which a game plugs into the engine: game-wide start-up, a hook after each scene
// load, and shutdown. The app and the test world hand the engine one Game (Engine::startGame); the rest
// of the game is components, which the loader finds by their data names.
#pragma once

#include <string_view>

namespace engine {

class Engine;

class Game {
public:
    virtual ~Game() = default;
    /// Game-wide start-up, once: the services are in, no scene has loaded yet.
    virtual void start(Engine& /*engine*/) {}
    /// A scene has loaded: its entities have had onCreate and onEnable, none has started yet.
    virtual void sceneLoaded(Engine& /*engine*/, std::string_view /*sceneName*/) {}
    /// The engine is going: the world is already torn down, the services still exist.
    virtual void shutdown(Engine& /*engine*/) {}
};

}  // namespace engine
