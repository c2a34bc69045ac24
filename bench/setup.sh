#!/usr/bin/env bash
# What the pipeline benchmark compares against: ImageMagick from Debian (not needed by the program).
set -euo pipefail
if [ ! -x /usr/bin/convert ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends imagemagick
fi
