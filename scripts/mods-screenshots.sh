#!/usr/bin/env bash
# Draws docs/mods-*.png (the modification panel) and docs/quality-lowest.png and
# docs/quality-highest.png (MotorBay at the lowest preset and quality and at the highest) in a
# real window under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build strada_tests
STRADA_SHOTS_DIR="$PWD/docs" xvfb-run -a -s "-screen 0 1280x720x24" \
  build/tests/strada_tests --gtest_filter='ModScreenshots.*'
