// The animation tests' fixture and the reflection of its helpers.
#include "AnimationFixture.h"

#include "engine/Calls.h"
#include "engine/Reflection.h"

namespace animation_test {

using engine::Animator;
using engine::AnimatorController;
using engine::Assets;

namespace {
// Takes the root of a folder that already exists, so the fixture declares `assets_` ahead of
// `world_`; members are built in that order.
testing_support::TestWorldOptions optionsFor(const testing_support::TempAssets& assets) {
    testing_support::TestWorldOptions options;
    options.assetsRoot = assets.root();
    options.standardServices = true;
    return options;
}

// The constant exists for its initialiser, which registers the names at start-up, so that clip
// data can write "Left" for an enum argument.
const bool sidesRegistered = engine::registerEnum<EventRecorder::Side>(
    "Side", {{"Left", EventRecorder::Side::Left}, {"Right", EventRecorder::Side::Right}});
}  // namespace

void ReadyOnExit::onStateExit(engine::Entity& animatorEntity) {
    if (notify) engine::sendMessage(animatorEntity, "Ready");
}

// Records first, then switches the entity off while the animator is still in the middle of its
// events.
void EventRecorder::Vanish() {
    calls.push_back("Vanish");
    entity().setActive(false);
}

// Re-enters the animator from one of its own events; without an animator it only records.
void EventRecorder::Pull(std::string trigger) {
    calls.push_back("Pull:" + trigger);
    if (auto* animator = entity().get<engine::Animator>()) animator->setTrigger(engine::Name(trigger));
}

AnimationTest::AnimationTest() : world_(optionsFor(assets_)) {}

// Each call points `calls()` and `arm()` at the new model, so read the previous one's results
// first.
Animator& AnimationTest::makeAnimator(const std::string& controllerName) {
    engine::Entity& model = world_.entity("Model");
    arm_ = &world_.entity("Arm", &model);
    recorder_ = &model.add<EventRecorder>();
    Animator& animator = model.add<Animator>();
    animator.controller = Assets::load<AnimatorController>(controllerName);
    return animator;
}

}  // namespace animation_test

using animation_test::EventRecorder;
using animation_test::ReadyOnExit;

// Events find methods by these names; one left out here is not reachable from a clip.
KNOCKABOUT_REFLECT(EventRecorder, engine::Behaviour) {
    t.method("Hit", &EventRecorder::Hit);
    t.method("Ready", &EventRecorder::Ready);
    t.method("Mark", &EventRecorder::Mark);
    t.method("Shake", &EventRecorder::Shake);
    t.method("Count", &EventRecorder::Count);
    t.method("Face", &EventRecorder::Face);
    t.method("Vanish", &EventRecorder::Vanish);
    t.method("Pull", &EventRecorder::Pull);
}

KNOCKABOUT_STATE_BEHAVIOUR(ReadyOnExit, engine::StateBehaviour) {
    t.field("notify", &ReadyOnExit::notify);
}
