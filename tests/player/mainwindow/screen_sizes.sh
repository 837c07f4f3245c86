#!/usr/bin/env bash
# The window's start-up size by the screen: under virtual X servers of 1920 x 1080 (the smallest
# that gives 1160 x 660) and 1919 x 1200 (which keeps the built 914 x 565), the window test's
# start-up check runs against the real screen.
# usage: screen_sizes.sh TEST_PROGRAM
set -euo pipefail
test_program="$1"
for screen in 1920x1080 1919x1200 1920x1079; do
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${screen}x24" "$test_program" startupWindow
done
