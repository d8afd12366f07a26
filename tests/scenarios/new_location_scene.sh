#!/usr/bin/env bash
# A new location scene is one row of data/levels/location.json and its art: in a copy of the
# tools and the data, a row Backyard5 is added, the location art generator writes its symbol,
# and the headless program plays the new scene as a person would, to the find.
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

from headless import Failed, level_shown
from location_driver import HIDING, Game, first_start, hiding_of_rows, open_episode_from_carousel, play_level, played

exe, data, work, shots, tools = sys.argv[1:6]
EPISODE = 2
ROW = {"id": "Backyard5", "listed": ["bObj1", "bObj2", "bObj3", "bObj4"], "hiding": "bObj3",
       "art": {"layout": "loc_base_Backyard"}}


def tree_with_the_new_row():
    """A copy of the tools and the data with one more row, its art written by the generator."""
    root = os.path.join(work, "repo")
    shutil.copytree(tools, os.path.join(root, "tools"))
    shutil.copytree(data, os.path.join(root, "data"))
    os.makedirs(os.path.join(root, "src", "game", "levels", "location"))
    table_path = os.path.join(root, "data", "levels", "location.json")
    table = json.load(open(table_path, encoding="utf-8"))
    table["scenes"].append(ROW)
    json.dump(table, open(table_path, "w", encoding="utf-8"), indent=1)
    gen = subprocess.run([sys.executable, os.path.join(root, "tools", "gen_scenes_location_art.py")],
                         capture_output=True, text=True)
    if gen.returncode != 0:
        raise Failed("the art generator failed: %s" % gen.stderr)
    art = json.load(open(os.path.join(root, "data", "art", "scenes-location.json"), encoding="utf-8"))
    if art["symbols"].get(ROW["id"], {}).get("base") != "loc_base_Backyard":
        raise Failed("the generator wrote no symbol for the new row")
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
        play_level(g, shots, EPISODE, 1, cls, scene)  # its cat found in the hiding object, one tap each

    played(Game(exe, copy, work, "play"), play)
    print("new_location_scene: a row and its generated art make a scene played to the find")


try:
    main()
except Failed as e:
    print("new_location_scene: FAILED: %s" % e)
    sys.exit(1)
PY
