#!/usr/bin/env bash
# Installs what the web build needs and builds its libraries once: Debian's emscripten, an emscripten
# configuration with an unfrozen cache of its own, and SDL2 and Bullet for WebAssembly from Debian's source
# packages (emscripten's own SDL2 port would download its sources while building). Everything it builds
# goes to build/web-deps/; safe to run again, and quick once done.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten node-acorn dpkg-dev cmake ninja-build libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=false
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  updated=true
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  $sudo apt-get clean
fi

# The configuration: Debian's, with the cache unfrozen and moved into the build folder, and the Node
# modules Debian ships (acorn) on Node's path, whichever Node.js runs the compiler's scripts.
mkdir -p "$deps/cache"
config=$deps/emscripten.config
if [ ! -f "$config" ]; then
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' \
    -e "s|^NODE_JS *=.*|NODE_JS = ['/usr/bin/env', 'NODE_PATH=/usr/share/nodejs', '/usr/bin/node']|" \
    /usr/share/emscripten/.emscripten >"$config.new"
  printf "\nCACHE = '%s'\n" "$deps/cache" >>"$config.new"
  mv "$config.new" "$config"
fi
export EM_CONFIG=$config

# The Debian source packages, unpacked under build/web-deps/src; `unpacked NAME` names the folder.
unpacked() {
  find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" 2>/dev/null | head -n 1
}
fetch_sources() {
  local wanted=()
  for name in "$@"; do [ -n "$(unpacked "$name")" ] || wanted+=("$name"); done
  [ ${#wanted[@]} -gt 0 ] || return 0
  if ! grep -rqs -e '^Types:.*deb-src' -e '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # The machine's own archive, for source packages too.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/knockabout-src.sources >/dev/null
    else
      sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/knockabout-src.list >/dev/null
    fi
    updated=false
  fi
  [ "$updated" = true ] || $sudo apt-get update -qq
  updated=true
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -qq "${wanted[@]}" >/dev/null 2>"$deps/sources.log") ||
    { cat "$deps/sources.log" >&2; exit 1; }
}

prefix=$deps/prefix
fetch_sources libsdl2 bullet
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  sdl=$(unpacked libsdl2)
  emcmake cmake -S "$sdl" -B "$deps/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >"$deps/sdl2.log"
  cmake --build "$deps/sdl2" --parallel 8 >>"$deps/sdl2.log"
  cmake --install "$deps/sdl2" >>"$deps/sdl2.log"
fi
if [ ! -f "$prefix/lib/libBulletDynamics.a" ]; then
  bullet=$(unpacked bullet)
  emcmake cmake -S "$bullet" -B "$deps/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >"$deps/bullet.log"
  cmake --build "$deps/bullet" --parallel 8 >>"$deps/bullet.log"
  cmake --install "$deps/bullet" >>"$deps/bullet.log"
fi
echo "install-web-deps: emscripten configuration $config, libraries in $prefix"
