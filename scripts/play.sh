#!/usr/bin/env bash
# Sets up a fresh Debian machine and plays: in a window where there is a display, from the selection
# screen; else the built-in bot plays headless and prints the run's summary. Extra arguments go to the
# game (for example --seed 7). Only the game itself is built (not the tests, benchmarks or fuzzers); the
# compiler's output goes to a log, shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

cores="$(nproc)"
log=build/release/play-build.log
mkdir -p build/release
failed() {
  echo "play: $1 failed; the end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
}
clear_progress() { if [ -t 1 ]; then printf '\r\033[K'; fi; }
cmake --preset release >"$log" 2>&1 || failed "configuring the build"
game=build/release/app/knockabout
if [ -x "$game" ]; then
  echo "play: bringing $game up to date (seconds, unless the code changed); log: $log"
else
  # The game alone is about 5 minutes of one core's compiling.
  echo "play: building the game ($game only): about $(((5 + cores - 1) / cores)) min on $cores cores; log: $log"
fi
# Progress on one line where someone watches; nothing where the output goes to a file.
cmake --build --preset release --target knockabout --parallel "$cores" 2>&1 | while IFS= read -r line; do
  printf '%s\n' "$line" >>"$log"
  if [ -t 1 ] && [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
    printf '\rplay: step %s of %s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  fi
done || { clear_progress; failed "the build"; }
clear_progress

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
# No display: the built-in bot plays both levels headless (at most 30 game minutes unless the arguments
# say otherwise) and the run ends with its one-line summary.
case " $* " in
  *" --seconds "*) exec "$game" --headless --bot "$@" ;;
  *) exec "$game" --headless --bot --seconds 1800 "$@" ;;
esac
