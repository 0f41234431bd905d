// Shared fixture of the animation tests: a headless world over a temporary assets folder, a recording
// component that receives clip events and "Ready", and a state behaviour that sends "Ready" on exit.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateBehaviour.h"
#include "support/TestWorld.h"

namespace animation_test {

/// Records every call by name it receives, with its argument, in order.
class EventRecorder : public engine::Behaviour {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Ready() { calls.push_back("Ready"); }
    void Mark(std::string s) { calls.push_back(s); }
    void Shake(float f) { calls.push_back("Shake:" + std::to_string(f).substr(0, 4)); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    enum class Side { Left, Right };
    void Face(Side s) { calls.push_back(s == Side::Left ? "Face:Left" : "Face:Right"); }
    /// Deactivates its own entity from inside an event.
    void Vanish();
    /// Sets a trigger on the sibling animator from inside an event.
    void Pull(std::string trigger);
};

/// Sends "Ready" to the animator's entity when its state is left, if asked to.
class ReadyOnExit : public engine::StateBehaviour {
public:
    bool notify = false;
    void onStateExit(engine::Entity& animatorEntity) override;
};

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest();

    /// Writes Animation/NAME.controller.json or .clip.json.
    void controller(const std::string& name, const std::string& json) {
        write(name + ".controller.json", json);
    }
    void clip(const std::string& name, const std::string& json) { write(name + ".clip.json", json); }
    /// An entity "Model" with a child "Arm", an EventRecorder and an Animator playing `controllerName`.
    engine::Animator& makeAnimator(const std::string& controllerName);
    /// Calls recorded so far.
    [[nodiscard]] const std::vector<std::string>& calls() const { return recorder_->calls; }
    void clearCalls() { recorder_->calls.clear(); }
    [[nodiscard]] engine::Entity& arm() { return *arm_; }

    testing_support::TempAssets assets_;
    testing_support::TestWorld world_;

private:
    void write(const std::string& file, const std::string& json) { assets_.write("Animation/" + file, json); }
    EventRecorder* recorder_ = nullptr;
    engine::Entity* arm_ = nullptr;
};

}  // namespace animation_test
