#!/usr/bin/env python3
"""Writes data/art/scenes-peek.json: the placeholder art of the peek, pick and dice scenes and
of their clips. Run from the repository root; the JSON is committed.

The drawing helpers and the cat are those of gen_scenes_first_art.py; colours are "#rrggbb" or
"#rrggbbaa" here and are written as "#aarrggbb"."""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_scenes_first_art as base  # noqa: E402
from gen_scenes_first_art import (OUTLINE, art_colours, backdrop, cat_parts, ell, plain, poly, put, rect,  # noqa: E402
                             rrect, sym, text, window_look)
from artlib import check_drawn, scene_rows  # noqa: E402
from scene_texts import said  # noqa: E402

BLINK = scene_rows("blink")
PICK = scene_rows("pick")

# sym() writes into the base table, which also checks that no name is drawn twice; this file
# keeps the symbols added after this point.
THEIRS = set(base.SYMBOLS)


def scene(name, children):
    return sym(name, children, stops=[1])


# The instruction line, just below the HUD's panels (which cover the top 56 px in play), or at
# the foot of the stage where the scene's art fills the top.
BELOW_HUD, FOOT = 62, 440


def title(s, color="#ffffff", y=BELOW_HUD):
    return said(None, s, (0, y, 800, 30), size=20, color=color)


CAT_LOOK = plain("pk_CatLook", cat_parts())
CAT_BTN = sym("pk_CatBtn", [put(CAT_LOOK)], button=True)
BELL_LOOK = [ell(0, 26, 10, 6, "#b8860b", OUTLINE), poly([(-30, 24), (-22, -14), (0, -30), (22, -14), (30, 24)],
                                                          "#f1c40f", "#9a7d0a", 3), rect(-4, -40, 8, 12, "#9a7d0a")]

# =========================================================================================
# Peek scenes
# =========================================================================================

# ---- Level7: a hole in the wall; the cat's eyes open in it for a moment -----------------
def eyes_parts(open_w, dx=0, dy=0, glow="#f9ca24"):
    if open_w <= 0:
        return [rect(-30 + dx, -2 + dy, 22, 3, "#2d3436"), rect(8 + dx, -2 + dy, 22, 3, "#2d3436")]
    return [ell(-19 + dx, dy, 12, open_w, glow, "#000000", 1), ell(19 + dx, dy, 12, open_w, glow, "#000000", 1),
            ell(-19 + dx, dy, 2, open_w - 1, "#000000"), ell(19 + dx, dy, 2, open_w - 1, "#000000")]


def open_frames(row):
    return range(row["openFrom"], row["openTo"] + 1)


EYE_BTN = sym("pk_EyeBtn", [ell(0, 0, 55, 36, "#00000001")], button=True)
L7 = BLINK["Level7"]
L7_POSES = [(0, 5, 1.0), (-22, 10, 0.9), (20, 0, 1.0), (0, 12, 0.8)]  # one a frame open
assert len(L7_POSES) == len(open_frames(L7)), "Level7: one pose a frame open"
sym("pk_Level7Hole", [
    ell(0, 0, 80, 55, "#1e1e1e", "#5d4037", 5),
    put(plain("pk_L7Shut", eyes_parts(0)), 0, 0, frames=L7["shutFrame"]),
    *[put(CAT_LOOK, dx, dy, frames=f, scaleX=sc, scaleY=sc) for f, (dx, dy, sc) in zip(open_frames(L7), L7_POSES)],
    put(EYE_BTN, 0, 0, L7["button"]),
], frames=L7["openTo"], stops=[1])
scene("Level7", backdrop("#d9b38c", "#8d6e63", [
    rect(0, 200, 800, 4, "#a1887f"), rect(120, 104, 160, 84, "#f5f0e1", OUTLINE),
    said(None, "MOUSE HOLE", (124, 131, 152, 30), size=18, color="#6d4c41"),
    put("pk_Level7Hole", 520, 260, L7["clip"]), title("Catch it while its eyes shine in the hole", "#4e342e"),
]))

# ---- Level9: a bell beside a door; the door opens on the cat for a moment ----------------
RING_BTN = sym("pk_RingBtn", [ell(0, 0, 48, 48, "#fff27a55")] + BELL_LOOK, button=True)
DOOR_PANEL = plain("pk_DoorPanel", [rect(0, -120, 120, 240, "#8e5a26", OUTLINE), rect(12, -104, 96, 90, "#a86d33"),
                                    rect(12, 6, 96, 90, "#a86d33"), ell(100, 0, 8, 8, "#fdcb6e", OUTLINE)])
sym("level_09_1667", [
    rect(-8, -128, 136, 256, "#4e342e"), rect(0, -120, 120, 240, "#2d2013"),
    put(CAT_BTN, 60, 60, "kittyBtn"),
    put(DOOR_PANEL, 0, 0, frames=[1, 29]),
    put(DOOR_PANEL, 0, 0, frames=[30, 35], to={"scaleX": 0.1}),
], frames=35)
scene("Level9", backdrop("#a3cb38", "#6ab04c", [
    rect(200, 70, 400, 260, "#f6e58d", OUTLINE), poly([(180, 70), (400, -10), (620, 70)], "#eb4d4b", OUTLINE),
    put("level_09_1667", 400, 200, "level9"), put(RING_BTN, 600, 170, "ringBtn"),
    title("Ring the bell, then catch the cat at the door", y=FOOT),
]))

# ---- Level10: the cat runs about the yard -------------------------------------------------
KITTY_RUN = sym("pk_RunCatBtn", [put(CAT_LOOK, 0, 0, scaleX=1.3, scaleY=1.3)], button=True)
scene("Level10", backdrop("#7ed6df", "#6ab04c", [
    rect(0, 300, 800, 180, "#78e08f"), ell(120, 80, 40, 40, "#f9ca24"),
    *[rect(x, 250, 14, 60, "#e1b12c", OUTLINE, 1) for x in range(20, 800, 40)],
    rect(0, 262, 800, 6, "#e1b12c"), put(KITTY_RUN, 400, 240, "kitty"),
    title("Catch the running cat", "#2d3436"),
]))

# ---- Level25 and Level40: a box and a basket; the cat peeks out ---------------------------
def peek_clip(name, row, cover_look, btn_w, prefix):
    """A clip whose frames up to the row's shut frame show the cover settling, then one cat pose
    a frame open."""
    rest_frame, open_from, open_to = row["shutFrame"], row["openFrom"], row["openTo"]
    btn = sym(prefix + "PeekBtn", [ell(0, 0, btn_w, 36, "#00000001")], button=True)
    poses = []
    first = open_from + 1 if open_from == rest_frame else open_from  # the shut frame shows no cat
    for i, f in enumerate(range(first, open_to + 1)):
        dx = ((i * 37) % 100) - 50
        poses.append(put(CAT_LOOK, dx, -80 + (i % 3) * 8, frames=f))
    return sym(name, [
        put(plain(prefix + "Dark", [ell(0, -70, 80, 20, "#1e1e1e")]), 0, 0, frames=[rest_frame, open_to]),
        *poses,
        put(plain(prefix + "Cover", cover_look), 0, 0),
        put(plain(prefix + "Settle", [ell(0, -70, 60, 12, "#00000055")]), 0, 0, frames=[1, rest_frame - 1],
            to={"alpha": 0}),
        put(btn, 0, -70, row["button"]),
    ], frames=open_to, stops=[rest_frame])


peek_clip("pk_Level25Box", BLINK["Level25"],
          [rect(-90, -70, 180, 130, "#c98b4b", OUTLINE), rect(-90, -70, 180, 20, "#a86d33", OUTLINE),
           said(None, "FRAGILE", (-90, -20, 180, 30), size=22, color="#6d4c41")], 70, "pk_L25")
scene("Level25", backdrop("#c7ecee", "#95afc0", [
    rect(80, 110, 200, 130, "#dff9fb", OUTLINE), put("pk_Level25Box", 480, 330, BLINK["Level25"]["clip"]),
    title("The cat peeks out of the box now and then", "#130f40"),
]))
peek_clip("pk_Level40Basket", BLINK["Level40"],
          [poly([(-95, 60), (-80, -70), (80, -70), (95, 60)], "#c8a165", OUTLINE),
           rect(-82, -40, 164, 5, "#9c7a45"), rect(-88, 0, 176, 5, "#9c7a45"), rect(-92, 35, 184, 5, "#9c7a45")],
          80, "pk_L40")
scene("Level40", backdrop("#f8c291", "#b71540", [
    rect(590, 110, 150, 180, "#fad390", OUTLINE), put("pk_Level40Basket", 330, 320, BLINK["Level40"]["clip"]),
    title("Something moves in the basket", "#3c040f"),
]))

# ---- Level27: a dark room; only the eyes show, and they jump --------------------------------
EYES_BTN = sym("pk_EyesBtn", [ell(0, 0, 40, 22, "#00000001")] + eyes_parts(11, glow="#7bed9f"), button=True)
scene("Level27", [
    rect(0, 0, 800, 480, "#0c0c1e"), rect(0, 380, 800, 100, "#14142b"),
    rect(650, 40, 90, 130, "#1b1b3a", "#30305a"), ell(695, 80, 20, 20, "#2a2a55"),
    put(EYES_BTN, 400, 240, "eyes"), title("Lights out! Tap the eyes", "#dfe6e9"),
])

# ---- Level30: a television; the cat walks across one of its channels --------------------------
WALK_BTN = sym("pk_WalkCatBtn", [put(CAT_LOOK)], button=True)
sym("transmission_level_assets_kittywalkcopy_1858", [
    # Tappable on frames 1 to 18; from 19 on it fades off the channel.
    put(WALK_BTN, -90, 30, "kittyBtn", frames=[1, 18], to={"x": -5}),
    put(WALK_BTN, 0, 30, "kittyBtn", frames=[19, 36], alpha=0.3, to={"x": 90, "alpha": 0}),
], frames=36)
CHANNELS = ["#e74c3c", "#3498db", "#2ecc71", "#9b59b6", "#f39c12", "#1abc9c", "#7f8c8d"]
sym("transmission_level_assets_Symbol1_1850", [
    rrect(-170, -120, 340, 240, 20, "#2d3436", "#000000", 4),
    rect(-150, -100, 300, 200, "#111111"),
    put(plain("pk_TvGlow", [rect(-150, -100, 300, 200, "#dfe6e9")]), 0, 0, frames=[10, 37],
        alpha=0, to={"alpha": 1}),
    *[put(plain("pk_Channel%d" % i, [rect(-150, -100, 300, 200, c),
                                     said(None, "CH %d" % (i + 1), (-140, -96, 80, 24), size=16)]),
          0, 0, frames=39 + i) for i, c in enumerate(CHANNELS)],
    put(plain("pk_Static", [rect(-150, -100, 300, 200, "#b2bec3")] +
              [rect(-150 + (i * 53) % 290, -100 + (i * 31) % 190, 10, 4, "#2d3436") for i in range(30)]),
        0, 0, frames=38),
    # On from frame 38, where the clip tells the scene to listen to it.
    put("transmission_level_assets_kittywalkcopy_1858", 0, 0, "kitty", frames=[38, 45]),
    rect(-20, 120, 40, 40, "#2d3436"), rect(-80, 160, 160, 10, "#2d3436"),
], frames=45)
scene("Level30", backdrop("#f5cd79", "#c44569", [
    rect(200, 330, 400, 20, "#574b90"), put("transmission_level_assets_Symbol1_1850", 400, 180, "level"),
    title("Catch the cat on the right channel", y=FOOT),
]))

# ---- Level37: a house with six windows; the cat moves between them -----------------------------
WIN_CAT_BTN = sym("pk_WindowCatBtn", [put(CAT_LOOK)], button=True)
sym("window_level_cat_movement_1938", [
    put(WIN_CAT_BTN, 0, 0, "kittyBtn", frames=[1, 22]),
    put(WIN_CAT_BTN, 0, 30, "kittyBtn", frames=[23, 44], to={"y": 50}),  # ducked under the sill once not tappable
], frames=44)
WIN_XS = [130, 238, 346, 454, 562, 670]
sym("pk_Level37House", [
    rect(60, 120, 680, 250, "#e17055", OUTLINE),
    *[c for x in WIN_XS for c in window_look(x - 45, 170, 90, 80, "#ffeaa7")],
    *[put(plain("pk_L37Light%d" % i, [rect(x - 45, 170, 90, 80, "#fdcb6e")]), 0, 0, frames=i + 1)
      for i, x in enumerate(WIN_XS)],
    put("window_level_cat_movement_1938", WIN_XS[0], 215, "kitty", frames=[1, 6], to={"x": WIN_XS[5]}),
    *[c for x in WIN_XS for c in [rect(x - 51, 250, 102, 70, "#e17055")]],
    rect(60, 250, 680, 4, OUTLINE),
], frames=6)
scene("Level37", backdrop("#81ecec", "#55efc4", [
    poly([(40, 120), (400, 40), (760, 120)], "#d63031", OUTLINE),
    put("pk_Level37House", 0, 0, "level"), title("Which window is the cat in?", "#2d3436", y=FOOT),
]))

# =========================================================================================
# Pick scenes
# =========================================================================================

def clip_names(row):
    """The names of a pick row's clips: its stem and 1 to its count."""
    return ["%s%d" % (row["stem"], n) for n in range(1, row["count"] + 1)]


def cat_in(prefix, back, w, h):
    return plain(prefix, [rect(-w / 2, -h / 2, w, h, back, OUTLINE), put(CAT_LOOK, 0, 8)])


# ---- Level50: five mirrors, one hides the cat -----------------------------------------------------
MIRROR_GLASS = [ell(0, 0, 55, 80, "#d4af37", OUTLINE, 3), ell(0, 0, 46, 70, "#c7ecee"),
                poly([(-20, -40), (-8, -50), (10, 20), (-2, 30)], "#ffffff88")]
BROKEN = [ell(0, 0, 55, 80, "#d4af37", OUTLINE, 3), ell(0, 0, 46, 70, "#95a5a6"),
          poly([(0, -70), (6, -10), (40, -30), (8, 4), (30, 50), (-4, 10), (-36, 40), (-6, -6), (-30, -50)],
               "#dfe6e9", "#2d3436", 1)]
sym("pk_Mirror", [
    put(plain("pk_MirrorWhole", MIRROR_GLASS), frames=1),
    put(plain("pk_MirrorBroken", BROKEN), frames=2),
    put(plain("pk_MirrorCat", [ell(0, 0, 55, 80, "#d4af37", OUTLINE, 3), ell(0, 0, 46, 70, "#c7ecee"),
                               put(CAT_LOOK, 0, 10)]), frames=3),
], frames=3, stops="all")
scene("Level50", backdrop("#6c5ce7", "#341f97", [
    *[put("pk_Mirror", 100 + 150 * i, 230, n) for i, n in enumerate(clip_names(PICK["Level50"]))],
    title("Which mirror is the cat behind?"),
]))

# ---- Level59: four drawers and four cabinets ----------------------------------------------------------
DRAWER_SHUT = [rect(-70, -30, 140, 60, "#b07d48", OUTLINE), rect(-20, -6, 40, 10, "#fdcb6e", OUTLINE)]
DRAWER_OPEN = [rect(-70, -30, 140, 60, "#3b2a1a"), rect(-78, -10, 156, 50, "#c98b4b", OUTLINE),
               rect(-20, 16, 40, 10, "#fdcb6e", OUTLINE)]
CABINET_SHUT = [rect(-60, -70, 120, 140, "#a0522d", OUTLINE), rect(-50, -60, 100, 120, "#b9652e"),
                ell(38, 0, 6, 6, "#fdcb6e", OUTLINE)]
CABINET_OPEN = [rect(-60, -70, 120, 140, "#2d2013", OUTLINE), rect(-60, -70, 20, 140, "#b9652e", OUTLINE)]
DRAWER_OPEN_LOOK = plain("pk_DrawerOpen", DRAWER_OPEN)
CABINET_OPEN_LOOK = plain("pk_CabinetOpen", CABINET_OPEN)
sym("dorel11_drawer_without_cat_2155", [put(DRAWER_OPEN_LOOK)], frames=20)
sym("dorel11_cabinet_without_cat_2160", [put(CABINET_OPEN_LOOK)], frames=10)
DRAWER_CAT_BTN = sym("pk_DrawerCatBtn", [put(CAT_LOOK)], button=True)
sym("dorel11_drawer_with_cat_2156", [
    put(DRAWER_OPEN_LOOK),
    put(DRAWER_CAT_BTN, 0, -10, frames=[1, 13], alpha=0.2, to={"alpha": 1, "y": -30}),
    put(DRAWER_CAT_BTN, 0, -30, "kittyBtn", frames=[14, 33]),
], frames=33)
sym("pk_Drawer", [
    put(plain("pk_DrawerShut", DRAWER_SHUT), frames=1),
    put("dorel11_drawer_without_cat_2155", frames=2),
    put("dorel11_drawer_with_cat_2156", 0, 0, "drawer", frames=3),
], frames=3, stops="all")
sym("pk_Cabinet", [
    put(plain("pk_CabinetShut", CABINET_SHUT), frames=1),
    put("dorel11_cabinet_without_cat_2160", frames=2),
    put(plain("pk_CabinetCat", CABINET_OPEN + [put(CAT_LOOK, 10, 20)]), frames=3),
], frames=3, stops="all")
L59_SPOTS = [("pk_Drawer", 150, 150), ("pk_Drawer", 150, 230), ("pk_Drawer", 150, 310), ("pk_Drawer", 150, 390),
             ("pk_Cabinet", 360, 190), ("pk_Cabinet", 500, 190), ("pk_Cabinet", 640, 190), ("pk_Cabinet", 500, 360)]
assert len(L59_SPOTS) == PICK["Level59"]["count"], "Level59: one spot a clip"
scene("Level59", backdrop("#dff9fb", "#c8d6e5", [
    rect(70, 110, 160, 320, "#8e5a26", OUTLINE),
    *[put(s, x, y, n) for (s, x, y), n in zip(L59_SPOTS, clip_names(PICK["Level59"]))],
    title("Open the drawers and cabinets", "#2d3436"),
]))

# ---- Level63, Level64, Level65: rows of doors ---------------------------------------------------------
DOOR_SHUT = [rect(-45, -90, 90, 180, "#8e5a26", OUTLINE), rect(-35, -78, 70, 60, "#a86d33"),
             rect(-35, 0, 70, 70, "#a86d33"), ell(30, 0, 6, 6, "#fdcb6e", OUTLINE)]
DOOR_OPEN = [rect(-45, -90, 90, 180, "#2d2013", OUTLINE), poly([(-45, -90), (-70, -100), (-70, 100), (-45, 90)],
                                                               "#a86d33", OUTLINE)]
DOOR_SHUT_LOOK = plain("pk_DoorShut", DOOR_SHUT)
DOOR_EMPTY_LOOK = plain("pk_DoorEmpty", DOOR_OPEN)
DOOR_CAT_LOOK = plain("pk_DoorCat", DOOR_OPEN + [put(CAT_LOOK, 0, 40)])
sym("pk_Door", [put(DOOR_SHUT_LOOK, frames=1), put(DOOR_EMPTY_LOOK, frames=2), put(DOOR_CAT_LOOK, frames=3)],
    frames=3, stops="all")
sym("pk_DoorCatOnTwo", [put(DOOR_SHUT_LOOK, frames=1), put(DOOR_CAT_LOOK, frames=[2, 3])], frames=3, stops="all")


def door_row(name, y=250):
    """The row's doors spread over the stage; the door of a fixed cat shows it on frame 2."""
    row = PICK[name]
    names = clip_names(row)
    step = 700 / len(names)
    return [put("pk_DoorCatOnTwo" if i + 1 == row.get("fixedCat") else "pk_Door", 50 + step * (i + 0.5), y, n)
            for i, n in enumerate(names)]


scene("Level63", backdrop("#fab1a0", "#e17055", door_row("Level63") +
                          [title("Knock knock: which door?", "#2d3436")]))
scene("Level64", backdrop("#a29bfe", "#6c5ce7", door_row("Level64") + [title("Which door hides the cat?")]))
scene("Level65", backdrop("#55efc4", "#00b894", door_row("Level65") + [title("Which door hides the cat?", "#2d3436")]))

# ---- Level38: roll the dice until the cat's face shows ------------------------------------------------
PIPS = {2: [(-20, -20), (20, 20)], 3: [(-20, -20), (0, 0), (20, 20)], 4: [(-20, -20), (20, -20), (-20, 20), (20, 20)],
        5: [(-20, -20), (20, -20), (0, 0), (-20, 20), (20, 20)],
        6: [(-20, -22), (20, -22), (-20, 0), (20, 0), (-20, 22), (20, 22)]}
DIE = [rrect(-40, -40, 80, 80, 14, "#ffffff", "#2d3436", 3)]
sym("lumo_designs__Symbol17copy_1952", [
    put(plain("pk_FaceCat", DIE + [put(CAT_LOOK, 0, 4, scaleX=0.9, scaleY=0.9)]), frames=1),
    *[put(plain("pk_Face%d" % n, DIE + [ell(x, y, 7, 7, "#2d3436") for x, y in PIPS[n]]), frames=n)
      for n in range(2, 7)],
], frames=6)
DIE_BLUR = plain("pk_DieRoll", DIE + [ell(-18, -18, 7, 7, "#2d3436"), ell(18, 18, 7, 7, "#2d3436"),
                                      ell(0, 0, 7, 7, "#2d3436")])
sym("_20_1946", [
    put(plain("pk_DieRest", DIE + [text(None, "?", (-40, -24, 80, 48), size=40, color="#2d3436")]), frames=1),
    put(DIE_BLUR, -160, -60, frames=[2, 45], rotation=0, to={"x": 0, "y": 0, "rotation": 720}),
    put("lumo_designs__Symbol17copy_1952", 0, 0, "dice", frames=46),
], frames=46)
# The button lies over the dice (its face is all but clear), so a tap on the dice is a tap on it.
DICE_BTN = sym("pk_DiceBtn", [rrect(-170, -130, 340, 260, 30, "#ffffff01"),
                              said(None, "TAP TO ROLL", (-170, 80, 340, 40), size=24)], button=True)
scene("Level38", backdrop("#e58e26", "#b71540", [
    rect(180, 300, 440, 30, "#6d4c41"), rrect(230, 100, 340, 260, 30, "#218c74", "#0b3d2e", 6),
    put("_20_1946", 400, 210, "dice"), put(DICE_BTN, 400, 230, "diceBtn"),
    title("Roll the dice until the cat shows, then tap again"),
]))


def main():
    check_drawn("blink", BLINK, base.SYMBOLS)
    check_drawn("pick", PICK, base.SYMBOLS)
    base.write_art("scenes-peek.json", {k: v for k, v in base.SYMBOLS.items() if k not in THEIRS})


if __name__ == "__main__":
    main()
