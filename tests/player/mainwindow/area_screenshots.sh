#!/usr/bin/env bash
# The main window around its play area as a user sees it: under a virtual X server of 1920 x 1080,
# idle and with four windows playing fixtures, in English and in Chinese, saved into OUTDIR.
# usage: area_screenshots.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/area_*.png

ZEN_MAINWIN_SCREENSHOT_DIR="$out" bash "$(dirname "$0")/../../support/xvfb_run_checks.sh" "-screen 0 1920x1080x24" "$test_program" \
  screenshotsUnderX
for name in area_idle_en area_idle_zh area_four_en area_four_zh; do
  test -s "$out/$name.png"
done
echo "screenshots in $out"
