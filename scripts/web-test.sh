#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's Chromium, headless with software WebGL: a phone
# held sideways played by touch and a desktop played with the keyboard (tests/web/). The first time it
# installs Chromium and the tests' npm packages (puppeteer-core drives the system's browser; nothing else
# is downloaded). KNOCKABOUT_PHONE_PICTURE=docs/pictures/phone.png keeps the phone's last screenshot there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh --build-only

if ! command -v chromium >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends chromium
  $sudo apt-get clean
fi
if [ -n "${KNOCKABOUT_PHONE_PICTURE:-}" ]; then
  KNOCKABOUT_PHONE_PICTURE=$(realpath -m "$KNOCKABOUT_PHONE_PICTURE")
  export KNOCKABOUT_PHONE_PICTURE
fi

cd tests/web
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
# One browser at a time: software WebGL keeps a small machine's cores busy.
node --test --test-concurrency=1
