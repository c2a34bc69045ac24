#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, when missing.
set -euo pipefail
packages=(cmake ninja-build pkg-config g++ libgtest-dev libbenchmark-dev qt6-base-dev qt6-image-formats-plugins
          qt6-webengine-dev libtiff-dev libdeflate-dev zlib1g-dev libgif-dev libxcb1-dev libimage-exiftool-perl fonts-dejavu-core xvfb xauth
          libhunspell-dev hunspell-en-us clang-format ccache
          libturbojpeg0-dev) # libturbojpeg: the pipeline benchmark's floor only
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
