#!/usr/bin/env bash
# The main window around its play area as a user sees it: under a virtual X server of 1920 x 1080,
# idle and with four windows playing fixtures, in English and in Chinese, saved into OUTDIR.
# usage: area_screenshots.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/area_*.png

if [ -z "${MAINWIN_AREA_IN_XVFB:-}" ]; then
  export MAINWIN_AREA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
ZEN_MAINWIN_SCREENSHOT_DIR="$out" "$test_program" screenshotsUnderX
for name in area_idle_en area_idle_zh area_four_en area_four_zh; do
  test -s "$out/$name.png"
done
echo "screenshots in $out"
