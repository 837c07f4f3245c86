#!/usr/bin/env bash
# The playlist under a virtual X server: a real drag of its rows onto itself, and pictures of the
# playlist with its search bar in both languages into OUTDIR for a person to look at.
# usage: playlist_screens.sh TEST_PROGRAM OUTDIR
set -euo pipefail
test_program="$1" out="$2"
mkdir -p "$out"
rm -f "$out"/playlist_*.png
if [ -z "${ZEN_PLAYLIST_SHOTS:-}" ]; then
  export ZEN_PLAYLIST_SHOTS=1
  exec xvfb-run -a -s "-screen 0 800x900x24" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
"$test_program" dragOntoItself screenshots
ls "$out"/playlist_en.png "$out"/playlist_zh.png "$out"/playlist_searchtime_en.png "$out"/playlist_searchtime_zh.png >/dev/null
