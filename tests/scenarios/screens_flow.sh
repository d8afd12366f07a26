#!/usr/bin/env bash
# The road of play through the headless program: boot, home, carousel, a level, pause,
# taps running out, game over, replay, back to the menu and home, an alert box.
# $1 = catgame binary, $2 = data dir, $3 = optional folder that keeps the screenshots.
set -u
bin="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
shots="${3:-$work/shots}"; mkdir -p "$shots"
fail() { echo "FAIL: $*"; exit 1; }

script="$work/flow.txt"
step=0
cmd() { echo "$*" >> "$script"; }
# A screenshot and a dump under one name.
look() { step=$((step + 1)); local n; n=$(printf '%02d_%s' "$step" "$1"); cmd "screenshot $shots/$n.png"; cmd "dump $work/$n.json"; }

cmd "wait 200"
look eula
cmd "tap-on eula_mc/accept"
cmd "wait 1500"
look boot
cmd "wait 5000"
look home
cmd "tap-on cat_idle"
cmd "tap-on play_btn"
cmd "wait 400"
look home_play
cmd "wait 700"
look menu
cmd "tap-on rightButton"
cmd "wait 600"
look menu_locked
cmd "tap-on leftButton"
cmd "wait 600"
cmd "tap-on btn"
cmd "wait 300"
look level
cmd "tap-on pause_btn"
cmd "wait 50"
look pause
cmd "tap-on playBtn"
cmd "wait 100"
# Spend the taps away from the cat; once they are gone the popup takes the taps.
for i in $(seq 1 60); do cmd "tap 700 420"; cmd "wait 30"; done
cmd "wait 300"
look taps_finished
cmd "tap-on no_taps_iap/cancel_btn"
cmd "wait 300"
look game_over
cmd "tap-on replay_btn"
cmd "wait 300"
look replay
cmd "tap-on pause_btn"
cmd "wait 50"
cmd "tap-on menuBtn"
cmd "wait 300"
look menu_again
cmd "tap-on home_btn"
cmd "wait 300"
look home_again
cmd "tap-on like"
cmd "wait 100"
look alert
cmd "tap-on GenericPopup/ok_btn"
cmd "wait 100"
look alert_closed
cmd "quit"

out=$("$bin" --headless --save-dir "$work/save" --data-dir "$data" --seed 7 --clock-start 1700000000000 \
      --script "$script" 2>&1) || fail "the run failed: $(echo "$out" | tail -5)"

python3 - "$work" "$shots" <<'PY' || fail "the screens are not as expected"
import glob, json, os, sys
work, shots = sys.argv[1], sys.argv[2]

def load(step):
    return json.load(open(glob.glob(os.path.join(work, "%02d_*.json" % step))[0]))

def shown(node, visible=True):
    """Every object of the tree that is visible with all its parents."""
    if not node["visible"]:
        return
    yield node
    for c in node["children"]:
        yield from shown(c)

def classes(tree):
    return {n["class"] for n in shown(tree)}

def find(tree, name):
    return [n for n in shown(tree) if n["name"] == name]

def texts(tree):
    return [n.get("text", "") for n in shown(tree) if n["class"] == "TextField"]

def expect(step, cond, what):
    if not cond:
        print("step %d: %s" % (step, what))
        sys.exit(1)

s = 0
def nxt():
    global s
    s += 1
    return load(s)

t = nxt(); expect(s, "core_EulaPanel" in classes(t), "the EULA gate")
t = nxt()
t = nxt(); expect(s, "HomeScreen" in classes(t), "the home screen after boot")
hud = [n for n in shown(t) if n["class"] == "ClickText"]
expect(s, not hud, "no HUD on the home screen")
t = nxt(); expect(s, "HomeScreen" in classes(t), "still home while the cat jumps")
t = nxt(); expect(s, "MenuScreen" in classes(t) and "HorizontalFullscreenMenu" in classes(t), "the episode menu a second after play")
expect(s, find(t, "btn"), "the first tile is open")
t = nxt(); expect(s, not find(t, "btn"), "the second episode is locked for a new player")
t = nxt(); expect(s, "GameScreen" in classes(t) and "ClickText" in classes(t), "a level with the HUD")
taps = int(find(t, "clicksCount")[0]["text"])
expect(s, taps > 0, "taps to spend")
t = nxt(); expect(s, "GamePause" in classes(t), "the pause overlay")
t = nxt(); expect(s, "TapsFinished" in classes(t) and find(t, "no_taps_iap"), "the taps-finished popup")
t = nxt(); expect(s, "GameOver" in classes(t) and "TapsFinished" not in classes(t), "the game-over screen")
expect(s, find(t, "screenshotHolder"), "the picture of the level")
t = nxt(); expect(s, "GameScreen" in classes(t), "replay shows the level again")
expect(s, int(find(t, "clicksCount")[0]["text"]) == taps, "replay gives the full budget")
t = nxt(); expect(s, "MenuScreen" in classes(t) and "GamePause" not in classes(t), "pause leads to the menu")
expect(s, "ClickText" not in classes(t), "the HUD hides outside play")
t = nxt(); expect(s, "HomeScreen" in classes(t), "the carousel's home button")
t = nxt(); expect(s, "GenericPopup" in classes(t), "an alert box")
t = nxt(); expect(s, "GenericPopup" not in classes(t), "OK closes it")

for png in glob.glob(os.path.join(shots, "*.png")):
    expect(0, open(png, "rb").read(8) == b"\x89PNG\r\n\x1a\n", "%s is a PNG" % png)
PY

# The records are valid JSON, and a life was used by the game over.
python3 - "$work/save" <<'PY' || fail "the records"
import json, os, sys
d = sys.argv[1]
recs = [f for f in os.listdir(d) if f.endswith(".json")]
assert recs, "no records"
for f in recs:
    outer = json.load(open(os.path.join(d, f)))
    for k, v in outer.items():
        json.loads(v) if isinstance(v, str) and v[:1] in "{[" else None
store = json.loads(json.load(open(os.path.join(d, "zqv2.json")))["key_value"])
assert store["l"] == store["ml"] - 1, store["l"]
assert store["t_life"] > 1700000000000
PY
echo "screens flow: ok"
