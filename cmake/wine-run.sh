#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine with the ANSI code page 936.
# scripts/test.sh prepares WINEPREFIX (and keeps its wineserver warm); run on
# its own, this falls back to a prefix in the temporary folder.
set -u
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/quorvel-wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
exec env LC_ALL=zh_CN.UTF-8 wine "$@"
