#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test twice: in the clang sanitizer build (with the
# benchmarks and fuzzers) and in the g++ release build. The compiler's output goes to a log per build,
# shown only when the build fails; each build's test summary is kept in build/PRESET/ctest.log and the
# run ends with both summary lines.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
presets=(debug gcc-release)
for preset in "${presets[@]}"; do
  log="build/$preset/build.log"
  mkdir -p "build/$preset"
  echo "test: building $preset (the first time takes several minutes); log: $log"
  { cmake --preset "$preset" && cmake --build --preset "$preset" --parallel "$(nproc)"; } >"$log" 2>&1 || {
    echo "test: building $preset failed; the end of $log:" >&2
    tail -n 60 "$log" >&2
    exit 1
  }
  # LeakSanitizer's exit-time scan now and then crashes in its own tracer ("Tracer caught signal 11")
  # while a window run's driver threads wind down: a sanitizer test that fails is run once more.
  retry=()
  [ "$preset" != debug ] || retry=(--repeat until-pass:2)
  ctest --preset "$preset" --parallel "$(nproc)" "${retry[@]}" 2>&1 | tee "build/$preset/ctest.log"
done
for preset in "${presets[@]}"; do
  echo "$preset: $(grep -m 1 'tests passed' "build/$preset/ctest.log")"
done
