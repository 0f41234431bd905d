// The engine's services as the frame sees them: one small interface per frame step. The engine starts
// with do-nothing defaults; the physics, input, UI, animation, render and audio services replace them
// (engine/standard/StandardServices.h puts the real ones in).
#pragma once

namespace engine {

class Engine;

/// Frame step 3: the physics step and its trigger callbacks.
class PhysicsService {
public:
    virtual ~PhysicsService() = default;
    /// Advances the world by one fixed step.
    virtual void step(float /*fixedDelta*/) {}
    /// Calls onTriggerEnter for the pairs that began to overlap in the last step.
    virtual void dispatchTriggers() {}
};

/// Frame step 4: reads this frame's input state.
class InputService {
public:
    virtual ~InputService() = default;
    virtual void poll() {}
};

/// Frame step 5: pointer events on the UI canvas.
class UiService {
public:
    virtual ~UiService() = default;
    virtual void dispatchPointerEvents() {}
};

/// Frame step 8: animators advance.
class AnimationService {
public:
    virtual ~AnimationService() = default;
    virtual void advance(float /*scaledDelta*/) {}
};

/// Frame step 10: the scene and the UI are drawn.
class RenderService {
public:
    virtual ~RenderService() = default;
    virtual void render() {}
};

/// Frame step 10: the audio listener and mixer.
class AudioService {
public:
    virtual ~AudioService() = default;
    virtual void update(float /*unscaledDelta*/) {}
};

}  // namespace engine
