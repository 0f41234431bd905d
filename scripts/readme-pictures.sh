#!/usr/bin/env bash
# Makes the README's pictures from the game itself, off-screen, with the release build:
#   docs/pictures/selection.png      the selection screen as it opens
#   docs/pictures/fight.png          the built-in bot (Vela, by its seed) fighting its way along Harbour Street
#   docs/pictures/gameover.png       a fighter who walks into the first wave and never fights back
#   docs/pictures/levelcomplete.png  the bot's run through the Docks, a few seconds past its last wave
#
#   bash scripts/readme-pictures.sh            (KNOCKABOUT=path/to/knockabout to use another build)
#
# A headless run stops at the first frame of the game-over screen, and a bot run one moment after the
# last wave, before the screens have faded in. Those two are recordings played back with idle frames
# added at the end: the first replay tells the new final state hash, the second checks it and takes the
# picture. Every run is seeded, so the pictures come out the same each time for the same game.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/docs/pictures"
BIN="${KNOCKABOUT:-}"
if [[ -z "$BIN" ]]; then
    (cd "$ROOT" && cmake --preset release >/dev/null && cmake --build --preset release --target knockabout)
    BIN="$ROOT/build/release/app/knockabout"
fi
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

run() {
    "$BIN" "$@" 2>"$WORK/stderr" || { cat "$WORK/stderr" >&2; return 1; }
}

# Writes a recording of SECONDS of frames on SCENE that holds KEY for HOLD seconds, then nothing.
write_walk() {
    python3 - "$@" <<'EOF'
import json, sys
path, scene, key, hold, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
dt = 1.0 / 60.0
frames = int(round(seconds / dt))
held_frames = int(round(hold / dt))
with open(path, "w") as out:
    out.write(json.dumps({"replay": 1, "seed": 1, "scene": scene, "hashEvery": 1}) + "\n")
    for i in range(1, frames + 1):
        f = {"frame": i, "dt": dt}
        if i <= held_frames:
            f["held"] = [key]
        if i == 1:
            f["down"] = [key]
        if i == held_frames + 1:
            f["up"] = [key]
        out.write(json.dumps(f) + "\n")
    out.write(json.dumps({"end": True, "frames": frames, "finalHash": "0000000000000000"}) + "\n")
EOF
}

# Appends SECONDS of idle frames to a recording; its final hash is left to be fixed by replay_fixed.
extend_idle() {
    python3 - "$@" <<'EOF'
import json, sys
path, seconds = sys.argv[1], float(sys.argv[2])
lines = [json.loads(l) for l in open(path) if l.strip()]
frames = [l for l in lines if "frame" in l]
dt = 1.0 / 60.0
last = frames[-1]["frame"]
for i in range(1, int(round(seconds / dt)) + 1):
    f = {"frame": last + i, "dt": dt}
    if i == 1 and frames[-1].get("held"):
        f["up"] = frames[-1]["held"]
    frames.append(f)
with open(path, "w") as out:
    out.write(json.dumps(lines[0]) + "\n")
    for f in frames:
        out.write(json.dumps(f) + "\n")
    out.write(json.dumps({"end": True, "frames": len(frames), "finalHash": "0000000000000000"}) + "\n")
EOF
}

# Plays a recording whose final hash is unknown, sets the hash it ends with, and plays it again to PNG.
replay_fixed() {
    local recording="$1" png="$2" hash
    # The first replay fails on the placeholder hash (exit code 4); its summary says the real one.
    "$BIN" --replay "$recording" >"$WORK/summary" 2>/dev/null || true
    hash="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["state_hash"])' "$WORK/summary")"
    python3 - "$recording" "$hash" <<'EOF'
import json, sys
path, final = sys.argv[1], sys.argv[2]
lines = open(path).read().splitlines()
end = json.loads(lines[-1])
end["finalHash"] = final
lines[-1] = json.dumps(end)
open(path, "w").write("\n".join(lines) + "\n")
EOF
    run --replay "$recording" --screenshot "$png" >/dev/null
}

echo "selection"
run --headless --scene CharacterSelection --seconds 2.5 --seed 1 --screenshot "$OUT/selection.png" >/dev/null

echo "fight"
run --headless --bot --scene CharacterSelection --seed 2 --seconds 24 --screenshot "$OUT/fight.png" >/dev/null

echo "game over"
write_walk "$WORK/gameover.replay" Game right 4 120
replay_fixed "$WORK/gameover.replay" "$OUT/gameover.png"
grep -q '"player_hp":0' "$WORK/summary" || { echo "the fighter lived through the walk: no game over" >&2; exit 1; }

echo "level complete"
# The first seed whose bot run clears the Docks (the quickest ones first).
for seed in 4 5 1 2; do
    run --headless --bot --scene Level2 --seed "$seed" --seconds 1800 --record "$WORK/complete.replay" \
        >"$WORK/summary"
    grep -q '"outcome":"level_complete"' "$WORK/summary" && break
done
grep -q '"outcome":"level_complete"' "$WORK/summary" || { echo "the bot cleared no run of the Docks" >&2; exit 1; }
extend_idle "$WORK/complete.replay" 6
replay_fixed "$WORK/complete.replay" "$OUT/levelcomplete.png"

echo "written to $OUT"
