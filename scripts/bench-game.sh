#!/usr/bin/env bash
# Whole-game figures in the release build, each as min / median / max over its runs, beside its goal:
#   - headless bot runs of both levels from the selection screen, on one core: simulated time (frames of
#     1/60 s) over wall-clock time (goal at least 200x) and peak memory (goal under 100 MB), one run a seed;
#   - start of the process to the end of the first frame of "Game" (goal under 40 ms), five runs;
#   - the frame that changes level, into "Game" and into "Level2", and restarts each after a game over
#     (goal under 4 ms of game work): the
#     level-change benchmark (bench/LevelChangeBench.cpp; the fade before it plays in real time, as in a
#     window), wall-clock and the main thread's own processor time, three repetitions; and the longest
#     end-of-frame step (where the load happens) of each bot run's --profile figures, on all cores. A
#     headless run plays a fade hundreds of times faster than real time, so there the background parse
#     may still be running when the load comes, and the load waits for it;
#   - in a 1280x720 window under Xvfb, the bot fighting on "Game" with the profile overlay shown, a few runs:
#     the frame's busy time, the sleep to the next 1/60 s left out: its median, its 99th percentile (goal
#     under 16.7 ms) and the longest frame;
#   - the render benchmark (bench/RenderBench.cpp, off-screen, the software renderer on two threads): the
#     300-mesh frame beside a bare clear-and-swap of the same surface, frame about frame (goal at least
#     250 fps where the bare clear runs at 1,069, judged as that share of the bare rate), three repetitions; and the draw calls of Harbour Street fight frames, the frame a bot run
#     ends on drawn off-screen at several moments (--profile --screenshot; goal at most 12);
#   - the brawl benchmark (bench/GameBench.cpp): a frame with 100 and 200 enemies fighting (goals under
#     0.5 ms, and at most 2.05x from 100 to 200), and at 200 against a stock-Bullet program stepping the
#     same crowd (bench/StockBulletCrowdBench.cpp; goal at most 1.15x), three repetitions;
#   - the animation benchmark (bench/AnimationBench.cpp): a frame of 1000 animators posing, three
#     repetitions (no goal of its own: the brawl's frame holds it).
# Usage: scripts/bench-game.sh [build dir, default build/perf]. BENCH_SEEDS (default "1 2 3") picks the bot
# runs, BENCH_CORE (default 0) the core they run on, BENCH_WINDOW_SECONDS (default 60) and BENCH_WINDOW_RUNS
# (default 3) the window runs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/perf}
SEEDS=${BENCH_SEEDS:-1 2 3}
CORE=${BENCH_CORE:-0}
WINDOW_SECONDS=${BENCH_WINDOW_SECONDS:-60}
WINDOW_RUNS=${BENCH_WINDOW_RUNS:-3}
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
# The longest time of a frame step in a --profile summary, in milliseconds.
step_max_ms() {
    python3 -c 'import json,sys
profile = json.loads(sys.stdin.readlines()[-1])["profile"]
print(next(s["max_us"] for s in profile if s["name"] == sys.argv[1]) / 1e3)' "$1"
}
# "LABEL: min A / median B / max C UNIT [goal ...: ok|MISSED]" for the numbers in file $1; the goal is a
# Python comparison on x, applied to the median.
stats() {
    python3 - "$@" <<'EOF'
import statistics, sys
path, label, unit, goal, goal_text = sys.argv[1:6]
values = [float(line) for line in open(path) if line.strip()]
x = statistics.median(values)
verdict = "ok" if eval(goal) else "MISSED"
print(f"{label}: min {min(values):.1f} / median {x:.1f} / max {max(values):.1f} {unit} "
      f"over {len(values)} runs [goal {goal_text}: {verdict}]")
EOF
}

echo "== headless bot runs of both levels (core $CORE)"
for seed in $SEEDS; do
    /usr/bin/time -v -o "$WORK/time.txt" taskset -c "$CORE" "$GAME" --headless --bot --scene CharacterSelection \
        --seed "$seed" --seconds 3600 >"$WORK/run.json" 2>"$WORK/run.err"
    frames=$(field frames <"$WORK/run.json")
    real=$(field real_seconds <"$WORK/run.json")
    rss_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$WORK/time.txt")
    python3 -c "print($frames / 60.0 / $real)" >>"$WORK/speed.txt"
    python3 -c "print($rss_kb / 1024.0)" >>"$WORK/memory.txt"
    echo "seed $seed: $(field outcome <"$WORK/run.json"), $(field levels_completed <"$WORK/run.json") levels," \
        "$frames frames, state hash $(field state_hash <"$WORK/run.json")"
done
stats "$WORK/speed.txt" "speed" "x real time" "x >= 200" ">= 200x"
stats "$WORK/memory.txt" "peak memory" "MB" "x < 100" "< 100 MB"

echo "== start to the first frame of \"Game\" (core $CORE)"
for _ in 1 2 3 4 5; do
    taskset -c "$CORE" "$GAME" --headless --scene Game --seconds 0.01 | field real_seconds |
        python3 -c 'print(float(input()) * 1e3)' >>"$WORK/start.txt"
done
stats "$WORK/start.txt" "start" "ms" "x < 40" "< 40 ms"

echo "== the frame that changes level"
"$BENCH" --benchmark_filter='BM_LevelChange|BM_Restart' --benchmark_repetitions=3 --benchmark_format=json \
    2>/dev/null >"$WORK/change.json"
python3 - "$WORK/change.json" <<'EOF'
import json, sys
runs = [r for r in json.load(open(sys.argv[1]))["benchmarks"] if r.get("run_type") == "iteration"]
changes = (("BM_LevelChangeToGame/", "into Game"), ("BM_LevelChangeToLevel2/", "into Level2"),
           ("BM_RestartGame/", "restart of Game"), ("BM_RestartLevel2/", "restart of Level2"))
for name, change in changes:
    mine = [r for r in runs if r["run_name"].startswith(name)]
    for key, what in (("real_time", "wall-clock"), ("frame_thread_ms", "main thread")):
        values = sorted(r[key] for r in mine)
        median = values[len(values) // 2]
        print(f"{change}, {what}: min {values[0]:.2f} / median {median:.2f} / max {values[-1]:.2f} ms "
              f"over {len(values)} repetitions [goal < 4 ms: {'ok' if median < 4 else 'MISSED'}]")
EOF
for seed in $SEEDS; do
    "$GAME" --headless --bot --scene CharacterSelection --seed "$seed" --seconds 3600 --profile 2>/dev/null |
        step_max_ms end_of_frame >>"$WORK/profile.txt"
done
stats "$WORK/profile.txt" "longest end-of-frame step of a headless bot run (--profile)" "ms" "x < 4" "< 4 ms"

echo "== a fight on \"Game\" in a 1280x720 window under Xvfb ($WINDOW_RUNS runs of ${WINDOW_SECONDS}s of game time)"
if command -v xvfb-run >/dev/null && command -v cc >/dev/null; then
    cc -O2 -shared -fPIC -o "$WORK/frame-times.so" scripts/bench/frame-times.c -ldl -lpthread
    for _ in $(seq "$WINDOW_RUNS"); do
        rm -f "$WORK/frames.txt"
        xvfb-run -a -s "-screen 0 1280x720x24" env KNOCKABOUT_FRAME_TIMES="$WORK/frames.txt" \
            LD_PRELOAD="$WORK/frame-times.so" "$GAME" --scene Game --bot --profile --seconds "$WINDOW_SECONDS" \
            >/dev/null 2>&1 || true
        [ -s "$WORK/frames.txt" ] || continue
        # The first three seconds load the level and show the start screen.
        python3 - "$WORK/frames.txt" "$WORK" <<'EOF'
import statistics, sys
frames = sorted(float(line) for line in open(sys.argv[1]).readlines()[180:])
p99 = frames[min(len(frames) - 1, int(len(frames) * 0.99))]
figures = {"median": statistics.median(frames), "p99": p99, "longest": frames[-1]}
for name, value in figures.items():
    print(value, file=open(f"{sys.argv[2]}/window-{name}.txt", "a"))
print(f"{len(frames)} frames: median {figures['median']:.2f} ms, 99th percentile {p99:.2f} ms, "
      f"longest {frames[-1]:.2f} ms")
EOF
    done
    if [ -s "$WORK/window-p99.txt" ]; then
        stats "$WORK/window-median.txt" "median frame" "ms" "x < 16.7" "< 16.7 ms"
        stats "$WORK/window-p99.txt" "99th-percentile frame" "ms" "x < 16.7" "< 16.7 ms"
        python3 -c 'import statistics, sys
v = sorted(float(line) for line in open(sys.argv[1]))
print(f"longest frame: min {v[0]:.1f} / median {statistics.median(v):.1f} / max {v[-1]:.1f} ms over {len(v)} runs")' \
            "$WORK/window-longest.txt"
    else
        echo "no frames measured (no window could be opened?)"
    fi
else
    echo "skipped: needs xvfb-run and a C compiler"
fi

echo "== render benchmark: the 300-mesh frame beside a bare clear-and-swap (off-screen, software renderer)"
"$BENCH" --benchmark_filter='BM_RenderLevel/0' --benchmark_repetitions=3 --benchmark_format=json \
    2>/dev/null >"$WORK/render.json"
python3 - "$WORK/render.json" <<'EOF'
import json, statistics, sys
runs = [r for r in json.load(open(sys.argv[1]))["benchmarks"] if r.get("run_type") == "iteration"]
def spread(key):
    v = sorted(r[key] for r in runs)
    return f"min {v[0]:.0f} / median {statistics.median(v):.0f} / max {v[-1]:.0f}"
# The goal was set where the bare clear ran at 1,069 fps: on a faster or slower machine it is the same
# share of the bare rate, so that share is what is judged, and the fps it would mean there is shown.
share = statistics.median(r["fps"] / r["bare_fps"] for r in runs)
goal = 250 / 1069
print(f"300-mesh frame: {spread('fps')} fps beside the bare clear's {spread('bare_fps')} fps, "
      f"{share:.1%} of its rate ({share * 1069:.0f} fps beside a bare clear of 1,069), "
      f"{runs[0]['draw_calls']:.0f} draw calls, over {len(runs)} repetitions "
      f"[goal >= 250 fps beside 1,069, {goal:.1%}: {'ok' if share >= goal else 'MISSED'}]")
EOF
for seed in $SEEDS; do
    for seconds in 10 20 30 40 50 60; do
        "$GAME" --headless --bot --scene Game --seed "$seed" --seconds "$seconds" --profile \
            --screenshot "$WORK/fight.png" 2>&1 >/dev/null | sed -n 's/.*frame: \([0-9]*\) draw calls.*/\1/p' \
            >>"$WORK/draws.txt"
    done
done
python3 - "$WORK/draws.txt" <<'EOF'
import statistics, sys
v = sorted(int(line) for line in open(sys.argv[1]) if line.strip())
print(f"draw calls of a Harbour Street fight frame: min {v[0]} / median {statistics.median(v):.0f} / max {v[-1]} "
      f"over {len(v)} frames [goal at most 12: {'ok' if v[-1] <= 12 else 'MISSED'}]")
EOF

echo "== brawl benchmark (core $CORE)"
taskset -c "$CORE" "$BENCH" --benchmark_filter='BM_BrawlFrame|BM_StockBulletCrowd' --benchmark_repetitions=3 \
    --benchmark_format=json 2>/dev/null >"$WORK/bench.json"
python3 - "$WORK/bench.json" <<'EOF'
import json, statistics, sys
# Run names carry the fixed frame count ("BM_BrawlFrame/100/iterations:600"): key them by crowd size.
runs = {}
stock = {}
for r in json.load(open(sys.argv[1]))["benchmarks"]:
    if r.get("run_type") == "iteration":
        kind = stock if r["run_name"].startswith("BM_StockBulletCrowd") else runs
        kind.setdefault(r["run_name"].split("/")[1], []).append(r["real_time"])
for size, goal in (("100", 500), ("200", None)):
    t = sorted(runs[size])
    verdict = f" [goal < {goal} us: {'ok' if statistics.median(t) < goal else 'MISSED'}]" if goal else ""
    print(f"{size} enemies: min {t[0]:.0f} / median {statistics.median(t):.0f} / max {t[-1]:.0f} us a frame{verdict}")
growth = sorted(b / a for a, b in zip(runs["100"], runs["200"]))
print(f"growth 100 -> 200: min {growth[0]:.2f} / median {statistics.median(growth):.2f} / max {growth[-1]:.2f}x "
      f"[goal <= 2.05x: {'ok' if statistics.median(growth) <= 2.05 else 'MISSED'}]")
stock_growth = sorted(b / a for a, b in zip(stock["100"], stock["200"]))
print(f"the stock-Bullet crowd's own growth 100 -> 200, the floor beside it: min {stock_growth[0]:.2f} / "
      f"median {statistics.median(stock_growth):.2f} / max {stock_growth[-1]:.2f}x")
floor = sorted(stock["200"])
over = sorted(b / s for b, s in zip(runs["200"], stock["200"]))
print(f"stock-Bullet crowd of 200: min {floor[0]:.0f} / median {statistics.median(floor):.0f} / max {floor[-1]:.0f} us a "
      f"frame; the brawl over it: min {over[0]:.2f} / median {statistics.median(over):.2f} / max {over[-1]:.2f}x "
      f"[goal <= 1.15x: {'ok' if statistics.median(over) <= 1.15 else 'MISSED'}]")
EOF

echo "== animation benchmark (core $CORE)"
taskset -c "$CORE" "$BENCH" --benchmark_filter='BM_AnimatorsPerFrame/1000' --benchmark_repetitions=3 \
    --benchmark_format=json 2>/dev/null >"$WORK/animation.json"
python3 - "$WORK/animation.json" <<'EOF'
import json, statistics, sys
# Times are in nanoseconds, the benchmark's default unit.
t = sorted(r["real_time"] / 1e3 for r in json.load(open(sys.argv[1]))["benchmarks"]
           if r.get("run_type") == "iteration")
print(f"1000 animators: min {t[0]:.0f} / median {statistics.median(t):.0f} / max {t[-1]:.0f} us a frame "
      f"over {len(t)} repetitions")
EOF
