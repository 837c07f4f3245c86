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

if [ -z "${LAYOUT_IN_XVFB:-}" ]; then
  export LAYOUT_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1040x24 -screen 1 1280x1024x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ZEN_LAYOUT_SCREENSHOT_DIR="$out" "$test_program" windowSizeByPicture windowSizeOnOwnScreen screenshotsUnderX \
  >"$log" 2>&1 || status=$?
cat "$log"
[ "$status" -eq 0 ]
if grep -q '^SKIP' "$log"; then
  echo "a check skipped under the virtual X server" >&2
  exit 1
fi
for lang in en zh; do
  test -s "$out/search_bar_$lang.png"
done
echo "screenshots in $out"
