#!/usr/bin/env bash
# Runs a Windows program under Wine with the ANSI code page 936: the one
# place that sets Wine's environment for the builds, the tests and the
# scripts (scripts/wine-session.sh runs wineboot and reg through it too).
# Without a WINEPREFIX from scripts/wine-session.sh it uses a prefix in the
# temporary folder.
set -u
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/quorvel-wineprefix}"
# Wine's own diagnostics would bury the programs' output.
export WINEDEBUG=-all
# A throw-away prefix needs neither Mono nor Gecko: wineboot would offer to
# download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec env LC_ALL=zh_CN.UTF-8 wine "$@"
