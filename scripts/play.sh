#!/usr/bin/env bash
# Sets up a fresh Debian machine and plays: in a window where there is a display, else headless with a
# printed summary. Extra arguments go to the game (for example --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/knockabout "$@"
fi
# No display: a headless run of 30 game seconds unless the arguments say otherwise.
case " $* " in
  *" --seconds "*) exec build/release/app/knockabout --headless "$@" ;;
  *) exec build/release/app/knockabout --headless --seconds 30 "$@" ;;
esac
