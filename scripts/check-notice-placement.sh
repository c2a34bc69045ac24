#!/usr/bin/env bash
# Tries as a user would, under a real X server: the main window is moved to the screen's left top,
# to its right and to its bottom right corner, and File > File Info opens the copyright-notice
# window each time. Prints, for each place, both windows' centres, how far apart they are, and
# whether the notice window lies wholly on the screen. The notice window should open centred on
# the main window, and stay on the screen where centring would push it off. Not part of the test
# suite: it runs the real program.
#
#   scripts/check-notice-placement.sh [build folder, default build]
#
# Xvfb has no window manager: windows have no frames, so a window's place is its X window's.
set -euo pipefail
[ -n "${TRACE:-}" ] && set -x
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install --no-install-recommends xvfb xdotool)"; exit 2; }
done
[ -x "$build/bin/stampella-plus" ] || { echo "missing $build/bin/stampella-plus: build first" >&2; exit 2; }

work=$(mktemp -d /tmp/stampella-notice-placement.XXXXXX)
. scripts/lib/user-session.sh
end_session_on_exit "$work"
start_own_display
screen_width=1280 screen_height=1024

# A save folder stored, so that no folder chooser comes up a second after the start.
settings=$work/home/.local/share/com.corvane.stampellaplus
mkdir -p "$settings" "$work/out"
printf 'savePath\t;\t%s\n' "$work/out" >"$settings/Diko.csv"
HOME=$work/home XDG_DATA_HOME=$work/home/.local/share "$build/bin/stampella-plus" >"$work/program.log" 2>&1 &
program=$!
running+=("$program")
main=$(window_of "$program" Stampella)
sleep 1

# "x y width height" of an X window.
geometry() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '$1=="X"{x=$2} $1=="Y"{y=$2} $1=="WIDTH"{w=$2} $1=="HEIGHT"{h=$2} END{print x, y, w, h}'
}

# The shown window of the program whose title holds $1, once it shows.
titled() {
  local found
  for _ in $(seq 100); do
    found=$(xdotool search --all --onlyvisible --pid "$program" --name "$1" 2>/dev/null | head -n1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "no window titled $1" >&2
  return 1
}

try_at() { # the main window's new left and top, and what to call the place
  local mx my mw mh nx ny nw nh notice
  xdotool windowmove --sync "$main" "$1" "$2" 2>/dev/null || xdotool windowmove "$main" "$1" "$2"
  sleep 0.3
  xdotool windowfocus --sync "$main"
  # File > File Info from the keyboard: the menu opens on its first item.
  xdotool key --window "$main" alt+f
  sleep 0.3
  xdotool key Down Return
  notice=$(titled "Copyright Notice")
  sleep 0.3
  read -r mx my mw mh <<<"$(geometry "$main")"
  read -r nx ny nw nh <<<"$(geometry "$notice")"
  awk -v place="$3" -v mx="$mx" -v my="$my" -v mw="$mw" -v mh="$mh" -v nx="$nx" -v ny="$ny" -v nw="$nw" -v nh="$nh" \
    -v sw="$screen_width" -v sh="$screen_height" 'BEGIN {
      mcx = mx + mw / 2; mcy = my + mh / 2; ncx = nx + nw / 2; ncy = ny + nh / 2
      inside = (nx >= 0 && ny >= 0 && nx + nw <= sw && ny + nh <= sh) ? "on the screen" : "OFF the screen"
      printf "%-12s main %dx%d at %d,%d (centre %.1f,%.1f); notice %dx%d at %d,%d (centre %.1f,%.1f): %.1f px apart, %s\n",
        place, mw, mh, mx, my, mcx, mcy, nw, nh, nx, ny, ncx, ncy, sqrt((mcx - ncx) ^ 2 + (mcy - ncy) ^ 2), inside
    }'
  # Escape presses the notice window's Cancel button.
  xdotool windowfocus --sync "$notice" 2>/dev/null || true
  xdotool key Escape
  for _ in $(seq 50); do
    xdotool search --all --onlyvisible --pid "$program" --name "Copyright Notice" >/dev/null 2>&1 || break
    sleep 0.1
  done
}

try_at 0 0 "left top"
try_at 345 200 "right"
try_at 1100 900 "bottom right"
