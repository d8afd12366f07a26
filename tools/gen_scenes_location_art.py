#!/usr/bin/env python3
"""Generates the placeholder art of the location scenes.

Reads the scenes' rows from data/levels/location.json (each row names its series layout, its toy
clip and where it stands); writes data/art/scenes-location.json (the game gives the tappable-object
symbols and their generic empty animations their classes as it reads the art).
Run from the repository root: python3 tools/gen_scenes_location_art.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import ROOT, check_drawn, outlined, place, scene_rows  # noqa: E402
from scene_texts import TEXTS, text_id  # noqa: E402
SYMBOLS = {}
# The scenes, one row each: the game reads the same file.
ROWS = scene_rows("location")
OBJECT_CLASSES = []      # symbols built on InteractiveObject
EMPTY_ANIM_CLASSES = []  # generic empty animations (report at their last frame)


def sym(name, **kw):
    if name in SYMBOLS:
        raise SystemExit("symbol defined twice: " + name)
    SYMBOLS[name] = kw
    return name


# ---- leaf looks -------------------------------------------------------------------------

rect, rrect, ell, poly = outlined("#3a2a1a")


def text(t, x, y, w, h, size=14, color="#ffffff", bold=True, align="center", name=None):
    """A text field; a text in words shows the player's language (its textId)."""
    tid = text_id(t) if any(c.isalpha() for c in t) else None
    return artlib.text(name, t, [x, y, w, h], size, color, bold, align, textId=tid)


def spanned(item, frames):
    d = dict(item)
    d["frames"] = frames
    return d


def fx(name, leaves):
    """A small symbol of leaf looks, so that it can be moved as one (tweens move symbols)."""
    full = "loc_fx_" + name
    if full not in SYMBOLS:
        sym(full, frames=1, stops="all", children=list(leaves))
    return full


def parts_bottom(parts):
    """The lowest y that leaf looks reach."""
    def bottom(c):
        if "rect" in c or "roundRect" in c:
            v = c.get("rect") or c["roundRect"]
            return v[1] + v[3]
        if "ellipse" in c:
            return c["ellipse"][1] + c["ellipse"][3]
        if "polygon" in c:
            return max(p[1] for p in c["polygon"])
        return float("-inf")
    return max(bottom(c) for c in parts)


def label_plate(label, h, y=None):
    # As wide as the longest of its languages needs (a wide character counts as two).
    longest = max(sum(2 if ord(c) > 0x2e80 else 1 for c in t) for t in TEXTS[text_id(label)])
    w = max(54, min(150, 9 * longest + 16))
    y = h / 2 + 4 if y is None else y
    return [rrect(-w / 2, y, w, 20, 6, "#2b2b2b", "#ffffff", 1),
            text(label, -w / 2, y + 1, w, 18, 13)]


# ---- the cat ----------------------------------------------------------------------------

def cat_parts(s=1.0):
    def p(pts):
        return [(x * s, y * s) for x, y in pts]
    fur, dark, pink = "#f0932b", "#5a2d00", "#ff9ff3"
    return [
        poly(p([(22, 18), (40, 4), (46, -14), (40, -16), (34, 0), (20, 10)]), fur, dark),
        ell(0, 14 * s, 24 * s, 17 * s, fur, dark),
        poly(p([(-19, -20), (-15, -40), (-3, -28)]), fur, dark),
        poly(p([(19, -20), (15, -40), (3, -28)]), fur, dark),
        poly(p([(-15, -23), (-13, -34), (-7, -27)]), pink, None),
        poly(p([(15, -23), (13, -34), (7, -27)]), pink, None),
        ell(0, -12 * s, 21 * s, 17 * s, fur, dark),
        ell(-8 * s, -15 * s, 5 * s, 6 * s, "#7bed9f", dark, 1),
        ell(8 * s, -15 * s, 5 * s, 6 * s, "#7bed9f", dark, 1),
        ell(-8 * s, -15 * s, 1.6 * s, 5 * s, "#000000", None),
        ell(8 * s, -15 * s, 1.6 * s, 5 * s, "#000000", None),
        poly(p([(-3, -7), (3, -7), (0, -4)]), pink, dark, 1),
        rect(-30 * s, -6 * s, 18 * s, 1.5 * s, "#222222", None),
        rect(12 * s, -6 * s, 18 * s, 1.5 * s, "#222222", None),
        rect(-29 * s, -2 * s, 17 * s, 1.5 * s, "#222222", None),
        rect(12 * s, -2 * s, 17 * s, 1.5 * s, "#222222", None),
        ell(-10 * s, 28 * s, 7 * s, 4 * s, "#ffeaa7", dark, 1),
        ell(10 * s, 28 * s, 7 * s, 4 * s, "#ffeaa7", dark, 1),
    ]


sym("loc_CatBtn", frames=1, button=True, children=cat_parts())
sym("loc_CatLook", frames=1, stops="all", children=cat_parts())


def meow_bubble(frames, x=0, y=-64):
    return [spanned(rrect(x - 30, y - 12, 60, 22, 10, "#ffffff", "#5a2d00", 1), frames),
            spanned(text("Meow!", x - 30, y - 10, 60, 18, 13, "#5a2d00"), frames)]


# ---- tappable objects -------------------------------------------------------------------

class Obj:
    """One tappable object: its look, its empty animation and its cat clip."""

    def __init__(self, key, label, parts, w, h, empty=None, empty_frames=30, cat=None,
                 cat_frames=1, cat_at=None, cls=None, cat_kind="rest"):
        self.key, self.label, self.parts, self.w, self.h = key, label, parts, w, h
        self.look = "loc_look_" + key
        self.empty = empty or ("loc_empty_" + key)
        self.own_empty = empty is None
        self.empty_frames = empty_frames
        self.cat = cat or ("loc_cat_" + key)
        self.own_cat = cat is None
        self.cat_frames = cat_frames
        self.cat_at = cat_at if cat_at is not None else (0, -h * 0.15)
        self.cls = cls or ("loc_obj_" + key)
        self.cat_kind = cat_kind


def build_object(o, custom_cat=None):
    # The label just below the object's drawing, where that ends above its nominal height.
    label_y = min(o.h / 2 + 4, parts_bottom(o.parts) + 4)
    sym(o.look, frames=1, stops="all", children=[artlib.backing(o.parts)] + o.parts + label_plate(o.label, o.h, label_y))
    e = o.empty_frames
    # The empty animation: the object shakes, a "no cat" puff rises and fades.
    q = max(1, e // 4)
    spans = [(1, q, 0, 5), (q + 1, 2 * q, 5, -5), (2 * q + 1, 3 * q, -5, 5), (3 * q + 1, e, 5, 0)]
    kids = []
    for a, b, x0, x1 in spans:
        if a > b:
            continue
        kids.append(place(o.look, x0, 0, frames=[a, b], to={"x": x1, "y": 0}))
    top = -o.h / 2 - 18
    puff = fx("NoCat", [rrect(-44, -10, 88, 22, 10, "#ffffff", "#555555", 1),
                        text("no cat", -44, -8, 88, 18, 13, "#555555")])
    kids.append(place(puff, 0, top, frames=[1, e], to={"x": 0, "y": top - 16, "alpha": 0.2}))
    sym(o.empty, frames=e, stops=[e], children=kids)
    if o.own_empty:
        EMPTY_ANIM_CLASSES.append(o.empty)
    if custom_cat is None:
        f = o.cat_frames
        cx, cy = o.cat_at
        kids = [place(o.look, 0, 8, frames=[1, f])]
        kids.append(place("loc_CatBtn", cx, cy, name="catBtn", frames=[1, f]))
        kids += meow_bubble([1, f], cx, cy - 56)
        if f > 24 and o.cat_kind == "reset":
            # The cat slips back in: a countdown bar shows how long it stays.
            bar = fx("Countdown", [rect(0, 0, 80, 6, "#ff6b6b", None)])
            kids.append(place(bar, -40, o.h / 2 + 28, frames=[1, f],
                              to={"x": -40, "y": o.h / 2 + 28, "scaleX": 0.05}))
        stops = [f] if o.cat_kind == "rest" else []
        sym(o.cat, frames=f, stops=stops, children=kids)
    else:
        custom_cat(o)
    sym(o.cls, frames=3, stops="all", children=[
        place(o.look, name="iObj", frames=[1, 1]),
        place(o.empty, name="iObj", frames=[2, 2]),
        place(o.cat, name="iObj", frames=[3, 3]),
    ])
    OBJECT_CLASSES.append(o.cls)


# The plain tappable object (its class's own symbol): a labelled box with a cat inside.
sym("loc_look_Plain", frames=1, stops="all", children=[rect(-40, -30, 80, 60, "#dddddd")] + label_plate("Object", 60))
sym("loc_empty_Plain", frames=12, stops=[12], children=[place("loc_look_Plain", 0, 0, frames=[1, 12],
                                                              to={"x": 4, "y": 0})])
sym("loc_cat_Plain", frames=1, stops="all", children=[place("loc_look_Plain", 0, 8),
                                                      place("loc_CatBtn", 0, -10, name="catBtn")])
sym("InteractiveObject", frames=3, stops="all", children=[
    place("loc_look_Plain", name="iObj", frames=[1, 1]),
    place("loc_empty_Plain", name="iObj", frames=[2, 2]),
    place("loc_cat_Plain", name="iObj", frames=[3, 3])])
EMPTY_ANIM_CLASSES.append("loc_empty_Plain")


# ---- toys -------------------------------------------------------------------------------

def toy_look(key, label, parts):
    glow = [ell(0, 0, 30, 30, "#80fff3a0", "#ffd32a", 3)]
    sym("loc_toyfx_" + key, frames=1, stops="all", children=glow + parts)  # the toy as it is collected
    sym("loc_toy_" + key, frames=1, stops="all", children=[place("loc_toyfx_" + key),
        rrect(-34, 31, 68, 16, 6, "#ffd32a", "#a07800", 1), text(label, -34, 31, 68, 15, 11, "#5a3d00")])
    sym("loc_toybtn_" + key, frames=1, button=True, children=[place("loc_toy_" + key)])


TOYS = {
    "dice": ("Dice", [rrect(-14, -14, 28, 28, 5, "#ffffff"), ell(-6, -6, 3, 3, "#000", None),
                      ell(6, 6, 3, 3, "#000", None), ell(0, 0, 3, 3, "#000", None)]),
    # The episode's collar, as the toy shelf shows it: a red band with a bell.
    "belt": ("Collar", [ell(0, -6, 16, 13, None, "#e0404a", 6), rect(-3, 6, 6, 5, "#c0c0c0", None),
                        ell(0, 15, 6, 6, "#ffd23f", "#a07800", 1)]),
    "cookie": ("Cookie", [ell(0, 0, 16, 16, "#d4a373"), ell(-5, -4, 3, 3, "#5a3a1a", None),
                          ell(6, 3, 3, 3, "#5a3a1a", None)]),
    "bowl": ("Bowl", [poly([(-20, -4), (20, -4), (12, 12), (-12, 12)], "#e74c3c"),
                      ell(0, -4, 20, 5, "#ffffff")]),
    "femalecat": ("Kitty", [ell(0, 6, 14, 10, "#fd79a8"), ell(0, -8, 11, 9, "#fd79a8"),
                            poly([(-10, -12), (-8, -22), (-3, -15)], "#fd79a8"),
                            poly([(10, -12), (8, -22), (3, -15)], "#fd79a8"),
                            ell(6, -18, 5, 3, "#e84393", None)]),
    "ball": ("Ball", [ell(0, 0, 16, 16, "#e84118"), rect(-16, -2, 32, 4, "#ffffff", None)]),
    "mice": ("Mouse", [ell(0, 2, 16, 10, "#95a5a6"), ell(-12, -6, 6, 6, "#bdc3c7"),
                       rect(14, 2, 10, 2, "#7f8c8d", None)]),
    "fish": ("Fish", [ell(-2, 0, 16, 9, "#0984e3"), poly([(12, 0), (22, -9), (22, 9)], "#0984e3"),
                      ell(-9, -2, 2, 2, "#000", None)]),
    "crib": ("Crib", [rect(-18, -10, 36, 20, "#f8c291"), rect(-18, -16, 4, 26, "#b8860b"),
                      rect(14, -16, 4, 26, "#b8860b")]),
    "ball2": ("Ball", [ell(0, 0, 16, 16, "#44bd32"), ell(0, 0, 6, 16, "#ffffff", None)]),
    "bird": ("Bird", [ell(0, 2, 14, 10, "#fbc531"), ell(10, -8, 7, 7, "#fbc531"),
                      poly([(16, -8), (24, -6), (16, -4)], "#e67e22")]),
    "fly": ("Fly", [ell(0, 2, 8, 6, "#2f3640"), ell(-7, -6, 8, 5, "#dff9fb"),
                    ell(7, -6, 8, 5, "#dff9fb")]),
    "octopus": ("Octopus", [ell(0, -6, 14, 12, "#e056fd"), rect(-12, 4, 4, 12, "#e056fd", None),
                            rect(-4, 4, 4, 14, "#e056fd", None), rect(4, 4, 4, 14, "#e056fd", None),
                            rect(10, 4, 4, 12, "#e056fd", None)]),
    "wool": ("Wool", [ell(0, 0, 15, 15, "#e17055"), rect(-12, -3, 24, 2, "#fab1a0", None),
                      rect(-12, 3, 24, 2, "#fab1a0", None), rect(10, 10, 14, 2, "#e17055", None)]),
}
for k, (lab, parts) in TOYS.items():
    toy_look(k, lab, parts)


def toy_clip(name, toy, end, button_to=1):
    """A collectible toy: the armed button on the first frames, then the collect animation."""
    kids = [place("loc_toybtn_" + toy, name="toy_button", frames=[1, button_to])]
    kids += toy_collected(toy, button_to + 1, end - 1)
    return kids


def toy_collected(toy, start, last):
    """The toy rises a little and fades, its words in place of its label (clear of the other
    texts of the scene as its label is); after `last` nothing of it shows."""
    found = fx("ToyFound", [rrect(-65, -11, 130, 22, 8, "#cc2b2b2b", None),
                            text("Toy found!", -65, -10, 130, 20, 15, "#ffd32a")])
    return [place("loc_toyfx_" + toy, 0, 0, frames=[start, last],
                  to={"x": 0, "y": -16, "scaleX": 1.25, "scaleY": 1.25, "alpha": 0.25}),
            place(found, 0, 42, frames=[start, last], to={"x": 0, "y": 42, "alpha": 0.3})]


TOY_CLIPS = [
    ("Bedroom_drawer_withToy_1127", "dice", 91),
    ("BedroomMumbai2_11_1172", "cookie", 55),
    ("canteen1_12_1204", "bowl", 60),
    ("Chinese1_5_77_1481", "femalecat", 60),
    ("KeyflowerPot_2471", "ball", 68),
    ("ShoeShop3_17_2532", "mice", 75),
    ("RestaurentKitchen2_15_2434", "fish", 80),
    ("dhobiGhat1_86_1502", "crib", 108),
    ("DogNBed3_69_1563", "ball2", 57),
    ("YardMumbai3_84_2786", "bird", 65),
    ("market_MC_15_2351", "fly", 77),
    ("BedMumbai4_71_1119", "wool", 95),
]
for name, toy, end in TOY_CLIPS:
    sym(name, frames=end, stops=[end], children=toy_clip(name, toy, end))

# SlideMumbai2's toy: three taps; the same button over frames 1 to 3.
kids = toy_clip("SlideMumbai2_60_2566", "octopus", 79, button_to=3)
kids.append(spanned(text("2 more taps", -50, 46, 100, 16, 12, "#ffd32a"), [2, 2]))
kids.append(spanned(text("1 more tap", -50, 46, 100, 16, 12, "#ffd32a"), [3, 3]))
sym("SlideMumbai2_60_2566", frames=79, children=kids)

# Backyard4's collar: the clip stays on frame 1; a tap plays the chair clip, whose patch of the
# yard's grass covers the spot where the collar lay (so it is gone and is not collected twice)
# while the collar is collected beside the chair.
CHAIR = [rect(34, -26, 40, 8, "#a0522d"), rect(36, -18, 6, 34, "#a0522d"), rect(66, -18, 6, 34, "#a0522d"),
         rect(66, -60, 6, 42, "#a0522d")]
sym("Backyard4_6_1051", frames=82, stops=[1, 82], children=[
    spanned(rect(-36, -34, 72, 86, "#76c893", None), [2, 82])] + [spanned(c, [1, 82]) for c in CHAIR] +
    toy_collected("belt", 2, 81))
sym("Backyard4_10_1048", frames=1, stops="all", children=[
    place("loc_toybtn_belt", name="toy_button"),
    place("Backyard4_6_1051", name="toy_chair"),
])


# ---- scenes -----------------------------------------------------------------------------

def backdrop(sky, floor, horizon=300, title=None, extra=None):
    kids = [rect(0, 0, 800, horizon, sky, None), rect(0, horizon, 800, 480 - horizon, floor, None)]
    if extra:
        kids += extra
    if title:
        # The place's name, top right, clear of the HUD.
        kids.append(rrect(540, 12, 200, 24, 10, "#80000000", None))
        kids.append(text(title, 540, 14, 200, 20, 14, "#ffffff", True, "center"))
    return kids


def series(base, backdrop_kids, objects, others=()):
    """A series layout: the backdrop, the other children, then the tappable objects."""
    kids = list(backdrop_kids)
    kids += list(others)
    for inst, o, x, y in objects:
        kids.append(place(o.cls, x, y, name=inst))
    sym(base, frames=1, stops="all", children=kids)
    for row in ROWS.values():
        if row["art"]["layout"] == base:
            art = row["art"]
            scene(row["id"], base, art.get("toy"), art.get("remove", ()), art.get("add", ()))


def scene(name, base, toy=None, remove=(), add=()):
    """A scene of the table: its series layout, its toy clip and the children it changes."""
    d = {"base": base, "frames": 1, "stops": "all"}
    kids = [dict(c) for c in add]
    if toy:
        clip, x, y = toy
        kids.append(place(clip, x, y, name="toy_click"))
    if kids:
        d["children"] = kids
    if remove:
        d["remove"] = list(remove)
    sym(name, **d)


WOOD, DARK = "#b97a56", "#3a2a1a"

# Backyard ------------------------------------------------------------------------------
by = {
    "house": Obj("by_BirdHouse", "Bird house", [
        rect(-4, 10, 8, 70, "#7f5539"), rect(-40, -30, 80, 50, "#e9c46a"),
        poly([(-50, -30), (0, -70), (50, -30)], "#e76f51"), ell(0, -6, 11, 11, "#3a2a1a", None)],
        100, 150, empty="Backyard_BIRD_FLYAWAY_BIRDHOUSE_21", empty_frames=41, cat_at=(0, -10)),
    "gate": Obj("by_Gate", "Gate", [
        rect(-70, -60, 10, 120, WOOD), rect(60, -60, 10, 120, WOOD),
        rect(-60, -40, 120, 12, "#d4a373"), rect(-60, 20, 120, 12, "#d4a373"),
        rect(-50, -50, 10, 100, "#d4a373"), rect(-20, -50, 10, 100, "#d4a373"),
        rect(10, -50, 10, 100, "#d4a373"), rect(40, -50, 10, 100, "#d4a373")],
        140, 120, empty="Backyard_GATE_ON_43", empty_frames=35),
    "window": Obj("by_Window", "Window", [
        rect(-55, -45, 110, 90, "#caf0f8", "#6c584c", 6), rect(-3, -45, 6, 90, "#6c584c", None),
        rect(-55, -3, 110, 6, "#6c584c", None)],
        110, 90, empty="Backyard_WINDOW_ON_52", empty_frames=44),
    "table": Obj("by_FoodTable", "Food table", [
        rect(-65, -20, 130, 14, "#8d6e63"), rect(-55, -6, 10, 50, "#6d4c41"),
        rect(45, -6, 10, 50, "#6d4c41"), ell(-25, -28, 18, 8, "#ffffff"), ell(25, -28, 18, 8, "#ffb4a2")],
        130, 90, empty="GARDEN_CAT_FOOD_TABLE_WITHOUT_CAT_931", empty_frames=59),
}
for o in by.values():
    build_object(o)
series("loc_base_Backyard",
       backdrop("#8ecae6", "#76c893", 290, "Backyard",
                [rect(0, 170, 800, 120, "#ddb892", None), poly([(0, 170), (400, 60), (800, 170)], "#b5838d", None)]),
       [("bObj1", by["house"], 130, 300), ("bObj2", by["gate"], 330, 330),
        ("bObj3", by["window"], 560, 215), ("bObj4", by["table"], 650, 380)])

# BedMumbai -----------------------------------------------------------------------------
bm = {
    "toy": Obj("bm_Toy", "Toy horse", [
        ell(0, 10, 40, 18, "#e63946"), ell(34, -18, 14, 18, "#e63946"), rect(-30, 24, 8, 26, DARK),
        rect(22, 24, 8, 26, DARK), poly([(-46, 48), (46, 48), (40, 56), (-40, 56)], "#ffb703")],
        100, 100, empty="BED_LEVEL_TOY_WITHOUTCAT_1106", empty_frames=45),
    "desk": Obj("bm_Desk", "Desk", [
        rect(-80, -30, 160, 14, "#a47148"), rect(-74, -16, 56, 70, "#bc8a5f"),
        rect(64, -16, 10, 70, "#a47148"), rect(-66, 0, 40, 8, "#6f4518", None),
        rect(-66, 24, 40, 8, "#6f4518", None), rect(-20, -70, 40, 40, "#343a40")],
        160, 120, empty="BED_LEVEL_DESK_WITHOUT_CAT_1086", empty_frames=70),
    "door": Obj("bm_Door", "Door", [
        rect(-45, -90, 90, 180, "#9c6644"), rect(-35, -80, 70, 70, "#b08968"),
        rect(-35, 0, 70, 80, "#b08968"), ell(28, 0, 5, 5, "#ffd166")],
        90, 180, empty="BED_LEVEL_DOOR_WITHOUT_CAT_1090", empty_frames=40, cat_at=(0, 30)),
    "stick": Obj("bm_Stick", "Hockey stick", [
        poly([(-6, -80), (6, -80), (6, 40), (30, 60), (26, 70), (-6, 50)], "#e9c46a"),
        rect(-6, -80, 12, 30, "#264653")],
        70, 150, empty_frames=36, cat_at=(0, 10)),
    "clock": Obj("bm_Clock", "Clock", [
        ell(0, 0, 42, 42, "#f1faee", "#1d3557", 6), rect(-2, -30, 4, 32, "#1d3557", None),
        rect(-2, -2, 24, 4, "#1d3557", None)],
        90, 90, empty="BED_CLOCK_WITHOUT_CAT_1057", empty_frames=60, cat_at=(0, 0)),
    "pants": Obj("bm_Pants", "Pants", [
        rect(-50, -55, 100, 6, "#6c757d"), poly([(-36, -48), (36, -48), (40, 60), (6, 60), (0, -10),
                                                 (-6, 60), (-40, 60)], "#457b9d")],
        100, 120, empty="BED_LEVEL_PANTS_WITHOUT_CAT_1101", empty_frames=50, cat_at=(0, 10)),
}
for o in bm.values():
    build_object(o)
sym("CABINETS", frames=1, stops="all", children=[
    rect(-55, -70, 110, 140, "#774936"), rect(-48, -62, 44, 124, "#8a5a44"),
    rect(4, -62, 44, 124, "#8a5a44"), ell(-8, 0, 3, 3, "#ffd166"), ell(8, 0, 3, 3, "#ffd166")])
sym("DRAWER", frames=1, stops="all", children=[
    rect(-70, -40, 140, 80, "#7f5539"), rect(-62, -32, 124, 30, "#9c6644"),
    rect(-62, 4, 124, 30, "#9c6644"), rect(-10, -20, 20, 5, "#ffd166"), rect(-10, 16, 20, 5, "#ffd166")])
series("loc_base_BedMumbai",
       backdrop("#ffe8d6", "#cb997e", 330, "Bedroom (Mumbai)",
                [rect(420, 90, 160, 60, "#a5a58d", "#6b705c", 4)]),
       [("toy", bm["toy"], 110, 390), ("desk", bm["desk"], 300, 320), ("door", bm["door"], 720, 250),
        ("stick", bm["stick"], 470, 345), ("clock", bm["clock"], 250, 130), ("pants", bm["pants"], 600, 220)],
       [place("CABINETS", 80, 220, name="cabinet1"), place("CABINETS", 420, 240, name="cabinet2"),
        place("DRAWER", 620, 400, name="drawer")])

# Bedroom -------------------------------------------------------------------------------
bd = {
    "cupboard": Obj("bd_Cupboard", "Cupboard", [
        rect(-60, -100, 120, 200, "#6d597a"), rect(-52, -92, 50, 184, "#8e7dbe"),
        rect(2, -92, 50, 184, "#8e7dbe"), ell(-8, 0, 4, 4, "#ffd166"), ell(8, 0, 4, 4, "#ffd166")],
        120, 200, empty="Bedroom_CUBOARD_WITHOUT_CAT_60", empty_frames=34, cat_at=(0, 20)),
    "door": Obj("bd_Door", "Door", [
        rect(-45, -95, 90, 190, "#b5838d"), rect(-35, -85, 70, 80, "#e5989b"),
        rect(-35, 5, 70, 80, "#e5989b"), ell(30, 0, 5, 5, "#ffd166")],
        90, 190, empty="Bedroom_DOOR_WITHOUT_CAT_79", empty_frames=43, cat_at=(0, 30)),
    "drawer": Obj("bd_Drawer", "Drawer", [
        rect(-60, -45, 120, 90, "#9d8189"), rect(-52, -37, 104, 36, "#d8e2dc"),
        rect(-52, 4, 104, 34, "#d8e2dc"), rect(-10, -22, 20, 5, DARK), rect(-10, 18, 20, 5, DARK)],
        120, 90, empty="Bedroom_DRAWER_2_WITHOUT_CAT_91", empty_frames=20),
    "painting": Obj("bd_Painting", "Painting", [
        rect(-60, -40, 120, 80, "#ffd166", "#8d6e63", 6), poly([(-50, 30), (-10, -20), (20, 20), (50, -10), (50, 30)], "#2a9d8f", None),
        ell(30, -20, 10, 10, "#f4a261", None)],
        120, 80, empty="PAINTING_WITHOUT_CAT_2669", empty_frames=13, cat_at=(0, 0)),
    "vase": Obj("bd_Vase", "Vase", [
        poly([(-20, -50), (20, -50), (14, -34), (34, 10), (20, 50), (-20, 50), (-34, 10), (-14, -34)], "#48cae4"),
        ell(-10, -62, 10, 10, "#ff006e"), ell(10, -66, 10, 10, "#ffbe0b")],
        70, 110, empty="VASE_WITHOUT_CAT_2654", empty_frames=38, cat_at=(0, 0)),
}
for o in bd.values():
    build_object(o)
series("loc_base_Bedroom",
       backdrop("#cdb4db", "#a2d2ff", 340, "Bedroom",
                [rect(250, 280, 240, 90, "#ffafcc", "#9d8189", 3), rect(250, 250, 60, 40, "#ffffff", "#9d8189", 2)]),
       [("bedObj1", bd["cupboard"], 110, 250), ("bedObj2", bd["door"], 700, 240),
        ("bedObj3", bd["drawer"], 560, 390), ("bedObj4", bd["painting"], 380, 140),
        ("bedObj5", bd["vase"], 250, 400)])

# BedroomMumbai -------------------------------------------------------------------------
bmm = {
    "lamps": Obj("bmm_Lamps", "Lamp", [
        poly([(-36, -60), (36, -60), (50, -10), (-50, -10)], "#ffd166"), rect(-4, -10, 8, 70, "#6c584c"),
        rect(-30, 60, 60, 10, "#6c584c")], 100, 130, empty_frames=40, cls="LAMPS", cat_at=(0, 10)),
    "slippers": Obj("bmm_Slippers", "Slippers", [
        ell(-22, 0, 16, 34, "#f72585"), ell(22, 0, 16, 34, "#f72585"),
        rect(-36, -14, 28, 8, "#ffffff", None), rect(8, -14, 28, 8, "#ffffff", None)],
        90, 70, empty="LEVEL_BEDROOM_01_SLIPPERS_WITHOUT_CAT_1156", empty_frames=48,
        cls="SLIPEERS", cat_at=(0, -20)),
    "curtain": Obj("bmm_Curtain", "Curtain", [
        rect(-70, -110, 140, 8, "#6c584c"),
        poly([(-66, -102), (-4, -102), (-14, 110), (-70, 110)], "#9b5de5"),
        poly([(4, -102), (66, -102), (70, 110), (14, 110)], "#9b5de5")],
        140, 220, empty="LEVEL_BEDROOM_01_CURTAIN_WITHOUT_CAT_1140", empty_frames=68, cls="CURTAIN"),
}
wardrobe = Obj("bmm_Wardrobe", "Wardrobe", [
    rect(-75, -110, 150, 220, "#7f5539"), rect(-66, -100, 64, 200, "#9c6644"),
    rect(2, -100, 64, 200, "#9c6644"), ell(-8, 0, 4, 4, "#ffd166"), ell(8, 0, 4, 4, "#ffd166")],
    150, 220, empty_frames=40, cat="LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144", cls="WARDROBE")


def wardrobe_cat(o):
    # Frames 1-18 the doors swing open on a rack of clothes; it waits for a tap at 18; the
    # clothes then slide aside and the cat rests at 76.
    inside = [rect(-75, -110, 150, 220, "#432818"), rect(-66, -96, 132, 6, "#adb5bd", None)]
    kids = [spanned(k, [1, 76]) for k in inside]
    kids.append(place("loc_CatBtn", 0, 20, name="catBtn", frames=[1, 76]))
    sym("loc_bmm_Clothes", frames=1, button=True, children=[
        poly([(-60, -90), (-20, -90), (-14, 60), (-66, 60)], "#e76f51"),
        poly([(-20, -90), (20, -90), (26, 70), (-26, 70)], "#2a9d8f"),
        poly([(20, -90), (60, -90), (66, 60), (14, 60)], "#e9c46a"),
        text("clothes", -40, 64, 80, 16, 12)])
    kids.append(place("loc_bmm_Clothes", 0, 0, name="clothBtn", frames=[1, 18]))
    kids.append(place("loc_bmm_Clothes", 0, 0, name="clothBtn", frames=[19, 40],
                      to={"x": 48, "y": 0, "scaleX": 0.3}))
    kids.append(place("loc_bmm_Clothes", 48, 0, name="clothBtn", frames=[41, 76], scaleX=0.3))
    door = fx("WardrobeDoor", [rect(0, -110, 75, 220, "#9c6644"), ell(8, 0, 4, 4, "#ffd166")])
    kids.append(place(door, -75, 0, frames=[1, 18], to={"x": -75, "y": 0, "scaleX": 0.15}))
    kids.append(place(door, 75, 0, frames=[1, 18], scaleX=-1, to={"x": 75, "y": 0, "scaleX": -0.15}))
    kids.append(spanned(text("tap the clothes", -70, 116, 140, 18, 13, "#ffffff"), [18, 18]))
    kids += meow_bubble([40, 76], 0, -40)
    sym(o.cat, frames=76, stops=[76], children=kids)


for o in bmm.values():
    build_object(o)
build_object(wardrobe, wardrobe_cat)
sym("loc_bmm_Bed", frames=1, stops="all", children=[
    rect(-120, -20, 240, 60, "#f4acb7", "#9d8189", 3), rect(-130, -60, 20, 100, "#9d8189"),
    rect(-104, -36, 60, 24, "#ffffff", "#9d8189", 2)])
series("loc_base_BedroomMumbai",
       backdrop("#e0aaff", "#7b2cbf", 340, "Bedroom (Mumbai)"),
       [("lamps", bmm["lamps"], 330, 270), ("slippers", bmm["slippers"], 470, 410),
        ("wardrobe", wardrobe, 660, 245)],
       [place(bmm["curtain"].cls, 120, 210, name="curtain")])

# Canteen -------------------------------------------------------------------------------
cn = {
    "pigeon": Obj("cn_PigeonBell", "Bell & pigeon", [
        rect(-2, -70, 4, 30, DARK, None), poly([(-30, 10), (-22, -40), (22, -40), (30, 10)], "#ffd166"),
        ell(0, 14, 8, 8, "#e9c46a"), ell(26, -48, 14, 9, "#adb5bd"), ell(36, -56, 6, 6, "#adb5bd")],
        90, 120, empty="canteen_PIGEON_FLY_BELL_SET_122", empty_frames=39, cat_at=(0, 0)),
    "door": Obj("cn_SideDoor", "Side door", [
        rect(-45, -90, 90, 180, "#2a9d8f"), rect(-35, -80, 70, 160, "#43aa8b"), ell(26, 0, 5, 5, "#ffd166")],
        90, 180, empty="canteen_SIDE_DOOR_ON_139", empty_frames=25, cat_at=(0, 30)),
    "pot": Obj("cn_Pot", "Cooking pot", [
        poly([(-50, -20), (50, -20), (40, 40), (-40, 40)], "#6c757d"), ell(0, -20, 50, 10, "#adb5bd"),
        rect(-64, -14, 14, 8, "#495057"), rect(50, -14, 14, 8, "#495057")],
        110, 80, empty_frames=32),
    "table": Obj("cn_Table", "Table", [
        rect(-80, -16, 160, 16, "#bc6c25"), rect(-70, 0, 10, 50, "#99582a"), rect(60, 0, 10, 50, "#99582a"),
        ell(-30, -24, 16, 6, "#ffffff"), ell(30, -24, 16, 6, "#ffffff")],
        160, 80, empty_frames=34),
    "bin": Obj("cn_Bin", "Dustbin", [
        poly([(-30, -40), (30, -40), (24, 40), (-24, 40)], "#588157"), rect(-36, -48, 72, 10, "#3a5a40")],
        70, 90, empty_frames=30),
}
for o in cn.values():
    build_object(o)
sym("loc_cn_BottleLook", frames=1, stops="all", children=[
    rect(-12, -60, 24, 18, "#52b788"), poly([(-12, -42), (12, -42), (26, -10), (26, 50), (-26, 50), (-26, -10)], "#74c69d"),
    rect(-26, 0, 52, 24, "#ffffff", None), text("Bottle", -30, 4, 60, 16, 12, "#2d6a4f")])
sym("loc_cn_BottleCat", frames=1, stops="all", children=[
    place("loc_cn_BottleLook", 40, 30, rotation=70),
    place("loc_CatBtn", -10, 0, name="catBtn")] + meow_bubble([1, 1], -10, -56))
sym("loc_cn_Bottle", frames=2, stops="all", children=[
    place("loc_cn_BottleLook", 0, 0, frames=[1, 1]),
    place("loc_cn_BottleCat", 0, 0, name="iObj", frames=[2, 2])])
series("loc_base_Canteen",
       backdrop("#fefae0", "#dda15e", 320, "Canteen",
                [rect(0, 300, 800, 20, "#bc6c25", None)]),
       [("cObj1", cn["pigeon"], 90, 200), ("cObj3", cn["door"], 720, 230), ("cObj4", cn["pot"], 300, 270),
        ("cObj5", cn["table"], 470, 400), ("cObj6", cn["bin"], 640, 410)],
       [place("loc_cn_Bottle", 200, 390, name="cObj2")])

# CarParking ----------------------------------------------------------------------------
CAR_COLOURS = "#e63946"
sym("loc_cp_CarLook", frames=1, stops="all", children=[
    rrect(-65, -22, 130, 44, 14, "#e63946"), rrect(-38, -44, 76, 28, 10, "#f1faee", "#1d3557", 2),
    ell(-38, 24, 14, 14, "#1d3557"), ell(38, 24, 14, 14, "#1d3557"),
    rrect(-28, -6, 56, 18, 4, "#2b2b2b", "#ffffff", 1), text("Car", -28, -5, 56, 16, 12)])
sym("loc_cp_CarAnim", frames=24, stops=[24], children=[
    place("loc_cp_CarLook", 0, 0, frames=[1, 6], to={"x": 4, "y": 0}),
    place("loc_cp_CarLook", 4, 0, frames=[7, 12], to={"x": -4, "y": 0}),
    place("loc_cp_CarLook", -4, 0, frames=[13, 18], to={"x": 4, "y": 0}),
    place("loc_cp_CarLook", 4, 0, frames=[19, 24], to={"x": 0, "y": 0}),
    spanned(text("Beep! no cat", -60, -72, 120, 18, 13, "#1d3557"), [1, 24])])
EMPTY_ANIM_CLASSES.append("loc_cp_CarAnim")
sym("loc_cp_Car", frames=3, stops="all", children=[
    place("loc_cp_CarLook", 0, 0, frames=[1, 1]),
    place("loc_cp_CarAnim", 0, 0, name="car", frames=[2, 2]),
    place("loc_cp_CarLook", 0, 170, frames=[3, 3], scale=0.8)])
CAR_X = [100, 250, 400, 550, 700]
CAR_Y = 220
kitty_kids = []
for n, cx in enumerate(CAR_X, 1):
    kitty_kids.append(place("loc_CatLook", cx, CAR_Y - 8, frames=[n, n], scale=0.8))
sym("loc_cp_Kitty", frames=5, stops="all", children=kitty_kids)
cp_kids = backdrop("#adb5bd", "#495057", 130, "Car park",
                   [rect(0, 350, 800, 6, "#ffd166", None)] +
                   [rect(cx - 75, 160, 4, 130, "#ffffff", None) for cx in CAR_X] +
                   [rect(CAR_X[-1] + 71, 160, 4, 130, "#ffffff", None)])
cp_kids.append(place("loc_cp_Kitty", 0, 0, name="kitty"))
for n, cx in enumerate(CAR_X, 1):
    cp_kids.append(place("loc_cp_Car", cx, CAR_Y, name="cp_%d" % n))
sym("CarParking", frames=1, stops="all", children=cp_kids)

# Chinese garden ------------------------------------------------------------------------
ch = {
    "statue": Obj("ch_CatStatue", "Lucky cat", [
        rrect(-30, -20, 60, 70, 14, "#ffffff"), ell(0, -34, 26, 22, "#ffffff"),
        poly([(-22, -48), (-18, -66), (-8, -54)], "#ffffff"), poly([(22, -48), (18, -66), (8, -54)], "#ffffff"),
        rect(22, -70, 12, 40, "#ffffff"), ell(0, 10, 10, 10, "#ffd166"), rect(-34, 50, 68, 10, "#d62828")],
        80, 130, empty="CHINESE_CAT_STATUE_CALLING_NO_CAT_943", empty_frames=26, cat_at=(0, 0)),
    "bonsai": Obj("ch_Bonsai", "Bonsai", [
        poly([(-40, 20), (40, 20), (30, 50), (-30, 50)], "#9d0208"), rect(-5, -20, 10, 40, "#6f4518"),
        ell(-24, -30, 26, 16, "#2d6a4f"), ell(22, -40, 24, 14, "#40916c"), ell(0, -56, 20, 12, "#52b788")],
        100, 110, empty="CHINESE_GARDEN_BONZAI_WITHOUT_CAT_171", empty_frames=28, cat_at=(0, -10)),
    "lantern": Obj("ch_Lantern", "Lantern", [
        rect(-2, -80, 4, 30, DARK, None), ell(0, -10, 34, 44, "#e63946"), rect(-20, -56, 40, 8, "#ffba08"),
        rect(-20, 28, 40, 8, "#ffba08")], 80, 130, empty_frames=30, cat_at=(0, -10)),
    "pagoda": Obj("ch_Pagoda", "Pagoda", [
        rect(-40, -10, 80, 70, "#ffba08"), poly([(-70, -10), (0, -50), (70, -10)], "#d00000"),
        rect(-26, -70, 52, 30, "#ffba08"), poly([(-50, -66), (0, -96), (50, -66)], "#d00000"),
        rect(-12, 20, 24, 40, "#6a040f")], 140, 160, empty_frames=36, cat_at=(0, 10)),
    "pond": Obj("ch_Pond", "Pond", [
        ell(0, 10, 80, 30, "#48cae4", "#0077b6", 3), poly([(-70, 0), (-30, -36), (30, -36), (70, 0)], "#d00000", DARK, 3),
        ell(30, 16, 10, 5, "#ff9f1c", None)], 160, 80, empty_frames=34, cat_at=(0, -20)),
}
for o in ch.values():
    build_object(o)
series("loc_base_Chinese",
       backdrop("#ffccd5", "#74c69d", 300, "Chinese garden",
                [rect(0, 110, 800, 12, "#d00000", None)]),
       [("cObj1", ch["statue"], 120, 330), ("cObj2", ch["bonsai"], 300, 400), ("cObj3", ch["lantern"], 460, 180),
        ("cObj4", ch["pagoda"], 650, 260), ("cObj5", ch["pond"], 520, 400)])

# DhobiGhat -----------------------------------------------------------------------------
dg = {
    "dhobi": Obj("dg_Washerman", "Washerman", [
        ell(0, -50, 16, 16, "#8d5524"), rect(-20, -34, 40, 60, "#f1faee"), rect(-20, 26, 16, 40, "#8d5524"),
        rect(4, 26, 16, 40, "#8d5524"), rect(20, -30, 30, 10, "#8d5524")],
        80, 140, empty="Ghat_dhobiActionNormal_987", empty_frames=49, cat_at=(0, 20)),
    "line": Obj("dg_ClothLine", "Clothes line", [
        rect(-80, -60, 6, 120, DARK), rect(74, -60, 6, 120, DARK), rect(-74, -54, 148, 3, "#6c757d", None),
        rect(-64, -51, 36, 44, "#ff006e"), rect(-18, -51, 36, 50, "#3a86ff"), rect(28, -51, 36, 40, "#ffbe0b")],
        160, 120, empty="Ghat_animation_p_999", empty_frames=71, cat_at=(0, 0)),
    "bucket": Obj("dg_Bucket", "Bucket", [
        poly([(-36, -30), (36, -30), (28, 40), (-28, 40)], "#4361ee"), ell(0, -30, 36, 8, "#3a0ca3"),
        rect(-30, -50, 60, 4, "#6c757d", None)], 80, 90, empty_frames=40,
        cat="Ghat_backetANi2_957"),
    "bundle": Obj("dg_Bundle", "Laundry", [
        ell(0, 10, 50, 34, "#f8edeb", DARK, 2), ell(-20, -10, 20, 16, "#fec5bb"), ell(22, -6, 22, 18, "#d8e2dc")],
        110, 80, empty_frames=30, cat_at=(0, -16)),
    "boat": Obj("dg_Boat", "Boat", [
        poly([(-80, -6), (80, -6), (60, 30), (-60, 30)], "#7f5539"), rect(-3, -80, 6, 74, DARK),
        poly([(4, -76), (50, -20), (4, -20)], "#ffffff")], 160, 110, empty_frames=38, cat_at=(-30, -20)),
}


def bucket_cat(o):
    # The bucket clip: rests at 60 with the cat shown (its report at 60 is unheard there).
    kids = [place(o.look, 0, 8, frames=[1, 60]), place("loc_CatBtn", 0, -34, name="catBtn", frames=[1, 60])]
    kids += meow_bubble([1, 60], 0, -90)
    sym(o.cat, frames=60, stops=[60], children=kids)


for k, o in dg.items():
    build_object(o, bucket_cat if k == "bucket" else None)
series("loc_base_DhobiGhat",
       backdrop("#bde0fe", "#4895ef", 250, "Dhobi ghat",
                [rect(0, 320, 800, 160, "#adb5bd", None), rect(0, 320, 800, 8, "#6c757d", None),
                 rect(0, 390, 800, 8, "#6c757d", None)]),
       [("dgObj1", dg["dhobi"], 120, 330), ("dgObj2", dg["line"], 330, 190), ("dgObj3", dg["bucket"], 300, 400),
        ("dgObj4", dg["bundle"], 520, 400), ("dgObj5", dg["boat"], 640, 250)])

# DogNBed -------------------------------------------------------------------------------
dn = {
    "bed": Obj("dn_DogBed", "Dog bed", [
        ell(0, 10, 70, 30, "#a0522d"), ell(0, 4, 54, 20, "#f4a261")], 140, 70, empty_frames=34, cat_at=(0, -14)),
    "house": Obj("dn_Kennel", "Kennel", [
        rect(-55, -20, 110, 80, "#e76f51"), poly([(-65, -20), (0, -70), (65, -20)], "#264653"),
        ell(0, 30, 24, 30, "#3a2a1a", None)], 130, 140, empty_frames=36, cat_at=(0, 16)),
    "basket": Obj("dn_Basket", "Basket", [
        poly([(-55, -20), (55, -20), (45, 40), (-45, 40)], "#d4a373"), rect(-55, -26, 110, 10, "#bc6c25"),
        ell(0, -30, 40, 10, "#a8dadc")], 110, 80, empty_frames=30),
    "sofa": Obj("dn_Sofa", "Sofa", [
        rrect(-90, -40, 180, 50, 16, "#6a4c93"), rrect(-100, 0, 200, 40, 12, "#8e7dbe"),
        rect(-90, 40, 14, 16, DARK), rect(76, 40, 14, 16, DARK)], 200, 100, empty_frames=40, cat_at=(0, -20)),
}
for o in dn.values():
    build_object(o)
series("loc_base_DogNBed",
       backdrop("#f6bd60", "#84a59d", 300, "Dog & bed"),
       [("obj1", dn["bed"], 140, 400), ("obj2", dn["house"], 350, 290), ("obj3", dn["basket"], 580, 410),
        ("obj4", dn["sofa"], 620, 250)])

# Fish market ---------------------------------------------------------------------------
def aunty_parts(sari):
    return [ell(0, -54, 16, 16, "#8d5524"), ell(0, -66, 18, 8, "#222222"),
            poly([(-24, -38), (24, -38), (36, 50), (-36, 50)], sari),
            rect(-50, 30, 100, 30, "#d4a373"), ell(-20, 30, 14, 6, "#74c0fc"), ell(18, 30, 14, 6, "#74c0fc")]


fm = {
    "aunty1": Obj("fm_Aunty1", "Fish seller", aunty_parts("#f72585"), 100, 130, empty_frames=40, cat_at=(0, 0)),
    "aunty2": Obj("fm_Aunty2", "Fish seller", aunty_parts("#7209b7"), 100, 130, empty_frames=40, cat_at=(0, 0)),
    "basket": Obj("fm_Basket", "Fish basket", [
        poly([(-55, -20), (55, -20), (45, 36), (-45, 36)], "#bc6c25"), ell(-18, -22, 18, 7, "#74c0fc"),
        ell(18, -24, 18, 7, "#4dabf7")], 110, 70, cat="Market_fishFall_2286"),
}
crow = Obj("fm_Crow", "Crow", [
    ell(0, 0, 30, 18, "#212529"), ell(26, -14, 12, 11, "#212529"), poly([(36, -16), (52, -12), (36, -8)], "#495057"),
    ell(28, -16, 2, 2, "#ffffff", None), poly([(-28, -4), (-50, -10), (-44, 8)], "#212529"),
    rect(-6, 16, 3, 14, "#495057", None), rect(6, 16, 3, 14, "#495057", None)],
    100, 60, empty="Market_crow_normalaniClick_2325", empty_frames=15, cat="Market_crowPickingfish_2326")


def fishfall_cat(o):
    # Fish tumble off the basket and the cat shows among them; rests at 30.
    kids = [place(o.look, 0, 8, frames=[1, 30])]
    for i, dx in enumerate((-40, 0, 40)):
        fish = fx("Fish", [ell(0, 0, 12, 6, "#4dabf7")])
        kids.append(place(fish, dx, -30, frames=[1, 30], to={"x": dx * 1.6, "y": 30}))
    kids.append(place("loc_CatBtn", 0, -24, name="catBtn", frames=[1, 30]))
    kids += meow_bubble([1, 30], 0, -80)
    sym(o.cat, frames=30, stops=[30], children=kids)


def crow_cat(o):
    # The crow pecks at a fish beside the cat; from "crowFly" it calls and leaves.
    sym("loc_fm_CrowBtnLook", frames=1, button=True, children=o.parts)
    kids = [spanned(poly([(-60, 20), (60, 20), (50, 50), (-50, 50)], "#bc6c25"), [1, 150]),
            spanned(ell(30, 14, 18, 7, "#4dabf7"), [1, 150])]
    kids.append(place("loc_CatBtn", -30, -12, name="catBtn", frames=[1, 150]))
    kids.append(place("loc_fm_CrowBtnLook", 110, -60, name="crowBtn", frames=[1, 150],
                      to={"x": 70, "y": -20}))
    kids += meow_bubble([1, 72], -30, -68)
    caw = fx("Caw", [rrect(-34, -11, 68, 22, 10, "#ffffff", "#212529", 1),
                     text("Caw! Caw!", -34, -9, 68, 18, 12, "#212529")])
    kids.append(place(caw, 80, -70, frames=[100, 150], to={"x": 150, "y": -120, "alpha": 0.3}))
    sym(o.cat, frames=150, labels={"crowFly": 100}, children=kids)


for o in fm.values():
    build_object(o, fishfall_cat if o.key == "fm_Basket" else None)
build_object(crow, crow_cat)
sym("loc_fm_Aunty3Look", frames=1, stops="all", children=aunty_parts("#ff9f1c") + label_plate("Fish seller", 130))
sym("loc_fm_Aunty3Cat", frames=1, stops="all", children=[
    place("loc_fm_Aunty3Look", 0, 0), place("loc_CatBtn", 0, 26, name="catBtn")] + meow_bubble([1, 1], 50, -30))
sym("loc_fm_Aunty3", frames=2, stops="all", children=[
    place("loc_fm_Aunty3Look", 0, 0, frames=[1, 1]),
    place("loc_fm_Aunty3Cat", 0, 0, name="iObj", frames=[2, 2])])
series("loc_base_FishMarket",
       backdrop("#caf0f8", "#ced4da", 280, "Fish market",
                [rect(0, 200, 800, 16, "#f77f00", None), poly([(0, 200), (400, 150), (800, 200)], "#fcbf49", None)]),
       [("aunty1", fm["aunty1"], 120, 300), ("aunty2", fm["aunty2"], 330, 300), ("crow", crow, 560, 180),
        ("basket", fm["basket"], 520, 400)],
       [place("loc_fm_Aunty3", 700, 330, name="aunty3")])

# Packers and movers --------------------------------------------------------------------
pm = {
    "carton": Obj("pm_Carton", "Carton", [
        rect(-70, -50, 140, 100, "#d4a373"), rect(-70, -50, 140, 14, "#bc8a5f"), rect(-8, -50, 16, 100, "#ffe8d6", None)],
        140, 100, empty_frames=34, cat_at=(0, -30)),
    "truck": Obj("pm_Truck", "Moving truck", [
        rect(-110, -60, 150, 100, "#ffffff"), rect(40, -30, 70, 70, "#457b9d"), rect(56, -20, 40, 26, "#caf0f8"),
        ell(-70, 44, 18, 18, "#1d3557"), ell(70, 44, 18, 18, "#1d3557"), text("MOVERS", -110, -20, 150, 20, 16, "#e63946")],
        220, 120, empty_frames=40, cat_at=(-40, -10)),
}
for o in pm.values():
    build_object(o)
series("loc_base_PackerMovers", backdrop("#a8dadc", "#6c757d", 300, "Packers & movers"),
       [("pmObj1", pm["carton"], 200, 360), ("pmObj2", pm["truck"], 540, 300)])

# Restaurant kitchen --------------------------------------------------------------------
rk = {
    "cover": Obj("rk_Cover", "Pot cover", [
        poly([(-50, 0), (50, 0), (40, 40), (-40, 40)], "#adb5bd"), poly([(-54, 0), (0, -36), (54, 0)], "#ced4da"),
        ell(0, -38, 8, 6, "#495057")], 110, 90, empty="Restaurent_COVER_ON_WITHOUT_CAT_2418", empty_frames=36,
        cat_at=(0, -20)),
    "wheel": Obj("rk_Trolley", "Trolley", [
        rect(-60, -40, 120, 60, "#dee2e6"), rect(-60, -48, 120, 10, "#6c757d"),
        ell(-40, 30, 14, 14, "#343a40"), ell(40, 30, 14, 14, "#343a40")], 120, 90,
        empty="Restaurent_WHEEL_0N_2430", empty_frames=23, cat_at=(0, -20)),
    "tap": Obj("rk_Tap", "Water tap", [
        rect(-60, 20, 120, 30, "#dee2e6"), rect(-6, -40, 12, 40, "#adb5bd"), rect(-6, -40, 40, 12, "#adb5bd"),
        ell(0, -44, 14, 6, "#e63946")], 120, 90, empty="Restaurent_tapcopy_2410", empty_frames=9, cat_at=(0, 0)),
    "oven": Obj("rk_Oven", "Oven", [
        rect(-60, -60, 120, 120, "#343a40"), rect(-46, -30, 92, 70, "#6c757d"), rect(-46, -52, 92, 12, "#e9ecef")],
        120, 120, empty_frames=36, cat_at=(0, 6)),
    "fridge": Obj("rk_Fridge", "Fridge", [
        rrect(-50, -100, 100, 200, 10, "#f8f9fa"), rect(-50, -30, 100, 4, "#adb5bd", None),
        rect(30, -80, 6, 30, "#adb5bd", None), rect(30, 0, 6, 40, "#adb5bd", None)],
        100, 200, empty_frames=40, cat_at=(0, 30)),
}
for o in rk.values():
    build_object(o)
series("loc_base_RestaurentKitchen",
       backdrop("#e9f5db", "#b5c99a", 320, "Restaurant kitchen",
                [rect(0, 250, 800, 70, "#cfe1b9", "#718355", 2)]),
       [("RkObj1", rk["cover"], 140, 230), ("RkObj2", rk["wheel"], 320, 400), ("RkObj3", rk["tap"], 480, 230),
        ("RkObj4", rk["oven"], 600, 390), ("RkObj5", rk["fridge"], 730, 220)])

# Roadside ------------------------------------------------------------------------------
rs = {
    "box": Obj("rs_Box", "Box", [
        rect(-50, -40, 100, 80, "#c68b59"), rect(-50, -40, 100, 12, "#a0522d"), text("FRAGILE", -50, -10, 100, 18, 13, "#7f1d1d")],
        100, 80, empty="Road_BOX__copy2_2376", empty_frames=16, cat_at=(0, -20)),
    "cart": Obj("rs_Cart", "Fruit cart", [
        rect(-80, -30, 160, 40, "#52b788"), ell(-50, -36, 12, 10, "#f77f00"), ell(-20, -38, 12, 10, "#f94144"),
        ell(10, -36, 12, 10, "#f9c74f"), ell(40, -38, 12, 10, "#90be6d"), ell(-50, 22, 16, 16, "#343a40"),
        ell(50, 22, 16, 16, "#343a40")], 160, 90, empty="Road_new_level_assets_new_Symbol3copy_2366",
        empty_frames=65, cat_at=(0, -30)),
    "bench": Obj("rs_Bench", "Bench", [
        rect(-80, -30, 160, 12, "#9c6644"), rect(-80, -6, 160, 12, "#9c6644"), rect(-70, 6, 10, 34, "#3a2a1a"),
        rect(60, 6, 10, 34, "#3a2a1a")], 160, 80, empty_frames=32, cat_at=(0, -10)),
    "bin": Obj("rs_Bin", "Garbage bin", [
        rect(-34, -40, 68, 90, "#2a9d8f"), rect(-40, -50, 80, 14, "#264653")], 80, 100, empty_frames=30,
        cat_at=(0, -20)),
}
for o in rs.values():
    build_object(o)
series("loc_base_RoadSide",
       backdrop("#90e0ef", "#6c757d", 280, "Roadside",
                [rect(0, 280, 800, 60, "#adb5bd", None), rect(0, 400, 800, 6, "#ffffff", None)]),
       [("rsObj1", rs["box"], 120, 320), ("rsObj2", rs["cart"], 330, 300), ("rsObj3", rs["bench"], 560, 310),
        ("rsObj4", rs["bin"], 720, 300)])

# RoadSideParking -----------------------------------------------------------------------
def dog_parts(col):
    return [ell(0, 10, 34, 18, col), ell(30, -10, 16, 14, col), poly([(22, -20), (28, -36), (36, -20)], col),
            rect(-28, 22, 8, 20, col), rect(18, 22, 8, 20, col), poly([(-32, 4), (-50, -10), (-30, -4)], col)]


sym("loc_rsp_Dog", frames=2, stops="all", children=[
    spanned(ell(0, 10, 34, 18, "#8d6e63"), [1, 1])] + [spanned(p, [1, 1]) for p in dog_parts("#8d6e63")] +
    [spanned(text("Zzz", 20, -60, 40, 18, 14, "#ffffff"), [1, 1])] +
    [spanned(p, [2, 2]) for p in dog_parts("#bcaaa4")] +
    [spanned(rrect(-10, -70, 60, 22, 10, "#ffffff", "#555555", 1), [2, 2]),
     spanned(text("Woof!", -10, -68, 60, 18, 13, "#555555"), [2, 2])] +
    label_plate("Dog", 80))
sym("loc_rsp_CarLook", frames=1, stops="all", children=[
    rrect(-90, -30, 180, 60, 16, "#3a86ff"), rrect(-50, -60, 100, 36, 10, "#caf0f8", "#1d3557", 2),
    ell(-52, 32, 18, 18, "#1d3557"), ell(52, 32, 18, 18, "#1d3557")] + label_plate("Car", 80))
sym("loc_rsp_Car", frames=3, stops="all", children=[
    place("loc_rsp_CarLook", 0, 0, frames=[1, 1]),
    place("loc_rsp_CarLook", 100, 0, frames=[2, 2]),
    place("loc_rsp_CarLook", 230, 0, frames=[3, 3])])
sym("loc_rsp_Kitty", frames=1, stops="all", children=[place("loc_CatLook", 0, 0)])
sym("RoadSideParking", frames=1, stops="all", children=backdrop(
    "#90e0ef", "#6c757d", 260, "Roadside parking",
    [rect(0, 360, 800, 6, "#ffffff", None)]) + [
    place("loc_rsp_Kitty", 300, 288, name="kitty"),
    place("loc_rsp_Car", 300, 296, name="car"),
    place("loc_rsp_Dog", 110, 390, name="dog_1"),
    place("loc_rsp_Dog", 680, 390, name="dog_2")])

# Shoe shop -----------------------------------------------------------------------------
ss = {
    "boots": Obj("ss_Gumboots", "Gumboots", [
        poly([(-40, -50), (-14, -50), (-14, 30), (6, 30), (6, 50), (-40, 50)], "#ffd60a"),
        poly([(8, -50), (34, -50), (34, 30), (54, 30), (54, 50), (8, 50)], "#ffd60a")],
        110, 100, empty="Shoe_GUMBOOTS_2_WITHOUT_CAT_2520", empty_frames=30, cat_at=(0, -20)),
    "shoebox": Obj("ss_Shoebox", "Shoebox", [
        rect(-60, -30, 120, 60, "#e76f51"), rect(-64, -40, 128, 14, "#f4a261"), text("SHOES", -60, -4, 120, 18, 14)],
        130, 80, empty="Shoe_SHOEBOX_2_WITHOUT_CAT_2512", empty_frames=33, cat_at=(0, -30)),
    "sizebox": Obj("ss_SizeBox", "Size box", [
        rect(-50, -40, 100, 80, "#2a9d8f"), text("6 7 8 9", -50, -10, 100, 20, 16)], 100, 80,
        empty="Shoe_SIZEBOX__WITHOUT_CAT_2527", empty_frames=51, cat_at=(0, -20)),
    "shelf": Obj("ss_Shelf", "Shelf", [
        rect(-80, -80, 160, 160, "#9c6644"), rect(-72, -30, 144, 6, "#6f4518", None), rect(-72, 22, 144, 6, "#6f4518", None),
        ell(-40, -44, 18, 10, "#e63946"), ell(30, 8, 18, 10, "#457b9d")], 160, 160, empty_frames=36, cat_at=(0, 0)),
    "stool": Obj("ss_Stool", "Stool", [
        ell(0, -20, 44, 12, "#e63946"), rect(-34, -16, 8, 56, DARK), rect(26, -16, 8, 56, DARK)], 100, 80,
        empty_frames=30, cat_at=(0, -30)),
    "mirror": Obj("ss_Mirror", "Mirror", [
        ell(0, -20, 36, 60, "#caf0f8", "#b08968", 6), rect(-30, 40, 60, 10, "#b08968")], 80, 140,
        empty_frames=34, cat_at=(0, -10)),
}
for o in ss.values():
    build_object(o)
series("loc_base_ShoeShop", backdrop("#fff1e6", "#ddbea9", 320, "Shoe shop"),
       [("SsObj1", ss["boots"], 110, 390), ("SsObj2", ss["shoebox"], 290, 400), ("SsObj3", ss["sizebox"], 460, 390),
        ("SsObj4", ss["shelf"], 200, 190), ("SsObj5", ss["stool"], 640, 400), ("SsObj6", ss["mirror"], 600, 200)])

# Slide (playground) --------------------------------------------------------------------
sl = {
    "pString": Obj("sl_Pendulum", "Pendulum", [
        rect(-60, -80, 120, 8, DARK), rect(-1.5, -72, 3, 100, "#6c757d", None), ell(0, 36, 16, 16, "#f77f00")],
        120, 130, empty="LEVEL_SLIDE_PENDULAM_STRING_WITHOUT_CAT_1570", empty_frames=32,
        cat="LEVEL_SLIDE_PENDULAM_STRING_WITH_CAT_1571", cat_frames=70, cat_kind="reset", cat_at=(0, 10)),
    "seesaw": Obj("sl_Seesaw", "Seesaw", [
        poly([(-90, -10), (90, -30), (90, -20), (-90, 0)], "#e63946"), poly([(-14, 30), (14, 30), (0, -16)], "#457b9d")],
        180, 70, empty_frames=36, cat_at=(-50, -30)),
    "car": Obj("sl_RideCar", "Ride car", [
        rrect(-60, -24, 120, 44, 16, "#ffbe0b"), ell(-36, 22, 12, 12, DARK), ell(36, 22, 12, 12, DARK),
        rect(-10, -44, 6, 22, DARK)], 120, 70, empty_frames=30,
        cat="SLIDE_LEVEL_CAR_WITH_CAT_2544", cat_frames=100, cat_kind="reset", cat_at=(0, -30)),
    "swing": Obj("sl_Swing", "Swing", [
        rect(-70, -90, 140, 8, DARK), rect(-70, -90, 6, 130, DARK), rect(64, -90, 6, 130, DARK),
        rect(-30, -82, 3, 80, "#6c757d", None), rect(27, -82, 3, 80, "#6c757d", None), rect(-36, -4, 72, 10, "#8338ec")],
        140, 130, empty_frames=36, cat_at=(0, -30)),
}
for o in sl.values():
    build_object(o)
series("loc_base_SlideMumbai",
       backdrop("#a2d2ff", "#99d98c", 300, "Playground",
                [poly([(620, 120), (660, 120), (790, 300), (740, 300)], "#f94144", None)]),
       [("pString", sl["pString"], 130, 250), ("seesaw", sl["seesaw"], 330, 400), ("car", sl["car"], 560, 400),
        ("swing", sl["swing"], 420, 220)])

# Store room ----------------------------------------------------------------------------
sr = {
    "barrel": Obj("sr_Barrel", "Barrel", [
        ell(0, 0, 40, 54, "#9c6644"), rect(-40, -24, 80, 6, "#495057", None), rect(-40, 18, 80, 6, "#495057", None)],
        80, 110, empty_frames=30, cat_at=(0, -30)),
    "sacks": Obj("sr_Sacks", "Sacks", [
        ell(-26, 10, 32, 34, "#ddb892"), ell(26, 14, 30, 30, "#e6ccb2"), text("RICE", -50, 4, 50, 16, 12, "#7f5539")],
        120, 90, empty_frames=32, cat_at=(0, -20)),
    "ladder": Obj("sr_Ladder", "Ladder", [
        rect(-30, -90, 8, 180, "#bc6c25"), rect(22, -90, 8, 180, "#bc6c25"),
        rect(-22, -60, 44, 6, "#bc6c25"), rect(-22, -20, 44, 6, "#bc6c25"), rect(-22, 20, 44, 6, "#bc6c25"),
        rect(-22, 60, 44, 6, "#bc6c25")], 70, 180, empty_frames=34, cat_at=(0, 20)),
    "trunk": Obj("sr_Trunk", "Trunk", [
        rect(-70, -30, 140, 70, "#2f3e46"), rrect(-70, -50, 140, 30, 12, "#354f52"), rect(-10, -30, 20, 14, "#ffd166")],
        140, 90, empty_frames=36, cat_at=(0, -30)),
    "shelf": Obj("sr_Shelf", "Shelf", [
        rect(-80, -70, 160, 8, "#6f4518"), rect(-80, 0, 160, 8, "#6f4518"), rect(-80, -70, 6, 140, "#6f4518"),
        rect(74, -70, 6, 140, "#6f4518"), rect(-60, -40, 30, 40, "#d62828"), rect(-10, -30, 40, 30, "#fcbf49"),
        rect(-50, 20, 50, 30, "#588157")], 160, 140, empty_frames=30, cat_at=(20, 30)),
    "broom": Obj("sr_Broom", "Broom", [
        rect(-3, -90, 6, 130, "#a0522d"), poly([(-24, 40), (24, 40), (34, 80), (-34, 80)], "#e9c46a")],
        70, 170, empty_frames=30, cat_at=(0, 20)),
}
for o in sr.values():
    build_object(o)
series("loc_base_StoreRoom", backdrop("#cad2c5", "#84a98c", 330, "Store room"),
       [("SrObj1", sr["barrel"], 100, 380), ("SrObj2", sr["sacks"], 260, 400), ("SrObj3", sr["ladder"], 400, 250),
        ("SrObj4", sr["trunk"], 560, 400), ("SrObj5", sr["shelf"], 620, 190), ("SrObj6", sr["broom"], 740, 350)])

# Yard (Mumbai) -------------------------------------------------------------------------
ym = {
    "bird": Obj("ym_Bird", "Bird", [
        ell(0, 0, 30, 20, "#4cc9f0"), ell(26, -16, 14, 13, "#4cc9f0"), poly([(38, -18), (54, -14), (38, -10)], "#f77f00"),
        ell(28, -18, 2.5, 2.5, "#000000", None), poly([(-28, -4), (-50, -16), (-44, 10)], "#4895ef")],
        110, 60, empty="YARD_BIRD_WITHOUT_CAT_2728", empty_frames=97,
        cat="YARD_BIRD_WITH_CAT_2731", cat_frames=99, cat_kind="reset", cat_at=(-10, -4)),
    "cycle": Obj("ym_Cycle", "Bicycle", [
        ell(-46, 20, 28, 28, None, DARK, 4), ell(46, 20, 28, 28, None, DARK, 4),
        poly([(-46, 20), (-6, -20), (46, 20), (0, 20)], None, "#d62828", 4), rect(-14, -30, 24, 6, DARK)],
        150, 100, empty_frames=36, cat_at=(0, -24)),
    "drain": Obj("ym_Drain", "Drain cover", [
        rect(-60, -16, 120, 32, "#495057"), rect(-50, -8, 100, 4, "#212529", None), rect(-50, 4, 100, 4, "#212529", None)],
        120, 40, empty_frames=30, cat="YARD_DRAIN_COVER_WITH_CAT_2755", cat_frames=48, cat_kind="reset",
        cat_at=(0, -24)),
    "letterBox": Obj("ym_LetterBox", "Letter box", [
        rect(-4, 20, 8, 60, DARK), rrect(-36, -50, 72, 70, 10, "#d62828"), rect(-20, -30, 40, 6, "#212529")],
        80, 140, empty_frames=36, cat_at=(0, -20)),
    "sewer": Obj("ym_Sewer", "Sewer", [
        ell(0, 0, 50, 20, "#343a40"), ell(0, -2, 40, 14, "#6c757d")], 110, 50,
        empty="YARD_SEVER_WITHOUT_CAT_2768", empty_frames=84, cat_at=(0, -24)),
}
for o in ym.values():
    build_object(o)
series("loc_base_YardMumbai",
       backdrop("#ffe5ec", "#adb5bd", 300, "Yard (Mumbai)",
                [rect(0, 140, 800, 160, "#f4a261", None), rect(0, 140, 800, 10, "#e76f51", None)]),
       [("bird", ym["bird"], 600, 110), ("cycle", ym["cycle"], 170, 380), ("drain", ym["drain"], 420, 430),
        ("letterBox", ym["letterBox"], 720, 300), ("sewer", ym["sewer"], 560, 400)])


# ---- output -----------------------------------------------------------------------------

def tidy(v):
    if isinstance(v, float) and v.is_integer():
        return int(v)
    if isinstance(v, float):
        return round(v, 2)
    if isinstance(v, list):
        return [tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return v


def dump(symbols):
    """One line per child, one block per symbol: small diffs, readable by hand."""
    out = ['{\n "symbols": {']
    names = list(symbols)
    for i, name in enumerate(names):
        d = tidy(symbols[name])
        head = {k: v for k, v in d.items() if k != "children"}
        lines = ['  %s: {' % json.dumps(name)]
        fields = ['   %s: %s' % (json.dumps(k), json.dumps(v)) for k, v in head.items()]
        if "children" in d:
            kids = ',\n'.join('    ' + json.dumps(c) for c in d["children"])
            fields.append('   "children": [\n' + kids + '\n   ]')
        lines.append(',\n'.join(fields))
        lines.append('  }' + (',' if i + 1 < len(names) else ''))
        out.append('\n'.join(lines))
    out.append(' }\n}\n')
    return '\n'.join(out)


def main():
    check_drawn("location", ROWS, SYMBOLS)  # a row whose layout is no series of this generator
    art = os.path.join(ROOT, "data", "art", "scenes-location.json")
    with open(art, "w", encoding="utf-8") as f:
        f.write(dump(SYMBOLS))
    print("%d symbols, %d object classes, %d generic empty animations" %
          (len(SYMBOLS), len(OBJECT_CLASSES), len(EMPTY_ANIM_CLASSES)))


if __name__ == "__main__":
    sys.exit(main())
