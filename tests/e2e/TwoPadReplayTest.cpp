// Two players on two joypads in Harbour Street: the run's recording keeps each pad apart, so it replays to
// the same hash, and a pad's input moved to the other pad is caught.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/StateHash.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/GameNames.h"
#include "game/core/GlobalPlayerData.h"
#include "support/TestWorld.h"

using engine::InputRecording;

namespace {

constexpr int kFrames = 240;

// Player one takes pad 0, player two joins with pad 1's punch; both walk and fight apart.
void twoPadPlay(engine::ScriptedInput& s) {
    s.setPadConnected(0, true).setPadConnected(1, true);
    s.atFrame(5, [](engine::ScriptedInput& in) { in.tapPad(0, 0); });
    s.atFrame(10, [](engine::ScriptedInput& in) { in.tapPad(1, 2); });
    s.atFrame(20, [](engine::ScriptedInput& in) {
        in.setPadStick(0, {1.0f, 0.0f}).setPadStick(1, {0.0f, 1.0f});
    });
    for (uint64_t f = 60; f < kFrames; f += 25)
        s.atFrame(f, [](engine::ScriptedInput& in) { in.tapPad(0, 2).tapPad(1, 3); });
    s.atFrame(150, [](engine::ScriptedInput& in) { in.setPadStick(1, {-1.0f, 0.0f}); });
}

InputRecording record() {
    testing_support::TestWorld world{{.standardServices = true}};
    EXPECT_TRUE(world.engine().loadSceneNow("Game"));
    twoPadPlay(*engine::ScriptedInput::install());
    InputRecording rec;
    rec.scene = "Game";
    rec.hashEvery = 1000;
    for (int i = 0; i < kFrames; ++i) {
        world.step();
        engine::RecordedFrame f;
        f.frame = world.engine().clock().frameCount;
        f.dt = world.frameSeconds();
        f.input = engine::InputSystem::current()->frame();
        rec.frames.push_back(f);
    }
    EXPECT_EQ(world.scene().findAllWithTag(game::Tags::Player).size(), 2u) << "player two joined";
    EXPECT_EQ(game::GlobalPlayerData::Player2Device, game::SecondDevice::Joypad);
    rec.finalHash = engine::stateHash(world.scene());
    return rec;
}

uint64_t replayedHash(const InputRecording& rec) {
    testing_support::TestWorld world{{.standardServices = true}};
    EXPECT_TRUE(world.engine().loadSceneNow("Game"));
    auto shared = std::make_shared<const InputRecording>(rec);
    engine::InputSystem::current()->setBackend(std::make_unique<engine::ReplayInput>(shared));
    for (const engine::RecordedFrame& f : shared->frames) world.engine().frame(f.dt);
    return engine::stateHash(world.scene());
}

}  // namespace

TEST(TwoPadReplay, ARunOnTwoPadsReplaysToTheSameHash) {
    const InputRecording recorded = record();
    const std::string text = recorded.toText();
    EXPECT_NE(text.find("\"pads\""), std::string::npos);
    std::optional<InputRecording> parsed;
    {
        testing_support::TestWorld quiet;
        parsed = InputRecording::parse(text, "two-pads.replay");
    }
    ASSERT_TRUE(parsed);
    EXPECT_EQ(replayedHash(*parsed), recorded.finalHash);

    // The same input on one pad: player two never joins, and the run differs.
    InputRecording merged = *parsed;
    for (engine::RecordedFrame& f : merged.frames) f.input.pads = engine::padsFromMerged(f.input);
    EXPECT_NE(replayedHash(merged), recorded.finalHash);
}
