#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test: the
# native core with sanitizers, and the Windows build under Wine (code page 936).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset windows >/dev/null
cmake --build --preset windows
cmake --preset native -DQUORVEL_EXE="$PWD/build/windows/window/Quorvel.exe" \
  -DQUORVEL_WINDOW_PROBE="$PWD/build/windows/window/tests/probe/quorvel_window_probe.exe" >/dev/null
cmake --build --preset native

source scripts/wine-session.sh
trap wine_session_stop EXIT
wine_session_start "$PWD/build/wine"

status=0
ctest --preset native || status=1
ctest --preset windows || status=1

# A bounded fuzz run of the whole conversion (clang, libFuzzer); a crash or a
# broken rule fails the script and leaves its reproducer in build/fuzz/artifacts.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target quorvel_conversion_fuzzer
mkdir -p build/fuzz/corpus build/fuzz/artifacts
if ! build/fuzz/fuzz/quorvel_conversion_fuzzer -dict=fuzz/conversion.dict -max_total_time=60 -timeout=30 \
    -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus fuzz/corpus >build/fuzz/fuzz.log 2>&1; then
  tail -n 60 build/fuzz/fuzz.log
  status=1
fi
tail -n 1 build/fuzz/fuzz.log
exit $status
