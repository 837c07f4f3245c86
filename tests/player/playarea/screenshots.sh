#!/usr/bin/env bash
# Looks at a play window as a user would: under a virtual X server the screens test plays a
# recording with its on-screen text and zooms into it; the pictures land in OUTDIR.
# usage: screenshots.sh TEST_PROGRAM OUTDIR
set -euo pipefail
test_program="$1" out="$2"
mkdir -p "$out"
rm -f "$out"/playing_*.png "$out"/zoom_*.png
if [ -z "${PLAYAREA_IN_XVFB:-}" ]; then
  export PLAYAREA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 800x600x24" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
PLAYAREA_SCREENSHOT_DIR="$out" "$test_program"
ls "$out"/playing_text.png "$out"/playing_volume.png "$out"/zoom_overview.png "$out"/playing_text_zh.png >/dev/null
