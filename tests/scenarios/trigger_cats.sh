#!/usr/bin/env bash
# Level62 (the torch), Level28 (the trap opens the cupboard's door) and Backyard4 (the food
# table, tapped at its visible middle, between its legs), played through the headless program
# as a person would: the trigger, then a tap on the visible middle of the cat, which must win
# the level. The episode-complete screen follows the last.
# $1 = catgame binary, $2 = data dir; CATSHOTS=DIR keeps the screenshots.
# Exit 0 passed, 1 failed, 77 when the program or the data cannot run at all.
set -u
bin="${1:?catgame binary}"; data="${2:?data dir}"
command -v python3 >/dev/null || { echo "trigger_cats: cannot run: no python3"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
shots="${CATSHOTS:-$work/shots}"
mkdir -p "$shots"

PYTHONPATH="$(dirname "$0")" python3 - "$bin" "$data" "$work" "$shots" <<'PY'
import os
import sys

from headless import hud_taps, level_shown, scene_rows, verdict
from location_driver import Game, data_with_levels, first_start, open_episode_from_carousel, placed, played, wait_for

exe, data, work, shots = sys.argv[1:5]
EPISODE = 2
LEVELS = ["Level62", "Level28", "Backyard4"]
ROWS = scene_rows(data, "trigger")
TABLE_MIDDLE = (650, 392)  # Backyard4's food table, between its legs under its top


def tap_cat_middle(g, cls, cat="kittyBtn"):
    """Taps the middle of the cat's drawing (its face, at the button's origin)."""
    got = placed(g.tree(), cat)
    if got is None:
        g.fail("%s shows no cat" % cls)
    _, x, y = got
    g.shot(os.path.join(shots, "%s_cat.png" % cls))
    left = hud_taps(g.tree())
    g.cmd("tap %d %d" % (x, y))
    g.wait(1800)  # the next level follows 1600 ms after the find
    tree = g.tree()
    if level_shown(tree)[0] == cls:
        g.fail("%s: a tap on the middle of the cat at (%d, %d) did not find it" % (cls, x, y))
    if left - hud_taps(tree) != 1:
        g.fail("%s: the tap on the cat cost %d taps" % (cls, left - hud_taps(tree)))
    return tree


def main():
    copy = data_with_levels(data, work, EPISODE, LEVELS)
    first_start(exe, copy, work)

    def play(g):
        open_episode_from_carousel(g, EPISODE)
        done = []
        for _ in LEVELS:  # the episode may shuffle its levels
            cls = level_shown(g.tree())[0]
            if cls not in LEVELS or cls in done:
                g.fail("%s shows where %s was due" % (cls, " or ".join(set(LEVELS) - set(done))))
            done.append(cls)
            g.shot(os.path.join(shots, "%s_start.png" % cls))
            if cls == "Backyard4":
                left = hud_taps(g.tree())
                g.cmd("tap %d %d" % TABLE_MIDDLE)
                wait_for(g, lambda t: placed(t, "catBtn"),
                         "a tap on the middle of the table at (%d, %d) showed no cat" % TABLE_MIDDLE)
                g.wait(1000)  # the cat's clip comes to rest
                if left - hud_taps(g.tree()) != 1:
                    g.fail("the tap on the table cost %d taps" % (left - hud_taps(g.tree())))
                tree = tap_cat_middle(g, cls, "catBtn")
                continue
            clip = ROWS[cls].get("clip", "level")
            if cls == "Level62":
                g.tap("contentHolder/" + ROWS[cls]["triggers"][0]["name"])
                g.wait(3000)  # the torch lights the room; the clip reports the cat
            else:
                g.tap("contentHolder/%s/trapBtn" % clip)  # the clip's own trap, which reports to the scene
                g.wait(2400)  # the trap runs; its door stands open from frame 54 to 82
                _, scene = level_shown(g.tree())
                shown = next((c for c in scene["children"] if c["name"] == clip), None)
                if shown is None or not 54 <= shown["frame"] <= 80:
                    g.fail("Level28's door is not open (frame %s)" % (shown or {}).get("frame"))
            tree = tap_cat_middle(g, cls)
        if placed(tree, "rate_exit"):  # the rating question after an episode: not now
            tree = g.tap("rate_exit/close_btn")
        if level_shown(tree)[0] != "NewEpisodeComplete":
            g.fail("no episode-complete screen after the three levels (%s)" % level_shown(tree)[0])

    played(Game(exe, copy, work, "play"), play)
    print("trigger_cats: Level62, Level28 and Backyard4 won by a tap on what shows")


sys.exit(verdict("trigger_cats", main))
PY
