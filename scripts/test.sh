#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug --parallel "$(nproc)"
ctest --preset debug --parallel "$(nproc)"
