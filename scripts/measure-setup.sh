#!/usr/bin/env bash
# Sourced by the measuring scripts (balance.sh, careers.sh) from the repository root: installs
# jq and gnuplot, builds the release game and gives a work folder, $work, removed on exit.
bash scripts/deps.sh --plots
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build strada >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
