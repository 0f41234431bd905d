// The browser's run: the page's animation callback drives the frames, a hidden tab pauses the game, and
// the page can ask for the run's state (`knockabout_state`, exported to its script).
#pragma once

#include "app/Options.h"

namespace app {

/// Starts the game in the page and hands the frames to the browser; returns at once with the exit code
/// of the start (the game goes on after main returns).
int runInBrowser(const Options& options);

}  // namespace app
