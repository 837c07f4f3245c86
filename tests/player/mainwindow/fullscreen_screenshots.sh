#!/usr/bin/env bash
# The full-screen play area with and without its sliding bars, in English and in Chinese, under a
# virtual X server; the pictures land in OUTDIR for a person to look at. The server has a second
# screen, on which full screen runs too.
# usage: fullscreen_screenshots.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/fullscreen_*.png
ZEN_FULLSCREEN_SCREENSHOT_DIR="$out" bash "$(dirname "$0")/../../support/xvfb_run_checks.sh" \
  "-screen 0 1920x1080x24 -screen 1 1280x1024x24" "$test_program" secondScreen screenshotsUnderX
for which in no_bars bars bars_sliding_out left sync_bar; do
  for lang in en zh; do
    test -s "$out/fullscreen_${which}_${lang}.png"
  done
done
echo "screenshots in $out"
