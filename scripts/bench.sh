#!/usr/bin/env bash
# The frame-cost figures side by side: headless MotorBay and the densest stage with and without the
# autopilot (one core each) and the autopilot's share on every other stage, bare Bullet beside
# them, allocations per steady frame, and the windowed game at 1280x576 for each quality level
# (two cores, Mesa's llvmpipe under Xvfb with two rasteriser threads). Pass CPUS=a,b to choose
# the two cores; extra arguments go to strada_bench.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build strada_bench >/dev/null
echo "load: $(uptime)"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
exec taskset -c "${CPUS:-0,1}" xvfb-run -a -s "-screen 0 1280x720x24" \
  build/strada_bench --benchmark_filter='HeadlessStage|HeadlessDensestStage|WindowedStage' "$@"
