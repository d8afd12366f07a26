#!/usr/bin/env python3
"""Writes data/art/scenes-first.json: the placeholder art of the trigger, direct, relay and
tutorial scenes and of their clips. Run from the repository root; the JSON is committed.

Colours are written here as "#rrggbb" or, with transparency, "#rrggbbaa"; the art format
wants "#aarrggbb", which main() writes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import art_colours, check_drawn, outlined, place, scene_rows, text, write_json  # noqa: E402,F401

SYMBOLS = {}


def sym(name, children, frames=1, stops=None, labels=None, button=False):
    assert name not in SYMBOLS, name
    s = {"frames": frames, "children": children}
    if stops is not None:
        s["stops"] = stops
    if labels:
        s["labels"] = labels
    if button:
        s["button"] = True
    SYMBOLS[name] = s
    return name


# ---- leaf looks -------------------------------------------------------------------------

rect, rrect, ell, poly = outlined()
put = place


def path(symbol, keys, last, name=None):
    """Unnamed placements of a symbol moving through keyframes [(frame, x, y[, extra])] and
    holding the last key to frame `last`. A move ends on the frame before its next key, so a
    key of frame f shows from frame f - 1."""
    out = []
    for (f0, *a), (f1, *b) in zip(keys, keys[1:]):
        c = put(symbol, a[0], a[1], frames=[f0, f1 - 1] if f1 - 1 > f0 else f0,
                to={"x": b[0], "y": b[1], **(b[2] if len(b) > 2 else {})}, **(a[2] if len(a) > 2 else {}))
        out.append(c)
    f, *p = keys[-1]
    if f <= last:
        out.append(put(symbol, p[0], p[1], frames=[f, last] if last > f else f, **(p[2] if len(p) > 2 else {})))
    if name:
        for c in out:
            c["name"] = name
    return out


OUTLINE = "#3b2a1a"

# ---- the cat ----------------------------------------------------------------------------


def cat_parts(body="#f0932b", line="#5a2d00", eye="#7bed9f", bow=None):
    parts = [
        poly([(22, 18), (40, 4), (46, -14), (40, -16), (34, 0), (20, 10)], body, line),
        ell(0, 14, 24, 17, body, line),
        poly([(-19, -20), (-15, -40), (-3, -28)], body, line),
        poly([(19, -20), (15, -40), (3, -28)], body, line),
        poly([(-15, -23), (-13, -34), (-7, -27)], "#ff9ff3"),
        poly([(15, -23), (13, -34), (7, -27)], "#ff9ff3"),
        ell(0, -12, 21, 17, body, line),
        ell(-8, -15, 5, 6, eye, line, 1),
        ell(8, -15, 5, 6, eye, line, 1),
        ell(-8, -15, 1.6, 5, "#000000"),
        ell(8, -15, 1.6, 5, "#000000"),
        poly([(-3, -7), (3, -7), (0, -4)], "#ff9ff3", line, 1),
        rect(-30, -6, 18, 1.5, "#222222"), rect(12, -6, 18, 1.5, "#222222"),
        rect(-29, -2, 17, 1.5, "#222222"), rect(12, -2, 17, 1.5, "#222222"),
        ell(-10, 28, 7, 4, "#ffeaa7", line, 1), ell(10, 28, 7, 4, "#ffeaa7", line, 1),
    ]
    if bow:
        parts += [poly([(4, -30), (18, -38), (18, -24)], bow, line, 1),
                  poly([(4, -30), (-8, -38), (-8, -24)], bow, line, 1), ell(4, -30, 3, 3, bow, line, 1)]
    return parts


CAT_LOOK = sym("scn2_CatLook", cat_parts(), stops="all")
CAT_BTN = sym("scn2_CatBtn", [put(CAT_LOOK)], button=True)
GIRL_LOOK = sym("scn2_GirlCatLook", cat_parts("#f5f0ff", "#6b5a8a", "#74b9ff", "#ff4d88"), stops="all")
GIRL_BTN = sym("scn2_GirlCatBtn", [put(GIRL_LOOK)], button=True)
GREY_LOOK = sym("scn2_GreyCatLook", cat_parts("#a4a9b5", "#3c4048", "#fdcb6e"), stops="all")

# A tap marker that tells a new player what to touch (named "hand": its taps are free). Its tip
# is at the origin and it points up; placed turned by -30 it points up and to the left.
HAND = sym("scn2_Hand", [
    poly([(0, 0), (14, 30), (5, 30), (5, 62), (-5, 62), (-5, 30), (-14, 30)], "#ffffff", "#2d3436", 3),
], stops="all")


def button(name, parts, glow="#fff27a"):
    """A trigger the player can see is tappable: its look over a soft glow."""
    return sym(name, [ell(0, 0, 46, 46, glow + "55")] + parts, button=True)


def plain(name, parts):
    return sym(name, parts, stops="all")


def backdrop(wall, floor, extra=()):
    return [rect(0, 0, 800, 480, wall), rect(0, 330, 800, 150, floor), rect(0, 326, 800, 6, "#00000030")] + list(extra)


def window_look(x, y, w, h, glass="#9fd8ff"):
    return [rect(x - 6, y - 6, w + 12, h + 12, "#f5f0e1", OUTLINE), rect(x, y, w, h, glass),
            rect(x + w / 2 - 2, y, 4, h, "#f5f0e1"), rect(x, y + h / 2 - 2, w, 4, "#f5f0e1")]


# ---- reusable objects -------------------------------------------------------------------

BOX = plain("scn2_Box", [rect(-50, -40, 100, 80, "#c98b4b", OUTLINE), rect(-50, -40, 100, 14, "#a86d33", OUTLINE),
                         rect(-6, -40, 12, 80, "#e0b070")])
BASKET = plain("scn2_Basket", [poly([(-55, 40), (-45, -35), (45, -35), (55, 40)], "#c8a165", OUTLINE),
                               rect(-45, -20, 90, 4, "#9c7a45"), rect(-50, 5, 100, 4, "#9c7a45"),
                               rect(-53, 28, 106, 4, "#9c7a45")])
BUSH = plain("scn2_Bush", [ell(-40, 10, 45, 38, "#3c9d4e", "#1e5e2a"), ell(30, 8, 48, 42, "#48b35c", "#1e5e2a"),
                           ell(-5, -20, 45, 38, "#55c068", "#1e5e2a")])
CURTAIN = plain("scn2_Curtain", [rect(-45, -80, 90, 160, "#c0392b", "#7b241c"),
                                 rect(-25, -80, 6, 160, "#a93226"), rect(10, -80, 6, 160, "#a93226")])
LEAVES = plain("scn2_Leaves", [ell(0, 0, 60, 45, "#2e8b3d", "#1e5e2a"), ell(-30, 20, 30, 22, "#3aa34b"),
                               ell(30, 18, 32, 24, "#3aa34b")])
NEWSPAPER = plain("scn2_Newspaper", [rect(-55, -40, 110, 80, "#f2f2f2", "#636e72"),
                                     rect(-45, -30, 90, 10, "#636e72"), rect(-45, -12, 40, 6, "#b2bec3"),
                                     rect(0, -12, 45, 6, "#b2bec3"), rect(-45, 2, 90, 6, "#b2bec3"),
                                     rect(-45, 16, 90, 6, "#b2bec3")])
SPARKLE = plain("scn2_Sparkle", [poly([(0, -16), (4, -4), (16, 0), (4, 4), (0, 16), (-4, 4), (-16, 0), (-4, -4)],
                                      "#fff27a", "#e1b12c", 1)])
NOTE = plain("scn2_Note", [ell(0, 10, 8, 6, "#2d3436"), rect(6, -18, 3, 28, "#2d3436"),
                           poly([(9, -18), (20, -10), (9, -8)], "#2d3436")])
RAIN = plain("scn2_Rain", [rect(x, y, 2, 14, "#74b9ff") for x, y in
                           [(20, 10), (90, 60), (160, 20), (230, 80), (300, 30), (370, 70), (440, 15),
                            (510, 65), (580, 25), (650, 75), (720, 35), (60, 120), (200, 140), (340, 130),
                            (480, 150), (620, 120), (760, 140)]])


def cover(name, parts):
    return plain(name, parts)


# ---- scenes: helpers ---------------------------------------------------------------------

def scene(name, children, frames=1, stops=None, labels=None):
    return sym(name, children, frames=frames, stops=stops if stops is not None else ([1] if frames == 1 else None),
               labels=labels)


def hide_move(symbol, rest, away, start, end, last, hold_from=1):
    """A cover that rests until `start`, moves from rest to away until `end`, stays away."""
    return path(symbol, [(hold_from, *rest), (start, *rest), (end, *away)], last)


# =========================================================================================
# Trigger scenes and their reveal clips
# =========================================================================================

# The names the scenes share with their rows (data/levels/trigger.json): the clip, the trigger
# buttons, the clip's children they switch on and the labels they play from.
TRIGGER_ROWS = scene_rows("trigger")


def clip_of(scene_id):
    return TRIGGER_ROWS[scene_id].get("clip", "level")


def trig(scene_id, i=0, field="name"):
    """A field of the row's trigger i (its button's name unless told)."""
    return TRIGGER_ROWS[scene_id]["triggers"][i][field]


# ---- Level4: a bird flies from its house into the bush and the cat shows ----------------
BIRD = plain("scn2_Bird", [ell(0, 0, 18, 11, "#0984e3", "#074f87"), ell(14, -8, 9, 8, "#0984e3", "#074f87"),
                           poly([(22, -8), (32, -5), (22, -3)], "#fdcb6e"), ell(16, -10, 2, 2, "#000000"),
                           poly([(-4, -2), (-20, -22), (6, -6)], "#74b9ff", "#074f87", 1)])
BIRDHOUSE_BTN = button("scn2_BirdHouseBtn", [
    rect(-6, 30, 12, 60, "#8e6e53"), poly([(-40, -10), (0, -45), (40, -10)], "#d35400", OUTLINE),
    rect(-32, -10, 64, 42, "#f39c12", OUTLINE), ell(0, 8, 11, 11, "#2d3436"), put(BIRD, 0, -60)])
sym("level_04_1638", [
    put(BUSH, 300, 300),
    *path(BIRD, [(2, 560, 120), (40, 330, 250), (60, 300, 270), (83, 60, 60)], 83),
    *path("scn2_Sparkle", [(60, 300, 260, {"alpha": 0}), (83, 300, 230, {"alpha": 1})], 83),
], frames=83)
scene("Level4", backdrop("#bfe9ff", "#6ab04c", [
    ell(680, 80, 40, 40, "#fff27a"), rect(540, 150, 30, 180, "#8e6e53"), ell(555, 130, 90, 60, "#4cae5b"),
    put("level_04_1638", 0, 0, clip_of("Level4")),
    put(CAT_BTN, 300, 262, "kittyBtn", scale=1.1),
    put(BIRDHOUSE_BTN, 640, 230, trig("Level4"))]))

# ---- Level13: the bottle's cork knocks the basket over ----------------------------------
CORK = plain("scn2_Cork", [rect(-8, -10, 16, 20, "#c8a165", OUTLINE)])
BOTTLE_BTN = button("scn2_BottleBtn", [
    rect(-18, -20, 36, 60, "#27ae60aa", "#145a32"), rect(-8, -44, 16, 26, "#27ae60aa", "#145a32"),
    rect(-9, -52, 18, 10, "#c8a165", OUTLINE), rect(-16, 0, 32, 16, "#f5f0e1")])
sym("Symbol49_1674", [
    *path(CORK, [(2, 250, 262), (30, 420, 140), (55, 590, 240)], 99),
    *path(BASKET, [(1, 600, 300), (55, 600, 300), (99, 630, 320, {"rotation": 20}),
                   (100, 720, 360, {"rotation": 60})], 99),  # knocked over on 99, the report
], frames=99)
scene("Level13", backdrop("#f6e58d", "#b8865b", [
    rect(120, 250, 600, 18, "#8e6e53", OUTLINE), rect(140, 268, 14, 62, "#8e6e53"), rect(686, 268, 14, 62, "#8e6e53"),
    *window_look(360, 60, 150, 110),
    put(CAT_BTN, 600, 305, "kittyBtn"),
    put("Symbol49_1674", 0, 0, clip_of("Level13")),
    put(BOTTLE_BTN, 250, 215, trig("Level13"))]))

# ---- Level16: the horn makes the cat peek out of its box, then hide again ---------------
HORN_BTN = button("scn2_HornBtn", [
    poly([(-40, -6), (20, -30), (30, -30), (30, 30), (20, 30), (-40, 6)], "#f1c40f", "#9a7d0a"),
    rect(-52, -8, 14, 16, "#9a7d0a"), ell(-30, 20, 14, 10, "#e74c3c", OUTLINE)])
sym("Symbol2_1696", [
    put(CAT_BTN, 440, 290, "kittyBtn"),
    # The box keeps most of the cat covered until frame 24, where the clip reports it.
    *path("scn2_BigBox", [(1, 440, 285), (2, 440, 285), (24, 440, 240), (25, 440, 200), (28, 440, 160), (70, 440, 160),
                          (76, 440, 285)], 77),
    *path(NOTE, [(2, 230, 230, {"alpha": 1}), (24, 360, 170, {"alpha": 0})], 24),
], frames=77)
scene("Level16", backdrop("#dff9fb", "#95afc0", [
    *window_look(580, 70, 140, 110),
    put("Symbol2_1696", 0, 0, clip_of("Level16")),
    put(HORN_BTN, 200, 260, trig("Level16"))]))

# ---- Level17: the clock strikes and the cat shows on top of it --------------------------
CLOCK_BTN = button("scn2_ClockBtn", [
    rect(-40, -60, 80, 130, "#8e5a26", OUTLINE), ell(0, -25, 30, 30, "#fdfdfd", OUTLINE),
    rect(-1.5, -48, 3, 24, "#2d3436"), rect(-1.5, -27, 18, 3, "#2d3436"), rect(-10, 20, 20, 40, "#5a3a18")])
PENDULUM = plain("scn2_Pendulum", [rect(-2, 0, 4, 30, "#f1c40f"), ell(0, 34, 8, 8, "#f1c40f", "#9a7d0a")])
sym("level17_1698", [
    *path(PENDULUM, [(1, 400, 312, {"rotation": 0}), (2, 400, 312, {"rotation": -30}),
                     (12, 400, 312, {"rotation": 30}), (22, 400, 312, {"rotation": -30}),
                     (34, 400, 312, {"rotation": 0})], 34),
    *path(NOTE, [(2, 440, 200, {"alpha": 1}), (34, 500, 110, {"alpha": 0})], 34),
], frames=34)
scene("Level17", backdrop("#f8efe0", "#a0785a", [
    put(CLOCK_BTN, 400, 290, trig("Level17")),
    put("level17_1698", 0, 0, clip_of("Level17")),
    put(CAT_BTN, 400, 192, "kittyBtn")]))

# ---- Level19: the toy rat runs into the toy chest and the lid flies open ----------------
RAT = plain("scn2_Rat", [ell(0, 0, 20, 12, "#95a5a6", "#2d3436"), ell(-18, -4, 8, 8, "#95a5a6", "#2d3436"),
                         rect(18, -1, 22, 2, "#2d3436"), ell(-20, -10, 4, 4, "#ff9ff3")])
RAT_BTN = button("scn2_RatBtn", [put(RAT), rect(-6, -18, 12, 6, "#e17055")])
CHEST_LID = plain("scn2_ChestLid", [rect(-70, -30, 140, 60, "#6c5ce7", "#3a2f85"), rect(-10, -6, 20, 12, "#fdcb6e")])
sym("TOYS_ASSETS_Symbol1_1712", [
    *path(RAT, [(2, 180, 320), (60, 520, 320, {"alpha": 1}), (70, 560, 300, {"alpha": 0})], 70),
    *path(CHEST_LID, [(1, 600, 275), (70, 600, 275), (93, 650, 170, {"rotation": -35})], 93),
], frames=93)
scene("Level19", backdrop("#ffeaa7", "#b08968", [
    rect(530, 262, 140, 80, "#a29bfe", "#3a2f85"),
    put(CAT_BTN, 600, 286, "kittyBtn"),
    rect(530, 300, 140, 42, "#a29bfe", "#3a2f85"),
    put("TOYS_ASSETS_Symbol1_1712", 0, 0, clip_of("Level19")),
    put(RAT_BTN, 180, 320, trig("Level19"))]))

# ---- Level20: the wool rolls into the basket, which tips over ---------------------------
WOOL = plain("scn2_Wool", [ell(0, 0, 20, 20, "#e84393", "#8e1e56"), rect(-14, -4, 28, 2, "#fd79a8"),
                           rect(-12, 5, 24, 2, "#fd79a8")])
WOOL_BTN = button("scn2_WoolBtn", [put(WOOL, 0, 0, scale=1.4)])
sym("level20_Symbol1_1733", [
    put(CAT_BTN, 560, 300, "kittyBtn"),
    *path(BASKET, [(1, 560, 300), (60, 560, 300), (108, 590, 315, {"rotation": 25}),
                   (109, 680, 350, {"rotation": 80})], 150),  # tipped over on 108, the report
    *path(WOOL, [(2, 200, 310), (60, 500, 320), (108, 620, 330), (150, 760, 330)], 150),
], frames=150)
scene("Level20", backdrop("#fab1a0", "#c0392b", [
    rect(90, 330, 620, 10, "#00000020"),
    put("level20_Symbol1_1733", 0, 0, clip_of("Level20")),
    put(WOOL_BTN, 200, 300, trig("Level20"))]))

# ---- Level21: the child slides down and bumps the bush away -----------------------------
CHILD = plain("scn2_Child", [ell(0, -30, 14, 14, "#ffeaa7", OUTLINE), rect(-14, -16, 28, 34, "#0984e3", OUTLINE),
                             rect(-12, 18, 8, 18, "#2d3436"), rect(4, 18, 8, 18, "#2d3436")])
CHILD_BTN = button("scn2_ChildBtn", [put(CHILD)])
sym("SLIDEPARK_ASSETS_Symbol1_1746", [
    put(CAT_BTN, 600, 300, "kittyBtn"),
    *path(CHILD, [(2, 190, 130), (30, 420, 300), (46, 480, 310)], 46),
    *path(BUSH, [(1, 600, 300), (30, 600, 300), (46, 650, 305), (47, 760, 320)], 46),  # bumped off on 46
], frames=46)
scene("Level21", backdrop("#c7ecee", "#78e08f", [
    poly([(160, 160), (200, 160), (450, 330), (410, 330)], "#e55039", "#8e2f20"),
    rect(150, 160, 12, 170, "#57606f"), rect(198, 160, 12, 170, "#57606f"),
    put("SLIDEPARK_ASSETS_Symbol1_1746", 0, 0, clip_of("Level21")),
    put(CHILD_BTN, 190, 130, trig("Level21"))]))

# ---- Level22: the window opens on the rain and the cat sheltering there -----------------
SHUTTER = plain("scn2_Shutter", [rect(-40, -60, 80, 120, "#6ab04c", "#2d5a1e"),
                                 *[rect(-34, -50 + 20 * i, 68, 6, "#4a8a32") for i in range(5)]])
LATCH_BTN = button("scn2_LatchBtn", [rrect(-12, -30, 24, 60, 8, "#f5f0e1", OUTLINE), rect(-4, -20, 26, 8, "#e1b12c", OUTLINE),
                                     ell(0, 14, 6, 6, "#e1b12c", OUTLINE)])
CORD_BTN = button("scn2_CordBtn", [rect(-2, -70, 4, 100, "#f5f0e1", OUTLINE, 1),
                                   poly([(-10, 30), (10, 30), (14, 60), (-14, 60)], "#e1b12c", OUTLINE),
                                   ell(0, 28, 8, 8, "#e1b12c", OUTLINE)])
sym("RAIN_ASSETS_Symbol3_1759", [
    rect(420, 120, 160, 140, "#34495e"),
    put(CAT_BTN, 500, 210, "kittyBtn"),
    # The shutters fly wide on frame 23, where the clip reports the cat.
    *path(SHUTTER, [(1, 460, 190), (2, 460, 190), (23, 450, 190, {"scaleX": 0.8}), (24, 380, 190, {"scaleX": 0.2})], 44),
    *path(SHUTTER, [(1, 540, 190), (2, 540, 190), (23, 550, 190, {"scaleX": 0.8}), (24, 620, 190, {"scaleX": 0.2})], 44),
    *path(RAIN, [(1, 0, 60), (44, 0, 200)], 44),
], frames=44)
scene("Level22", backdrop("#636e72", "#2d3436", [
    rect(410, 110, 180, 160, "#f5f0e1", OUTLINE),
    put("RAIN_ASSETS_Symbol3_1759", 0, 0, clip_of("Level22")),
    put(LATCH_BTN, 620, 190, trig("Level22"))]))

# ---- Level23: the radio plays, the cat dances out of its gift box, then hides -----------
RADIO_BTN = button("scn2_RadioBtn", [rrect(-50, -30, 100, 60, 10, "#d63031", OUTLINE), ell(-20, 0, 18, 18, "#2d3436"),
                                     rect(10, -15, 30, 8, "#fdcb6e"), rect(10, 2, 30, 4, "#2d3436"),
                                     rect(30, -55, 3, 26, "#2d3436")])
GIFT = plain("scn2_Gift", [rect(-60, -45, 120, 90, "#e84393", OUTLINE), rect(-8, -45, 16, 90, "#fdcb6e"),
                          rect(-60, -6, 120, 12, "#fdcb6e"), ell(-12, -52, 14, 8, "#fdcb6e", OUTLINE, 1),
                          ell(12, -52, 14, 8, "#fdcb6e", OUTLINE, 1)])
sym("CHRISTMAS_ASSETS_Symbol1_1773", [
    put(CAT_BTN, 530, 292, "kittyBtn"),
    # The gift keeps most of the cat covered until frame 16, where the clip reports it.
    *path(GIFT, [(1, 530, 290), (2, 530, 290), (16, 530, 250), (17, 530, 200), (19, 530, 170), (46, 530, 170),
                 (50, 530, 290)], 51),
    *path(NOTE, [(2, 260, 250, {"alpha": 1}), (16, 420, 160, {"alpha": 0})], 16),
    *path(NOTE, [(16, 300, 230, {"alpha": 1}), (46, 480, 120, {"alpha": 0})], 46),
], frames=51)
scene("Level23", backdrop("#1e3799", "#ffffff", [
    poly([(120, 330), (180, 120), (240, 330)], "#218c74", "#0b4f3d"), rect(170, 330, 20, 20, "#8e6e53"),
    ell(180, 116, 10, 10, "#fdcb6e"),
    put("CHRISTMAS_ASSETS_Symbol1_1773", 0, 0, clip_of("Level23")),
    put(RADIO_BTN, 300, 300, trig("Level23"))]))

# ---- Level24: the door swings open on the cat by the fishbowl (played from frame 4) -----
DOOR = plain("scn2_Door", [rect(-60, -110, 120, 220, "#8e5a26", OUTLINE), rect(-48, -96, 96, 80, "#a86d33"),
                           rect(-48, -6, 96, 100, "#a86d33"), ell(40, 0, 6, 6, "#fdcb6e")])
DOOR_BTN = button("scn2_DoorBtn", [ell(0, 0, 16, 16, "#fdcb6e", OUTLINE), rect(-4, -4, 30, 8, "#fdcb6e", OUTLINE)])
sym("FISHBOWL_ASSETS_Symbol1_1788", [
    *path(DOOR, [(1, 500, 220), (4, 500, 220), (42, 470, 220, {"scaleX": 0.6}), (43, 440, 220, {"scaleX": 0.1})],
         42),  # wide open on 42, where the clip reports the cat
], frames=42)
scene("Level24", backdrop("#dcdde1", "#7f8fa6", [
    rect(430, 100, 140, 230, "#2f3640"),
    ell(520, 300, 26, 22, "#74b9ff99", "#0984e3"), ell(516, 300, 6, 4, "#e17055"),
    put(CAT_BTN, 490, 290, "kittyBtn"),
    put("FISHBOWL_ASSETS_Symbol1_1788", 0, 0, clip_of("Level24")),
    put(DOOR_BTN, 570, 220, trig("Level24"))]))

# ---- Level32: the curtain opens, the cat comes for the milk -----------------------------
MILK = plain("scn2_Milk", [rect(-14, -26, 28, 52, "#ffffff", "#636e72"), rect(-8, -36, 16, 12, "#ffffff", "#636e72"),
                           rect(-14, -8, 28, 10, "#74b9ff")])
sym("milk_Symbol1_1888", [
    *path(CURTAIN, [(1, 560, 230), (2, 560, 230), (55, 600, 230, {"scaleX": 0.8}), (56, 700, 230, {"scaleX": 0.3})],
         84),  # drawn back on 55, where the clip reports the cat
    *path(MILK, [(2, 300, 120, {"alpha": 0}), (30, 470, 300, {"alpha": 1}), (84, 470, 300)], 84),
], frames=84)
scene("Level32", backdrop("#f7f1e3", "#cc8e35", [
    rect(490, 140, 140, 180, "#34495e"),
    put(CAT_BTN, 560, 270, "kittyBtn"),
    put("milk_Symbol1_1888", 0, 0, clip_of("Level32")),
    put(CORD_BTN, 470, 200, trig("Level32"))]))

# ---- Level33: the table fan blows the newspaper off the cat; the lamp is only a lamp ----
FAN_OFF = [rect(-4, 0, 8, 50, "#636e72"), rect(-30, 50, 60, 10, "#636e72"), ell(0, 0, 40, 40, "#dfe6e9", "#636e72")]
sym("scn2_TableFanPart", [
    *FAN_OFF,
    poly([(0, 0), (-10, -36), (10, -36)], "#74b9ff", "#0984e3", 1, frames=1),
    poly([(0, 0), (30, 20), (20, 30)], "#74b9ff", "#0984e3", 1, frames=1),
    poly([(0, 0), (-30, 20), (-20, 30)], "#74b9ff", "#0984e3", 1, frames=1),
    ell(0, 0, 36, 36, "#74b9ff88", frames=2),
    *[rect(48, -20 + 16 * i, 30, 3, "#b2bec3", frames=2) for i in range(3)],
    ell(0, 0, 6, 6, "#2d3436"),
], frames=2, stops="all")
sym("scn2_LampPart", [
    ell(0, -20, 70, 60, "#fff27a66", frames=2),
    rect(-4, -10, 8, 70, "#2d3436"), rect(-26, 60, 52, 10, "#2d3436"),
    poly([(-30, -10), (-18, -50), (18, -50), (30, -10)], "#b2bec3", "#2d3436", frames=1),
    poly([(-30, -10), (-18, -50), (18, -50), (30, -10)], "#fdcb6e", "#2d3436", frames=2),
], frames=2, stops="all")
SWITCH_BTN = button("scn2_SwitchBtn", [rrect(-18, -26, 36, 52, 6, "#f5f6fa", OUTLINE),
                                      rrect(-7, -16, 14, 20, 4, "#e17055", OUTLINE)])
sym("tableFan_1897", [
    put("scn2_TableFanPart", 200, 230, trig("Level33", 0, "switchOn"), frames=[1, 45]),
    put("scn2_LampPart", 660, 220, trig("Level33", 1, "switchOn"), frames=[1, 45]),
    *path(NEWSPAPER, [(1, 420, 290), (2, 420, 290), (44, 450, 250, {"rotation": 10}),
                      (45, 560, 120, {"rotation": 40, "alpha": 0.2})], 44),  # blown off on 44, the report
], frames=45)
scene("Level33", backdrop("#e8d5b7", "#8d6e4e", [
    rect(120, 290, 580, 14, "#6d4c30", OUTLINE),
    put(CAT_BTN, 420, 290, "kittyBtn"),
    put("tableFan_1897", 0, 0, clip_of("Level33")),
    put(SWITCH_BTN, 120, 200, trig("Level33")),
    put(SWITCH_BTN, 740, 200, trig("Level33", 1))]))

# ---- Level34: the window opens, the mirror turns and lights the cat on the sill ---------
MIRROR_BTN = button("scn2_MirrorBtn", [ell(0, 0, 40, 56, "#d4af37", OUTLINE), ell(0, 0, 32, 48, "#c7ecee"),
                                       poly([(-12, -30), (0, -30), (-20, 10)], "#ffffff99")], glow="#74b9ff")
DARK_PANE = plain("scn2_DarkPane", [rect(-70, -55, 140, 110, "#2c3e50")])
sym("mirror_Symbol1_1918", [
    *path(DARK_PANE, [(1, 470, 230), (20, 470, 230, {"alpha": 1}), (65, 470, 230, {"alpha": 0.1})], 65),
    *path(CURTAIN, [(1, 430, 230), (2, 430, 230), (19, 360, 230, {"scaleX": 0.3})], 66),
    *path(CURTAIN, [(1, 510, 230), (2, 510, 230), (19, 580, 230, {"scaleX": 0.3})], 66),
    *path(SPARKLE, [(20, 230, 200, {"alpha": 0}), (66, 450, 220, {"alpha": 1})], 66),
], frames=66, labels={trig("Level34", 1, "fromLabel"): 20})
scene("Level34", backdrop("#dff9fb", "#a29bfe", [
    rect(390, 165, 160, 130, "#f5f0e1", OUTLINE), rect(400, 175, 140, 110, "#9fd8ff"),
    put(CAT_BTN, 470, 250, "kittyBtn"),
    put("mirror_Symbol1_1918", 0, 0, clip_of("Level34")),
    put(CORD_BTN, 580, 230, trig("Level34")),
    put(MIRROR_BTN, 200, 220, trig("Level34", 1))]))

# ---- Level41: the bottle wobbles, smoke rises, the cat shows where it stood -------------
SMOKE = plain("scn2_Smoke", [ell(0, 0, 30, 20, "#dfe6e9bb"), ell(20, -18, 24, 16, "#dfe6e9bb"),
                             ell(-14, -30, 20, 14, "#dfe6e9bb")])
sym("_1_1977", [
    *path(SMOKE, [(2, 400, 260, {"alpha": 0}), (40, 400, 180, {"alpha": 1}), (71, 420, 80, {"alpha": 0.3})], 71),
    *path(SPARKLE, [(40, 360, 260, {"alpha": 0}), (71, 400, 240, {"alpha": 1})], 71),
], frames=71)
scene("Level41", backdrop("#ffeaa7", "#e1b12c", [
    rect(300, 300, 200, 16, "#8e6e53", OUTLINE),
    put("_1_1977", 0, 0, clip_of("Level41")),
    put(BOTTLE_BTN, 400, 255, trig("Level41"), scale=1.2),
    put(CAT_BTN, 400, 262, "kittyBtn")]))

# ---- Level60: the drawer slides out with the cat in it ----------------------------------
DRAWER_FRONT = plain("scn2_DrawerFront", [rect(-90, -40, 180, 80, "#b9770e", OUTLINE), rect(-20, -6, 40, 10, "#fdcb6e")])
BTN_KNOB = button("scn2_KnobBtn", [ell(0, 0, 16, 16, "#fdcb6e", OUTLINE), ell(0, 0, 6, 6, "#b9770e")])
sym("dorel11_2_2163", [
    *path(DRAWER_FRONT, [(1, 400, 285), (2, 400, 285), (81, 400, 320, {"scaleY": 0.8}),
                         (82, 400, 390, {"scaleY": 0.5})], 81),  # out on 81, the report
], frames=81)
scene("Level60", backdrop("#f5f6fa", "#a4b0be", [
    rect(290, 160, 220, 200, "#935116", OUTLINE), rect(310, 180, 180, 60, "#b9770e", OUTLINE),
    rect(310, 245, 180, 80, "#5a3a18"),
    put(CAT_BTN, 400, 288, "kittyBtn"),
    put("dorel11_2_2163", 0, 0, clip_of("Level60")),
    put(BTN_KNOB, 600, 210, trig("Level60"))]))

# ---- Level61: the toaster pops and the cat shows ----------------------------------------
TOAST = plain("scn2_Toast", [rrect(-22, -24, 44, 48, 10, "#e1b12c", "#8e5a26")])
sym("toaster_level_2177", [
    *path(TOAST, [(2, 400, 270), (20, 400, 150), (44, 400, 150)], 44),
    *path(SPARKLE, [(20, 330, 200, {"alpha": 0}), (44, 460, 220, {"alpha": 1})], 44),
], frames=44)
scene("Level61", backdrop("#dfe6e9", "#b2bec3", [
    rect(200, 300, 400, 16, "#636e72", OUTLINE),
    put("toaster_level_2177", 0, 0, clip_of("Level61")),
    rrect(340, 240, 120, 62, 14, "#b2bec3", "#2d3436"), rect(370, 240, 60, 8, "#2d3436"),
    put(SWITCH_BTN, 490, 270, trig("Level61"), scale=0.8),
    put(CAT_BTN, 250, 262, "kittyBtn")]))

# ---- Level62: the torch lights up the dark room ----------------------------------------
DARKNESS = plain("scn2_Darkness", [rect(0, 0, 800, 480, "#0c0c1e")])
TORCH = plain("scn2_Torch", [rect(-12, -30, 24, 60, "#2d3436"), rect(-16, -40, 32, 14, "#636e72"),
                             poly([(-16, -40), (-80, -160), (80, -160), (16, -40)], "#fff27a55")])
sym("torch_level_2192", [
    *path(DARKNESS, [(1, 0, 0, {"alpha": 0.97}), (2, 0, 0, {"alpha": 0.97}), (67, 0, 0, {"alpha": 0.05})], 67),
    # The beam ends beside the cat, not over it: the beam would take the cat's taps.
    *path(TORCH, [(2, 300, 400, {"rotation": -40}), (40, 380, 405, {"rotation": 0}), (68, 450, 410, {"rotation": 15})],
          68),
], frames=68)
scene("Level62", backdrop("#6c5ce7", "#3d3d6b", [
    rect(540, 200, 140, 130, "#a29bfe", "#2d2d54"),
    put(CAT_BTN, 610, 290, "kittyBtn"),
    put("torch_level_2192", 0, 0, clip_of("Level62")),
    put(SWITCH_BTN, 120, 220, trig("Level62"))]))

# ---- Level66: the stick shakes the leaves off the branch -------------------------------
STICK_BTN = button("scn2_StickBtn", [rect(-6, -70, 12, 140, "#8e6e53", OUTLINE, rotation=20)])
sym("_16_2256", [
    *path(LEAVES, [(1, 520, 180), (2, 520, 180), (30, 540, 190), (50, 500, 170), (85, 540, 215),
                   (86, 640, 480, {"alpha": 0.2})], 85),  # shaken off on 85, the report
], frames=85)
scene("Level66", backdrop("#c7ecee", "#78e08f", [
    rect(470, 160, 24, 170, "#8e6e53", OUTLINE), rect(480, 170, 140, 14, "#8e6e53", OUTLINE),
    put(CAT_BTN, 520, 175, "kittyBtn"),
    put("_16_2256", 0, 0, clip_of("Level66")),
    put(STICK_BTN, 240, 260, trig("Level66"))]))

# ---- Level28: the mouse trap; its run draws the cat out of the cupboard -----------------
TRAP_BTN = button("scn2_TrapBtn", [rect(-40, -8, 80, 16, "#c8a165", OUTLINE), rect(-30, -20, 4, 14, "#636e72"),
                                   rect(-30, -20, 50, 4, "#636e72"), poly([(10, -16), (34, -16), (22, -30)], "#fdcb6e",
                                                                            "#e1b12c", 1)])
MOUSE = plain("scn2_Mouse", [ell(0, 0, 14, 9, "#b2bec3", "#2d3436", 1), ell(-12, -4, 6, 6, "#b2bec3", "#2d3436", 1),
                             rect(12, -1, 16, 2, "#2d3436")])
CUPBOARD_DOOR = plain("scn2_CupboardDoor", [rect(-50, -70, 100, 140, "#16a085", "#0b5345"), ell(36, 0, 5, 5, "#fdcb6e")])
sym("MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827", [
    rect(500, 180, 120, 150, "#0b5345"),
    put(CAT_BTN, 560, 270, "kittyBtn", frames=[1, 85]),
    # At rest the door is shut on the cat; the trap's run opens it wide on frame 54, where the
    # clip reports the cat, and shuts it again by frame 85.
    *path(CUPBOARD_DOOR, [(1, 560, 255, {"scaleX": 1.2}), (40, 560, 255, {"scaleX": 1.2}),
                          (54, 530, 255, {"scaleX": 0.6}), (55, 500, 255, {"scaleX": 0.1}),
                          (82, 500, 255, {"scaleX": 0.1}), (85, 560, 255, {"scaleX": 1.2})], 85),
    put(TRAP_BTN, 220, 320, "trapBtn", frames=[1, 85]),
    *path(MOUSE, [(2, 220, 300), (30, 480, 320, {"alpha": 1}), (40, 760, 330, {"alpha": 0})], 40),
], frames=85)
scene("Level28", backdrop("#ffeaa7", "#cd6133", [
    rect(490, 170, 140, 170, "#1abc9c", OUTLINE),
    put("MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827", 0, 0, clip_of("Level28"))]))

# ---- Level31: the flower calls the girl cat, whose tap calls the cat out -----------------
FLOWER_BTN = button("scn2_FlowerBtn", [rect(-3, 0, 6, 60, "#27ae60"),
                                       *[ell(14 * dx, -10 + 14 * dy, 12, 12, "#ff4d88", "#a3173f", 1)
                                         for dx, dy in [(0, -1), (1, 0), (0, 1), (-1, 0)]],
                                       ell(0, -10, 9, 9, "#fdcb6e")])
WALL = plain("scn2_Wall", [rect(-70, -90, 140, 180, "#b33939", "#5e1c1c"),
                           *[rect(-70, -90 + 30 * i, 140, 3, "#8c2a2a") for i in range(6)]])
sym("romantic_billa_assets_Symbol1_1860", [
    put(FLOWER_BTN, 200, 290, "flowerBtn", frames=[1, 2]),
    put("scn2_FlowerLook", 200, 290, frames=[3, 143]),
    *path(GIRL_LOOK, [(2, 900, 300), (90, 360, 300)], 90),
    put(GIRL_BTN, 360, 300, "girlKitty", frames=[91, 97]),
    put(GIRL_LOOK, 360, 300, frames=[98, 143]),
    *path(NOTE, [(92, 380, 250, {"alpha": 1}), (110, 520, 200, {"alpha": 0})], 110),
    put(CAT_BTN, 620, 300, "kittyBtn", frames=[100, 143], to={"x": 480}),
    put(WALL, 640, 250),
], frames=143, labels={trig("Level31", 1, "fromLabel"): 92})
sym("scn2_FlowerLook", [rect(-3, 0, 6, 60, "#27ae60"),
                        *[ell(14 * dx, -10 + 14 * dy, 12, 12, "#ff4d88", "#a3173f", 1)
                          for dx, dy in [(0, -1), (1, 0), (0, 1), (-1, 0)]],
                        ell(0, -10, 9, 9, "#fdcb6e")], stops="all")
scene("Level31", backdrop("#ffcccc", "#e17055", [
    ell(120, 90, 50, 24, "#ffffff"), ell(680, 70, 40, 40, "#fff27a"),
    put("romantic_billa_assets_Symbol1_1860", 0, 0, clip_of("Level31"))]))

# =========================================================================================
# Direct and relay scenes
# =========================================================================================

# ---- Level1: the cat on the sofa, a sleepy friend beside it ------------------------------
sym("scn2_SleepyCat", [put(GREY_LOOK, 0, 0, scaleY=0.8), *path(NOTE, [(1, 30, -40, {"alpha": 0.8}),
                                                                    (24, 50, -70, {"alpha": 0})], 24)],
    frames=24)
scene("Level1", backdrop("#dfe4ea", "#a4b0be", [
    *window_look(90, 70, 160, 120),
    rrect(300, 230, 320, 110, 30, "#8e44ad", "#4a235a"), rrect(280, 200, 50, 140, 20, "#9b59b6", "#4a235a"),
    rrect(590, 200, 50, 140, 20, "#9b59b6", "#4a235a"),
    put("scn2_SleepyCat", 540, 230, "cat"),
    put(CAT_BTN, 400, 222, "kittyBtn", scale=1.2)]))

# ---- Level3: three cloths over the cat, one of three poses -------------------------------
sym("scn2_Level3Kitty", [
    put(CAT_LOOK, 150, 200, frames=1, scale=1.2),
    put(CAT_LOOK, 400, 210, frames=2, scale=1.2, rotation=-10),
    put(CAT_LOOK, 650, 200, frames=3, scaleX=-1.2, scaleY=1.2),
], frames=3, stops="all")
CLOTH = plain("scn2_Cloth", [rect(-95, -120, 190, 260, "#ff7675", "#c0392b", 3),
                             *[rect(-95, -100 + 40 * i, 190, 10, "#fab1a0") for i in range(6)],
                             rect(-95, 130, 190, 10, "#c0392b")])
sym("sadi_01_1632", [
    put(CLOTH, 0, 130, "the_saadi", frames=1),
    *path(CLOTH, [(2, 0, 420), (29, 0, 760, {"alpha": 0.2, "rotation": 25})], 29),
], frames=29)
scene("Level3", backdrop("#dff9fb", "#badc58", [
    rect(0, 6, 800, 8, "#636e72"), *[rect(x - 3, 0, 6, 24, "#636e72") for x in (60, 275, 525, 740)],
    put("scn2_Level3Kitty", 0, 0, "kitty"),
    put("sadi_01_1632", 150, 0, "sadi1"),
    put("sadi_01_1632", 400, 0, "sadi2"),
    put("sadi_01_1632", 650, 0, "sadi3")]))

# ---- Level26: the cat sits on the car roof --------------------------------------------
sym("scn2_Level26Clip", [
    rrect(250, 250, 300, 70, 20, "#e74c3c", "#7b241c"), rrect(310, 200, 170, 60, 20, "#c0392b", "#7b241c"),
    rect(330, 210, 60, 40, "#9fd8ff"), rect(400, 210, 60, 40, "#9fd8ff"),
    ell(310, 320, 26, 26, "#2d3436"), ell(490, 320, 26, 26, "#2d3436"),
    put(CAT_BTN, 400, 168, "kittyBtn"),
], stops="all")
scene("Level26", backdrop("#c7ecee", "#57606f", [
    rect(0, 380, 800, 8, "#f5f6fa"),
    put("scn2_Level26Clip", 0, 0, "level")]))

# ---- Level58: the cat among the flower pots -------------------------------------------
POT = plain("scn2_Pot", [poly([(-34, -30), (34, -30), (24, 30), (-24, 30)], "#e17055", "#8e3b22"),
                         ell(0, -44, 30, 20, "#27ae60", "#145a32")])
sym("scn2_Level58Kitty", [put(CAT_LOOK, 0, 0)], stops="all")
sym("scn2_Level58Clip", [
    rect(100, 300, 600, 14, "#8e6e53", OUTLINE),
    put(POT, 180, 270), put(POT, 300, 270),
    put("scn2_Level58Kitty", 420, 268, "kitty"),
    put(POT, 540, 270), put(POT, 650, 270),
], stops="all")
scene("Level58", backdrop("#fdebd0", "#b9770e", [*window_look(300, 60, 200, 120),
                                                 put("scn2_Level58Clip", 0, 0, "level")]))

# ---- relay clips with a trigger: the trigger moves away and the cat is there -------------

RELAY = scene_rows("relay")


def relay_scene(name, wall, floor, clip, extra=(), x=0, y=0):
    """A relay scene: its clip, named as its row says, over a backdrop and its extra looks."""
    return scene(name, backdrop(wall, floor, [*extra, put(clip, x, y, RELAY[name]["clip"])]))



def trigger_rest_clip(name, trigger_btn, trigger_at, cat_at, cat_frame, mover, keys, extra=(), under=(), over=()):
    """The trigger button rests on frame 1; from frame 2 a look of it moves away along keys; the
    cat button comes out where it went on the cat frame, where it can be tapped (under `over`,
    if any)."""
    sym(name, [
        *under,
        put(CAT_BTN, cat_at[0], cat_at[1], "kittyBtn", frames=cat_frame),
        *over,
        put(trigger_btn[0], trigger_at[0], trigger_at[1], trigger_btn[1], frames=1),
        *path(mover, keys, cat_frame),
        *extra,
    ], frames=cat_frame)


BALL = plain("scn2_Ball", [ell(0, 0, 34, 34, "#0984e3", "#074f87"), rect(-34, -4, 68, 8, "#fdcb6e"),
                           ell(-10, -12, 8, 6, "#ffffff88")])
BALL_BTN = button("scn2_BallBtn", [put(BALL)])
trigger_rest_clip("_2_1994", (BALL_BTN, "ballBtn"), (420, 220), (420, 300), 134, BALL,
                  [(2, 420, 220), (30, 520, 200), (60, 600, 300), (90, 660, 250), (134, 740, 300)],
                  over=[put(BOX, 420, 290, frames=[1, 100]),
                        put(BOX, 420, 290, frames=[101, 134], to={"x": 300, "y": 340, "rotation": -80})])
relay_scene("Level42", "#ffeaa7", "#6ab04c", "_2_1994")

BOOK = plain("scn2_Book", [rect(-20, -50, 40, 100, "#6c5ce7", "#3a2f85"), rect(-14, -30, 28, 6, "#fdcb6e")])
BOOK_BTN = button("scn2_BookBtn", [put(BOOK, 0, 0, scaleX=2.2, scaleY=1.2)])
trigger_rest_clip("_3_2012", (BOOK_BTN, "bookBtn"), (400, 212), (400, 220), 46,
                  "scn2_BigBook", [(2, 400, 212), (30, 470, 300, {"rotation": 60}), (46, 520, 350, {"rotation": 90})],
                  under=[rect(300, 150, 200, 10, "#8e6e53", OUTLINE), rect(300, 260, 200, 10, "#8e6e53", OUTLINE)])
sym("scn2_BigBook", [put(BOOK, 0, 0, scaleX=2.2, scaleY=1.2)], stops="all")
relay_scene("Level43", "#f8efe0", "#a0785a", "_3_2012", [rect(280, 90, 240, 200, "#5a3a18")])

CAR = plain("scn2_ToyCar", [rrect(-70, -24, 140, 40, 14, "#e84393", "#8e1e56"), rrect(-36, -50, 72, 30, 10,
                                                                                   "#fd79a8", "#8e1e56"),
                            ell(-40, 18, 16, 16, "#2d3436"), ell(40, 18, 16, 16, "#2d3436")])
CAR_BTN = button("scn2_CarBtn", [put(CAR)])
trigger_rest_clip("_4_2023", (CAR_BTN, "carBtn"), (400, 300), (400, 300), 76, CAR,
                  [(2, 400, 300), (76, 880, 300)])
relay_scene("Level44", "#c7ecee", "#95a5a6", "_4_2023", [rect(0, 360, 800, 10, "#f5f6fa")])

AC = plain("scn2_AC", [rrect(-80, -24, 160, 48, 8, "#f5f6fa", "#636e72"), rect(-70, 8, 140, 4, "#b2bec3"),
                       ell(60, -10, 4, 4, "#2ecc71")])
AC_BTN = button("scn2_AcBtn", [put(AC)], glow="#74b9ff")
sym("_5_2032", [
    put(CAT_BTN, 560, 290, "kittyBtn", frames=22),  # out where the curtain went, when it can be tapped
    put(AC_BTN, 300, 100, "acBtn"),
    *path(CURTAIN, [(1, 560, 260), (2, 560, 260), (22, 700, 200, {"rotation": 30, "scaleX": 0.3})], 22),
    *[c for i in range(3) for c in path("scn2_Wind", [(2, 300, 140 + 20 * i, {"alpha": 1}),
                                                      (22, 520, 200 + 20 * i, {"alpha": 0})], 22)],
], frames=22)
sym("scn2_Wind", [rect(0, 0, 40, 3, "#74b9ff")], stops="all")
relay_scene("Level45", "#fdfdfd", "#dcdde1", "_5_2032", window_look(490, 170, 140, 160))

LADDER = plain("scn2_Ladder", [rect(-30, -130, 8, 260, "#b9770e"), rect(22, -130, 8, 260, "#b9770e"),
                               *[rect(-22, -110 + 36 * i, 44, 6, "#d68910") for i in range(7)],
                               poly([(-55, -140), (55, -140), (60, -40), (-60, -40)], "#c8a165", OUTLINE),
                               rect(-40, -120, 80, 6, "#9c7a45")])
LADDER_BTN = button("scn2_LadderBtn", [put(LADDER)])
trigger_rest_clip("_7_2049", (LADDER_BTN, "lBtn"), (520, 200), (520, 110), 63, LADDER,
                  [(2, 520, 200), (30, 520, 230, {"rotation": 20}), (63, 700, 330, {"rotation": 75})],
                  under=[poly([(380, 140), (520, 60), (660, 140)], "#c0392b", "#7b241c"),
                         rect(400, 140, 240, 190, "#f6e58d", OUTLINE)])
relay_scene("Level46", "#c7ecee", "#6ab04c", "_7_2049")

FIRE_SCREEN = plain("scn2_FireScreen", [rect(-80, -50, 160, 100, "#2d3436", "#000000"),
                                        *[rect(-80 + 20 * i, -50, 4, 100, "#636e72") for i in range(9)]])
REMOTE_BTN = button("scn2_RemoteBtn", [rrect(-16, -40, 32, 80, 8, "#2d3436", "#000000"),
                                       ell(0, -22, 7, 7, "#e74c3c"), *[ell(-7 + 14 * (i % 2), -4 + 14 * (i // 2), 4,
                                                                           4, "#b2bec3") for i in range(4)]])
sym("fireplace_cat_level_2091", [
    rect(300, 170, 200, 160, "#2d3436"),
    *path("scn2_Flame", [(1, 340, 300), (41, 340, 300)], 41),
    put(CAT_BTN, 430, 290, "kittyBtn", frames=41),  # out by the fire once the screen is down
    put(REMOTE_BTN, 640, 300, "remoteBtn"),
    *path(FIRE_SCREEN, [(1, 400, 280), (2, 400, 280), (41, 400, 380, {"scaleY": 0.1})], 41),
], frames=41)
sym("scn2_Flame", [poly([(-20, 30), (0, -30), (20, 30)], "#e67e22"), poly([(-10, 30), (0, -6), (10, 30)],
                                                                         "#f1c40f")], stops="all")
relay_scene("Level52", "#fab1a0", "#8e6e53", "fireplace_cat_level_2091",
            [rect(260, 130, 280, 210, "#b33939", "#5e1c1c")])

FISH = plain("scn2_Fish", [ell(0, 0, 30, 14, "#00cec9", "#006266"), poly([(26, 0), (46, -16), (46, 16)], "#00cec9",
                                                                          "#006266"), ell(-16, -4, 3, 3, "#000000")])
FISH_BTN = button("scn2_FishBtn", [put(FISH)])
sym("fishflying_level_2107", [
    # The cat rises behind the wall, its head over it, and climbs out on frame 52, where it can
    # be tapped.
    put(CAT_BTN, 520, 320, "kittyBtn", frames=[1, 51], to={"y": 252}),
    put(CAT_BTN, 520, 236, "kittyBtn", frames=52),
    rect(380, 270, 280, 80, "#636e72", "#2d3436"),
    put(FISH_BTN, 260, 250, "fBtn", frames=1),
    *path(FISH, [(2, 260, 250), (20, 380, 120), (40, 480, 160), (52, 560, 200)], 52),
], frames=52)
relay_scene("Level53", "#dff9fb", "#0984e3", "fishflying_level_2107", [ell(260, 280, 60, 30, "#74b9ff99", "#0984e3")])

PHONE_BTN = button("scn2_PhoneBtn", [rrect(-40, -20, 80, 40, 10, "#d63031", OUTLINE),
                                     rrect(-46, -36, 92, 20, 10, "#d63031", OUTLINE), ell(0, 0, 12, 12, "#f5f6fa")])
sym("phone_ring_lelvel_2126", [
    put(CAT_BTN, 540, 300, "kittyBtn", frames=49),  # out where the basket fell, when it can be tapped
    *path(BASKET, [(1, 540, 300), (2, 540, 300), (20, 540, 300, {"rotation": 8}), (30, 540, 300, {"rotation": -8}),
                   (49, 660, 360, {"rotation": 80})], 49),
    put(PHONE_BTN, 240, 290, "phoneBtn"),
    *path(NOTE, [(2, 240, 250, {"alpha": 1}), (30, 320, 150, {"alpha": 0})], 30),
], frames=49)
relay_scene("Level54", "#e8d5b7", "#8d6e4e", "phone_ring_lelvel_2126",
            [rect(160, 310, 160, 14, "#6d4c30", OUTLINE)])

# ---- Level51: the cuckoo clock; the cat looks out of its door for a while ---------------
WATCH_BTN = button("scn2_WatchBtn", [ell(0, 0, 36, 36, "#fdfdfd", OUTLINE), rect(-1.5, -28, 3, 28, "#2d3436"),
                                     rect(-1.5, -2, 22, 3, "#2d3436")])
CUCKOO_DOOR = plain("scn2_CuckooDoor", [rect(-34, -34, 68, 68, "#6d4c30", OUTLINE), ell(22, 0, 4, 4, "#fdcb6e")])
sym("cuckooclock_level_2076", [
    rect(320, 80, 160, 300, "#a0522d", OUTLINE), poly([(300, 90), (400, 20), (500, 90)], "#6d4c30", OUTLINE),
    rect(366, 100, 68, 68, "#2d3436"),
    put(CAT_BTN, 400, 140, "kittyBtn", scale=0.8),
    # The door opens wide on frame 24, where the cat can be tapped.
    *path(CUCKOO_DOOR, [(1, 400, 134), (2, 400, 134), (24, 383, 134, {"scaleX": 0.5}), (25, 350, 134, {"scaleX": 0.1}),
                        (57, 350, 134, {"scaleX": 0.1}), (61, 400, 134)], 61),
    put(WATCH_BTN, 400, 250, "watchBtn", frames=[1, 61]),
    *path(PENDULUM, [(1, 400, 300), (2, 400, 300, {"rotation": -30}), (30, 400, 300, {"rotation": 30}),
                     (61, 400, 300, {"rotation": 0})], 61),
], frames=61)
relay_scene("Level51", "#f8efe0", "#a0785a", "cuckooclock_level_2076")

# ---- Level39: the cat strolls along, hidden only behind the pillar -----------------------
sym("_19_1956", [
    put(CAT_BTN, 50, 290, "kittyBtn", frames=[1, 146], to={"x": 750}),
    rect(315, 120, 120, 220, "#dcdde1", "#636e72"), rect(305, 110, 140, 16, "#b2bec3", "#636e72"),
], frames=146)
relay_scene("Level39", "#f5f6fa", "#b2bec3", "_19_1956")

# ---- Level6: the cat peeks out of one window after another, in a loop --------------------
WINDOW_SPOTS = [(250, 150), (550, 150), (250, 290), (550, 290)]
level6 = [rect(150, 70, 500, 300, "#f6e58d", OUTLINE), poly([(130, 80), (400, -10), (670, 80)], "#c0392b", OUTLINE)]
for wx, wy in WINDOW_SPOTS:
    level6 += [rect(wx - 50, wy - 45, 100, 90, "#34495e", OUTLINE)]
# Each window shows its cat for 29 frames (1.2 s), so windows overlap; a later window's button
# lies deeper, so that the script of its first frame, which arms the first kittyBtn it finds,
# arms the new one.
LEVEL6_WINDOW = 29
for i, start in reversed(list(enumerate([9, 28, 68, 85, 117, 138, 171, 204]))):
    wx, wy = WINDOW_SPOTS[i % 4]
    level6.append(put(CAT_BTN, wx, wy + 10, "kittyBtn", frames=[start, start + LEVEL6_WINDOW - 1], scale=0.9))
for wx, wy in WINDOW_SPOTS:
    level6 += [rect(wx - 50, wy + 40, 100, 10, "#f5f0e1", OUTLINE)]
sym("level_6_anim_1650", level6, frames=204 + LEVEL6_WINDOW - 1)
relay_scene("Level6", "#c7ecee", "#6ab04c", "level_6_anim_1650", y=60)

# ---- Level14: the crank lifts the crates off the cat, one at a time ---------------------
CRANK_BTN = button("scn2_CrankBtn", [rect(-10, -10, 20, 60, "#636e72", OUTLINE), ell(0, -10, 30, 30, "#fdcb6e", OUTLINE),
                                     rect(-3, -40, 6, 30, "#2d3436"), ell(0, -40, 8, 8, "#e17055")])
CRATE = plain("scn2_Crate", [rect(-60, -30, 120, 60, "#d68910", OUTLINE), rect(-60, -4, 120, 8, "#b9770e"),
                             rect(-4, -30, 8, 60, "#b9770e")])
crates = []
rests = [1, 27, 48, 67, 89]
for i in range(4):
    y = 310 - 60 * i - 30
    lift_start, lift_end = rests[3 - i] + 1, rests[4 - i]
    crates += path(CRATE, [(1, 460, y), (lift_start, 460, y), (lift_end, 800 + 60 * i, y)], 90)
sym("level_10_1681", [
    *path(CAT_LOOK, [(1, 460, 320, {"alpha": 0}), (89, 460, 320, {"alpha": 0}), (90, 460, 300, {"alpha": 1, "scale": 1.3})],
          90),
    *crates,
], frames=90)
scene("Level14", backdrop("#ffeaa7", "#b8865b", [put("level_10_1681", 0, 0, "level"),
                                                 put(CRANK_BTN, 160, 280, "frameBtn")]))

# ---- Level29: the washing machine -------------------------------------------------------
MACHINE_BTN = button("scn2_MachineBtn", [rrect(-24, -14, 48, 28, 8, "#2ecc71", "#145a32"),
                                         poly([(-6, -8), (10, 0), (-6, 8)], "#ffffff")])
DOOR_OPEN_BTN = button("scn2_MachineDoorBtn", [ell(0, 0, 70, 70, "#dfe6e999", "#636e72", 6),
                                                rect(50, -12, 22, 24, "#636e72")], glow="#74b9ff")
DRUM = plain("scn2_Drum", [ell(0, 0, 60, 60, "#74b9ff"), rect(-50, -4, 100, 8, "#0984e3"),
                           rect(-4, -50, 8, 100, "#0984e3"), ell(20, 20, 10, 8, "#e84393")])
sym("washingMachine_1838", [
    rrect(280, 100, 240, 260, 20, "#f5f6fa", "#636e72", 4), rect(280, 100, 240, 50, "#dfe6e9", "#636e72"),
    ell(400, 250, 74, 74, "#2d3436"),
    put(MACHINE_BTN, 460, 125, "machineBtn", frames=[1, 2]),
    put(DRUM, 400, 250, frames=[1, 3]),
    *path(DRUM, [(4, 400, 250, {"rotation": 0}), (40, 400, 250, {"rotation": 720})], 40),
    put(DRUM, 400, 250, frames=[41, 79]),
    put(CAT_BTN, 400, 250, "kittyBtn", frames=[49, 77]),
    put("scn2_MachineDoorLook", 400, 250, frames=[1, 2]),
    put(DOOR_OPEN_BTN, 400, 250, "doorBtn", frames=[3, 41]),
    *path("scn2_MachineDoorLook", [(42, 400, 250), (48, 290, 250, {"scaleX": 0.2}), (76, 290, 250, {"scaleX": 0.2}),
                                   (79, 400, 250)], 79),
    *[c for i in range(3) for c in path(SPARKLE, [(4 + 12 * i, 520, 230, {"alpha": 1}),
                                                  (15 + 12 * i, 560, 200, {"alpha": 0})], 15 + 12 * i)],
], frames=79, labels={"openDoor": 41})
sym("scn2_MachineDoorLook", [ell(0, 0, 70, 70, "#dfe6e999", "#636e72", 6), rect(50, -12, 22, 24, "#636e72")],
    stops="all")
scene("Level29", backdrop("#dff9fb", "#95afc0", [put("washingMachine_1838", 0, 0, "level")]))

# =========================================================================================
# Tutorial scenes
# =========================================================================================

TEXT_PANEL = plain("scn2_TextPanel", [rrect(0, 0, 560, 84, 18, "#00000088")])
plain("scn2_TallPanel", [rrect(0, 0, 600, 128, 18, "#00000088")])


def instruction(name, y=70, frames=None):
    out = [put(TEXT_PANEL, 120, y, frames=frames), text(name, "", (130, y + 8, 540, 68), 24, frames=frames)]
    return out


sym("Tutorial_01", backdrop("#dff9fb", "#badc58", [
    *instruction("txt"),
    put(CAT_BTN, 400, 280, "catBtn", scale=1.6),
    put(HAND, 462, 318, "hand", rotation=-30),
]), frames=1)

BIG_BOX = plain("scn2_BigBox", [rect(-70, -55, 140, 110, "#c98b4b", OUTLINE), rect(-70, -55, 140, 18, "#a86d33", OUTLINE),
                                rect(-8, -55, 16, 110, "#e0b070")])
BOX_BTN = button("scn2_BoxBtn", [put(BIG_BOX)])
OPEN_BOX = plain("scn2_OpenBox", [rect(-70, -55, 140, 110, "#c98b4b", OUTLINE),
                                  poly([(-70, -55), (-100, -90), (-30, -80), (0, -55)], "#a86d33", OUTLINE),
                                  poly([(70, -55), (100, -90), (30, -80), (0, -55)], "#a86d33", OUTLINE)])
sym("Tutorial_02", backdrop("#ffeaa7", "#b8865b", [
    put("scn2_TallPanel", 100, 66, frames=[1, 37]),
    text("txt1", "", (110, 72, 580, 60), 24, frames=[1, 37]),
    text("txt2", "", (110, 134, 580, 56), 20, color="#fff27a", frames=[1, 37]),
    put(BOX_BTN, 400, -80, "boxBtn", frames=[1, 15], to={"y": 330}),
    put(OPEN_BOX, 400, 330, frames=[16, 37]),
    put(CAT_BTN, 400, 350, "catBtn", frames=[16, 37], to={"y": 282}, scale=1.4),
    put(HAND, 462, 376, "hand", frames=15, rotation=-30),
    put(HAND, 455, 320, "hand", frames=37, rotation=-30),
]), frames=37)

sym("Tutorial_03", backdrop("#dff9fb", "#a4b0be", [
    rect(100, 200, 220, 14, "#8e6e53", OUTLINE),
    put(BOX_BTN, 210, 145, "boxBtn", frames=[1, 2]),
    put(BOX_BTN, 210, 145, "boxBtn", frames=[3, 28], to={"x": 480, "y": 280}),
    put(OPEN_BOX, 480, 280, frames=[29, 50]),
    put(CAT_BTN, 480, 300, "catBtn", frames=[29, 50], to={"y": 215}, scale=1.4),
    put(HAND, 272, 192, "hand", frames=1, rotation=-30),
    put(HAND, 542, 326, "hand", frames=28, rotation=-30),
    put(HAND, 535, 250, "hand", frames=50, rotation=-30),
]), frames=50)

# ---- Tutorial_04: the replica HUD, the hint walkthrough and the fan ----------------------
HUD_BG = plain("scn2_HudBg", [rrect(0, 0, 118, 44, 12, "#00000070")])
HINT_BG = plain("scn2_HintBg", [rrect(0, 0, 214, 44, 12, "#00000070")])
sym("scn2_TapIcon", [ell(0, 0, 18, 18, "#3d7bff", "#ffffff", frames=1), ell(0, 0, 18, 18, "#e8344e", "#ffff66", 3, frames=2),
                     rrect(-3, -13, 6, 15, 3, "#ffffff"), rrect(-8, -1, 16, 13, 4, "#ffffff")], frames=2, stops="all")
sym("scn2_HintIcon", [ell(0, -3.6, 12.6, 12.6, "#d9c56b", frames=1), ell(0, -4, 19, 19, "#fff27a80", frames=2),
                      ell(0, -3.6, 12.6, 12.6, "#ffe600", frames=2), rect(-5.4, 7.5, 10.8, 8.4, "#bbbbbb")],
    frames=2, stops="all")
PROGRESS_ICON = plain("scn2_ProgressIcon", [rect(-2, -14, 3, 28, "#ffffff"), poly([(1, -14), (16, -8), (1, -2)], "#ff5a5a")])
REPLICA_HINT_BTN = sym("scn2_ReplicaHintBtn", [ell(0, 0, 26, 26, "#fff27a66"), ell(0, 4, 17, 17, "#00000040"),
                                               ell(0, 0, 17, 17, "#7b5cff", "#ffffff", 3),
                                               text(None, "?", (-16, -14, 32, 28), 22)], button=True)
REPLICA_BUY_BTN = sym("scn2_ReplicaBuyHintBtn", [ell(0, 4, 17, 17, "#00000040"), ell(0, 0, 17, 17, "#3dbb6a", "#ffffff", 3),
                                                 text(None, "+", (-16, -15, 32, 28), 24)], button=True)
REPLICA_PAUSE_BTN = sym("scn2_ReplicaPauseBtn", [ell(0, 4, 22, 22, "#00000040"), ell(0, 0, 22, 22, "#ff8a3d", "#ffffff", 3),
                                                 rect(-12.8, -16, 8.8, 32, "#ffffff"), rect(4, -16, 8.8, 32, "#ffffff")],
                        button=True)
# The replica's buttons say what the game's own say ("Yes", "OK").
YES_BTN = sym("scn2_YesBtn", [rrect(-60, -25, 120, 50, 25, "#3dbb6a", "#ffffff", 3),
                              text(None, "Yes", (-56, -16, 112, 32), 22, textId="5")], button=True)
OK_BTN = sym("scn2_OkBtn", [rrect(-60, -25, 120, 50, 25, "#7b5cff", "#ffffff", 3),
                            text(None, "OK", (-56, -16, 112, 32), 22, textId="1")], button=True)
BULB = plain("scn2_Bulb", [ell(0, -6, 44, 44, "#fff27a66"), ell(0, -6, 30, 30, "#ffe600", "#e1b12c", 3),
                           rect(-12, 22, 24, 18, "#bbbbbb", "#7f8c8d")])
REPLICA = [  # frames 1 to 3: the HUD as the player will see it
    put(HUD_BG, 6, 6),
    put("scn2_TapIcon", 30, 28, "tap_icon"),
    text("clicksCount", "0", (52, 12, 66, 32), 26, align="left"),
    put(HUD_BG, 130, 6),
    put(PROGRESS_ICON, 148, 28, "progress_icon"),
    text("episode", "4/4", (168, 12, 78, 32), 24, align="left"),
    put(HINT_BG, 256, 6, "hint_bg"),
    put("scn2_HintIcon", 280, 30, "hint_icon"),
    text("hintCount", "", (300, 12, 60, 32), 24, align="left"),
    put(REPLICA_HINT_BTN, 380, 28, "hint_btn"),
    put(REPLICA_BUY_BTN, 428, 28, "buy_hint_btn"),
    put(REPLICA_PAUSE_BTN, 764, 32, "pause_btn"),
    text("message_txt", "", (200, 440, 400, 30), 18, bold=False),
]
for c in REPLICA:
    c["frames"] = [1, 3]
FAN_LOOK = [rect(-6, 0, 12, 110, "#636e72"), rect(-50, 110, 100, 16, "#636e72"), ell(0, 0, 70, 70, "#dfe6e9", "#636e72", 4)]
sym("scn2_FanStill", FAN_LOOK + [poly([(0, 0), (-16, -62), (16, -62)], "#74b9ff", "#0984e3", 1),
                                 poly([(0, 0), (54, 34), (38, 50)], "#74b9ff", "#0984e3", 1),
                                 poly([(0, 0), (-54, 34), (-38, 50)], "#74b9ff", "#0984e3", 1),
                                 ell(0, 0, 10, 10, "#2d3436")], stops="all")
sym("scn2_FanSpinning", FAN_LOOK + [ell(0, 0, 64, 64, "#74b9ff88"), ell(0, 0, 10, 10, "#2d3436"),
                                    *[rect(80, -30 + 24 * i, 50, 4, "#b2bec3") for i in range(3)]], stops="all")
FAN_BTN = sym("scn2_FanBtn", [ell(0, 0, 80, 80, "#fff27a44"), put("scn2_FanStill")], button=True)
FAN_BTN2 = sym("scn2_FanBtn2", [ell(0, 0, 80, 80, "#fff27a44"), put("scn2_FanSpinning")], button=True)
PAPER = plain("scn2_Paper", [rect(-60, -50, 120, 100, "#f5f6fa", "#636e72"),
                             *[rect(-50, -36 + 18 * i, 100, 5, "#b2bec3") for i in range(5)]])
sym("tut_FanSidePaperFall_2713", [
    put("scn2_FanSpinning", 0, 0),
    put(CAT_BTN, 150, 80, "catBtn", scale=1.3),
    *path(PAPER, [(1, 150, 70), (40, 200, 150, {"rotation": 30}), (102, 260, 200, {"rotation": 80, "alpha": 0.4})],
          102),
], frames=102)
sym("Tutorial_04", backdrop("#dfe6e9", "#a4b0be", [
    *REPLICA,
    put(TEXT_PANEL, 120, 90, frames=1), text("txt1", "", (130, 98, 540, 68), 22, frames=[1, 1]),
    put(HAND, 392, 42, "hand", frames=1, rotation=-30),
    # frame 2: the replica hint offer, with the offer's own words
    rect(0, 0, 800, 480, "#00000066", frames=2),
    rrect(200, 96, 400, 264, 24, "#fff6e6", "#ff8a3d", 5, frames=2),
    put(BULB, 400, 138, frames=2, scaleX=0.6, scaleY=0.6),
    text(None, "Need a Hint?", (220, 170, 360, 36), 26, color="#2b2140", frames=2, textId="65"),
    text(None, "Would you want to use one now?", (220, 208, 360, 50), 20, color="#2b2140", bold=False,
         frames=2, textId="67"),
    put(YES_BTN, 400, 300, "yes_btn", frames=2),
    put(HAND, 445, 318, "hand", frames=2, rotation=-30),
    # frame 3: the hint text
    rect(0, 0, 800, 480, "#00000066", frames=3),
    rrect(160, 110, 480, 260, 24, "#fff6e6", "#7b5cff", 5, frames=3),
    text("txt4", "", (180, 130, 440, 40), 28, color="#2b2140", frames=3),
    text("txt5", "", (180, 180, 440, 100), 24, color="#2b2140", bold=False, frames=3),
    put(OK_BTN, 400, 320, "ok_btn", frames=3),
    # frames 4 to 10: the fan with the paper stuck on it, the cat behind
    rect(180, 330, 440, 16, "#8e6e53", OUTLINE, frames=[4, 10]),
    put(FAN_BTN, 330, 210, "fanBtn", frames=[4, 6]),
    put(PAPER, 480, 280, frames=[4, 9]),
    put(HAND, 385, 262, "hand", frames=4, rotation=-30),
    put(FAN_BTN2, 330, 210, "fanBtn2", frames=[7, 9]),
    put(HAND, 385, 262, "hand", frames=7, rotation=-30),
    put("tut_FanSidePaperFall_2713", 330, 210, "fan", frames=10),
]), frames=10)


def write_art(file_name, symbols):
    """Writes the symbols into data/art/<file_name> in the art format's colours."""
    out = write_json(os.path.join("data", "art", file_name), {"symbols": art_colours(symbols)})
    print("wrote", out, len(symbols), "symbols")


def main():
    check_drawn("trigger", TRIGGER_ROWS, SYMBOLS)
    check_drawn("relay", RELAY, SYMBOLS)
    write_art("scenes-first.json", SYMBOLS)


if __name__ == "__main__":
    main()
