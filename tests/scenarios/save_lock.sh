#!/usr/bin/env bash
# Two programs on one save folder: the second says so and stops; a killed holder leaves
# no stale lock.   Usage: save_lock.sh CATGAME_BINARY DATA_DIR
set -u
bin="$1"; data="$2"
work=$(mktemp -d)
holder=""
trap '[ -n "$holder" ] && kill -9 "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "save_lock: FAIL: $*"; exit 1; }
save="$work/save"

# The first program holds the folder while its script waits on a pipe.
mkfifo "$work/pipe"
"$bin" --headless --save-dir "$save" --data-dir "$data" --script "$work/pipe" > "$work/first.txt" 2>&1 &
holder=$!
exec 3> "$work/pipe"
echo "wait 100" >&3
for _ in $(seq 100); do [ -e "$save/.lock" ] && break; sleep 0.1; done
sleep 0.5

printf 'quit\n' > "$work/quit.txt"
out=$("$bin" --headless --save-dir "$save" --data-dir "$data" --script "$work/quit.txt" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "a second program on the same folder exits with 1 (got $rc)"
echo "$out" | grep -q "in use by another running game" || fail "the second program says why: $out"
kill -0 "$holder" 2>/dev/null || fail "the first program goes on"
"$bin" --headless --save-dir "$work/other" --data-dir "$data" --script "$work/quit.txt" >/dev/null 2>&1 \
  || fail "a program on another folder runs beside it"

# Killed without a chance to clean up: the kernel drops the lock.
kill -9 "$holder"; wait "$holder" 2>/dev/null; holder=""
exec 3>&-
"$bin" --headless --save-dir "$save" --data-dir "$data" --script "$work/quit.txt" >/dev/null 2>&1 \
  || fail "after the holder was killed the folder is free"
echo "save lock: ok"
