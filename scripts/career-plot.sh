#!/usr/bin/env bash
# Draws a career report (strada --career RUNS --autopilot --report FILE) as a PNG with gnuplot:
# the coins held and the XP over the hours of play, and a mark for every stage and car bought.
#   scripts/career-plot.sh REPORT.json OUT.png [TITLE]
set -euo pipefail
report="$1"
out="$2"
title="${3:-Career}"
bash "$(dirname "$0")/deps.sh" --plots

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
jq -r '.runs[] | "\(.play_hours) \(.currency) \(.xp) \(.level)"' "$report" > "$data/runs.tsv"
# What was bought and when: stages at the top of the picture, cars below them.
jq -r '.stages[] | select(.bought_hours != null and .bought_run > 0) | "\(.bought_hours) \(.name)"' \
  "$report" | sort -n > "$data/stages.tsv"
jq -r '.cars[] | select(.bought_hours != null and .bought_run > 0) | "\(.bought_hours) \(.name)"' \
  "$report" | sort -n > "$data/cars.tsv"

gnuplot <<EOF
set terminal pngcairo size 1200,640 font "DejaVu Sans,11"
set output "$out"
set title "$title"
set xlabel "hours of play"
set ylabel "coins held"
set y2label "XP"
set ytics nomirror
set y2tics
set key top left
set grid xtics ytics
set format y "%.0f"
set format y2 "%.0f"
set offsets 0, 0, graph 0.25, 0
stats "$data/runs.tsv" using 2 nooutput
top = STATS_max
plot "$data/runs.tsv" using 1:2 with lines lw 2 lc rgb "#e08a10" title "coins held", \
     "$data/runs.tsv" using 1:3 axes x1y2 with lines lw 2 lc rgb "#2a6fdb" title "XP", \
     "$data/stages.tsv" using 1:(top * 1.2):2 with labels rotate by 90 right offset 0,-0.5 font ",9" tc rgb "#1b7a3a" notitle, \
     "$data/stages.tsv" using 1:(top * 1.2) with points pt 9 ps 1.3 lc rgb "#1b7a3a" title "stage bought", \
     "$data/cars.tsv" using 1:(top * 0.92):2 with labels rotate by 90 right offset 0,-0.5 font ",9" tc rgb "#b0232a" notitle, \
     "$data/cars.tsv" using 1:(top * 0.92) with points pt 7 ps 1.1 lc rgb "#b0232a" title "car bought"
EOF
echo "wrote $out"
