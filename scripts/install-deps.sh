#!/usr/bin/env bash
# Installs the Debian packages Knockabout builds and runs with (python3 for the content and picture
# scripts). Safe to run again. apt's output goes to a log, shown only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-dev
  libsdl2-dev libbullet-dev libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
mkdir -p build
log=build/install-deps.log
echo "install-deps: installing ${#missing[@]} Debian packages (a minute or two); log: $log"
# The downloaded package files are removed once installed: the builds need the disk.
{ $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" &&
  $sudo apt-get clean; } >"$log" 2>&1 || {
  echo "install-deps: apt-get failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  exit 1
}
