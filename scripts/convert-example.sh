#!/usr/bin/env bash
# The main job end to end: installs what is missing, builds Quorvel.exe and
# converts the bundled example recording with it under Wine, then shows the
# macro file it wrote.
#
#   bash scripts/convert-example.sh
#
# The copy of the recording and its macro file are in build/example/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset windows >/dev/null
cmake --build --preset windows --target Quorvel

out=build/example
rm -rf "$out"
mkdir -p "$out"
cp examples/Recording.mht "$out/"

# Quorvel makes its window before it looks at its command line, so even a
# conversion without a window needs a display: a throw-away prefix and Xvfb.
session="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-example.XXXXXX")"
source scripts/wine-session.sh
trap 'wine_session_stop; rm -rf "$session"' EXIT
echo "starting Wine (a new prefix takes a few seconds)"
wine_session_start "$session"

root="$PWD"
# Wine puts the Windows path in double quotes when it holds a space, as
# Windows does; Quorvel takes the path between them.
argument="$("$root/cmake/wine-run.sh" winepath -w "$root/$out/Recording.mht" 2>/dev/null | tr -d '\r')"

echo "converting $argument"
status=0
timeout 120 "$root/cmake/wine-run.sh" "$root/build/windows/window/Quorvel.exe" "$argument" || status=$?

macro="$out/Recording.sd"
if [[ $status -ne 0 || ! -f "$macro" ]]; then
  echo "Quorvel.exe did not write the macro file (exit status $status)" >&2
  exit 1
fi

echo
echo "macro file: $macro ($(wc -l <"$macro") lines, code page 936)"
echo "first lines:"
head -n 12 "$macro" | iconv -f GBK -t UTF-8 | tr -d '\r' | sed 's/^/    /'
if cmp -s "$macro" examples/Recording.expected.sd; then
  echo "identical to examples/Recording.expected.sd"
else
  echo "differs from examples/Recording.expected.sd" >&2
  exit 1
fi
