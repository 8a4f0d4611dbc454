#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Quick when everything is present: apt runs only for what is missing.
#   install-deps.sh        what building, running and testing need
#   install-deps.sh fuzz   and clang with libFuzzer, for the fuzz targets
set -euo pipefail

# adwaita-icon-theme: the tool bars' and the ribbon's pictures where the desktop
# names no icon theme.
# lld links the test programs, in half the time of the default linker.
# libssl-dev and libhunspell-dev for their headers: the program loads
# libssl3 and libhunspell-1.7-0, which they bring, when first used.
packages=(
  build-essential cmake ninja-build pkg-config ccache lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libboost-thread-dev libboost-system-dev libboost-date-time-dev libssl-dev
  libxerces-c-dev
  libhunspell-dev hunspell-en-us
  libmythes-dev mythes-en-us
  qt6-base-dev
  libfontconfig-dev fonts-courier-prime fonts-liberation
  libsecret-1-dev
  libespeak-ng-dev espeak-ng-data libpulse-dev
  poppler-utils qpdf unrtf pandoc
  libcairo2-dev
  libxml2-utils python3
  adwaita-icon-theme
  xvfb xauth xclip xdotool imagemagick
  libxtst-dev libxdamage-dev
)
if [[ "${1:-}" == fuzz ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
