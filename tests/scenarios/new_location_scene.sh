#!/usr/bin/env bash
# A new location scene is one row of data/levels/location.json and its art: in a copy of the
# tools and the data, a row Backyard5 is added and the location art generator writes its symbol;
# two of its objects are then of a tappable kind that only the copy's art knows (its own empty
# animation too), and the headless program, unchanged, plays the new scene as a person would:
# the new kind's empty object plays its animation and rests again, its hiding object gives the
# find.
# $1 = catgame binary, $2 = data dir; CATSHOTS=DIR keeps the screenshots.
# Exit 0 passed, 1 failed, 77 when the program or the data cannot run at all.
set -u
bin="${1:?catgame binary}"; data="${2:?data dir}"
here="$(cd "$(dirname "$0")" && pwd)"
command -v python3 >/dev/null || { echo "new_location_scene: cannot run: no python3"; exit 77; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
shots="${CATSHOTS:-$work/shots}"
mkdir -p "$shots"

PYTHONPATH="$here" PYTHONDONTWRITEBYTECODE=1 python3 - "$bin" "$data" "$work" "$shots" "$here/../../tools" <<'PY'
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

from headless import Failed, level_shown, verdict
from headless import placed
from location_driver import (HIDING, Game, first_start, hiding_of_rows, open_episode_from_carousel, play_level,
                            played, tap_object)

exe, data, work, shots, tools = sys.argv[1:6]
EPISODE = 2
ROW = {"id": "Backyard5", "listed": ["bObj1", "bObj2", "bObj3", "bObj4"], "hiding": "bObj3",
       "art": {"layout": "loc_base_Backyard"}}
NEW_KIND = "loc_obj_by_Shed"  # a tappable object kind of no class of the program
NEW_KIND_OBJECTS = ("bObj1", "bObj3")  # an empty one and the hiding one


def add_the_new_kind(art_path):
    """The new kind's symbols in the copy's art, and two objects of the new scene of that kind."""
    art = json.load(open(art_path, encoding="utf-8"))
    syms = art["symbols"]
    look = json.loads(json.dumps(syms["loc_look_Plain"]))
    look["children"][0]["fill"] = "#c08552"
    look["children"][-1]["text"] = "Shed"
    syms["loc_look_by_Shed"] = look
    syms["loc_empty_by_Shed"] = {"frames": 16, "stops": [16], "children": [
        {"symbol": "loc_look_by_Shed", "x": 0, "y": 0, "frames": [1, 16], "to": {"x": 6, "y": 0}}]}
    syms["loc_cat_by_Shed"] = {"frames": 1, "stops": "all", "children": [
        {"symbol": "loc_look_by_Shed", "x": 0, "y": 8}, {"symbol": "loc_CatBtn", "x": 0, "y": -10, "name": "catBtn"}]}
    syms[NEW_KIND] = {"frames": 3, "stops": "all", "children": [
        {"symbol": "loc_look_by_Shed", "x": 0, "y": 0, "name": "iObj", "frames": [1, 1]},
        {"symbol": "loc_empty_by_Shed", "x": 0, "y": 0, "name": "iObj", "frames": [2, 2]},
        {"symbol": "loc_cat_by_Shed", "x": 0, "y": 0, "name": "iObj", "frames": [3, 3]}]}
    base = syms["loc_base_Backyard"]["children"]
    for name in NEW_KIND_OBJECTS:
        at = next(c for c in base if c.get("name") == name)
        syms[ROW["id"]].setdefault("children", []).append({"symbol": NEW_KIND, "x": at["x"], "y": at["y"], "name": name})
    json.dump(art, open(art_path, "w", encoding="utf-8"), indent=1)


def tree_with_the_new_row():
    """A copy of the tools and the data with one more row, its art written by the generator."""
    root = os.path.join(work, "repo")
    shutil.copytree(tools, os.path.join(root, "tools"))
    shutil.copytree(data, os.path.join(root, "data"))
    table_path = os.path.join(root, "data", "levels", "location.json")
    table = json.load(open(table_path, encoding="utf-8"))
    table["scenes"].append(ROW)
    json.dump(table, open(table_path, "w", encoding="utf-8"), indent=1)
    gen = subprocess.run([sys.executable, os.path.join(root, "tools", "gen_scenes_location_art.py")],
                         capture_output=True, text=True)
    if gen.returncode != 0:
        raise Failed("the art generator failed: %s" % gen.stderr)
    art_path = os.path.join(root, "data", "art", "scenes-location.json")
    art = json.load(open(art_path, encoding="utf-8"))
    if art["symbols"].get(ROW["id"], {}).get("base") != "loc_base_Backyard":
        raise Failed("the generator wrote no symbol for the new row")
    add_the_new_kind(art_path)
    # The new scene alone in its episode.
    copy = os.path.join(root, "data")
    episodes = ET.parse(os.path.join(copy, "episodes.xml")).getroot()
    ep = episodes.findall("episode")[EPISODE]
    for lv in list(ep.findall("level")):
        ep.remove(lv)
    ET.SubElement(ep, "level", {"id": ROW["id"], "langid": ""})
    ET.ElementTree(episodes).write(os.path.join(copy, "episodes.xml"), encoding="utf-8", xml_declaration=True)
    return copy


def main():
    copy = tree_with_the_new_row()
    HIDING.update(hiding_of_rows(copy))
    first_start(exe, copy, work)

    def play(g):
        open_episode_from_carousel(g, EPISODE)
        cls, scene = level_shown(g.tree())
        if cls != ROW["id"]:
            g.fail("the episode shows %s, not the new scene" % cls)
        for name in NEW_KIND_OBJECTS:
            if placed(g.tree(), name)[0]["class"] != NEW_KIND:
                g.fail("'%s' shows no object of the new kind" % name)
        # The empty object of the new kind: a tap plays its own empty animation, which reports
        # at its end, and the object rests on its first frame again.
        tap_object(g, "bObj1")
        if placed(g.tree(), "bObj1")[0]["frame"] != 2:
            g.fail("the new kind's empty object did not play its empty animation")
        g.shot(os.path.join(shots, "new_kind_empty.png"))
        g.wait(1000)
        if placed(g.tree(), "bObj1")[0]["frame"] != 1:
            g.fail("the new kind's empty animation did not report its end: the object did not rest again")
        play_level(g, shots, EPISODE, 1, cls, scene)  # its cat found in the hiding object, one tap each

    played(Game(exe, copy, work, "play"), play)
    print("new_location_scene: a row, its generated art and a new tappable kind make a scene played to the find")


sys.exit(verdict("new_location_scene", main))
PY
