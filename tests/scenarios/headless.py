"""Reading the headless program's display-tree dumps and the scene tables of its data folder
(shared by the scenario drivers)."""
import json
import os


class Failed(Exception):
    pass


def verdict(name, checks, cannot_run=(), skip=77):
    """Runs a driver's checks and gives its exit code: 0 with "NAME: passed", 1 with
    "NAME: FAILED: why" when a check fails, `skip` with "NAME: cannot run: why" on one of the
    `cannot_run` errors."""
    try:
        checks()
    except cannot_run as e:
        print("%s: cannot run: %s" % (name, e))
        return skip
    except Failed as e:
        print("%s: FAILED: %s" % (name, e))
        return 1
    print("%s: passed" % name)
    return 0


def scene_rows(data, family):
    """The rows of a scene family's table in the data folder (levels/<family>.json), by id."""
    with open(os.path.join(data, "levels", family + ".json"), encoding="utf-8") as f:
        return {row["id"]: row for row in json.load(f)["scenes"]}


def nodes(n, hidden=False):
    """The objects of the tree that show (with hidden=True, all of them)."""
    if not n["visible"] and not hidden:
        return
    yield n
    for c in n["children"]:
        yield from nodes(c, hidden)


def by_name(tree, name):
    return [n for n in nodes(tree) if n["name"] == name]


def by_class(tree, cls):
    return [n for n in nodes(tree) if n["class"] == cls]


def placed(tree, name, x=0.0, y=0.0):
    """(node, stage x, stage y) of the last visible object of that name (unscaled art)."""
    if not tree["visible"]:
        return None
    x, y = x + tree["x"], y + tree["y"]
    found = (tree, x, y) if tree["name"] == name else None
    for c in tree["children"]:
        found = placed(c, name, x, y) or found
    return found


def level_shown(tree):
    """(class, node) of the scene inside the game screen's host, or (None, None)."""
    for gs in by_class(tree, "GameScreen"):
        for holder in nodes(gs):
            if holder["name"] == "contentHolder":
                for c in holder["children"]:
                    return c["class"], c
    return None, None


def _hud_field(tree, field):
    for hud in (n for n in nodes(tree, True) if n["class"] == "ClickText"):
        for c in hud["children"]:
            if c["name"] == field:
                return c["text"]
    raise Failed("no HUD with the field '%s'" % field)


def hud_progress(tree):
    pos, total = _hud_field(tree, "episode").split("/")
    return int(pos), int(total)


def hud_taps(tree):
    return int(_hud_field(tree, "clicksCount"))
