#!/usr/bin/env bash
# ./run.sh [jointra|snipvel] [arguments...]: builds the suite and starts the player or a tool.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/tools/build.sh"
program=zentravo
case "${1:-}" in
  jointra|snipvel|zentravo) program="$1"; shift ;;
esac
bin="$here/build/bin/$program"
if [ ! -x "$bin" ]; then
  echo "$program is not built yet; nothing to start."
  exit 0
fi
exec "$bin" "$@"
