#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test: the
# native core with sanitizers, and the Windows build under Wine (code page 936).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset windows >/dev/null
cmake --build --preset windows
cmake --preset native -DQUORVEL_EXE="$PWD/build/windows/window/Quorvel.exe" >/dev/null
cmake --build --preset native

source scripts/wine-session.sh
trap wine_session_stop EXIT
wine_session_start "$PWD/build/wine"

status=0
ctest --preset native || status=1
ctest --preset windows || status=1
exit $status
