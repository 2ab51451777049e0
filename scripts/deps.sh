#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the demo need.
# Packages already present are skipped, so a set-up machine pays nothing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source juce-tools
    fst-dev
    libexpat1-dev
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev
    libxext-dev libxtst-dev libasound2-dev
    fonts-dejavu-core
    xvfb x11-apps imagemagick xdotool
    ardour
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
