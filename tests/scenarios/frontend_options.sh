#!/usr/bin/env bash
# The program's command line: options, script errors, dumps and screenshots, no display.
set -u
bin="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --help | grep -q -- "--headless" || fail "--help lists the options"
"$bin" --bogus >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown option exits with 2"
"$bin" --headless --seed x >/dev/null 2>&1; [ $? -eq 2 ] || fail "a bad --seed exits with 2"
"$bin" --headless --scale 0 >/dev/null 2>&1; [ $? -eq 2 ] || fail "a bad --scale exits with 2"

# A bad script line names the line and stops the run.
printf 'wait 10\n# fine\nfly away\nwait 10\n' > "$work/bad.txt"
out=$("$bin" --headless --save-dir "$work/s1" --data-dir "$data" --script "$work/bad.txt" 2>&1); rc=$?
[ $rc -eq 2 ] || fail "a bad script line exits with 2 (got $rc)"
echo "$out" | grep -q "script line 3" || fail "the message names line 3: $out"

# A settings file with a bad entry: an error naming the setting, and the game does not start.
printf '{"privacy_policy_url": "ftp://example.com/p", "store_app_id": 7}' > "$work/set.json"
out=$("$bin" --headless --save-dir "$work/s4" --data-dir "$data" --settings "$work/set.json" --script /dev/null 2>&1); rc=$?
[ $rc -eq 2 ] || fail "a bad settings file exits with 2 (got $rc)"
echo "$out" | grep -q "error: .*'privacy_policy_url' must be an http or https address" || fail "names the setting: $out"
echo "$out" | grep -q "error: .*'store_app_id' must be a text" || fail "names the setting: $out"
echo "$out" | grep -q "did not start" || fail "says the game did not start: $out"
if echo "$out" | grep -q "keeps its default"; then fail "says a default is kept, then exits: $out"; fi

# Standard input: each command runs as it arrives; dump - prints one JSON line.
printf 'wait 100\ndump -\nscreenshot %s\nquit\n' "$work/shot.png" |
  "$bin" --headless --save-dir "$work/s2" --data-dir "$data" --script - > "$work/dump.txt" 2>/dev/null \
  || fail "a stdin script runs"
[ "$(wc -l < "$work/dump.txt")" -eq 1 ] || fail "dump - prints one line"
python3 - "$work/dump.txt" <<'PY' || fail "the dump is the display tree"
import json, sys
tree = json.loads(open(sys.argv[1]).read())
assert tree["class"] == "Stage" and tree["children"], tree.keys()
def walk(o):
    for k in ("name", "class", "frame", "totalFrames", "visible", "x", "y", "children"):
        assert k in o, k
    for c in o["children"]:
        walk(c)
walk(tree)
PY
head -c 8 "$work/shot.png" | od -An -c | grep -q "P   N   G" || fail "the screenshot is a PNG"

# Without a display the window says how to run headless.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$bin" --save-dir "$work/s3" --data-dir "$data" 2>&1); rc=$?
[ $rc -ne 0 ] || fail "no display is a failure"
echo "$out" | grep -q -- "--headless" || fail "the message names --headless: $out"
echo "frontend options: ok"
