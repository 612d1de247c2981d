#!/usr/bin/env bash
# Conversions side by side: 16 quorvel processes from one program folder,
# released at the same moment on 16 different recordings of a few MB, then on
# one and the same recording, for a few rounds. Each must exit 0 with the
# macro file a lone run writes, and nothing may be left behind.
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

# Starts the programs on these recordings at the same moment and waits for
# them all; fails when one of them fails.
release() {
  rm -f "$work/go"
  local pids=() recordings=("$@") recording failed=0
  for recording in "${recordings[@]}"; do
    { while [ ! -e "$work/go" ]; do sleep 0.01; done; exec "$program" "$recording"; } &
    pids+=($!)
  done
  sleep 0.5
  touch "$work/go"
  local i
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "round $round: a conversion of $(basename "${recordings[$i]}") failed" >&2
      failed=1
    fi
  done
  return $failed
}

for round in $(seq 1 $rounds); do
  rm -f "$work/together/"*
  cp "$work/alone/"*.mht "$work/together/"
  failed=0
  recordings=()
  for i in $(seq 1 $runs); do recordings+=("$work/together/r$i.mht"); done
  release "${recordings[@]}" || failed=1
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

  # One recording converted by all of them at once: they take turns to put
  # its macro file in place, and it ends as a lone run writes it.
  same=()
  for i in $(seq 1 $runs); do same+=("$work/together/r1.mht"); done
  release "${same[@]}" || exit 1
  cmp "$work/alone/r1.sd" "$work/together/r1.sd"
  if ls "$work/together" | grep -q '\.tmp$' || [ "$(ls "$work/program")" != quorvel ]; then
    echo "round $round: left behind: $(ls "$work/together" "$work/program")" >&2
    exit 1
  fi
done
echo "$rounds rounds of $runs conversions side by side, of different recordings and of one: all written, all as alone"
