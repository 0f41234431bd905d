// Recording and replay: a scripted run replays to the same hashes; an edited input is caught at the frame
// it first changes the world; broken replay files give one clear message and no crash.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Reflection.h"
#include "engine/StateHash.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempAssets;
using testing_support::TestWorld;
using testing_support::TestWorldOptions;

namespace {

// Moves by the keys and the stick, so every input leaves a mark on the state hash.
class InputMover : public Behaviour {
public:
    float jumps = 0.0f;
    void onUpdate() override {
        Vec3 p = transform().localPosition();
        // Movement is scaled by the frame's delta, so a replay needs the recorded dt as well as
        // the recorded input to reach the same position.
        if (Input::held("right")) p.x += Time::delta();
        p.y += Input::axis("Joypad Up-Down") * Time::delta();
        if (Input::pressed("space")) jumps += 1.0f;
        transform().setLocalPosition(p);
    }
};

// Moves along x by pad 0 alone and along y by pad 1 alone, so each pad leaves its own mark.
class PadMover : public Behaviour {
public:
    void onUpdate() override {
        Vec3 p = transform().localPosition();
        p.x += Input::padAxis(0, "Joypad Left-Right") * Time::delta();
        p.y += Input::padAxis(1, "Joypad Up-Down") * Time::delta();
        // Nothing else here changes z, so a press on pad 1 shows apart from its stick, which moves
        // y.
        if (Input::padPressed(1, joystickButton(2))) p.z += 1.0f;
        transform().setLocalPosition(p);
    }
};

// Must stay above the last scripted event, the pad pulled out at frame 30, so that the frames
// after it are recorded too.
constexpr int kFrames = 40;

// Recording and replay both fill their world through this, because the hashes can agree only if
// both runs start from the same entities.
void spawnMovers(TestWorld& world) {
    world.spawnWith<InputMover>("Mover");
    world.spawnWith<PadMover>("PadMover");
}

// Shared by the recorder and the replay so that both worlds run with the same services.
TestWorldOptions withServices() {
    TestWorldOptions o;
    o.standardServices = true;
    return o;
}

// Right is held from frame 3 until its release at 20, and the stick is tilted from 10 to 25. Frame
// 14, which a later test edits, lies inside both spans and after the tap of space at 8.
void keysAndStick(ScriptedInput& script) {
    script.pressAt(3, "right").releaseAt(20, "right").tapAt(8, "space");
    script.atFrame(10, [](ScriptedInput& s) { s.setStick({0.0f, 0.6f}); });
    script.atFrame(25, [](ScriptedInput& s) { s.setStick({0.0f, 0.0f}); });
}

// Two pads at once, one pulled out part way.
void twoPads(ScriptedInput& script) {
    // Called directly and not through atFrame, so both pads are connected before the first frame
    // runs.
    script.setPadConnected(0, true).setPadConnected(1, true);
    script.atFrame(5, [](ScriptedInput& s) { s.setPadStick(0, {0.8f, 0.0f}).setPadStick(1, {0.0f, -0.7f}); });
    // Button 2 on pad 1 is the one PadMover watches, so this tap is what moves z.
    script.atFrame(9, [](ScriptedInput& s) { s.tapPad(1, 2); });
    // Pad 0's stick was set to 0.8 at frame 5 and never centred, so the pad goes away while its
    // axis is in use.
    script.atFrame(30, [](ScriptedInput& s) { s.setPadConnected(0, false); });
}

// Records a scripted run of kFrames frames with a hash on every frame.
InputRecording recordScriptedRun(void (*scripted)(ScriptedInput&) = keysAndStick) {
    TestWorld world(withServices());
    spawnMovers(world);
    scripted(*ScriptedInput::install());
    InputRecording rec;
    rec.seed = 0;
    rec.scene = "Test";
    for (int i = 0; i < kFrames; ++i) {
        // The input and the hash are both read after the step, so each record pairs the input a
        // frame used with the state it led to.
        world.step();
        RecordedFrame f;
        f.frame = world.engine().clock().frameCount;
        f.dt = world.frameSeconds();
        f.input = InputSystem::current()->frame();
        f.hash = stateHash(world.scene());
        rec.frames.push_back(f);
    }
    // Nothing steps after the last frame, so this is the same state that the last record's hash
    // describes.
    rec.finalHash = stateHash(world.scene());
    return rec;
}

struct ReplayResult {
    bool matched = false;
    // Empty when no frame's hash differed from the recorded one.
    std::optional<uint64_t> divergence;
};

// Builds a fresh world as the recorder does, swaps the input backend for one that plays the
// recording, and gives the check the hash after each frame. The backend must be in place before
// the first frame, or that frame would run on other input.
ReplayResult replay(const InputRecording& recording) {
    TestWorld world(withServices());
    spawnMovers(world);
    // The backend and the check are given the same constant copy, so both go by the same frames.
    auto shared = std::make_shared<const InputRecording>(recording);
    InputSystem::current()->setBackend(std::make_unique<ReplayInput>(shared));
    ReplayCheck check(shared, "test.replay");
    for (size_t i = 0; i < shared->frames.size(); ++i) {
        // Steps with the recorded dt and not the world's own frame time, since the movers multiply
        // by it.
        world.engine().frame(shared->frames[i].dt);
        check.afterFrame(i, stateHash(world.scene()));
    }
    ReplayResult r;
    r.matched = check.finish(stateHash(world.scene()));
    r.divergence = check.firstDivergence();
    return r;
}

// The recording's text with one frame's record changed by `edit`.
std::string editFrame(const std::string& text, uint64_t frame,
                      const std::function<void(nlohmann::json&)>& edit) {
    std::istringstream in(text);
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        // Parsing throws on a malformed line, so this takes well-formed text only; the truncated
        // cases are made by cutting the string instead.
        auto j = nlohmann::json::parse(line);
        // The header and the end record have no "frame" key and so count as 0. They pass through
        // unchanged as long as no caller asks for frame 0.
        if (j.value("frame", uint64_t{0}) == frame) {
            edit(j);
            // Only the edited line is written anew, and its keys come out in sorted order, so its
            // text may differ from the writer's in more than the edit.
            line = j.dump();
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace

TEST(Recording, ReplayOfAScriptedRunEndsWithTheSameHash) {
    const InputRecording recorded = recordScriptedRun();
    // Through text and back, as a file would go.
    TestWorld quiet;
    auto parsed = InputRecording::parse(recorded.toText(), "test.replay");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->frames.size(), static_cast<size_t>(kFrames));
    // With frames counted from 1, index 7 is frame 8, where the script taps space.
    EXPECT_EQ(parsed->frames[7].input, recorded.frames[7].input);
    const ReplayResult r = replay(*parsed);
    EXPECT_TRUE(r.matched);
    EXPECT_FALSE(r.divergence);
}

TEST(Recording, EachPadIsRecordedAndReplayedOnItsOwn) {
    const InputRecording recorded = recordScriptedRun(twoPads);
    TestWorld quiet;
    const std::string text = recorded.toText();
    auto parsed = InputRecording::parse(text, "pads.replay");
    ASSERT_TRUE(parsed);
    for (size_t i = 0; i < recorded.frames.size(); ++i)
        EXPECT_EQ(parsed->frames[i].input, recorded.frames[i].input) << i;
    EXPECT_TRUE(replay(*parsed).matched);

    // Pad 1's stick alone, changed in one frame, changes the run there.
    const std::string edited = editFrame(text, 12, [](nlohmann::json& j) {
        // Entry 1 is pad 1, whose stick has been at y -0.7 since frame 5. Zeroing it drops one
        // frame of movement in y, so the hash differs from frame 12 on.
        j["pads"][1]["stick"] = {0.0, 0.0};
    });
    auto changed = InputRecording::parse(edited, "pads.replay");
    ASSERT_TRUE(changed);
    LogCapture log;
    EXPECT_EQ(replay(*changed).divergence, std::optional<uint64_t>(12u));
}

// Files from before pads were told apart hold every pad at once: all of it is pad 0's, and a run that
// uses no second pad still writes that form. (The header leaves hashEvery to its default of 1.)
TEST(Recording, AFrameWithoutPadsGivesAllTheJoypadToPadZero) {
    TestWorld quiet;
    const std::string old =
        "{\"replay\":1,\"seed\":1,\"scene\":\"Sandbox\"}\n"
        "{\"frame\":1,\"dt\":0.02,\"held\":[\"joystick button 2\"],\"down\":[\"joystick button 2\"],"
        "\"stick\":[0.5,0.0],\"dpad\":4,\"joypad\":true}\n"
        "{\"end\":true,\"frames\":1,\"finalHash\":\"0000000000000000\"}\n";
    LogCapture log;
    auto parsed = InputRecording::parse(old, "old.replay");
    ASSERT_TRUE(parsed) << (log.lines().empty() ? "" : log.lines().back());
    const PadFrames& pads = parsed->frames[0].input.pads;
    // Button 2 is bit 2, so held and down are both 1 << 2 = 4, and up is 0 because the record has
    // no "up". The dpad value 4 equals kDpadLeft, and the last field comes from "joypad".
    EXPECT_EQ(pads[0], (PadFrame{4u, 4u, 0u, Vec2(0.5f, 0.0f), kDpadLeft, true}));
    EXPECT_EQ(pads[1], PadFrame{});
    EXPECT_EQ(parsed->toText().find("pads"), std::string::npos);
    EXPECT_EQ(recordScriptedRun().toText().find("pads"), std::string::npos);
}

TEST(Recording, AnEditedInputReportsTheFirstDivergingFrame) {
    const InputRecording recorded = recordScriptedRun();
    TestWorld world;
    // Frame 14 had "right" held; let it go for that one frame.
    const std::string edited = editFrame(recorded.toText(), 14, [](nlohmann::json& j) {
        // Right is the only key the script holds at this frame, so the whole list can go.
        j.erase("held");
        j["up"] = {"right"};
    });
    auto parsed = InputRecording::parse(edited, "test.replay");
    ASSERT_TRUE(parsed);
    LogCapture log;
    const ReplayResult r = replay(*parsed);
    // Later records still hold right, but the step in x lost at frame 14 is never made up, so the
    // end state differs as well.
    EXPECT_FALSE(r.matched);
    ASSERT_TRUE(r.divergence);
    EXPECT_EQ(*r.divergence, 14u);
    EXPECT_TRUE(log.contains("replay test.replay: diverged at frame 14"));
}

TEST(Recording, BrokenFilesNameTheFileAndTheFrame) {
    const std::string good = recordScriptedRun().toText();
    TestWorld world;
    // Start of frame 5's line: find its key, go back to the newline before it, then one further.
    // The comma in the pattern ends the number, so 5 cannot match the start of a longer one.
    // Cutting here keeps the header and whole frames up to 4; 20 characters more leave a broken
    // line.
    const size_t frame5 = good.rfind('\n', good.find("\"frame\":5,")) + 1;
    struct Case {
        const char* what;
        std::string text;
        // Looked for inside a log line, so it may leave out the file name at the front.
        const char* message;
    };
    const Case cases[] = {
        {"cut inside a frame", good.substr(0, frame5 + 20), "replay bad.replay: frame 5: not valid JSON"},
        {"cut after a frame", good.substr(0, frame5), "replay bad.replay: frame 5: truncated"},
        {"empty", "", "replay bad.replay: header: the file is empty"},
        {"not a replay", "{\"hello\": 1}\n", "replay bad.replay: header: not a replay file"},
        {"scene with a path", "{\"replay\":1,\"seed\":1,\"scene\":\"../x\"}\n",
         "header: \"scene\" must be a plain name"},
        {"bad dt", editFrame(good, 3, [](auto& j) { j["dt"] = -1.0; }), "frame 3: \"dt\" must be seconds"},
        {"unknown key", editFrame(good, 6, [](auto& j) { j["held"] = {"warp"}; }),
         "frame 6: \"held\" holds an unknown key"},
        {"skipped frame", editFrame(good, 9, [](auto& j) { j["frame"] = 11; }),
         "frame 9: expected frame 9, found 11"},
        {"stick out of range",
         editFrame(good, 2,
                   [](auto& j) {
                       j["stick"] = {0.0, 7.0};
                   }),
         "frame 2: stick is out of range"},
        {"too many touches",
         editFrame(good, 4,
                   [](auto& j) {
                       // Seventeen touches, one over the limit of 16.
                       j["touches"] = nlohmann::json(std::vector<std::vector<int>>(17, {0, 1, 1, 0}));
                   }),
         "frame 4: \"touches\" must be a list of at most 16"},
        {"deep nesting",
         editFrame(good, 7, [](auto& j) { j["x"] = nlohmann::json::parse("[[[[[[[[[[1]]]]]]]]]]"); }),
         "frame 7: nested too deeply"},
        {"screen of no size",
         editFrame(good, 8,
                   [](auto& j) {
                       // Only the width is zero; one bad side is enough to reject the size.
                       j["screen"] = {0, 720};
                   }),
         "frame 8: \"screen\" must be [width, height]"},
        {"too many pads",
         editFrame(good, 11,
                   [](auto& j) {
                       j["pads"] = nlohmann::json::array({{}, {}, {}, {}, {}});
                   }),
         "frame 11: \"pads\" must be a list of at most 4"},
        {"pad button out of range",
         editFrame(good, 12,
                   [](auto& j) {
                       // Buttons 0 to 19 take bits 0 to 19, so bit 20 is the lowest one out of
                       // range.
                       j["pads"] = nlohmann::json::array({{{"held", 1u << 20}}});
                   }),
         "frame 12: pad \"held\" holds a button past 19"},
        {"bad hash", editFrame(good, 10, [](auto& j) { j["hash"] = "xyz"; }),
         "frame 10: \"hash\" must be 16 hex digits"},
        {"wrong frame count",
         good.substr(0, good.rfind("{\"end\"")) +
             "{\"end\":true,\"frames\":3,\"finalHash\":\"0000000000000000\"}\n",
         "end record: says 3 frames"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count below sees this case's lines only. Exactly one
        // line means that the loader stops at the first fault and adds no follow-on errors.
        LogCapture log;
        EXPECT_FALSE(InputRecording::parse(c.text, "bad.replay")) << c.what;
        EXPECT_TRUE(log.contains(c.message))
            << c.what << ": " << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
}

TEST(Recording, WriterAndLoaderGoThroughAFile) {
    InputRecording recorded = recordScriptedRun();
    // A window resized mid-run.
    recorded.frames[3].screen = Vec2(1920.0f, 1080.0f);
    TestWorld world;
    TempAssets dir;
    const std::string path = dir.root() + "/run.replay";
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path, recorded));
    // Frames go in one by one after open, and the final hash is given only at close, so a run can
    // be written while its end is still unknown.
    for (const RecordedFrame& f : recorded.frames) writer.write(f);
    ASSERT_TRUE(writer.close(recorded.finalHash));
    auto loaded = InputRecording::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->toText(), recorded.toText());
    EXPECT_EQ(loaded->frames[3].screen, Vec2(1920.0f, 1080.0f));
    // The size was set on one record only, so a loader that carried it on to the next frame would
    // fail here.
    EXPECT_FALSE(loaded->frames[4].screen);
    LogCapture log;
    EXPECT_FALSE(InputRecording::load(dir.root() + "/missing.replay"));
    EXPECT_TRUE(log.contains("missing.replay: file: cannot be read"));
}
