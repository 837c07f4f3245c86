#!/usr/bin/env bash
# ./test.sh: builds the suite and runs every test; exits non-zero on a failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$here/tools/build.sh"
cd "$here/build"
ctest --output-on-failure -j "$(nproc)" "$@"
