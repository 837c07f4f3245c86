#!/usr/bin/env bash
# Looks at the player's main window as a user would: under a virtual X server of 1920 x 1080 the
# window test shows the window in English and in Chinese, with its main menu and its play-window
# menu open, and saves the screen. The pictures land in OUTDIR for a person to look at.
# usage: screenshots.sh OUTDIR TEST_PROGRAM
set -euo pipefail
out="$1" test_program="$2"
mkdir -p "$out"
rm -f "$out"/main_*.png "$out"/play_menu_*.png

if [ -z "${MAINWIN_IN_XVFB:-}" ]; then
  export MAINWIN_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
ZEN_MAINWIN_SCREENSHOT_DIR="$out" "$test_program" screenshotsUnderX
for name in main_en main_zh main_idle_states_en main_idle_states_zh main_menu_en main_menu_zh play_menu_en play_menu_zh; do
  test -s "$out/$name.png"
done
echo "screenshots in $out"
