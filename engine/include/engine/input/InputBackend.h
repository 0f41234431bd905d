// Where input comes from: devices (SDL), a script (tests and the bot) or a recording (replay).
#pragma once

#include "engine/input/InputFrame.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    /// Fills `out` with this frame's raw input (called once per frame, at frame step 4).
    virtual void sample(InputFrame& out) = 0;
};

/// No devices at all: nothing is ever held (headless runs without a script).
class NullInputBackend : public InputBackend {
public:
    void sample(InputFrame& out) override { out = InputFrame{}; }
};

}  // namespace engine
