#!/usr/bin/env bash
# Sets up a fresh Debian machine and plays: in a window where there is a display, from the selection
# screen; else the built-in bot plays headless and prints the run's summary. Extra arguments go to the
# game (for example --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/knockabout "$@"
fi
# No display: the built-in bot plays both levels headless (at most 30 game minutes unless the arguments
# say otherwise) and the run ends with its one-line summary.
case " $* " in
  *" --seconds "*) exec build/release/app/knockabout --headless --bot "$@" ;;
  *) exec build/release/app/knockabout --headless --bot --seconds 1800 "$@" ;;
esac
