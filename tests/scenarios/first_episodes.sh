#!/bin/bash
# Episodes 0 (the tutorial) and 1 played through the headless front end as a person would:
# from the episode carousel, each level won by tapping what it shows, to the episode-complete
# screen. Checks the taps that each tutorial level costs on the real HUD.
# Arguments: $1 the catgame binary, $2 the data folder. Exit 0 passed, 1 failed,
# 77 when a level of these episodes is not built yet (its class is missing).
# EPISODE_SHOTS=DIR keeps a screenshot taken before each tap, to look at.
set -u
exe=${1:?catgame binary}
data=${2:?data folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/save"

PYTHONPATH="$(dirname "$0")" python3 - "$exe" "$data" "$work" <<'PY'
import json
import math
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

from headless import Failed, by_class, by_name, hud_progress, hud_taps, level_shown, nodes, scene_rows

exe, data, work = sys.argv[1:4]
FRAME_MS = 1000.0 / 24
SKIP = 77


class Missing(Exception):
    pass


class Game:
    def __init__(self):
        self.log = open(work + "/catgame.log", "w")
        self.p = subprocess.Popen(
            [exe, "--headless", "--save-dir", work + "/save", "--data-dir", data, "--seed", "5", "--ads", "none",
             "--clock-start", "1700000000000"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True, bufsize=1)

    def cmd(self, line):
        try:
            self.p.stdin.write(line + "\n")
            self.p.stdin.flush()
        except BrokenPipeError:
            self.fail("the game ended before '%s'" % line)

    def wait(self, ms):
        self.cmd("wait %d" % math.ceil(ms))

    def frames(self, n):
        self.wait(n * FRAME_MS + 1)

    shots = 0

    def tap(self, path):
        if os.environ.get("EPISODE_SHOTS"):  # a folder for a picture before each tap, to look at
            Game.shots += 1
            self.cmd("screenshot %s/%03d-%s.png" % (os.environ["EPISODE_SHOTS"], Game.shots, path.replace("/", "-")))
        self.cmd("tap-on " + path)
        self.tree()  # a failed tap ends the game: notice it here

    def tree(self):
        self.cmd("dump -")
        while True:
            line = self.p.stdout.readline()
            if not line:
                self.fail("the game ended")
            if line.startswith("{"):
                return json.loads(line)

    def fail(self, why):
        self.log.flush()
        try:
            self.p.kill()
        except Exception:
            pass
        tail = open(work + "/catgame.log").read().splitlines()[-15:]
        raise Failed(why + "\n  " + "\n  ".join(tail))

    def close(self):
        """Quits the game; its exit code (not 0 when it crashed or a sanitizer spoke)."""
        try:
            self.cmd("quit")
            self.p.stdin.close()
            return self.p.wait(timeout=30)
        except Exception:
            self.p.kill()
            return -1


def hud_shown(tree):
    return bool(by_class(tree, "ClickText"))


# ---- how a person wins each level --------------------------------------------------------

def tutorial_04(g):
    g.tap("hint_btn")
    g.tap("yes_btn")
    g.tap("ok_btn")
    if hud_shown(g.tree()) is not True:
        raise Failed("Tutorial_04: the HUD did not come back at the fan step")
    g.tap("fanBtn")
    g.frames(3)
    g.tap("fanBtn2")
    g.frames(3)
    g.wait(1500)  # the paper falls off the cat
    g.tap("fan/catBtn")


def tutorial_04_pause_first(g):
    # Pausing during the replica's steps keeps the HUD hidden after the resume.
    g.tap("pause_btn")
    g.wait(100)
    if not by_name(g.tree(), "playBtn"):
        raise Failed("Tutorial_04: the replica's pause button opened no pause overlay")
    g.tap("playBtn")
    g.wait(200)
    if hud_shown(g.tree()):
        raise Failed("Tutorial_04: the HUD showed after a resume before the fan step")
    tutorial_04(g)


def relay_clip(level):
    """The clip of a relay scene, as its row in the data folder names it."""
    with open(os.path.join(data, "levels", "relay.json"), encoding="utf-8") as f:
        return next(r["clip"] for r in json.load(f)["scenes"] if r["id"] == level)


def level6(g):
    # The cat looks out of one window after another: tap it inside a window.
    _, scene = level_shown(g.tree())
    name = relay_clip("Level6")
    clip = next(c for c in scene["children"] if c["name"] == name)
    f = clip["frame"]
    total = clip["totalFrames"]
    starts = [9, 28, 68, 85, 117, 138, 171, 204]
    target = next((s + 3 for s in starts if s + 3 >= f + 1), starts[0] + 3 + total)
    g.frames(target - f)
    g.tap(name + "/kittyBtn")


def trigger_scene(row):
    """A trigger scene whose first trigger is a button of the scene: the trigger, the clip
    played to its end, then the cat (the clip's own where the row arms that one)."""
    clip = row.get("clip", "level")

    def play(g):
        g.tap(row["triggers"][0]["name"])
        total = next(c for c in level_shown(g.tree())[1]["children"] if c["name"] == clip)["totalFrames"]
        g.frames(total + 1)
        g.tap(clip + "/kittyBtn" if row.get("cat") == "clip-listen" else "kittyBtn")
    return play


def frame_of(g, name):
    return next(c for c in level_shown(g.tree())[1]["children"] if c["name"] == name)["frame"]


def basket_scene(row):
    """The baskets tapped one by one; the one where the kitty peeks out (frame 29) again."""
    def play(g):
        for n in range(1, row["rows"] * row["columns"] + 1):
            g.tap("figure%d" % n)
            if frame_of(g, "figure%d" % n) == 29:
                g.tap("figure%d" % n)
                return
    return play


def tile_scene(row):
    """Each tile tapped on until it shows its target frame."""
    def play(g):
        for n, target in enumerate(row["targets"], 1):
            for _ in range(target - frame_of(g, "alpha%d" % n)):
                g.tap("alpha%d" % n)
    return play


PLAY = {
    "Tutorial_01": lambda g: g.tap("catBtn"),
    "Tutorial_02": lambda g: (g.frames(16), g.tap("boxBtn"), g.frames(23), g.tap("catBtn")),
    "Tutorial_03": lambda g: (g.tap("boxBtn"), g.frames(27), g.tap("boxBtn"), g.frames(23), g.tap("catBtn")),
    "Tutorial_04": tutorial_04_pause_first,
    "Level6": level6,
}


for sid, r in scene_rows(data, "trigger").items():
    if not r["triggers"][0].get("clipReport") and "lost" not in r:
        PLAY[sid] = trigger_scene(r)
PLAY.update({sid: basket_scene(r) for sid, r in scene_rows(data, "grid").items() if r["figure"] == "basket"})
PLAY.update({sid: tile_scene(r) for sid, r in scene_rows(data, "tile").items()})


def listed_levels(episode):
    root = ET.parse(os.path.join(data, "episodes.xml")).getroot()
    return [lv.get("id") for lv in root.findall("episode")[episode].findall("level")]


def play_episode(g, episode, costs=None):
    """Plays the episode's levels to its episode-complete screen; returns their classes in order."""
    listed = listed_levels(episode)
    count = hud_progress(g.tree())[1]
    seen = []
    for i in range(count):
        tree = g.tree()
        cls, _ = level_shown(tree)
        if cls is None:
            raise Missing("episode %d, level %d: the game screen shows nothing (an unbuilt level class)"
                          % (episode, i + 1))
        if cls not in PLAY:
            raise Missing("episode %d, level %d: no way known here to play %s" % (episode, i + 1, cls))
        if cls in seen:
            raise Failed("episode %d: %s came twice" % (episode, cls))
        seen.append(cls)
        before = hud_taps(tree)
        PLAY[cls](g)
        g.wait(1800)  # the next level follows 1600 ms after the find
        tree = g.tree()
        now = level_shown(tree)[0]
        if now == cls:
            raise Failed("episode %d: %s was not won" % (episode, cls))
        if costs:
            spent = before - hud_taps(tree)
            if spent != costs[cls]:
                raise Failed("%s cost %d taps, not %d" % (cls, spent, costs[cls]))
        print("  episode %d level %d: %s won" % (episode, i + 1, cls))
    tree = g.tree()
    if level_shown(tree)[0] != "NewEpisodeComplete":
        raise Failed("episode %d: no episode-complete screen after its levels (%s)" % (episode, level_shown(tree)[0]))
    print("  episode %d complete" % episode)
    if count != len(listed):  # the game leaves out the levels whose classes it lacks
        missing = [lv for lv in listed if lv not in seen]
        raise Missing("episode %d held %d of its %d levels; not built: %s"
                      % (episode, count, len(listed), ", ".join(missing)))
    return seen


def main():
    g = Game()
    missing = None
    try:
        play(g)
    except Missing as e:  # the game ran as far as it could: its exit still counts
        missing = e
    except BaseException:
        g.close()
        raise
    code = g.close()
    if code != 0:
        raise Failed("the game exited with %d" % code)
    if missing:
        raise missing


def play(g):
    g.wait(500)
    g.tap("eula_mc/accept")
    g.wait(6500)  # the boot screen, then the home screen
    g.tap("play_btn")
    g.wait(1500)  # the carousel
    g.tap("screenHolder_0/btn")
    g.wait(200)
    order = play_episode(g, 0, {"Tutorial_01": 1, "Tutorial_02": 2, "Tutorial_03": 3, "Tutorial_04": 5})
    if order != ["Tutorial_01", "Tutorial_02", "Tutorial_03", "Tutorial_04"]:
        raise Failed("the tutorial played out of order: %s" % order)
    if hud_taps(g.tree()) != 17 - 11:
        raise Failed("the tutorial left %d taps, not 6" % hud_taps(g.tree()))
    g.wait(6000)  # the episode-complete screen shows its controls
    g.tap("ad_btn")
    g.wait(2000)
    level = level_shown(g.tree())[0]
    if level is None or level == "NewEpisodeComplete":
        raise Failed("the episode-complete screen did not open episode 1 (%s)" % level)
    order = play_episode(g, 1)
    if sorted(order) != sorted(listed_levels(1)):
        raise Failed("episode 1 played %s" % order)


try:
    main()
except Missing as e:
    print("first_episodes: NOT RUN TO THE END: %s" % e)
    sys.exit(SKIP)
except Failed as e:
    print("first_episodes: FAILED: %s" % e)
    sys.exit(1)
print("first_episodes: passed")
PY
