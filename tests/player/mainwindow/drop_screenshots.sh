#!/usr/bin/env bash
# The drop overlay over the main window, plain and hovered, in English and in Chinese, under a
# virtual X server; the pictures land in OUTDIR for a person to look at.
# usage: drop_overlay_screenshots.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/drop_overlay_*.png

ZEN_DROP_SCREENSHOT_DIR="$out" bash "$(dirname "$0")/../../support/xvfb_run_checks.sh" "-screen 0 1920x1080x24" "$test_program" \
  screenshotsUnderX
for name in en en_hover zh zh_hover; do
  test -s "$out/drop_overlay_${name}.png"
done
echo "screenshots in $out"
