// Shared fixture of the input tests: a headless world with scripted input, an input manager and a log of
// everything the two input streams publish, in order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "game/input/InputManager.h"
#include "support/TestWorld.h"

namespace input_fixture {

/// Hears both streams and writes "move x,y" and "PUNCH"-style lines.
struct StreamLog {
    std::vector<std::string> lines;
    void onMove(engine::Vec2 dir) {
        char text[64] = {};
        std::snprintf(text, sizeof text, "move %.3f,%.3f", static_cast<double>(dir.x),
                      static_cast<double>(dir.y));
        lines.emplace_back(text);
    }
    void onAction(game::INPUTACTION action) {
        static const char* const names[] = {"NONE", "PUNCH", "KICK", "JUMP", "DEFEND", "WEAPONATTACK"};
        lines.emplace_back(names[static_cast<int>(action)]);
    }
    /// Lines naming an action (not movement).
    [[nodiscard]] std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind("move", 0) != 0) out.push_back(l);
        return out;
    }
};

class InputTest : public ::testing::Test {
protected:
    /// A manager on its own object, started, with the given readers switched on after its start-up.
    game::InputManager& manager(bool keyboard, bool joypad) {
        game::InputManager& m = world.spawnWith<game::InputManager>("InputManager");
        world.step();
        m.UseKeyboardInput = keyboard;
        m.UseJoypadInput = joypad;
        log.lines.clear();
        return m;
    }
    /// Runs one frame with fresh log lines.
    const std::vector<std::string>& frame() {
        log.lines.clear();
        world.step();
        return log.lines;
    }

    testing_support::TestWorld world{{.standardServices = true}};
    engine::ScriptedInput& in = *engine::ScriptedInput::install();
    StreamLog log;
    engine::Subscription moves = game::InputManager::onInputEvent.subscribe(&log, &StreamLog::onMove);
    engine::Subscription actions =
        game::InputManager::onCombatInputEvent.subscribe(&log, &StreamLog::onAction);
};

}  // namespace input_fixture
