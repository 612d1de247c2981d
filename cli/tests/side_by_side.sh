#!/usr/bin/env bash
# Conversions side by side: 16 quorvel processes from one program folder,
# released at the same moment on 16 different recordings of a few MB, for a
# few rounds. Each must exit 0 with the macro file a lone run writes.
#   side_by_side.sh QUORVEL QUORVEL_BENCH WORK
set -euo pipefail
quorvel=$1 bench=$2 work=$3
runs=16 rounds=3

rm -rf "$work"
mkdir -p "$work/program" "$work/alone" "$work/together"
cp "$quorvel" "$work/program/quorvel"
program=$work/program/quorvel

for i in $(seq 1 $runs); do
  "$bench" --generate "$work/alone/r$i.mht" --steps $((40 + 9 * i)) --size-mb 3 --seed "$i" >/dev/null
  "$program" "$work/alone/r$i.mht"
done

for round in $(seq 1 $rounds); do
  rm -f "$work/together/"* "$work/go"
  cp "$work/alone/"*.mht "$work/together/"
  pids=()
  for i in $(seq 1 $runs); do
    { while [ ! -e "$work/go" ]; do sleep 0.01; done; exec "$program" "$work/together/r$i.mht"; } &
    pids+=($!)
  done
  sleep 0.5
  touch "$work/go"
  failed=0
  for i in $(seq 1 $runs); do
    if ! wait "${pids[$((i - 1))]}"; then
      echo "round $round: the conversion of r$i.mht failed" >&2
      failed=1
    fi
  done
  for i in $(seq 1 $runs); do
    if ! cmp -s "$work/alone/r$i.sd" "$work/together/r$i.sd"; then
      echo "round $round: r$i.sd differs from a lone run's" >&2
      failed=1
    fi
  done
  [ "$failed" = 0 ] || exit 1
  if [ "$(ls "$work/program")" != quorvel ]; then
    echo "round $round: left in the program folder: $(ls "$work/program")" >&2
    exit 1
  fi
done
echo "$rounds rounds of $runs conversions side by side: all written, all as alone"
