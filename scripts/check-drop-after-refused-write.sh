#!/usr/bin/env bash
# Tries as a user would, under a real X server with real drags: a drop of 480 small photos written
# as PNG, whose last picture's name is taken in the save folder by a folder (so its write is
# refused), and a second drop of one photo released while the first is under way. Passes when the
# second drop's picture is written, with the first drop's others, and the end message names the
# refused file. Not part of the test suite: it runs the real program and times real drags.
#
#   scripts/check-drop-after-refused-write.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in Xvfb xdotool import tesseract; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install --no-install-recommends xvfb xdotool imagemagick tesseract-ocr)"; exit 2; }
done
cmake --build "$build" --target stampella-plus drag_files >/dev/null

work=$(mktemp -d)
. scripts/lib/user-session.sh
end_session_on_exit "$work"

mkdir -p "$work/home/.local/share/com.corvane.stampellaplus" "$work/first" "$work/second" "$work/chosen/watermarked"
out=$work/chosen/watermarked
printf 'savePath\t;\t%s\nfileFormat\t;\tPNG\n' "$out" >"$work/home/.local/share/com.corvane.stampellaplus/Diko.csv"
# 640 x 480 photos as BMP files (copies of one), so that the first drop lasts a few seconds.
python3 - "$work/first/photo001.bmp" "$work/second/later.bmp" <<'EOF'
import struct, sys
w, h = 640, 480
for path, seed in ((sys.argv[1], 1), (sys.argv[2], 99)):
    rows = [bytes(b for x in range(w) for b in ((x + seed) % 256, (y * 2) % 256, seed % 256)) for y in range(h)]
    pixels = b"".join(reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    open(path, "wb").write(header + info + pixels)
EOF
for n in $(seq -f %03g 2 480); do cp "$work/first/photo001.bmp" "$work/first/photo$n.bmp"; done
mkdir -p "$out/photo480.png/inside"

start_own_display

HOME=$work/home "$build/bin/stampella-plus" >"$work/program.log" 2>&1 &
program=$!
running+=("$program")
window=$(window_of "$program" Stampella)
sleep 1
read -r dropX dropY <<<"$(preview_middle "$window")"

drag() { # from the source window at $1,$2 to the preview
  xdotool mousemove "$1" "$2" mousedown 1 mousemove $(($1 + 10)) $(($2 + 10)) sleep 0.1 \
    mousemove $((dropX - 20)) $((dropY - 20)) sleep 0.1 mousemove "$dropX" "$dropY" sleep 0.3 mouseup 1
  # The source reads where the pointer is as it takes the release.
  sleep 0.3
}

"$build/tools/drag_files" --at 1060,20 "$work"/first/photo*.bmp >/dev/null &
running+=($!)
xdotool search --sync --onlyvisible --pid $! >/dev/null
"$build/tools/drag_files" --at 1060,200 "$work/second/later.bmp" >/dev/null &
running+=($!)
xdotool search --sync --onlyvisible --pid $! >/dev/null
sleep 0.5
drag 1160 70
drag 1160 250

# The end message, read off the screen: the program's newest window once it has more than one.
message=
for _ in $(seq 600); do
  if [ "$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)" -gt 1 ]; then
    sleep 0.3
    box=$(xdotool search --onlyvisible --pid "$program" | sort -n | tail -n 1)
    import -window "$box" -resize 200% "$work/message.png"
    message=$(tesseract "$work/message.png" - 2>/dev/null | tr '\n' ' ')
    break
  fi
  sleep 0.1
done

written=$(find "$out" -maxdepth 1 -type f -name '*.png' | wc -l)
later=no
[ -f "$out/later.png" ] && later=yes
echo "written: $written PNG files (479 of the first drop and later.png expected); later.png: $later"
echo "message: ${message:-(none read)}"
if [ "$written" -eq 480 ] && [ "$later" = yes ] && grep -q 'photo480' <<<"$message"; then
  echo "check passed"
else
  echo "check FAILED"
  exit 1
fi
