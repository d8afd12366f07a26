#!/bin/bash
# Level3 played by drag through the headless front end, as a person plays it: each cloth
# pulled down from its middle with `drag` until it falls, then a tap on the cat that shows.
# The episode of this one level then ends on its episode-complete screen.
# Arguments: $1 the catgame binary, $2 the data folder, $3 an optional folder for screenshots.
# Exit 0 passed, 1 failed, 77 when the level is not built (its class is missing).
set -u
exe=${1:?catgame binary}
data=${2:?data folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${3:-$work/shots}
mkdir -p "$work/save" "$shots"
cp -r "$data" "$work/data"  # copied: the loader takes no links out of its folder

PYTHONPATH="$(dirname "$0")" python3 - "$exe" "$work" "$shots" <<'PY'
import json
import subprocess
import sys
import xml.etree.ElementTree as ET

from headless import Failed, hud_taps, level_shown, placed

exe, work, shots = sys.argv[1:4]
SKIP = 77

# The first episode holds Level3 alone.
path = work + "/data/episodes.xml"
root = ET.parse(path).getroot()
first = root.findall("episode")[0]
for lv in list(first.findall("level")):
    first.remove(lv)
ET.SubElement(first, "level", {"id": "Level3", "hintText": "148", "langid": ""})
ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)

log = open(work + "/catgame.log", "w")
p = subprocess.Popen([exe, "--headless", "--save-dir", work + "/save", "--data-dir", work + "/data", "--seed", "3",
                      "--ads", "none", "--clock-start", "1700000000000", "--script", "-"],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)


def fail(why):
    p.kill()
    log.flush()
    tail = open(work + "/catgame.log").read().splitlines()[-12:]
    raise Failed(why + "\n  " + "\n  ".join(tail))


def cmd(line):
    try:
        p.stdin.write(line + "\n")
        p.stdin.flush()
    except BrokenPipeError:
        fail("the game ended before '%s'" % line)


def tree():
    cmd("dump -")
    while True:
        line = p.stdout.readline()
        if not line:
            fail("the game ended")
        if line.startswith("{"):
            return json.loads(line)


def shot(name):
    cmd("screenshot %s/level3_%s.png" % (shots, name))


def play():
    cmd("wait 500")
    cmd("tap-on eula_mc/accept")
    cmd("wait 6500")  # the boot screen, then the home screen
    cmd("tap-on play_btn")
    cmd("wait 1500")  # the carousel
    cmd("tap-on screenHolder_0/btn")
    cmd("wait 300")
    t = tree()
    cls, scene = level_shown(t)
    if cls is None:
        raise SystemExit(SKIP)
    if cls != "Level3":
        fail("the episode shows %s, not Level3" % cls)
    start = hud_taps(t)
    shot("1_start")
    for n in (1, 2, 3):
        sadi = placed(scene, "sadi%d" % n)
        cloth = next((c for c in sadi[0]["children"] if c["name"] == "the_saadi"), None) if sadi else None
        if not cloth:
            fail("cloth %d does not show" % n)
        x, y = sadi[1] + cloth["x"], sadi[2] + cloth["y"]
        # The cloth hangs from its rail: taken by its middle and pulled down by 300 px.
        cmd("drag %d %d %d %d 600" % (x, y + 10, x, y + 310))
        if n == 1:
            shot("2_first_cloth_pulled")
        cmd("wait 1700")  # it falls
        now = placed(level_shown(tree())[1], "sadi%d" % n)
        if now and now[0]["frame"] != now[0]["totalFrames"]:
            fail("cloth %d did not fall (frame %d)" % (n, now[0]["frame"]))
    shot("3_cat_shows")
    cmd("tap-on contentHolder/kitty")
    t = tree()
    shot("4_found")
    spent = start - hud_taps(t)
    cmd("wait 1800")
    cls = level_shown(tree())[0]
    if cls != "NewEpisodeComplete":
        fail("Level3 was not won: %s shows" % cls)
    cmd("wait 6000")  # the screen shows its controls
    shot("5_episode_complete")
    print("  Level3 won by dragging three cloths: %d taps spent" % spent)
    if spent != 4:
        fail("the three drags and the cat cost %d taps, not 4" % spent)


try:
    play()
    cmd("quit")
    p.stdin.close()
    code = p.wait(timeout=60)
    if code != 0:
        raise Failed("the game exited with %d" % code)
except SystemExit as e:
    p.kill()
    print("drag_level3: NOT RUN: no Level3 class")
    sys.exit(e.code)
except Failed as e:
    print("drag_level3: FAILED: %s" % e)
    sys.exit(1)
print("drag_level3: passed")
PY
