#!/usr/bin/env bash
# Builds the browser version into build/web/ (its page in build/web/site/) and serves it on
# http://127.0.0.1:8080/ (PORT=... for another port; HOST=0.0.0.0 lets a phone on the same network in);
# --build-only stops after the build. A fresh Debian machine needs nothing by hand: the toolchain and the
# web builds of SDL2 and Bullet are installed first.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=true ;;
    *) echo "usage: scripts/web.sh [--build-only]" >&2; exit 6 ;;
  esac
done

bash scripts/install-deps.sh
bash scripts/install-web-deps.sh
export EM_CONFIG=$PWD/build/web-deps/emscripten.config
if [ ! -f build/web/build.ninja ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DKNOCKABOUT_TESTS=OFF \
    -DKNOCKABOUT_BENCHMARKS=OFF >/dev/null
fi
cmake --build build/web --parallel "$(nproc)"
site=build/web/site
echo "web: $(du -b "$site/knockabout.wasm" | cut -f1) bytes of code, $(du -b "$site/knockabout.data" | cut -f1) of data, $(du -b "$site/knockabout.js" | cut -f1) of script in $site"
$build_only && exit 0

host=${HOST:-127.0.0.1}
port=${PORT:-8080}
echo "web: serving Knockabout on http://$host:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind "$host" --directory "$site"
