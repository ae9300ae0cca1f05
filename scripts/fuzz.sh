#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, with clang) and runs each one on a copy of its seed
# corpus, for SECONDS of wall time or RUNS executions each; fails when any target finds a
# crash, a hang, a leak or a sanitizer report, and names the input that shows it.
#
#   scripts/fuzz.sh [--seconds SECONDS | --runs RUNS] [TARGET...]
#
# Default: 60 seconds each for AssetFuzz ColorCodecFuzz StoreRowsFuzz CommandLineFuzz FontFuzz.
# Needs clang and libFuzzer (scripts/deps.sh --fuzz installs them); CI does not run this.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(AssetFuzz ColorCodecFuzz StoreRowsFuzz CommandLineFuzz FontFuzz)

bash scripts/deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRADA_FUZZ=ON \
  -DSTRADA_BUILD_TESTS=OFF -DSTRADA_BUILD_BENCH=OFF >/dev/null
ninja -C build-fuzz "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  work="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  cp -n "fuzz/corpus/$target"/* "$work"/
  echo "fuzz: $target (${limit[*]})"
  # The targets' own output (warnings, refusals) goes nowhere; libFuzzer's and the sanitizers'
  # reports stay on stderr, in the log.
  if ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      "build-fuzz/fuzz/$target" "${limit[@]}" -timeout=10 -rss_limit_mb=4096 -close_fd_mask=3 \
      -artifact_prefix="$findings/" "$work" >"build-fuzz/$target.log" 2>&1; then
    grep -E "^(Done|#[0-9]+ *DONE)" "build-fuzz/$target.log" | tail -1 || true
  else
    echo "fuzz: $target FAILED: see build-fuzz/$target.log and $findings/"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi
echo "fuzz: no findings"
