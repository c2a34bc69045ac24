# Shared by the checks that try the program as a user would, under an X server of their own with
# real drags (sourced, not run). The caller keeps the pids of what it started in `running`, and
# has them ended, with its work folder, by `end_session_on_exit`.

running=()

# When the script ends, however it ends: what it started is ended and the folder $1 removed.
end_session_on_exit() {
  session_work=$1
  trap 'for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$session_work"' EXIT
}

# Starts an X server of our own on the first free display (or $1 when given), which it names once
# it is ready, and makes it the display of everything started after.
start_own_display() {
  local named
  named=$(mktemp)
  exec 3>"$named"
  if [ -n "${1:-}" ]; then
    Xvfb "$1" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  fi
  running+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
  [ -s "$named" ] || { echo "Xvfb did not start" >&2; rm -f "$named"; return 1; }
  export DISPLAY=:$(head -n1 "$named")
  export QT_QPA_PLATFORM=xcb
  rm -f "$named"
}

# The first shown window of a process (with a title holding $2, when given), once it shows. A
# search can fail while other windows come and go: it is asked again.
window_of() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --pid "$1" ${2:+--name "$2"} 2>/dev/null | head -n1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "no window of process $1" >&2
  return 1
}

# The middle of the preview of the main window $1, on the screen: "x y". The preview lies at
# 112, 200 in the window, 530 x 530.
preview_middle() {
  local left top
  read -r _ left _ top <<<"$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\([XY]\)=/\1 /p' | tr '\n' ' ')"
  echo "$((left + 112 + 265)) $((top + 200 + 265))"
}
