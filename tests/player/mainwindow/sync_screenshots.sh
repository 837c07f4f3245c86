#!/usr/bin/env bash
# The main window's synchronisation windows as a user sees them, through the shared screenshot run.
# usage: sync_screenshots.sh OUTDIR TEST_PROGRAM...
exec bash "$(dirname "$0")/../../support/screenshots.sh" "$@"
