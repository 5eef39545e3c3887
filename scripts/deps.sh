#!/usr/bin/env bash
# Installs the Debian 12 packages the library, its tests and the sample need.
# Only what is missing is installed; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  dpkg-dev file
  libogre-1.12-dev libsdl2-dev libimgui-dev libstb-dev libfreetype-dev libbullet-dev
  nlohmann-json3-dev
  fonts-roboto-unhinted
  xvfb xauth libgl1-mesa-dri mesa-utils x11-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev
  mono-devel
)
[ -n "${MORVO_EXTRA_PACKAGES:-}" ] && read -r -a extra <<<"$MORVO_EXTRA_PACKAGES" && packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "installing: ${missing[*]}"
$sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || {
  $sudo apt-get update >/dev/null
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
