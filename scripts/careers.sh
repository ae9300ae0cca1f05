#!/usr/bin/env bash
# Plays a career of RUNS runs for each autopilot profile (strada --headless --career RUNS
# --autopilot --profile P, a new player each), draws each with scripts/career-plot.sh into
# docs/career-P.png and writes docs/career-table.md: when every stage and car opened and was
# bought, by run and by hours of play, against the economy's targets of docs/balance.md.
#   scripts/careers.sh [RUNS]      (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-200}"
PROFILES=(full human)

source scripts/measure-setup.sh
for profile in "${PROFILES[@]}"; do
  ./build/strada --headless --career "$RUNS" --autopilot --profile "$profile" --report "$work/$profile.json" &
done
wait
for profile in "${PROFILES[@]}"; do
  bash scripts/career-plot.sh "$work/$profile.json" "docs/career-$profile.png" \
    "A career of $RUNS runs, the $profile autopilot"
done

# "run 12, 0.8 h" or "-" for what never happened.
when() { jq -r --arg kind "$2" --arg name "$3" --arg what "$4" '
  (.[$kind][] | select(.name == $name)) as $m | if $m[$what + "_run"] == null then "-"
  else "run \($m[$what + "_run"]), \($m[$what + "_hours"] * 10 | round / 10) h" end' "$1"; }
row() {
  local kind="$1" name="$2" line="| $2 |"
  for profile in "${PROFILES[@]}"; do
    line+=" $(when "$work/$profile.json" "$kind" "$name" opened) | $(when "$work/$profile.json" "$kind" "$name" bought) |"
  done
  echo "$line"
}
summary() {
  jq -r --arg profile "$2" '
    (.runs | last) as $last | ([.runs[] | .coins + .level_reward] | add) as $earned |
    "| \($profile) | \(.runs | length) | \($last.play_hours * 10 | round / 10) | \($last.level) | \($earned) | " +
    "\($earned / $last.play_hours | round) | \($last.xp / $last.play_hours | round) | \($last.currency) | " +
    "\([.stages[] | select(.bought_run != null)] | length)/\(.stages | length) | \([.cars[] | select(.bought_run != null)] | length)/\(.cars | length) |"
  ' "$1"
}

out=docs/career-table.md
{
  echo "# Careers"
  echo
  echo "Written by \`scripts/careers.sh $RUNS\`: for each profile a new player plays $RUNS runs from the"
  echo "title through the menus (\`strada --headless --career $RUNS --autopilot --profile P\`), buying by"
  echo "the policy of game/session/CareerPolicy.h. Hours are the career's game time, menus and"
  echo "countdowns included. The targets are in docs/balance.md; the pictures are"
  echo "docs/career-full.png and docs/career-human.png."
  echo
  echo "| Profile | Runs | Hours | Level | Coins earned | Coins per hour | XP per hour | Coins held | Stages owned | Cars owned |"
  echo "|---|---|---|---|---|---|---|---|---|---|"
  for profile in "${PROFILES[@]}"; do summary "$work/$profile.json" "$profile"; done
  echo
  echo "## Stages: opened (the level reached) and bought"
  echo
  echo "| Stage | full: opened | full: bought | human: opened | human: bought |"
  echo "|---|---|---|---|---|"
  for stage in $(jq -r '.stages[].name' "$work/full.json"); do row stages "$stage"; done
  echo
  echo "## Cars: opened (level and diamonds) and bought"
  echo
  echo "| Car | full: opened | full: bought | human: opened | human: bought |"
  echo "|---|---|---|---|---|"
  for car in $(jq -r '.cars[].name' "$work/full.json"); do row cars "$car"; done
} > "$out"
echo "wrote $out"
