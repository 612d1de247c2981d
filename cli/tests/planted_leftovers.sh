#!/usr/bin/env bash
# Leftovers never block and links are never followed: a stale Temp.txt that
# is a link to another file or to nothing, or read-only, is deleted (the file
# it points to untouched), and a link or folder at the staging file's name is passed over.
#   planted_leftovers.sh QUORVEL RECORDING EXPECTED WORK
set -euo pipefail
quorvel=$1 recording=$2 expected=$3 work=$4

rm -rf "$work"
mkdir -p "$work/program" "$work/rec"
cp "$quorvel" "$work/program/quorvel"
cp "$recording" "$work/rec/Recording.mht"
echo "someone else's file" > "$work/victim"
cp "$work/victim" "$work/victim.orig"

check() {
  "$work/program/quorvel" "$work/rec/Recording.mht"
  cmp "$work/rec/Recording.sd" "$expected"
  cmp "$work/victim" "$work/victim.orig"
  if [ -e "$work/program/Temp.txt" ] || [ -L "$work/program/Temp.txt" ]; then
    echo "$1: Temp.txt is left in the program folder" >&2
    exit 1
  fi
}

ln -s "$work/victim" "$work/program/Temp.txt"
check "a linked Temp.txt"

ln -s "$work/nowhere" "$work/program/Temp.txt"
check "a Temp.txt linked to nothing"
[ ! -e "$work/nowhere" ]

echo "left over" > "$work/program/Temp.txt"
chmod 444 "$work/program/Temp.txt"
check "a read-only Temp.txt"

ln -s "$work/victim" "$work/rec/Recording.sd.quorvel.tmp"
mkdir "$work/rec/Recording.sd.quorvel2.tmp"
rm "$work/rec/Recording.sd"
check "a link and a folder at the staging names"
[ -L "$work/rec/Recording.sd.quorvel.tmp" ] && [ -d "$work/rec/Recording.sd.quorvel2.tmp" ]
[ ! -e "$work/rec/Recording.sd.quorvel3.tmp" ]
echo "leftovers deleted or passed over; no link followed"
