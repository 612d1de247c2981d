#!/usr/bin/env bash
# Two local users, alice and bob (two unused user ids, through setpriv), and a
# program folder that alice cannot write, so that her Temp.txt goes to her
# own folder in the shared temporary folder. Nothing bob does there can
# spoil, block or read her conversions:
#  - bob's leftover Temp.txt files (in the shared folder, in his own folder,
#    in a program folder both may write) do not stop her;
#  - bob holding flock on the shared folder and on the program folder does
#    not make her wait;
#  - the Temp.txt her stopped conversion left is hers alone to read, and her
#    next conversion clears it;
#  - a folder bob planted in her own folder's place is refused, with a
#    message, and nothing of hers goes there.
# Must run as root; exits 77 (skipped) otherwise or without setpriv.
#   other_users.sh QUORVEL RECORDING EXPECTED
set -euo pipefail
quorvel=$1 recording=$2 expected=$3

if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
  echo "skipped: needs root and setpriv to act as two users" >&2
  exit 77
fi

alice=61001 bob=61002
as() {
  local uid=$1
  shift
  setpriv --reuid="$uid" --regid="$uid" --clear-groups env TMPDIR="$work/tmp" "$@"
}

# Under /tmp, which every user may pass through.
work=$(mktemp -d /tmp/quorvel-users.XXXXXX)
cleanup() {
  pkill -KILL -u $bob 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
mkdir -p "$work/program" "$work/tmp" "$work/shared" "$work/alice"
chmod 1777 "$work/tmp" "$work/shared"
cp "$quorvel" "$work/program/quorvel"
cp "$recording" "$work/alice/Recording.mht"
chown -R "$alice:$alice" "$work/alice"
chmod 700 "$work/alice"
chmod 600 "$work/alice/Recording.mht"

convert() {
  rm -f "$work/alice/Recording.sd"
  as $alice timeout 60 "$1/quorvel" "$work/alice/Recording.mht"
  cmp "$work/alice/Recording.sd" "$expected"
}

# Leftovers of bob's: in the shared folder where Temp.txt used to go, and in
# his own folder there.
as $bob sh -c 'echo "bob'\''s" > "$TMPDIR/Temp.txt"; mkdir -m 700 "$TMPDIR/quorvel-'$bob'"; echo "bob'\''s" > "$TMPDIR/quorvel-'$bob'/Temp.txt"'
convert "$work/program"
[ "$(cat "$work/tmp/Temp.txt")" = "bob's" ] && [ -e "$work/tmp/quorvel-$bob/Temp.txt" ]

# A program folder both may write, with bob's stale Temp.txt in it.
mkdir "$work/shared/program"
chmod 1777 "$work/shared/program"
cp "$quorvel" "$work/shared/program/quorvel"
as $bob sh -c "echo \"bob's\" > '$work/shared/program/Temp.txt'"
convert "$work/shared/program"
[ "$(cat "$work/shared/program/Temp.txt")" = "bob's" ]

# bob holds the locks a shared folder would offer: alice does not wait.
for folder in "$work/tmp" "$work/program" "$work/shared/program"; do
  as $bob flock "$folder" sleep 300 >/dev/null 2>&1 &
done
sleep 0.5
convert "$work/program"
convert "$work/shared/program"
pkill -KILL -u $bob

# A stopped conversion's Temp.txt is alice's alone, and her next one clears it.
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
  status=0
  as $alice strace -f -o /dev/null -e trace=unlink,unlinkat -e inject=unlink,unlinkat:signal=SIGKILL \
    "$work/program/quorvel" "$work/alice/Recording.mht" 2>/dev/null || status=$?
  [ "$status" = 137 ]
  left="$work/tmp/quorvel-$alice/Temp.txt"
  [ "$(stat -c '%a %u' "$left")" = "600 $alice" ]
  if as $bob cat "$left" >/dev/null 2>&1; then
    echo "bob read alice's Temp.txt" >&2
    exit 1
  fi
  convert "$work/program"
  [ ! -e "$left" ]
fi

# bob plants a folder of his own where alice's would be.
rm -rf "$work/tmp/quorvel-$alice"
as $bob mkdir -m 777 "$work/tmp/bob-trap"
as $bob ln -s "$work/tmp/bob-trap" "$work/tmp/quorvel-$alice"
status=0
as $alice "$work/program/quorvel" "$work/alice/Recording.mht" 2>"$work/message" || status=$?
[ "$status" = 1 ] && grep -q '^无法使用临时文件夹' "$work/message"
[ -z "$(ls -A "$work/tmp/bob-trap")" ]
rm "$work/tmp/quorvel-$alice"
as $bob mkdir -m 777 "$work/tmp/quorvel-$alice"
status=0
as $alice "$work/program/quorvel" "$work/alice/Recording.mht" 2>"$work/message" || status=$?
[ "$status" = 1 ] && grep -q '^无法使用临时文件夹' "$work/message"
[ -z "$(ls -A "$work/tmp/quorvel-$alice")" ]
echo "nothing another user did spoiled, blocked or read alice's conversions"
