// knockabout --check: loads every file of an assets folder without playing, and prints each problem as a
// compiler-style line, so people who make content see every mistake at once.
#pragma once

#include "app/Options.h"

namespace app {

/// Checks the content of `options.assetsDir` (or the built-in folder); returns the exit code: 0 when it is
/// sound, 3 when any error was found.
int checkContent(const Options& options);

}  // namespace app
