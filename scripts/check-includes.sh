#!/usr/bin/env bash
# Fails when game or app code includes an SDL, OpenGL or Bullet header: those libraries stay inside the
# engine's sources, behind its public headers.
set -euo pipefail
cd "$(dirname "$0")/.."

# SDL (<SDL2/...>, <SDL.h>, <SDL_*.h>), OpenGL and its loaders (<GL/...>, <GLES*/...>, <EGL/...>, <KHR/...>,
# <glad/...>, <epoxy/...>), Bullet (<bullet/...>, <bt*.h>, <LinearMath/...>, <Bullet*/...>).
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]((SDL2|GL|GLES[0-9]*|EGL|KHR|glad|epoxy|OpenGL|OpenGLES|bullet|LinearMath|Bullet[A-Za-z]*)/|SDL(_[A-Za-z0-9_]+)?\.h|bt[A-Z][A-Za-z0-9]*\.h)'

if found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
    "$pattern" game app); then
  echo "check-includes: game/ and app/ may not include SDL, OpenGL or Bullet headers:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check-includes: game/ and app/ include no SDL, OpenGL or Bullet header"
