#!/usr/bin/env bash
# Looks at Snipvel as a user would: under a virtual X server it starts the tool with a recording
# and takes a screenshot of the editing bar, then has the dialog test take one while a clip runs
# and one of the result bar. The pictures land in OUTDIR for a person to look at.
# usage: screenshots.sh BIN_DIR FIXTURES_DIR OUTDIR TEST_PROGRAM
set -euo pipefail
bin="$1" fixtures="$2" out="$3" test_program="$4"
mkdir -p "$out"
rm -f "$out"/editing*.png "$out"/start*.png "$out"/xvfb_*.png

if [ -z "${SNIPVEL_IN_XVFB:-}" ]; then
  export SNIPVEL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 720x680x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
# shoot PICTURE TITLE ARGS...: the tool started as the player starts it; a screenshot once its
# window (titled by the language file) shows.
shoot() {
  local picture="$1" title="$2"
  shift 2
  "$bin/snipvel" "$@" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  for _ in $(seq 1 50); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; then
      break
    fi
    sleep 0.2
  done
  sleep 1.5
  kill -0 "$pid"
  import -window root "$out/$picture"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  trap - EXIT
}
# A recording with a long name, as cameras name them.
tmp="$(mktemp -d)"
long="$tmp/front_door_camera_channel_01_main_stream_2026-05-17_08-00-00_to_2026-05-17_08-00-10.mp4"
cp "$fixtures/h264_aac_ct.mp4" "$long"
shoot editing.png Clip 2 "$fixtures/h264_aac_ct.mp4"
shoot start.png Clip 2
shoot start_zh.png 剪辑 1
shoot editing_zh_long_name.png 剪辑 1 "$long"
shoot editing_long_name.png Clip 2 "$long"
rm -rf "$tmp"

# The dialog test on the same X server: a chosen section, the window while a clip runs and with
# its result.
SNIPVEL_SCREENSHOT_DIR="$out" "$test_program" screenshotsUnderX
test -s "$out/editing.png"
test -s "$out/start.png"
test -s "$out/start_zh.png"
test -s "$out/editing_zh_long_name.png"
test -s "$out/xvfb_editing_section.png"
test -s "$out/xvfb_clip_running.png"
test -s "$out/xvfb_clip_done.png"
echo "screenshots in $out"
