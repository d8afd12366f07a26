#!/usr/bin/env bash
# The tutorial played to its end through the headless program, the hint-shop button tapped at
# once after the last find, then taps on the episode-complete screen: the button opens nothing,
# no tap is charged, no taps-finished popup comes and no life is used.
# $1 = catgame binary, $2 = data dir, $3 = optional folder that keeps the screenshots.
set -u
bin="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
shots="${3:-$work/shots}"; mkdir -p "$shots"
fail() { echo "FAIL: $*"; exit 1; }

script="$work/play.txt"
cmd() { echo "$*" >> "$script"; }
look() { cmd "screenshot $shots/$1.png"; cmd "dump $work/$1.json"; }
frames() { cmd "wait $(( $1 * 1000 / 24 + 1 ))"; }

cmd "wait 500"
cmd "tap-on eula_mc/accept"
cmd "wait 6500"
cmd "tap-on play_btn"
cmd "wait 1500"
cmd "tap-on screenHolder_0/btn"
cmd "wait 200"
# The tutorial's levels, each won as a player wins it; the next one comes 1600 ms after a find.
cmd "tap-on catBtn"
cmd "wait 1800"
frames 16; cmd "tap-on boxBtn"; frames 23; cmd "tap-on catBtn"
cmd "wait 1800"
cmd "tap-on boxBtn"; frames 27; cmd "tap-on boxBtn"; frames 23; cmd "tap-on catBtn"
cmd "wait 1800"
cmd "tap-on hint_btn"; cmd "tap-on yes_btn"; cmd "tap-on ok_btn"
cmd "tap-on fanBtn"; frames 3; cmd "tap-on fanBtn2"; frames 3
cmd "wait 1500"
look last_level
cmd "tap-on fan/catBtn"
cmd "wait 100"
cmd "tap-on buy_hint_btn"
cmd "wait 100"
look shop_tapped
cmd "wait 1800"
look well_done
# Taps on the episode-complete screen, away from its controls: more than the taps left.
for i in $(seq 1 8); do cmd "tap 40 440"; cmd "wait 50"; done
cmd "wait 2000"
look after_taps
cmd "wait 6000"
look controls
cmd "quit"

out=$("$bin" --headless --save-dir "$work/save" --data-dir "$data" --seed 5 --ads none \
      --clock-start 1700000000000 --script "$script" 2>&1) || fail "the run failed: $(echo "$out" | tail -5)"

PYTHONPATH="$(dirname "$0")" python3 - "$work" <<'PY' || fail "the episode's end is not as expected"
import json, os, sys
from headless import by_class, by_name, hud_taps, level_shown, nodes
work = sys.argv[1]

def load(name):
    return json.load(open(os.path.join(work, name + ".json")))

def expect(cond, what):
    if not cond:
        print(what)
        sys.exit(1)

t = load("last_level")
expect(level_shown(t)[0] == "Tutorial_04" and by_name(t, "buy_hint_btn"), "the last level with the HUD's hint-shop button")
taps = hud_taps(t) - 1  # the tap on the cat counts
for step in ("shop_tapped", "well_done", "after_taps", "controls"):
    t = load(step)
    expect(not by_class(t, "HintStoreScreen"), "%s: a hint shop is open" % step)
    expect(not by_name(t, "no_taps_iap"), "%s: the taps-finished popup shows" % step)
    expect(not by_class(t, "GamePause"), "%s: the pause overlay shows" % step)
    expect(hud_taps(t) == taps, "%s: %d taps left, not %d" % (step, hud_taps(t), taps))
    if step != "shop_tapped":
        expect(level_shown(t)[0] == "NewEpisodeComplete", "%s: no episode-complete screen" % step)
        expect(not by_class(t, "ClickText"), "%s: the HUD shows over the episode-complete screen" % step)
PY

# No life was used: the lives are full and no refill alarm was set.
python3 - "$work/save" <<'PY' || fail "a life was used"
import json, os, sys
store = json.loads(json.load(open(os.path.join(sys.argv[1], "zqv2.json")))["key_value"])
assert store["l"] == store["ml"] and "t_life" not in store, (store["l"], store["ml"])
PY
echo "episode end with the hint shop: ok"
