#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the application need.
# Quiet when everything is already there. Not root: prints the apt-get line and stops.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-tools-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev
    qt6-qpa-plugins fonts-liberation fonts-noto-cjk
)
if [ "${1:-}" = "--test" ]; then
    # Sanitizer runtimes come with g++; xvfb and imagemagick take screenshots.
    packages+=(xvfb xauth xdotool imagemagick python3)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
