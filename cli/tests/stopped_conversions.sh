#!/usr/bin/env bash
# Conversions stopped dead (killed, as by a power cut) at chosen system calls:
# while the macro file is moved into place, which leaves its staged copy, and
# while Temp.txt is removed, which leaves Temp.txt. Each next conversion
# clears what the one before left, the earlier macro file survives every
# stop, and a Temp.txt left behind is readable by its owner alone. Exits 77
# (skipped) where the machine does not let strace stop a process.
#   stopped_conversions.sh QUORVEL RECORDING EXPECTED WORK
set -euo pipefail
quorvel=$1 recording=$2 expected=$3 work=$4

if ! command -v strace >/dev/null || ! strace -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here" >&2
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/program" "$work/rec"
cp "$quorvel" "$work/program/quorvel"
cp "$recording" "$work/rec/Recording.mht"
echo "an earlier macro file" > "$work/rec/Recording.sd"
cp "$work/rec/Recording.sd" "$work/earlier.sd"

# Runs quorvel and kills it when it first makes one of these system calls.
stopped_at() {
  local calls=$1 status=0
  strace -f -o /dev/null -e trace="$calls" -e inject="$calls":error=EIO:signal=SIGKILL \
    "$work/program/quorvel" "$work/rec/Recording.mht" 2>/dev/null || status=$?
  if [ "$status" != 137 ]; then
    echo "quorvel was not stopped at $calls (status $status)" >&2
    exit 1
  fi
}

for round in 1 2 3; do
  stopped_at rename,renameat,renameat2
  cmp "$work/rec/Recording.sd" "$work/earlier.sd"
  staged=$(cd "$work/rec" && ls | grep -c '\.quorvel.*\.tmp$' || true)
  if [ "$staged" != 1 ]; then
    echo "round $round: $staged staged copies beside the recording: $(ls "$work/rec")" >&2
    exit 1
  fi
done

stopped_at unlink,unlinkat
if [ "$(stat -c %a "$work/program/Temp.txt")" != 600 ]; then
  echo "Temp.txt was left with mode $(stat -c %a "$work/program/Temp.txt")" >&2
  exit 1
fi

"$work/program/quorvel" "$work/rec/Recording.mht"
cmp "$work/rec/Recording.sd" "$expected"
if [ "$(ls "$work/rec")" != "$(printf 'Recording.mht\nRecording.sd')" ] || [ "$(ls "$work/program")" != quorvel ]; then
  echo "left behind: $(ls "$work/rec" "$work/program")" >&2
  exit 1
fi
echo "stopped conversions left one staged copy at a time; the next conversion cleared it"
