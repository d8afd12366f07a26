#!/usr/bin/env bash
# The first start through the headless front end: EULA gate, boot screen, home screen,
# the first-run values in the record "zqv2", a second start without gate or first-run copy,
# and the dismiss path.   Usage: core_boot.sh CATGAME_BINARY DATA_DIR
set -u
bin="$1"
data="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "core_boot: FAIL: $*" >&2; exit 1; }

run() {  # run SAVE_DIR SCRIPT_TEXT
    printf '%s\n' "$2" > "$work/script.txt"
    "$bin" --headless --script "$work/script.txt" --save-dir "$1" --data-dir "$data" --seed 7 \
        --clock-start 1700000000000 > "$work/out.txt" 2>&1
}

# dump_has FILE PATH ATTR VALUE: the object at the name path has that attribute value.
dump_has() {
    python3 - "$@" <<'PY'
import json, sys
path, names, attr, want = sys.argv[1], sys.argv[2].split("/"), sys.argv[3], sys.argv[4]
node = json.load(open(path))
def find(n, name):
    for c in n.get("children", []):
        if c.get("name") == name or c.get("class") == name:
            return c
    for c in n.get("children", []):
        r = find(c, name)
        if r is not None:
            return r
    return None
for name in names:
    node = find(node, name)
    if node is None:
        sys.exit("no object " + name)
got = node.get(attr)
if str(got).lower() != want.lower():
    sys.exit(f"{'/'.join(names)}.{attr} is {got!r}, not {want!r}")
PY
}

record() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["key_value"])' "$1/zqv2.json"; }

# boots_home BOOT_DUMP HOME_DUMP WHEN: the boot screen shows in the first dump, the home screen in the second.
boots_home() {
    dump_has "$1" "contentLoader/contentHolder/VARNLoader" class VARNLoader || fail "no boot screen $3"
    dump_has "$2" "contentLoader/contentHolder/HomeScreen" class HomeScreen || fail "no home screen $3"
}

# ---- first start: the gate, the boot screen, the home screen ------------------------------
save="$work/save1"
mkdir -p "$save"
run "$save" "wait 200
dump $work/d1.json
tap-on eula_mc/accept
wait 1000
dump $work/d2.json
wait 4100
dump $work/d3.json
quit" || fail "first run exited with $?"
dump_has "$work/d1.json" "Main/eula_mc" visible true || fail "the EULA panel does not show on a fresh start"
dump_has "$work/d2.json" "Main/eula_mc" visible false || fail "the EULA panel stays after accept"
boots_home "$work/d2.json" "$work/d3.json" "after accept (the home screen 5 s after it)"

[ -f "$save/zqv2.json" ] || fail "no record zqv2"
record "$save" > "$work/kv1.json" || fail "the record zqv2 is not JSON"
python3 - "$work/kv1.json" <<'PY' || fail "the record zqv2 lacks the first-run values or the lock list"
import json, sys
kv = json.load(open(sys.argv[1]))
want = {"eula_accepted": "true", "configured": True, "ep_taps": [30], "user_rated": "false",
        "minigame_cat_multiplier": 2, "minigame_dog_multiplier": -1, "taps_for_share": "10",
        "taps_for_invite": "30", "hints": 1, "maxLives": 3, "life_refill_time_in_minutes": "1"}
for k, v in want.items():
    if kv.get(k) != v or type(kv.get(k)) is not type(v):
        sys.exit(f"{k}: {kv.get(k)!r}, want {v!r}")
if not isinstance(kv.get("first_play_timestamp"), str) or not kv["first_play_timestamp"]:
    sys.exit("first_play_timestamp missing")
locks = kv.get("locked_ep")
if locks != [False] + [True] * 15:
    sys.exit(f"locked_ep: {locks!r}")
if len(kv.get("toys", [])) != 14 or any(t.get("status") != "locked" for t in kv["toys"]):
    sys.exit("toys")
PY

# ---- second start: no gate, no first-run copy -------------------------------------------------
python3 - "$save/zqv2.json" <<'PY'
import json, sys
rec = json.load(open(sys.argv[1]))
kv = json.loads(rec["key_value"])
kv["hints"] = 7
rec["key_value"] = json.dumps(kv)
json.dump(rec, open(sys.argv[1], "w"))
PY
run "$save" "wait 200
dump $work/d4.json
wait 5000
dump $work/d5.json
quit" || fail "second run exited with $?"
dump_has "$work/d4.json" "Main/eula_mc" visible false || fail "the EULA panel shows again"
boots_home "$work/d4.json" "$work/d5.json" "on the second start"
record "$save" > "$work/kv2.json"
python3 - "$work/kv1.json" "$work/kv2.json" <<'PY' || fail "the second start copied the first-run values again"
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
if b.get("hints") != 7: sys.exit(f"hints {b.get('hints')!r}")
if a["first_play_timestamp"] != b["first_play_timestamp"]: sys.exit("first_play_timestamp changed")
PY

# ---- dismiss: "false" is stored and the app exits -----------------------------------------------
save="$work/save2"
mkdir -p "$save"
run "$save" "wait 200
tap-on eula_mc/dismiss
wait 1000
dump $work/d6.json"
[ -f "$work/d6.json" ] && fail "the app went on after dismiss"
[ -f "$save/zqv2.json" ] || fail "no record after dismiss"
[ "$(python3 -c 'import json,sys; print(json.loads(json.load(open(sys.argv[1]))["key_value"]).get("eula_accepted"))' "$save/zqv2.json")" = "false" ] \
    || fail "dismiss did not store \"false\""

echo "core_boot: ok"
