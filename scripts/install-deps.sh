#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the windowed run need.
# Only touches apt when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache clang-format clang-tidy clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev libpugixml-dev libzip-dev libcurl4-openssl-dev
  libbullet-dev librecast-dev
  libsdl2-dev libasound2-dev libimgui-dev libstb-dev fonts-dejavu-core
  libcpp-httplib-dev libplist-dev
  xvfb xauth libgl1-mesa-dri libgl-dev mesa-utils xdotool
  help2man dpkg-dev desktop-file-utils appstream man-db python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
