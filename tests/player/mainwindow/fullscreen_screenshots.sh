#!/usr/bin/env bash
# The full-screen play area with and without its sliding bars, in English and in Chinese, under a
# virtual X server; the pictures land in OUTDIR for a person to look at. The server has a second
# screen, on which full screen runs too; a check that skips fails here.
# usage: fullscreen_screenshots.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/fullscreen_*.png

if [ -z "${FULLSCREEN_IN_XVFB:-}" ]; then
  export FULLSCREEN_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -screen 1 1280x1024x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ZEN_FULLSCREEN_SCREENSHOT_DIR="$out" "$test_program" secondScreen screenshotsUnderX >"$log" 2>&1 || status=$?
cat "$log"
[ "$status" -eq 0 ]
if grep -q '^SKIP' "$log"; then
  echo "a check skipped under the virtual X server" >&2
  exit 1
fi
for which in no_bars bars bars_sliding_out left sync_bar; do
  for lang in en zh; do
    test -s "$out/fullscreen_${which}_${lang}.png"
  done
done
echo "screenshots in $out"
