// Where the sandbox scene's components read keys until the input service is wired in: the window driver
// sets a key query (SDL's keyboard state); headless runs have none and every key reads as up.
// TODO(lead): replace the query with Input::held once the input service lands.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class SandboxInput {
  public:
    using KeyQuery = std::function<bool(std::string_view key)>;
    /// Sets the function that tells whether a key ("left", "right", "up", "down", "space") is held.
    static void setKeyQuery(KeyQuery query);
    /// Whether a key is held now.
    [[nodiscard]] static bool held(std::string_view key);
};

}  // namespace engine
