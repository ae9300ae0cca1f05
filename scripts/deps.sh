#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the headless screenshots need.
# As root it installs what is missing; otherwise it prints the exact apt line and fails.
# With --fuzz it also installs clang and libFuzzer, which only scripts/fuzz.sh needs.
# With --plots it also installs jq and gnuplot, which only the balance and career scripts need.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev libsqlite3-dev libhiredis-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core libtweeny-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool sqlite3
  redis-server
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = "--plots" ]; then
  PACKAGES+=(jq gnuplot-nox)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "deps: missing packages; run as root:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
