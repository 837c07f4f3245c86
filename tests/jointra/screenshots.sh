#!/usr/bin/env bash
# Looks at Jointra as a user would: under a virtual X server it starts the tool with three
# recordings and takes a screenshot of the screen, then has the dialog test take one while a merge
# runs and one of the result. The pictures land in OUTDIR for a person to look at.
# usage: screenshots.sh BIN_DIR FIXTURES_DIR OUTDIR TEST_PROGRAM
set -euo pipefail
bin="$1" fixtures="$2" out="$3" test_program="$4"
mkdir -p "$out"
rm -f "$out"/window.png "$out"/window_zh.png "$out"/xvfb_merge_*.png

if [ -z "${JOINTRA_IN_XVFB:-}" ]; then
  export JOINTRA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 720x640x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
# shoot LANGUAGE PICTURE: the tool started as the player starts it, with three recordings.
shoot() {
  "$bin/jointra" "$1" "$fixtures/part1.mp4" "$fixtures/part2.mp4" "$fixtures/part3.mp4" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  # Wait for the window, then give it a moment to paint.
  for _ in $(seq 1 50); do
    if command -v xwininfo >/dev/null && xwininfo -root -tree 2>/dev/null | grep -q "$3"; then
      break
    fi
    sleep 0.2
  done
  sleep 1
  kill -0 "$pid"
  import -window root "$out/$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  trap - EXIT
}
shoot 2 window.png '"Merge"'
shoot 1 window_zh.png '"合并"'

# The dialog test on the same X server: the window while the merge runs and with its result.
JOINTRA_SCREENSHOT_DIR="$out" "$test_program" screenshotsUnderX
test -s "$out/window.png"
test -s "$out/window_zh.png"
test -s "$out/xvfb_merge_running.png"
test -s "$out/xvfb_merge_done.png"
echo "screenshots in $out"
