#!/usr/bin/env python3
"""Plays the bonus minigame and shows the older episode-complete screen through the headless
program's `screen CLASS` step, tapping the cats as a person would where they show.

Usage: bonus_driver.py BIN DATA SHOTS WORK
Exit 0 passed, 1 failed, 77 when the program cannot run at all.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import location_driver as driver  # noqa: E402
from headless import Failed, by_class, by_name, level_shown, nodes, verdict  # noqa: E402

AREA = (20, 80, 540, 380)  # the play area on the stage: x, y, width, height
FACE = 60


def one(tree, name):
    found = [n for n in nodes(tree, True) if n["name"] == name]
    if len(found) != 1:
        raise Failed("%d objects named %s" % (len(found), name))
    return found[0]


def faces(tree):
    """(class, stage x, stage y) of every face that shows whole in the play area."""
    holder = one(tree, "rainHolder")
    out = []
    for f in holder["children"]:
        x, y = holder["x"] + f["x"], holder["y"] + f["y"]
        if f["visible"] and AREA[1] <= y and y + FACE <= AREA[1] + AREA[3]:
            out.append((f["class"], x, y))
    return out


def play(exe, data, shots, work):
    g = driver.Game(exe, data, work, "bonus")
    g.wait(300)
    g.tap("accept")
    g.expect_after(6000, "HomeScreen", "no home screen after the EULA and the boot screen")

    g.cmd("screen CatNDogRain")
    tree = g.tree()
    if not by_class(tree, "CatNDogRain") or not one(tree, "gameInstructions")["visible"]:
        g.fail("screen CatNDogRain showed no instructions")
    g.shot(os.path.join(shots, "01_instructions.png"))
    g.cmd("back")
    if one(g.tree(), "pauseScreen")["visible"]:
        g.fail("the back key paused the instructions")

    tree = g.tap("startBtn")
    tapped = 0
    shot_taken = False
    for _ in range(400):
        g.wait(100)
        tree = g.tree()
        if one(tree, "result_screen")["visible"]:
            break
        for cls, x, y in faces(tree):
            if cls == "CatFace":
                g.cmd("tap %d %d" % (x + FACE / 2, y + FACE / 2))
                tapped += 1
        if tapped >= 3 and not shot_taken:
            g.shot(os.path.join(shots, "02_rain.png"))
            shot_taken = True
    else:
        g.fail("the rain did not end")
    if one(tree, "catCount")["text"] != str(tapped) or one(tree, "dogCount")["text"] != "0":
        g.fail("counts %s and %s after %d cats tapped" % (one(tree, "catCount")["text"],
                                                         one(tree, "dogCount")["text"], tapped))
    texts = {n: one(tree, n)["text"] for n in ("cat_count", "cat_multi", "cat_tap_total", "total_won", "final_total")}
    want = {"cat_count": str(tapped), "cat_multi": "2 TAP", "cat_tap_total": str(2 * tapped),
            "total_won": str(2 * tapped), "final_total": str(2 * tapped)}
    if texts != want:
        g.fail("result panel %s, wanted %s" % (texts, want))
    if not one(tree, "continue_btn")["visible"] or one(tree, "replay_btn")["visible"]:
        g.fail("no continue button after %d cats" % tapped)
    g.shot(os.path.join(shots, "03_result.png"))

    g.cmd("back")
    if not one(g.tree(), "pauseScreen")["visible"]:
        g.fail("the back key opened no pause panel over the result")
    g.shot(os.path.join(shots, "04_paused_over_result.png"))
    g.cmd("back")
    g.tap("continue_btn")
    g.wait(300)
    cls, _ = level_shown(g.tree())
    if cls != "Tutorial_01":
        g.fail("continue showed %s, not the tutorial's first level" % cls)

    g.cmd("screen EpisodeComplete")
    g.wait(4000)
    tree = g.tree()
    if one(tree, "complete_text")["text"] != "YOU'VE UNLOCKED EP. \n'The Prelude'":
        g.fail("the older episode-complete screen reads %r" % one(tree, "complete_text")["text"])
    g.shot(os.path.join(shots, "05_older_episode_complete.png"))
    code = g.close()
    if code != 0:
        raise Failed("the game exited with %d:%s" % (code, g.tail()))
    print("  %d cats tapped, %s taps won" % (tapped, texts["total_won"]))


def unknown_screen(exe, data, work):
    script = os.path.join(work, "unknown.txt")
    open(script, "w").write("wait 100\n# no such screen\nscreen NoSuchScreen\nwait 100\n")
    p = subprocess.run([exe, "--headless", "--save-dir", os.path.join(work, "save"), "--data-dir", data,
                        "--script", script], capture_output=True, text=True, timeout=120)
    if p.returncode != 2 or "script line 3: no screen class named 'NoSuchScreen'" not in p.stderr:
        raise Failed("an unknown screen class: exit %d, %s" % (p.returncode, p.stderr.strip()[-300:]))


def main():
    exe, data, shots, work = sys.argv[1:5]
    driver.KEEP = shots
    if not (os.path.isfile(exe) and os.access(exe, os.X_OK)):
        print("bonus_screens: cannot run: no program %s" % exe)
        return driver.SKIP
    os.makedirs(shots, exist_ok=True)

    def checks():
        play(exe, data, shots, work)
        unknown_screen(exe, data, work)

    return verdict("bonus_screens", checks, driver.CannotRun, driver.SKIP)


if __name__ == "__main__":
    sys.exit(main())
