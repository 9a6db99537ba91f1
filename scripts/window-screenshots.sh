#!/bin/sh
# Screenshots of the preview window under a virtual X display, in English and in Hebrew:
# at 100 %, at page width, as two pages, and with the find dialog open.
#
#   scripts/window-screenshots.sh [BUILD_FOLDER] [OUTPUT_FOLDER] [SCALE]
#
# SCALE (1 by default) is the screen's device pixel ratio (2 for a HiDPI screen). Installs
# xvfb with apt-get when it is missing (as root, or with sudo).
set -eu
build=${1:-build}
out=${2:-$build/screenshots}
scale=${3:-1}

if ! command -v xvfb-run >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y xvfb xauth || { $sudo apt-get update && $sudo apt-get install -y xvfb xauth; }
fi

cmake --build "$build" --target window_screenshots -j 2
program="$build/tests/window/window_screenshots"
mkdir -p "$out"
# A screen large enough for the window at that scale.
screen=$(awk -v s="$scale" 'BEGIN { printf "%dx%dx24", 1000 * s, 760 * s }')
for language in 0 10500; do
  QT_SCALE_FACTOR="$scale" xvfb-run --auto-servernum --server-args="-screen 0 $screen" \
    "$program" "$out" "$language"
done
echo "screenshots in $out"
