#!/usr/bin/env bash
# Shoots the menus for docs/ in a real window under Xvfb, pressing the buttons with the
# mouse through xdotool as a player would. Needs a Release build in build/ (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A player part of the way in: some coins and XP, records on the first stage, today's daily
# reward taken.
seed_store() {
  build/strada --headless --scene boot --data-dir "$1" --frames 1 >/dev/null
  sqlite3 "$1/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES
    ('AgreementDone',0,1),('WhatsNewV113',0,1),('Currency',0,12500),('xp',0,9000),('LastLevelSelected',0,$2),
    ('bestMotorBay',0,18250),('MotorBayPlayCount',0,3),('MotorBayTotalScore',0,41210),
    ('MotorBayTotalTime',1,142.5),('MotorBayTotalDist',1,6.12),('MotorBayStars',0,2),
    ('Year',0,$(date +%Y)),('DayOfYear',0,$((10#$(date +%j))));"
}

# What the game services keep for that player: rivals on the first stage's board and the
# overall one, the world rank read back after the last run, some achievements under way.
seed_services() {
  sqlite3 "$1/services.sqlite" "
    INSERT OR IGNORE INTO players SELECT id, name FROM local_player;
    INSERT OR REPLACE INTO players VALUES ('rival-1','KAITO'),('rival-2','MIRA'),('rival-3','JONAS'),
      ('rival-4','ELENA'),('rival-5','SAM'),('rival-6','NOOR');
    INSERT OR REPLACE INTO scores VALUES
      ('strada.board.motor_bay','rival-1',31250),('strada.board.motor_bay','rival-2',24400),
      ('strada.board.motor_bay','rival-3',15980),('strada.board.motor_bay','rival-4',12040),
      ('strada.board.motor_bay','rival-5',9310),('strada.board.motor_bay','rival-6',4400),
      ('strada.board.overall','rival-1',88200),('strada.board.overall','rival-2',40110),
      ('strada.board.overall','rival-3',15980);
    INSERT OR REPLACE INTO scores SELECT 'strada.board.motor_bay', id, 18250 FROM local_player;
    INSERT OR REPLACE INTO scores SELECT 'strada.board.overall', id, 18250 FROM local_player;
    INSERT OR REPLACE INTO achievements SELECT id, a, p FROM local_player,
      (SELECT 'strada.achievement.entry_level' AS a, 100 AS p UNION ALL SELECT 'strada.achievement.road_hog', 60
       UNION ALL SELECT 'strada.achievement.too_far', 25 UNION ALL SELECT 'strada.achievement.one_long_boost', 100
       UNION ALL SELECT 'strada.achievement.got_some_wheels', 40);"
  sqlite3 "$1/prefs.sqlite" "INSERT OR REPLACE INTO prefs VALUES ('rankMotorBay',0,3);"
}

# shoot NAME SECONDS DATADIR SCENE [PAUSE:@X,Y ...]: clicks at window pixels, top-left origin.
shoot() {
  local name=$1 seconds=$2 dir=$3 scene=$4
  shift 4
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    build/strada --scene "$0" --data-dir "$1" --seconds "$2" --screenshot "$3" 2>/dev/null &
    pid=$!
    sleep 2
    for step in "${@:4}"; do
      sleep "${step%%:*}"
      xy=${step#*:@}
      xdotool mousemove "${xy%,*}" "${xy#*,}" mousedown 1
      sleep 0.15
      xdotool mouseup 1
    done
    wait $pid' "$scene" "$dir" "$seconds" "$out/$name.png" "$@"
}

mkdir -p "$work/fresh" "$work/first" "$work/last"
shoot menu-agreement 1 "$work/fresh" agreement
seed_store "$work/first" 0
seed_services "$work/first"
seed_store "$work/last" 11
shoot menu-title 1 "$work/first" Title
shoot menu-garage 3 "$work/first" MainMenu
shoot menu-locked-car 3.5 "$work/first" MainMenu "0.5:@1210,320"
shoot menu-stage-owned 3.5 "$work/first" MainMenu "0.5:@1130,590"
shoot menu-stage-locked 3.5 "$work/last" MainMenu "0.5:@1130,590"
# The modification page (MODIFY above NEXT), with a paint bought on it; the options page; the
# leaderboard and achievements pages (their buttons at the stand's lower left).
shoot menu-mods 4.5 "$work/first" MainMenu "0.5:@1130,495" "0.5:@384,309"
shoot menu-options 3.5 "$work/first" MainMenu "0.5:@1140,36"
shoot menu-leaderboard 3.5 "$work/first" MainMenu "0.5:@112,520"
shoot menu-achievements 3.5 "$work/first" MainMenu "0.5:@112,590"
# The stage builds in a few frames, and the clicks come on the wall clock while the frames of a
# screenshot run are fixed, so the loading screen is shot at a range of moments: the first
# picture as small as a mostly dark screen is it.
for seconds in $(LC_ALL=C seq 0.6 0.1 3.4); do
  rm -rf "$work/load" && mkdir -p "$work/load" && seed_store "$work/load" 0
  out="$work" shoot try "$seconds" "$work/load" MainMenu "0.3:@1130,590" "0.3:@640,540" "0.3:@760,570"
  size=$(stat -c %s "$work/try.png")
  echo "loading screen at $seconds s: $size bytes" >&2
  if [ "$size" -lt 100000 ]; then
    mv "$work/try.png" "$out/menu-loading.png"
    break
  fi
done
