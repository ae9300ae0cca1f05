#!/usr/bin/env bash
# Draws the docs/road-*.png pictures of the road's pickups and hazards in a real window under
# xvfb-run: autopilot runs stopped at a moment picked from the headless harness's run of the
# same seed (a screenshot run steps the same fixed frames). A change to the game's rules moves
# those moments; pick them again from a headless run's report and the run's events.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build strada
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot() {  # picture stage seed seconds
  xvfb-run -a -s "-screen 0 1280x720x24" build/strada --stage "$2" --seed "$3" --seconds "$4" --autopilot \
    --unlock-all --data-dir "$data/$1" --screenshot "docs/road-$1.png" 2>/dev/null
}
shot time-gate MotorBay 1 10.85
shot diamond-segment MotorBay 1 18.35
shot golden-car MotorBay 1 41.0
shot coin-burst MotorBay 2 64.1
shot helicopter-barrel ChopperChase 1 12.8
shot lightning-strike NowhereBridge 2 13.17
