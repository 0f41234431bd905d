// A run's exit code: its own finding first, else what the log counted, so no run that logged an error
// exits 0.
#include <gtest/gtest.h>

#include <functional>

#include "app/Run.h"
#include "engine/Log.h"

// Walks a table of cases, each giving finalExitCode a run code just after something was logged,
// since the verdict rests on the log's shared counts as well as on its argument.
TEST(ExitCode, EveryLoggedErrorMakesTheRunFail) {
    const struct {
        const char* name;
        int runCode;
        std::function<void()> logs;
        int expected;
    } cases[] = {
        {"nothing logged", app::kExitOk, [] { engine::Log::info("fine"); }, app::kExitOk},
        {"a plain error", app::kExitOk, [] { engine::Log::error("render: no GL"); }, app::kExitOtherError},
        {"a data error", app::kExitOk, [] { engine::Log::dataError("a.json", "/x", "bad"); },
         app::kExitDataErrors},
        {"a failed write", app::kExitOk,
         [] {
             // Both kinds are logged, the data error first, and the failed write must win.
             engine::Log::dataError("a.json", "/x", "bad");
             engine::Log::writeError("out.wav", "full");
         },
         app::kExitWriteFailed},
        {"the run's own finding", app::kExitReplayFailed, [] { engine::Log::writeError("out.wav", "full"); },
         app::kExitReplayFailed},
    };
    for (const auto& c : cases) {
        engine::LogCapture quiet;
        engine::Log::setConsole(false);
        // Without this the errors of the row before would still count.
        engine::Log::reset();
        c.logs();
        EXPECT_EQ(app::finalExitCode(c.runCode), c.expected) << c.name;
    }
    // The log is shared by the process, so later tests need its console back and its counts
    // cleared.
    engine::Log::setConsole(true);
    engine::Log::reset();
}
