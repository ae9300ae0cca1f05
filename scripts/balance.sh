#!/usr/bin/env bash
# Measures the difficulty of every stage: each autopilot profile drives each stage from a fresh
# store (--unlock-all) for SEEDS seeds, at most JOBS runs at a time, and docs/balance-table.md
# is written again with how the runs ended, their mean run time, near misses and score, and
# whether the targets of docs/balance.md are met.
#   scripts/balance.sh [SEEDS] [JOBS] [FIRST] [OUT]
# Defaults: 20 seeds from seed 1, 6 at a time, into docs/balance-table.md. The stages were tuned
# on other seeds: `scripts/balance.sh 150 12 21 docs/balance-ramp.md` measures those.
set -euo pipefail
cd "$(dirname "$0")/.."
SEEDS="${1:-20}"
JOBS="${2:-6}"
FIRST="${3:-1}"
out="${4:-docs/balance-table.md}"
LAST=$((FIRST + SEEDS - 1))
STAGES=(MotorBay SunnyCoast TsukiHighway AsaDistrict SuzumeForest KazeRoad NeonDaze ChopperChase DuskAndDawn NowhereBridge
        DevilsPlains MistyHills)
PROFILES=(full human)

source scripts/measure-setup.sh
for stage in "${STAGES[@]}"; do
  for profile in "${PROFILES[@]}"; do
    for seed in $(seq "$FIRST" "$LAST"); do echo "$stage $profile $seed"; done
  done
done | xargs -P "$JOBS" -L 1 bash -c '
  ./build/strada --headless --unlock-all --autopilot --stage "$0" --profile "$1" --seed "$2" \
    --data-dir "'"$work"'/data-$0-$1-$2" --report "'"$work"'/$0-$1-$2.json" >/dev/null'

# One line per stage and profile; "survived" is a run that ended by the timer or at the goal.
row() {
  jq -s -r --arg stage "$1" --arg profile "$2" '
    def count(e): map(select(.ended == e)) | length;
    def mean(f): (map(f) | add) / length;
    (count("time") + count("goal")) as $survived |
    "| \($stage) | \($profile) | \(count("time")) | \(count("goal")) | \(count("crash")) | \(count("instant kill")) | " +
    "\($survived)/\(length) | \(mean(.run_time) | floor) | \(mean(.near_misses) * 10 | round / 10) | \(mean(.score) | round) |"
  ' "$work/$1-$2-"*.json
}
survivors() { jq -s '[.[] | select(.ended == "time" or .ended == "goal")] | length' "$work/$1-$2-"*.json; }

{
  echo "# Balance table"
  echo
  echo "Written by \`scripts/balance.sh $SEEDS $JOBS $FIRST $out\`: each profile drives each stage from a fresh store for"
  echo "seeds $FIRST to $LAST (\`strada --headless --unlock-all --autopilot --profile P --seed S --stage NAME\`)."
  echo "The targets are in docs/balance.md. Columns: how the runs ended (the timer, the goal line, a crash,"
  echo "an instant kill), the runs that survived to the timer or the goal, and the means of run time"
  echo "(seconds), near misses and score."
  echo
  echo "| Stage | Profile | Timer | Goal | Crash | Instant kill | Survived | Run time | Near misses | Score |"
  echo "|---|---|---|---|---|---|---|---|---|---|"
  for stage in "${STAGES[@]}"; do
    for profile in "${PROFILES[@]}"; do row "$stage" "$profile"; done
  done
  echo
  echo "## Targets"
  echo
  need=$(( (SEEDS * 12 + 19) / 20 ))
  missed=()
  for stage in "${STAGES[@]}"; do
    [ "$(survivors "$stage" full)" -ge "$need" ] || missed+=("full on $stage")
    if [ "$stage" = MotorBay ]; then
      [ "$(survivors "$stage" human)" -ge "$need" ] || missed+=("human on MotorBay")
    else
      [ "$(survivors "$stage" human)" -ge 1 ] || missed+=("human on $stage")
    fi
  done
  # The ramp: the careful player's survival over the first four stages against the last four.
  share() { local n=0; for stage in "$@"; do n=$((n + $(survivors "$stage" human))); done; echo $((100 * n / (SEEDS * $#))); }
  early=$(share "${STAGES[@]:0:4}")
  late=$(share "${STAGES[@]: -4}")
  [ $((early - late)) -ge 10 ] || missed+=("the ramp (first four stages $early %; last four $late %)")
  echo "- The full autopilot survives at least $need of $SEEDS runs on every stage."
  echo "- The human-like one survives at least $need of $SEEDS on MotorBay and at least 1 on every stage."
  echo "- The human-like one survives the last four stages at least 10 points less often than the first"
  echo "  four: $early % on ${STAGES[*]:0:4}, $late % on ${STAGES[*]: -4}."
  echo
  if [ ${#missed[@]} -eq 0 ]; then
    echo "All targets are met."
  else
    echo "Missed: $(IFS=,; echo "${missed[*]}" | sed 's/,/, /g')."
  fi
} > "$out"
echo "wrote $out"
