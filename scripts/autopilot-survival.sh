#!/usr/bin/env bash
# How well the autopilot drives: every stage with seeds 1 to 10 (SEEDS=N for more), headless,
# as a Markdown table of how the runs ended, their mean run time, distance, near misses and
# score. BUILD=dir picks the build (default build/); JOBS=n runs that many at once (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
if [ "$BUILD" = build ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C build strada >/dev/null
fi
stages="MotorBay SunnyCoast TsukiHighway AsaDistrict SuzumeForest KazeRoad NeonDaze ChopperChase DuskAndDawn NowhereBridge DevilsPlains MistyHills"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for stage in $stages; do
  for seed in $(seq "${SEEDS:-10}"); do echo "$stage $seed"; done
done | xargs -P "${JOBS:-6}" -n 2 sh -c \
  "\"$BUILD/strada\" --headless --autopilot --unlock-all --stage \$0 --seed \$1 --data-dir \"$work/\$0-\$1\" \
     --report \"$work/\$0-\$1.json\" 2>/dev/null"
python3 - "$work" $stages <<'PY'
import json, sys, glob, os
work, stages = sys.argv[1], sys.argv[2:]
print("| stage | survived | crash | instant kill | mean run time (s) | mean km | mean near misses | mean score |")
print("|---|---|---|---|---|---|---|---|")
total = survived_all = 0
for stage in stages:
    runs = [json.load(open(f)) for f in sorted(glob.glob(os.path.join(work, stage + "-*.json")))]
    ended = [r["ended"] for r in runs]
    survived = sum(e in ("time", "goal") for e in ended)
    total += len(runs); survived_all += survived
    mean = lambda key: sum(r[key] for r in runs) / len(runs)
    print(f"| {stage} | {survived}/{len(runs)} | {ended.count('crash')} | {ended.count('instant kill')} | "
          f"{mean('run_time'):.1f} | {mean('distance_km'):.2f} | {mean('near_misses'):.1f} | {mean('score'):.0f} |")
print(f"| all | {survived_all}/{total} | | | | | | |")
PY
