#!/usr/bin/env bash
# The layout and tools pop-ups open over the main window, in English and in Chinese, under a
# virtual X server; the pictures land in OUTDIR for a person to look at.
# usage: popup_screenshots.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/popup_*.png

ZEN_POPUP_SCREENSHOT_DIR="$out" bash "$(dirname "$0")/../../support/xvfb_run_checks.sh" "-screen 0 1920x1080x24" "$test_program" \
  screenshotsUnderX
for which in layout tools; do
  for lang in en zh; do
    test -s "$out/popup_${which}_${lang}.png"
  done
done
echo "screenshots in $out"
