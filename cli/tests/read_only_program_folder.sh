#!/usr/bin/env bash
# quorvel in a folder that cannot be written (a read-only bind mount, as an
# installed program's folder is for its user): Temp.txt goes to the user's own
# folder in $TMPDIR, the macro file is right, and nothing but that folder's
# lock files stays behind there. Exits 77 (skipped) where the machine does not
# allow the mount.
#   read_only_program_folder.sh QUORVEL RECORDING EXPECTED WORK
set -euo pipefail
quorvel=$1 recording=$2 expected=$3 work=$4

rm -rf "$work"
mkdir -p "$work/program" "$work/recordings" "$work/tmp"
cp "$quorvel" "$work/program/quorvel"
cp "$recording" "$work/recordings/Recording.mht"

if ! mount --bind "$work/program" "$work/program" 2>/dev/null; then
  echo "skipped: this machine does not allow a bind mount" >&2
  exit 77
fi
trap 'umount "$work/program"' EXIT
if ! mount -o remount,bind,ro "$work/program" 2>/dev/null; then
  echo "skipped: this machine does not allow a read-only remount" >&2
  exit 77
fi
if touch "$work/program/probe" 2>/dev/null; then
  echo "the read-only program folder took a file" >&2
  exit 1
fi

TMPDIR=$work/tmp "$work/program/quorvel" "$work/recordings/Recording.mht"
cmp "$work/recordings/Recording.sd" "$expected"
own=quorvel-$(id -u)
if [ "$(ls -A "$work/tmp")" != "$own" ] || ls -A "$work/tmp/$own" | grep -qv '^lock-'; then
  echo "left in TMPDIR: $(cd "$work/tmp" && find . -mindepth 1)" >&2
  exit 1
fi
echo "converted from a read-only program folder through TMPDIR"
