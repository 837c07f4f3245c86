#!/usr/bin/env bash
# Looks at Snipvel as a user would: under a virtual X server it starts the tool with a recording
# and takes a screenshot of the editing bar, then has the dialog test take one while a clip runs
# and one of the result bar. The pictures land in OUTDIR for a person to look at.
# usage: screenshots.sh BIN_DIR FIXTURES_DIR OUTDIR TEST_PROGRAM
set -euo pipefail
bin="$1" fixtures="$2" out="$3" test_program="$4"
mkdir -p "$out"
rm -f "$out"/editing.png "$out"/xvfb_*.png

if [ -z "${SNIPVEL_IN_XVFB:-}" ]; then
  export SNIPVEL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 720x680x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
"$bin/snipvel" 2 "$fixtures/h264_aac_ct.mp4" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Wait for the window (titled by the language file), then give it a moment to show the picture.
for _ in $(seq 1 50); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Clip"'; then
    break
  fi
  sleep 0.2
done
sleep 1.5
kill -0 "$pid"
import -window root "$out/editing.png"
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT

# The dialog test on the same X server: a chosen section, the window while a clip runs and with
# its result.
SNIPVEL_SCREENSHOT_DIR="$out" "$test_program" screenshotsUnderX
test -s "$out/editing.png"
test -s "$out/xvfb_editing_section.png"
test -s "$out/xvfb_clip_running.png"
test -s "$out/xvfb_clip_done.png"
echo "screenshots in $out"
