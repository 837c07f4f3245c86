#!/usr/bin/env bash
# Runs test functions of one test program under a virtual X server with the given screens, and
# fails when one of them fails or skips (under the server nothing they need is missing).
# usage: xvfb_run_checks.sh "XVFB_SCREENS" TEST_PROGRAM FUNCTION...
#   e.g. xvfb_run_checks.sh "-screen 0 1920x1080x24 -screen 1 1280x1024x24" ./tst_x shotsUnderX
set -euo pipefail
if [ -z "${ZEN_IN_XVFB:-}" ]; then
  export ZEN_IN_XVFB=1
  exec xvfb-run -a -s "$1" bash "$0" "$@"
fi
shift
test_program="$1"
shift
export QT_QPA_PLATFORM=xcb
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
"$test_program" "$@" >"$log" 2>&1 || status=$?
cat "$log"
[ "$status" -eq 0 ]
if grep -q '^SKIP' "$log"; then
  echo "a check skipped under the virtual X server" >&2
  exit 1
fi
