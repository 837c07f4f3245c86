#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test. Idempotent: packages that are
# already installed are skipped, so a machine that has everything does not touch apt at all.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qtbase5-dev qtmultimedia5-dev libqt5svg5-dev qttools5-dev-tools libqt5multimedia5-plugins
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libtinyxml2-dev libsodium-dev liblz4-dev
  ffmpeg fonts-dejavu-core fonts-wqy-zenhei fonts-liberation
  python3 python3-gi gir1.2-gst-rtsp-server-1.0 gstreamer1.0-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav
  xvfb xauth imagemagick x11-utils dbus
  qttranslations5-l10n poppler-utils
)

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
