#!/usr/bin/env bash
# A drop made as a user makes it: in a fresh program with a copyright notice stored, a photo is
# dragged from outside the main window straight onto the preview and released 20 ms later. Each
# try is a program of its own; a drop is taken when its picture appears in the save folder. The
# source releases a drop only once the window has answered the drag (XDND status), so the window
# must answer within those 20 ms. Prints each try, with how soon the drag source saw the answer,
# and "taken N of M". It depends on timing, so it is no test: run it by hand.
#
#   scripts/check-quick-drop.sh [--no-notice] [tries [release-after-seconds]]   (defaults: 8 tries, 0.02 s)
#
# --no-notice stores no notice, so that the drag starts no ExifTool: the baseline.
# QUICK_DROP_PROGRAM names another build of the program to try (by default build/bin's), and
# QUICK_DROP_DISPLAY the X display to run on (by default the first free one).
#
# Needs the build (build/bin/stampella-plus, build/tools/drag_files), Xvfb, xdotool and
# ImageMagick's convert. Runs on a display of its own and leaves nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
with_notice=yes
if [ "${1:-}" = --no-notice ]; then
  with_notice=
  shift
fi
tries=${1:-8}
release_after=${2:-0.02}
program=${QUICK_DROP_PROGRAM:-$PWD/build/bin/stampella-plus}
drag_source=$PWD/build/tools/drag_files
for needed in "$program" "$drag_source"; do
  [ -x "$needed" ] || { echo "missing $needed: build first" >&2; exit 2; }
done
for tool in Xvfb xdotool convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d /tmp/stampella-quick-drop.XXXXXX)
. scripts/lib/user-session.sh
end_session_on_exit "$work"
start_own_display "${QUICK_DROP_DISPLAY:-}"
xvfb_pid=${running[0]}

photo=$work/photo.jpg
convert -size 3000x2000 plasma:fractal -quality 90 "$photo"
notice_hex=$(printf '%s' '(c) Quick Drop' | od -An -tx1 | tr -d ' \n' | tr a-f A-F)

taken=0
for try in $(seq "$tries"); do
  home=$work/try$try/home
  out=$work/try$try/watermarked
  settings=$home/.local/share/com.corvane.stampellaplus
  # Its temporary folder too is the try's own: a program ended while ExifTool warms up leaves the
  # warm-up's files there.
  tmp=$work/try$try/tmp
  mkdir -p "$settings" "$out" "$tmp"
  printf 'savePath\t;\t%s\n' "$out" >"$settings/Diko.csv"
  if [ -n "$with_notice" ]; then
    printf 'FileInfo\t;\t%s\n' "$notice_hex" >>"$settings/Diko.csv"
  fi

  HOME=$home XDG_DATA_HOME=$home/.local/share TMPDIR=$tmp "$program" >"$work/try$try/log" 2>&1 &
  program_pid=$!
  running=("$xvfb_pid" "$program_pid")
  main=$(window_of "$program_pid" Stampella)
  "$drag_source" "$photo" >"$work/try$try/source" 2>/dev/null &
  source_pid=$!
  running+=("$source_pid")
  window_of "$source_pid" >/dev/null
  # The program settles as a user would see it settle before reaching for a photo.
  sleep 1.5

  read -r x y <<<"$(preview_middle "$main")"
  # Press on the source (top right), start its drag, then one move onto the preview.
  xdotool mousemove 1160 70 mousedown 1 mousemove 1170 80 sleep 0.3 mousemove 1180 90 sleep 0.2 \
    mousemove "$x" "$y" sleep "$release_after" mouseup 1

  result="not taken"
  for _ in $(seq 100); do
    if [ -n "$(find "$out" -maxdepth 1 -type f -name 'photo*' -print -quit)" ]; then
      result=taken
      taken=$((taken + 1))
      break
    fi
    sleep 0.1
  done
  kill "$source_pid" "$program_pid" 2>/dev/null || true
  wait "$source_pid" "$program_pid" 2>/dev/null || true
  running=("$xvfb_pid")
  # What the drag source saw: how soon the preview accepted the drag.
  echo "try $try: $result ($(paste -sd, "$work/try$try/source"))"
  xdotool mousemove 0 0
done
echo "taken $taken of $tries"
