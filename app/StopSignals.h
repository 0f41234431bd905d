// Ctrl-C and a polite kill (SIGINT, SIGTERM) during a run: noted, so the run ends after its frame with its
// summary and the outcome "quit" instead of dying without a word. Caught from the start of the run, so SDL,
// which only takes signals nobody has claimed, leaves them to this in a window too.
#pragma once

namespace app {

class StopSignals {
public:
    /// Catches the signals until destroyed; the handlers before are put back then.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// Whether a stop signal came while one of these was alive.
    [[nodiscard]] static bool received();
};

}  // namespace app
