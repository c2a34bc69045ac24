#!/usr/bin/env bash
# What the pipeline benchmark compares against, from Debian (not needed by the program):
# ImageMagick's convert and libvips's command line.
set -euo pipefail
missing=()
[ -x /usr/bin/convert ] || missing+=(imagemagick)
[ -x /usr/bin/vips ] || missing+=(libvips-tools)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
