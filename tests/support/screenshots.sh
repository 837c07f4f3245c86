#!/usr/bin/env bash
# Looks at windows as a user would: runs each test program's screenshots function under a virtual
# X server, which shows its windows (in English and Chinese where the test does both) and saves what
# the screen shows into OUTDIR for a person to look at.
# usage: screenshots.sh OUTDIR TEST_PROGRAM...
set -euo pipefail
out="$1"
shift
if [ -z "${ZEN_DIALOG_SHOTS:-}" ]; then
  export ZEN_DIALOG_SHOTS=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$out" "$@"
fi
export QT_QPA_PLATFORM=xcb
mkdir -p "$out"
for program in "$@"; do
  "$program" screenshots
done
ls "$out"/*.png
