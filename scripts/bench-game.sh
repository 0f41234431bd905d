#!/usr/bin/env bash
# Whole-game figures in the release build, each against its goal:
#   - a headless bot run of both levels from the selection screen, on one core: simulated time (frames of
#     1/60 s) over wall-clock time (goal at least 200x) and peak memory (goal under 100 MB), per seed;
#   - start of the process to the end of the first frame of "Game" (goal under 200 ms), median of five;
#   - in a 1280x720 window under Xvfb, the bot fighting on "Game" with the profile overlay shown: median and
#     99th percentile of the frame's busy time, the sleep to the next 1/60 s left out (goal median under
#     16.7 ms);
#   - the brawl benchmark (bench/GameBench.cpp): a frame with 100 and 200 enemies fighting (goals under
#     0.5 ms, and at most 2.1x from 100 to 200).
# Usage: scripts/bench-game.sh [build dir, default build/perf]. BENCH_SEEDS (default "1 2 3") picks the bot
# runs, BENCH_CORE (default 0) the core they run on, BENCH_WINDOW_SECONDS (default 60) the window run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/perf}
SEEDS=${BENCH_SEEDS:-1 2 3}
CORE=${BENCH_CORE:-0}
WINDOW_SECONDS=${BENCH_WINDOW_SECONDS:-60}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DKNOCKABOUT_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD" -j6 --target knockabout knockabout_bench >/dev/null
GAME="$BUILD/app/knockabout"
BENCH="$BUILD/bench/knockabout_bench"

# A field of the one-line JSON summary.
field() { python3 -c 'import json,sys; print(json.loads(sys.stdin.readlines()[-1])[sys.argv[1]])' "$1"; }
# "ok" or "MISSED" for a comparison written in Python.
verdict() { python3 -c "print('ok' if $1 else 'MISSED')"; }

echo "== headless bot runs of both levels (core $CORE)"
for seed in $SEEDS; do
    /usr/bin/time -v -o "$WORK/time.txt" taskset -c "$CORE" "$GAME" --headless --bot --scene CharacterSelection \
        --seed "$seed" --seconds 3600 >"$WORK/run.json" 2>"$WORK/run.err"
    frames=$(field frames <"$WORK/run.json")
    real=$(field real_seconds <"$WORK/run.json")
    outcome=$(field outcome <"$WORK/run.json")
    levels=$(field levels_completed <"$WORK/run.json")
    rss_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$WORK/time.txt")
    speed=$(python3 -c "print(f'{$frames / 60.0 / $real:.0f}')")
    mb=$(python3 -c "print(f'{$rss_kb / 1024.0:.1f}')")
    echo "seed $seed: $outcome, $levels levels, $frames frames in ${real}s: ${speed}x real time" \
        "[$(verdict "$speed >= 200")], peak memory ${mb} MB [$(verdict "$mb < 100")]"
done

echo "== start to the first frame of \"Game\" (core $CORE)"
starts=()
for _ in 1 2 3 4 5; do
    starts+=("$(taskset -c "$CORE" "$GAME" --headless --scene Game --seconds 0.01 | field real_seconds)")
done
start_ms=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p | python3 -c 'print(f"{float(input()) * 1e3:.0f}")')
echo "median of five: ${start_ms} ms [$(verdict "$start_ms < 200")]"

echo "== a fight on \"Game\" in a 1280x720 window under Xvfb (${WINDOW_SECONDS}s of game time)"
if command -v xvfb-run >/dev/null && command -v cc >/dev/null; then
    cc -O2 -shared -fPIC -o "$WORK/frame-times.so" scripts/bench/frame-times.c -ldl -lpthread
    xvfb-run -a -s "-screen 0 1280x720x24" env KNOCKABOUT_FRAME_TIMES="$WORK/frames.txt" \
        LD_PRELOAD="$WORK/frame-times.so" "$GAME" --scene Game --bot --profile --seconds "$WINDOW_SECONDS" \
        >/dev/null 2>&1 || true
    if [ -s "$WORK/frames.txt" ]; then
        # The first three seconds load the level and show the start screen.
        python3 - "$WORK/frames.txt" <<'EOF'
import statistics, sys
frames = [float(line) for line in open(sys.argv[1])][180:]
frames.sort()
median = statistics.median(frames)
p99 = frames[min(len(frames) - 1, int(len(frames) * 0.99))]
print(f"{len(frames)} frames: median {median:.2f} ms [{'ok' if median < 16.7 else 'MISSED'}], "
      f"99th percentile {p99:.2f} ms, longest {frames[-1]:.2f} ms")
EOF
    else
        echo "no frames measured (no window could be opened?)"
    fi
else
    echo "skipped: needs xvfb-run and a C compiler"
fi

echo "== brawl benchmark (core $CORE, median of three)"
taskset -c "$CORE" "$BENCH" --benchmark_filter='BM_BrawlFrame' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null >"$WORK/bench.json"
python3 - "$WORK/bench.json" <<'EOF'
import json, sys
# Run names carry the fixed frame count ("BM_BrawlFrame/100/iterations:600"): key them by crowd size.
runs = {r["run_name"].split("/")[1]: r for r in json.load(open(sys.argv[1]))["benchmarks"]
        if r.get("aggregate_name") == "median"}
t100 = runs["100"]["real_time"]
t200 = runs["200"]["real_time"]
print(f"100 enemies: {t100:.0f} us a frame [{'ok' if t100 < 500 else 'MISSED'}]; 200 enemies: {t200:.0f} us; "
      f"growth {t200 / t100:.2f}x [{'ok' if t200 / t100 <= 2.1 else 'MISSED'}]")
EOF
