#!/usr/bin/env python3
"""Plays every location scene through the headless program as a person would.

Usage: location_driver.py BIN DATA SHOTS WORK
Exit 0 passed, 1 failed, 77 when the program or its data cannot run at all.

The game is played on a copy of DATA whose episodes hold only their location scenes (the
other levels belong to other tests), with every episode opened in the save record. The third
episode (the first with location scenes) is started from its tile on the carousel; each
episode is played to its episode-complete screen, whose button starts the next, and the last
one to the end screen.
"""
import json
import os
import shutil
import subprocess
import sys
import threading
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless import Failed, by_class, by_name, hud_progress, hud_taps, level_shown, nodes, placed, scene_rows, verdict  # noqa: E402

SKIP = 77


def hiding_of_rows(data):
    """Each location scene and the object that hides its cat ("": a scene of its own logic)."""
    hiding = {sid: row.get("hiding", "") for sid, row in scene_rows(data, "location").items()}
    hiding.update({"CarParking": "", "RoadSideParking": ""})
    return hiding


HIDING = {}  # read from the data folder by main()

FIRST_EPISODE = 2  # the first episode that holds location scenes
FIND_TO_NEXT_MS = 1800  # the next level follows 1600 ms after the find
TIME_LIMIT_S = 600  # a game that stops answering is ended after this long
KEEP = None  # the folder that keeps the screenshots, and the last dump of a failed run


class CannotRun(Exception):
    pass


class Game:
    def __init__(self, exe, data, work, tag):
        self.logname = os.path.join(work, "catgame-%s.log" % tag)
        self.log = open(self.logname, "w")
        try:
            self.p = subprocess.Popen(
                [exe, "--headless", "--save-dir", os.path.join(work, "save"), "--data-dir", data, "--seed", "11",
                 "--ads", "none", "--clock-start", "1700000000000", "--script", "-"],
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True, bufsize=1)
        except OSError as e:
            raise CannotRun("cannot start %s: %s" % (exe, e))
        self.timer = threading.Timer(TIME_LIMIT_S, self.p.kill)
        self.timer.daemon = True
        self.timer.start()

    def cmd(self, line):
        try:
            self.p.stdin.write(line + "\n")
            self.p.stdin.flush()
        except (BrokenPipeError, ValueError):
            self.fail("the game ended before '%s'" % line)

    def wait(self, ms):
        self.cmd("wait %d" % ms)

    def tree(self):
        self.cmd("dump -")
        while True:
            line = self.p.stdout.readline()
            if not line:
                self.fail("the game ended (or gave no answer for %d s)" % TIME_LIMIT_S)
            if line.startswith("{"):
                self.last = line  # kept for the failure report
                return json.loads(line)

    taps = 0  # taps made on the scenes

    def tap(self, path):
        self.taps += 1
        self.cmd("tap-on " + path)
        return self.tree()  # a failed tap ends the game: noticed here

    def expect_after(self, ms, cls, why):
        """Waits, then fails unless an object of that class shows."""
        self.wait(ms)
        if not by_class(self.tree(), cls):
            self.fail(why)

    def shot(self, path):
        self.cmd("screenshot " + path)
        self.tree()

    def fail(self, why):
        self.kill()
        if KEEP and getattr(self, "last", None):
            open(os.path.join(KEEP, "last-dump.json"), "w").write(self.last)
        raise Failed(why + self.tail())

    def tail(self):
        self.log.flush()
        return "\n  " + "\n  ".join(open(self.logname).read().splitlines()[-12:])

    def kill(self):
        self.timer.cancel()
        try:
            self.p.kill()
            self.p.wait(timeout=10)
        except Exception:
            pass

    def close(self):
        self.timer.cancel()
        try:
            self.cmd("quit")
            self.p.stdin.close()
            return self.p.wait(timeout=60)
        except Failed:
            return self.p.wait(timeout=60)
        except Exception:
            self.p.kill()
            return -1


# ---- winning a scene ----------------------------------------------------------------------

def wait_for(g, found, what, ms=4000, step=100):
    """Waits (virtual time) until found(tree) gives something; returns it."""
    for _ in range(ms // step + 1):
        tree = g.tree()
        got = found(tree)
        if got:
            return got
        g.wait(step)
    g.fail(what)


def cat_under(owner):
    def found(tree):
        for o in by_name(tree, owner):
            for c in nodes(o):
                if c["name"] == "catBtn":
                    return c
        return None
    return found


def shape_points(node, x, y):
    """Stage points just inside each shape of an object: where a person's finger lands."""
    for c in node["children"]:
        if not c["visible"]:
            continue
        if c["class"] == "Shape":
            yield x + c["x"] + 4, y + c["y"] + 4
        yield from shape_points(c, x + c["x"], y + c["y"])


def tap_object(g, obj):
    """Taps an object of the scene; where its middle is empty, on its drawn parts in turn."""
    before = placed(g.tree(), obj)
    if before is None:
        g.fail("no object '%s' shows" % obj)
    tree = g.tap("contentHolder/" + obj)
    now = placed(tree, obj)
    if now and now[0]["frame"] != before[0]["frame"]:
        return
    for px, py in shape_points(*before):
        g.taps += 1
        g.cmd("tap %d %d" % (px, py))
        now = placed(g.tree(), obj)
        if now and now[0]["frame"] != before[0]["frame"]:
            return
    g.fail("no tap on '%s' made it move" % obj)


def reveal_in_object(g, obj, tap_first=True):
    """Taps the hiding object (unless the cat shows already) until its catBtn shows."""
    if tap_first:
        tap_object(g, obj)
    wait_for(g, cat_under(obj), "no cat showed in '%s'" % obj)
    # The cat's clip plays on (a door opens, the clothes move aside): tap once it rests.
    settle(g, obj)
    if by_name(placed(g.tree(), obj)[0], "clothBtn"):  # "tap the clothes": they hide the cat
        g.tap("contentHolder/%s/clothBtn" % obj)
        settle(g, obj)
    return "contentHolder/%s/catBtn" % obj


def settle(g, obj):
    """Frame by frame until the object's clip rests, or just before it ends and hides the cat."""
    last = None
    for _ in range(120):
        here = placed(g.tree(), obj)[0]
        clip = next((c for c in here["children"] if c["name"] == "iObj"), None)
        now = [(n["name"], n["frame"]) for n in nodes(here)]
        if now == last or clip is None or clip["frame"] + 2 >= clip["totalFrames"]:
            break
        last = now
        g.wait(42)


def car_parking(g, scene):
    kitty = next((c for c in scene["children"] if c["name"] == "kitty"), None)
    if kitty is None:
        g.fail("CarParking has no kitty")
    g.tap("contentHolder/cp_%d" % kitty["frame"])  # the car that moves off the kitty
    g.wait(300)
    return "contentHolder/kitty"


def road_side_parking(g, scene):
    g.tap("contentHolder/dog_1")
    g.tap("contentHolder/dog_2")
    g.tap("contentHolder/car")  # both dogs awake: the car moves off the kitty
    g.wait(300)
    return "contentHolder/kitty"


def reveal(g, cls, scene):
    """Makes the scene's cat show; returns the name path of what to tap to find it."""
    if cls == "CarParking":
        return car_parking(g, scene)
    if cls == "RoadSideParking":
        return road_side_parking(g, scene)
    if cls == "Canteen5":
        return reveal_in_object(g, "cObj2")
    if cls == "FishMarketLevel4":
        return reveal_in_object(g, "aunty3", tap_first=False)
    return reveal_in_object(g, HIDING[cls])


def play_level(g, shots, ep, idx, cls, scene):
    base = os.path.join(shots, "ep%02d_%02d_%s" % (ep, idx, cls))
    g.shot(base + "_start.png")
    left, made = hud_taps(g.tree()), g.taps
    target = reveal(g, cls, scene)
    g.shot(base + "_cat.png")
    g.tap(target)
    g.wait(FIND_TO_NEXT_MS)
    tree = g.tree()
    if level_shown(tree)[0] == cls:
        g.fail("not won by tapping %s" % target)
    made = g.taps - made
    if left - hud_taps(tree) != made:
        g.fail("%d taps came off the HUD for the %d made" % (left - hud_taps(tree), made))
    return made


# ---- the run ------------------------------------------------------------------------------

def data_with_levels(data, work, episode, levels):
    """A copy of the data folder whose episode of that index holds only these levels."""
    copy = os.path.join(work, "data")
    shutil.copytree(data, copy)
    root = ET.parse(os.path.join(data, "episodes.xml")).getroot()
    ep = root.findall("episode")[episode]
    for lv in list(ep.findall("level")):
        ep.remove(lv)
    for lv in levels:
        ET.SubElement(ep, "level", {"id": lv, "langid": ""})
    ET.ElementTree(root).write(os.path.join(copy, "episodes.xml"), encoding="utf-8", xml_declaration=True)
    return copy


def location_data(data, work):
    """A copy of the data folder whose episodes hold only their location scenes."""
    path = os.path.join(data, "episodes.xml")
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        raise CannotRun("cannot read %s: %s" % (path, e))
    copy = os.path.join(work, "data")
    shutil.copytree(data, copy)  # copied: the loader takes no links out of its folder
    plan = []
    for i, ep in enumerate(root.findall("episode")):
        if i < FIRST_EPISODE:
            plan.append([])
            continue
        for lv in list(ep.findall("level")):
            if lv.get("id") not in HIDING:
                ep.remove(lv)
        plan.append([lv.get("id") for lv in ep.findall("level")])
    ET.ElementTree(root).write(os.path.join(copy, "episodes.xml"), encoding="utf-8", xml_declaration=True)
    listed = [c for ids in plan for c in ids]
    missing = sorted(set(HIDING) - set(listed))
    if missing:
        raise Failed("the episodes list no level for %s" % ", ".join(missing))
    return copy, plan


def played(g, play):
    """Runs play(g), then closes the game; on any fault the game is killed, none left running."""
    try:
        result = play(g)
    except BaseException:
        g.kill()
        raise
    code = g.close()
    if code != 0:
        raise Failed("the game exited with %d:%s" % (code, g.tail()))
    return result


def first_start(exe, data, work):
    """The EULA accepted, the home screen; then every episode opened in the record."""
    g = Game(exe, data, work, "first")
    g.wait(300)
    if not by_name(g.tree(), "accept"):
        g.fail("no EULA gate on a fresh start")
    g.tap("accept")
    g.expect_after(6000, "HomeScreen", "no home screen after the EULA and the boot screen")
    code = g.close()
    if code != 0:
        raise Failed("the first start exited with %d:%s" % (code, g.tail()))
    rec = os.path.join(work, "save", "zqv2.json")
    try:
        outer = json.load(open(rec))
        store = json.loads(outer["key_value"])
    except (OSError, ValueError, KeyError) as e:
        raise Failed("the record %s: %s" % (rec, e))
    store["locked_ep"] = [False] * len(store.get("locked_ep", [])) or [False] * 16
    outer["key_value"] = json.dumps(store)
    json.dump(outer, open(rec, "w"))


def open_episode_from_carousel(g, ep):
    g.expect_after(6000, "HomeScreen", "no home screen on the second start")  # after the boot screen
    g.tap("play_btn")
    g.expect_after(1500, "MenuScreen", "play gave no episode carousel")
    for _ in range(ep):
        g.tap("rightButton")
        g.wait(700)
    tiles = [h["name"] for h in nodes(g.tree()) if h["name"].startswith("screenHolder_") and by_name(h, "btn")]
    if len(tiles) != 1:
        g.fail("the carousel shows %d open tiles, not one: %s" % (len(tiles), tiles))
    g.tap(tiles[0] + "/btn")
    g.wait(300)


def play_all(exe, data, work, shots):
    copy, plan = location_data(data, work)
    first_start(exe, copy, work)
    g = Game(exe, copy, work, "play")
    won = []
    try:
        open_episode_from_carousel(g, FIRST_EPISODE)
        for ep in range(FIRST_EPISODE, len(plan)):
            tree = g.tree()
            cls, _ = level_shown(tree)
            if cls is None or cls == "NewEpisodeComplete":
                g.fail("episode %d did not start (%s)" % (ep, cls))
            pos, total = hud_progress(tree)
            if total != len(plan[ep]):
                g.fail("episode %d holds %d levels, not its %d location scenes" % (ep, total, len(plan[ep])))
            seen = []
            for idx in range(1, total + 1):
                tree = g.tree()
                cls, scene = level_shown(tree)
                if cls not in plan[ep]:
                    g.fail("episode %d, level %d: %s is not one of its scenes" % (ep, idx, cls))
                if cls in seen:
                    g.fail("episode %d: %s came twice" % (ep, cls))
                seen.append(cls)
                try:
                    won.append((cls, play_level(g, shots, ep, idx, cls, scene)))
                except Failed as e:
                    raise Failed("episode %d, level %d, %s: %s" % (ep, idx, cls, e))
            tree = g.tree()
            if by_name(tree, "rate_exit"):  # the rating question after one episode: not now
                g.shot(os.path.join(shots, "ep%02d_rating.png" % ep))
                tree = g.tap("rate_exit/close_btn")
                if by_name(tree, "rate_exit"):
                    g.fail("episode %d: the rating question did not close" % ep)
            # The last episode ends on the end screen, every other on the episode-complete screen.
            last = ep + 1 == len(plan)
            want = "EndScreen" if last else "NewEpisodeComplete"
            if level_shown(tree)[0] != want:
                g.fail("episode %d: no %s after its last level (%s)" % (ep, want, level_shown(tree)[0]))
            print("  episode %d: %s, then %s" % (ep, " ".join("%s (%d taps)" % w for w in won[-len(seen):]), want))
            g.wait(6000)  # the complete screen shows its controls
            g.shot(os.path.join(shots, "ep%02d_%s.png" % (ep, "end" if last else "complete")))
            if not last:
                g.tap("ad_btn")
                g.wait(2000)
    except BaseException:  # leave no game running
        g.kill()
        raise
    code = g.close()
    if code != 0:
        raise Failed("the game exited with %d:%s" % (code, g.tail()))
    if sorted(c for c, _ in won) != sorted(HIDING):
        raise Failed("scenes not won: %s" % ", ".join(sorted(set(HIDING) - {c for c, _ in won})))
    broken = [line.strip() for line in open(g.logname) if "faulty art" in line]
    if broken:
        raise Failed("the game reported broken art:\n  " + "\n  ".join(sorted(set(broken))))
    for f in os.listdir(shots):
        if f.endswith(".png") and open(os.path.join(shots, f), "rb").read(8) != b"\x89PNG\r\n\x1a\n":
            raise Failed("%s is not a PNG" % f)
    print("  %d location scenes won" % len(won))


def main():
    global KEEP
    exe, data, shots, work = sys.argv[1:5]
    try:
        HIDING.update(hiding_of_rows(data))
    except (OSError, ValueError, KeyError) as e:
        print("location_headless: the location scenes' table cannot be read: %s" % e)
        return 1
    assert len(HIDING) == 76, len(HIDING)
    KEEP = shots
    if not (os.path.isfile(exe) and os.access(exe, os.X_OK)):
        print("location_headless: cannot run: no program %s" % exe)
        return SKIP
    if not os.path.isfile(os.path.join(data, "episodes.xml")):
        print("location_headless: cannot run: no episodes.xml in %s" % data)
        return SKIP
    os.makedirs(shots, exist_ok=True)
    return verdict("location_headless", lambda: play_all(exe, data, work, shots), CannotRun, SKIP)


if __name__ == "__main__":
    sys.exit(main())
