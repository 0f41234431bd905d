#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test twice: in the clang sanitizer build (with the
# benchmarks and fuzzers) and in the g++ release build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for preset in debug gcc-release; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$(nproc)"
  ctest --preset "$preset" --parallel "$(nproc)"
done
