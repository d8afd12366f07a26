#!/usr/bin/env python3
"""Writes data/art/scenes-grid.json: the placeholder art of the grid scenes, their figures and
the clips inside them, and of the tile puzzles. Run from the repository root; the JSON is
committed. The drawing helpers are those of gen_scenes_first_art.py ("#rrggbbaa" colours here)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_scenes_first_art as first  # noqa: E402
from scene_texts import said  # noqa: E402
from artlib import check_drawn, scene_rows  # noqa: E402
from gen_scenes_first_art import art_colours, cat_parts, ell, poly, put, rect, rrect, sym, text  # noqa: E402

# sym() adds to the other file's table: only the symbols made here are written.
THEIRS = set(first.SYMBOLS)
LINE = "#3b2a1a"


def on(frames, parts):
    """The parts, shown on the given frames only."""
    return [dict(p, frames=frames) for p in parts]


def lowered(parts, dy):
    """The parts drawn dy lower (leaf looks and placements alike)."""
    out = []
    for p in parts:
        p = json.loads(json.dumps(p))
        for key in ("rect", "roundRect", "ellipse", "box"):
            if key in p:
                p[key][1] += dy
        if "polygon" in p:
            p["polygon"] = [[x, y + dy] for x, y in p["polygon"]]
        if "symbol" in p:
            p["y"] = p.get("y", 0) + dy
            if "to" in p and "y" in p["to"]:
                p["to"]["y"] += dy
        out.append(p)
    return out


CAT = sym("grd_CatLook", cat_parts(), stops="all")
GREY_CAT = sym("grd_StatueLook", cat_parts("#b8b8c0", "#55555f", "#d0d0d8"), stops="all")
GOLD_CAT = sym("grd_LuckyLook", cat_parts("#f6d365", "#8a6d1f", "#ffffff", "#e74c3c"), stops="all")

# ---- figures ------------------------------------------------------------------------------
# Frame 1 of each figure is drawn inside (0, 0, W, H): the layout reads its size.

# A basket, 140 x 100, with a lid. "nothing" (2-28): the lid lifts on an empty basket and drops
# back; "kitty" (29): the lid is off and the kitty looks out (the button `cat`).
BASKET_BODY = [
    poly([(6, 34), (134, 34), (120, 100), (20, 100)], "#c8843c", LINE),
    rect(14, 52, 112, 4, "#8e5a24"), rect(18, 70, 104, 4, "#8e5a24"), rect(22, 86, 96, 4, "#8e5a24"),
]
LID = sym("grd_BasketLid", [rrect(0, 0, 140, 20, 8, "#a9672a", LINE), ell(70, 0, 14, 7, "#8e5a24", LINE)],
          stops="all")
KITTY_BTN = sym("grd_KittyBtn", [put(CAT, 0, 0, scaleX=0.9, scaleY=0.9)], button=True)
sym("Basket", BASKET_BODY + [
    put(LID, 0, 16, frames=1),
    put(LID, 0, 16, frames=[2, 14], to={"x": 0, "y": -24}),
    *on([2, 28], [ell(70, 36, 56, 8, "#3b2310")]),
    said(None, "empty", (20, 26, 100, 20), 14, color="#fff3d6", frames=[6, 24]),
    put(LID, 0, -24, frames=[15, 27], to={"x": 0, "y": 16}),
    put(LID, 0, 16, frames=28),
    ell(70, 36, 56, 8, "#3b2310", frames=29),
    put(KITTY_BTN, 70, 22, "cat", frames=29),
    put(LID, 110, 60, frames=29, rotation=70),
], frames=29, labels={"nothing": 2, "kitty": 29})

# A cat statue on a plinth, 130 x 140; it breaks (2) or is the real kitty (3). Drawn 46 px
# below the origin: Level18 puts its first row at the top of the stage, and the statues of that
# row then stand clear of the HUD's panels (the layout reads the drawn size, not the origin).
STATUE_DROP = 46
PLINTH = [rrect(15, 112, 100, 28, 6, "#7f8c8d", LINE)]
SHARDS = [poly([(20, 112), (45, 96), (60, 112)], "#b8b8c0", "#55555f"),
          poly([(60, 112), (72, 90), (90, 112)], "#a4a4ae", "#55555f"),
          poly([(88, 112), (104, 100), (112, 112)], "#b8b8c0", "#55555f"),
          poly([(40, 80), (55, 70), (52, 88)], "#c8c8d0", "#55555f"),
          poly([(80, 74), (96, 82), (84, 92)], "#c8c8d0", "#55555f")]
REAL_KITTY_PATH = [put(CAT, 65, 112, frames=[1, 40], to={"x": 65, "y": 66}, scaleX=0.5, scaleY=0.5),
                   put(CAT, 65, 66, frames=[41, 62], scaleX=1.4, scaleY=1.4),
                   said(None, "Meow!", (20, 0, 90, 22), 18, color="#d35400", frames=[45, 62])]
sym("dakitty_1597", REAL_KITTY_PATH, frames=62)
sym("CatBreaking", lowered(PLINTH + [
    put(GREY_CAT, 65, 66, frames=[1, 1], scaleX=1.4, scaleY=1.4),
    said(None, "statue", (15, 116, 100, 20), 14, frames=1),
    *on(2, SHARDS), said(None, "broken", (15, 116, 100, 20), 14, color="#ffdddd", frames=2),
    put("dakitty_1597", 0, 0, "realKitty", frames=3),
], STATUE_DROP), frames=3)

# A lucky-cat figurine on a red stand, 100 x 110.
STAND = [rrect(5, 88, 90, 22, 6, "#c0392b", "#6d1a12")]
sym("Fengshui", STAND + [
    put(GOLD_CAT, 50, 50, frames=1, scaleX=1.1, scaleY=1.1),
    ell(72, 30, 7, 9, "#f6d365", "#8a6d1f", frames=1),
    *on(2, [poly([(12, 88), (34, 70), (46, 88)], "#f6d365", "#8a6d1f"),
           poly([(48, 88), (62, 64), (80, 88)], "#e9c04f", "#8a6d1f"),
           poly([(30, 60), (44, 50), (40, 70)], "#f6d365", "#8a6d1f")]),
    put(CAT, 50, 52, frames=3, scaleX=1.1, scaleY=1.1),
    said(None, "Meow!", (0, 0, 100, 20), 16, color="#ffffff", frames=3),
], frames=3)

# A sand pyramid, 130 x 120; lifted (2: nothing below; 3: the cat, via its clip `pyramid`).
PYR = sym("grd_PyramidLook", [poly([(65, 0), (130, 110), (0, 110)], "#e1b866", "#8a6320"),
                              poly([(65, 0), (130, 110), (80, 110)], "#c99a45", "#8a6320"),
                              rect(0, 108, 130, 4, "#8a6320")], stops="all")
SAND = [ell(65, 114, 62, 6, "#d9b77a")]
CAT_BTN = sym("grd_PyramidCatBtn", [put(CAT, 0, 0)], button=True)
sym("pyramid_with_cat_1618", [
    put(CAT_BTN, 65, 84, "btn", frames=[1, 9]),
    put(PYR, 0, 0, frames=[1, 8], to={"x": 0, "y": -70}),
    put(PYR, 0, -70, frames=9, scaleX=0.5, scaleY=0.3),
], frames=9)
sym("Pyramid", SAND + [
    put(PYR, 0, 0, frames=1),
    put(PYR, 60, -10, frames=2, scaleX=0.5, scaleY=0.3),
    said(None, "nothing", (0, 80, 130, 20), 16, color="#7a5a20", frames=2),
    put("pyramid_with_cat_1618", 0, 0, "pyramid", frames=3),
], frames=3)

# ---- grid scene backgrounds ---------------------------------------------------------------


def room(title, wall, floor, extra=(), caption=((200, 444, 400, 30), "#ffffff")):
    box, colour = caption
    return [rect(0, 0, 800, 480, wall), rect(0, 380, 800, 100, floor), rect(0, 376, 800, 6, "#00000030"),
            said(None, title, box, 20, color=colour)] + list(extra)


def desert_caption(title):
    return said(None, title, (200, 444, 400, 30), 20, color="#6b4a16")


WINDOW = [rect(620, 30, 150, 110, "#f5f0e1", LINE), rect(628, 38, 134, 94, "#9fd8ff")]
DESERT = [rect(0, 0, 800, 480, "#ffd59e"), ell(700, 60, 40, 40, "#fff3b0"), rect(0, 300, 800, 180, "#e6c07b"),
          poly([(0, 300), (200, 270), (420, 300)], "#e9c98a")]


def grid_backdrop(art):
    """A grid scene's art from its row: a room (its wall, floor, window and caption) or the desert."""
    if art.get("desert"):
        return DESERT + [desert_caption(art["title"])]
    caption = art.get("caption")
    return room(art["title"], art["wall"], art["floor"], WINDOW if art.get("window") else (),
                **({"caption": (tuple(caption[:4]), caption[4])} if caption else {}))


# A row's "caption" ([x, y, w, h, colour]) moves the caption off the stage's foot where the
# figures fill it (Level18's three rows of statues: to the free space between the HUD's hint
# panel and its pause button).
GRID_ROWS = scene_rows("grid")
for row in GRID_ROWS.values():
    if "art" in row:
        sym(row["id"], grid_backdrop(row["art"]))
check_drawn("grid", GRID_ROWS, set(first.SYMBOLS) - THEIRS)

# ---- tile puzzles -------------------------------------------------------------------------
TILE = 150


def tile_back(fill="#fffaf0"):
    return rrect(0, 0, TILE, TILE, 14, fill, "#6d4c41", 4)


# Level2: head, body and legs of animals; the right ones make a cat.
HEAD = [ell(75, 95, 52, 42, "#f0932b", "#5a2d00"), poly([(30, 70), (38, 20), (62, 58)], "#f0932b", "#5a2d00"),
        poly([(120, 70), (112, 20), (88, 58)], "#f0932b", "#5a2d00"), ell(56, 88, 8, 10, "#7bed9f", "#5a2d00"),
        ell(94, 88, 8, 10, "#7bed9f", "#5a2d00"), poly([(68, 106), (82, 106), (75, 114)], "#ff9ff3"),
        rect(16, 108, 34, 2, "#222222"), rect(100, 108, 34, 2, "#222222")]
FISH_BODY = [ell(75, 75, 60, 34, "#74b9ff", "#0a3d62"), poly([(20, 60), (40, 75), (20, 90)], "#54a0ff")]
CAT_BODY = [ell(75, 78, 66, 44, "#f0932b", "#5a2d00"), rect(40, 60, 70, 6, "#d35400"), rect(45, 86, 60, 6, "#d35400")]
DUCK_FEET = [poly([(40, 40), (60, 120), (20, 120)], "#f9ca24", "#8a6d1f"),
             poly([(110, 40), (130, 120), (90, 120)], "#f9ca24", "#8a6d1f")]
FISH_TAIL = [poly([(10, 75), (120, 20), (120, 130)], "#74b9ff", "#0a3d62")]
CAT_LEGS = [rect(20, 30, 22, 90, "#f0932b", "#5a2d00"), rect(60, 30, 22, 90, "#f0932b", "#5a2d00"),
            poly([(100, 90), (146, 20), (140, 14), (92, 80)], "#f0932b", "#5a2d00"),
            ell(31, 122, 14, 8, "#ffeaa7", "#5a2d00"), ell(71, 122, 14, 8, "#ffeaa7", "#5a2d00")]
LEVEL2_TILES = [[HEAD], [FISH_BODY, CAT_BODY], [DUCK_FEET, FISH_TAIL, CAT_LEGS]]

# The spell puzzles: one word each (the row's art); a tile's target frame shows the word's letter.
TILE_ROWS = scene_rows("tile")
PICTURES = {"cat": LEVEL2_TILES}
OTHERS = "QZJVXKDGHBLRSUEO"


def letter_tile(name, word, i, target):
    """A tile of `target` frames (a tile that reaches its target on its last frame cannot be
    tapped past it); the last shows the letter, the others wrong letters."""
    frames = []
    for f in range(1, target + 1):
        ch = word[i] if f == target else next(c for c in OTHERS[(i * 3 + f):] + OTHERS if c not in word)
        frames.append([text(None, ch, (0, 30, TILE, 90), 80, color="#3b2a1a")])
    return picture_tile(name, frames)


def picture_tile(name, frames):
    children = [tile_back()]
    for f, parts in enumerate(frames, 1):
        children += on(f, parts)
    children.append(said(None, "tap", (0, TILE - 22, TILE, 18), 12, color="#8d6e63", bold=False))
    return sym(name, children, frames=len(frames), stops="all")


def tile_scene(row, tiles, title, done):
    name, n, win_frame = row["id"], len(tiles), row.get("toFrame2", False)
    gap = 30
    x0 = (800 - n * TILE - (n - 1) * gap) / 2
    children = [rect(0, 0, 800, 480, "#fdebd0"), rect(0, 400, 800, 80, "#d7b899"),
                said(None, title, (100, 74, 600, 50), 34, color="#6d4c41")]
    for i, t in enumerate(tiles):
        children.append(put(t, x0 + i * (TILE + gap), 150, "alpha%d" % (i + 1),
                            frames=[1, 2] if win_frame else None))
    if win_frame:
        children += [rrect(250, 330, 300, 56, 18, "#2ecc71", "#1e8449", 4, frames=2),
                     said(None, done, (250, 340, 300, 40), 28, frames=2)]
    sym(name, children, frames=2 if win_frame else 1)


def tile_row(row):
    """A tile puzzle of the table: its word's letter tiles, or the pictures its art names."""
    art, name = row.get("art", {}), row["id"]
    drawn = len(art.get("word", PICTURES.get(art.get("pictures"), ())))
    if drawn and drawn != len(row["targets"]):
        raise SystemExit("tile row %s: %d tiles drawn for %d targets" % (name, drawn, len(row["targets"])))
    if "word" in art:
        tiles = [letter_tile("tile_%s_%d" % (name, i + 1), art["word"], i, t) for i, t in enumerate(row["targets"])]
        tile_scene(row, tiles, "Spell: " + art["word"], "Well spelt!")
    elif art.get("pictures") in PICTURES:
        tiles = [picture_tile("tile_%s_%d" % (name, i + 1), fr) for i, fr in enumerate(PICTURES[art["pictures"]])]
        tile_scene(row, tiles, art["title"], art["done"])


for row in TILE_ROWS.values():
    tile_row(row)
check_drawn("tile", TILE_ROWS, set(first.SYMBOLS) - THEIRS)


def main():
    first.write_art("scenes-grid.json", {k: v for k, v in first.SYMBOLS.items() if k not in THEIRS})


if __name__ == "__main__":
    main()
