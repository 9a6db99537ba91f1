#!/bin/sh
# Screenshots of the print setup dialog and the output file dialog under a virtual X display,
# in English, German and Hebrew. The print setup dialog lists the machine's print queues (the
# test queues of scripts/test-printers.sh when they are set up).
#
#   scripts/dialog-screenshots.sh [BUILD_FOLDER] [OUTPUT_FOLDER]
#
# Installs xvfb with apt-get when it is missing (as root, or with sudo).
set -eu
build=${1:-build}
out=${2:-$build/screenshots}

if ! command -v xvfb-run >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y xvfb xauth || { $sudo apt-get update && $sudo apt-get install -y xvfb xauth; }
fi

cmake --build "$build" --target dialog_screenshots -j 2
program="$build/tests/dialogs/dialog_screenshots"
mkdir -p "$out"
for language in 0 3000 10500; do
  xvfb-run --auto-servernum --server-args="-screen 0 1000x760x24" "$program" "$out" "$language"
done
echo "screenshots in $out"
