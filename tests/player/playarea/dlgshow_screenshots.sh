#!/usr/bin/env bash
# Looks at the play area as a user would: under a virtual X server the screens test plays sixteen
# recordings in the grid and two in step, and shows the start page; the pictures land in OUTDIR.
# usage: dlgshow_screenshots.sh TEST_PROGRAM OUTDIR
set -euo pipefail
test_program="$1" out="$2"
mkdir -p "$out"
rm -f "$out"/grid_*.png "$out"/sync_*.png "$out"/start_page*.png
if [ -z "${DLGSHOW_IN_XVFB:-}" ]; then
  export DLGSHOW_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1600x900x24" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
PLAYAREA_SCREENSHOT_DIR="$out" "$test_program"
ls "$out"/grid_16_playing.png "$out"/sync_two_in_step.png "$out"/start_page.png "$out"/start_page_zh.png >/dev/null
