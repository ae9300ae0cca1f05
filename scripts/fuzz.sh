#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, with clang) and runs each one on a copy of its seed
# corpus, for SECONDS of wall time or RUNS executions each; fails when any target finds a
# crash, a hang, a leak or a sanitizer report, and names the input that shows it.
#
#   scripts/fuzz.sh [--seconds SECONDS | --runs RUNS] [--parallel] [TARGET...]
#
# Default: 60 seconds each for AssetFuzz ColorCodecFuzz StoreRowsFuzz CommandLineFuzz FontFuzz,
# one after the other; --parallel runs them all at once, one core each.
# Needs clang and libFuzzer (scripts/deps.sh --fuzz installs them); CI does not run this.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
parallel=false
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --parallel) parallel=true; shift ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(AssetFuzz ColorCodecFuzz StoreRowsFuzz CommandLineFuzz FontFuzz)

bash scripts/deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRADA_FUZZ=ON \
  -DSTRADA_BUILD_TESTS=OFF -DSTRADA_BUILD_BENCH=OFF >/dev/null
ninja -C build-fuzz "${targets[@]}"

# Runs one target; its log and any finding stay in build-fuzz.
fuzz_one() {
  local target="$1" work="build-fuzz/corpus/$1" findings="build-fuzz/findings/$1"
  mkdir -p "$work" "$findings"
  cp -n "fuzz/corpus/$target"/* "$work"/
  # The targets' own output (warnings, refusals) goes nowhere; libFuzzer's and the sanitizers'
  # reports stay on stderr, in the log.
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "build-fuzz/fuzz/$target" "${limit[@]}" -timeout=10 -rss_limit_mb=4096 -close_fd_mask=3 \
    -artifact_prefix="$findings/" "$work" >"build-fuzz/$target.log" 2>&1
}

declare -A pids=()
failed=()
for target in "${targets[@]}"; do
  echo "fuzz: $target (${limit[*]})"
  if $parallel; then
    fuzz_one "$target" &
    pids[$target]=$!
  elif ! fuzz_one "$target"; then
    failed+=("$target")
  fi
done
for target in "${!pids[@]}"; do
  wait "${pids[$target]}" || failed+=("$target")
done
# One line per target for the record: executions and seconds, the coverage reached, what it found.
summarise() {
  local log="build-fuzz/$1.log" runs coverage unit
  runs=$(grep -oE "^Done [0-9]+ runs in [0-9]+ second" "$log" | tail -1 | sed -E 's/Done ([0-9]+) runs in ([0-9]+) second/\1 runs in \2 s/' || true)
  coverage=$(grep -oE "cov: [0-9]+ ft: [0-9]+ corp: [0-9]+" "$log" | tail -1 || true)
  unit=$(grep -oE "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //' || true)
  echo "fuzz: $1: ${runs:-stopped early}; ${coverage:-no coverage line}; ${unit:+FOUND }${unit:-no findings}"
}
for target in "${targets[@]}"; do
  summarise "$target"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}: see build-fuzz/TARGET.log and build-fuzz/findings/TARGET/"
  exit 1
fi
echo "fuzz: no findings"
