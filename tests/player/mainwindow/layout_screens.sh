#!/usr/bin/env bash
# The window sized to a picture on a known screen: under a virtual X server whose first screen has
# 1920 x 1040 available and whose second has 1280 x 1024, the layout test's window-size checks run
# against the real screens, and the window with its search bar is saved in English and in Chinese
# into OUTDIR for a person to look at. A check that skips fails here.
# usage: layout_screens.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/search_bar_*.png
ZEN_LAYOUT_SCREENSHOT_DIR="$out" bash "$(dirname "$0")/../../support/xvfb_run_checks.sh" \
  "-screen 0 1920x1040x24 -screen 1 1280x1024x24" "$test_program" windowSizeByPicture windowSizeOnOwnScreen \
  maximisedLeavesRoomForSyncProgress screenshotsUnderX
for lang in en zh; do
  test -s "$out/search_bar_$lang.png"
done
echo "screenshots in $out"
