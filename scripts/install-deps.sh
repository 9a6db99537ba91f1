#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, only when some are
# missing, so a second run costs a few dpkg queries. Must run as root (or with sudo available).
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libcups2-dev
  libdeflate-dev  # fast deflate for the PNG pages
  fontconfig fonts-liberation2 fonts-urw-base35
  # fallbacks for what the metric fonts lack: the other scripts (Noto), Chinese and Japanese
  # (Droid Sans Fallback, 7 MB against the 91 MB of Noto CJK), Korean (Nanum: Droid lacks part
  # of it), emoji (Symbola, outlines that a PDF embeds and keeps searchable, where a colour
  # emoji font is bitmaps)
  fonts-noto-core fonts-droid-fallback fonts-nanum fonts-symbola
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils
  qpdf
  doxygen  # the API reference, built by the test command (ctest api_docs)
  zbar-tools  # a real barcode reader for the barcode tests
  xvfb xauth  # an X display for the tests that read the screen
)
# Extra groups, asked for by name: "fuzz" adds clang with the libFuzzer runtime.
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
