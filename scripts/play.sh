#!/usr/bin/env bash
# Builds the game and launches it: a window where there is a display, otherwise a headless
# autopilot run that prints its report. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRADA_BUILD_TESTS=OFF >/dev/null
ninja -C build strada
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/strada "$@"
fi
if [ $# -eq 0 ]; then
  exec ./build/strada --headless --stage MotorBay --autopilot
fi
exec ./build/strada --headless --autopilot "$@"
