#!/usr/bin/env bash
# Builds the game and the benchmarks, then launches the game: a window where there is a
# display, otherwise (the game says so) a headless autopilot run that prints its report.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRADA_BUILD_TESTS=OFF >/dev/null
ninja -C build strada strada_bench
exec ./build/strada "$@"
