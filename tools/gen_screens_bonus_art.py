#!/usr/bin/env python3
"""Writes data/art/screens-bonus.json: the placeholder art of the resizeable text buttons, the
older episode-complete screen with its episode cards, and the bonus minigame. Run from the
repository root; the JSON is committed.

The drawing helpers are those of gen_scenes_first_art.py; colours are "#rrggbb" or "#rrggbbaa"
here and are written as "#aarrggbb"."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_scenes_first_art as base  # noqa: E402
from gen_scenes_first_art import ell, poly, put, rect, rrect, sym, text  # noqa: E402
from scene_texts import said  # noqa: E402

THEIRS = set(base.SYMBOLS)

INK = "#2b2140"
CREAM = "#fff6e6"
WHITE = "#ffffff"
GREEN = "#3dbb6a"
ORANGE = "#ff8a3d"
BLUE = "#3d7bff"
RED = "#e8344e"
DIM = "#1a123099"


def button(name, w, h, fill, label, size=24, color=WHITE):
    """A button centred on its origin, with a label in the player's language."""
    return sym(name, [
        rrect(-w / 2, -h / 2 + 4, w, h, h / 2, "#00000040"),
        rrect(-w / 2, -h / 2, w, h, h / 2, fill, WHITE, 3),
        said(None, label, [-w / 2, -size * 0.7, w, size * 1.4], size, color),
    ], button=True)


# ---- resizeable text buttons -----------------------------------------------------------
# The background is centred on its origin, so that a wider one grows to both sides of the
# label, which its auto-size keeps centred too.
for variant, fill, ink, edge in (("Black", "#2b2140", WHITE, "#8878b8"), ("White", "#fdfbf6", INK, "#b9b0a0")):
    bg = sym(f"bonus_ButtonBg{variant}", [
        rrect(-60, -20, 120, 44, 14, "#00000033"),
        rrect(-60, -22, 120, 44, 14, fill, edge, 2),
    ])
    sym(f"GenericButton{variant}", [
        put(bg, 0, 0, "bg"),
        text("txt", "Button", [-60, -13, 120, 26], 20, ink),
    ])

# ---- older episode-complete screen ---------------------------------------------------------
# The screen places itself at (337, 176): the art is drawn about that point.
OX, OY = -337, -176


def gift_status():
    return sym("bonus_GiftStatus", [
        rect(-16, -10, 32, 26, RED, INK, 2),
        rect(-19, -16, 38, 9, "#ff5c72", INK, 2),
        rect(-3, -16, 6, 32, "#ffd23d"),
        ell(-6, -20, 6, 4, "#ffd23d", INK, 1), ell(6, -20, 6, 4, "#ffd23d", INK, 1),
    ])


GIFT = gift_status()
PLAY = button("bonus_CardPlayBtn", 170, 52, GREEN, "PLAY", 26)


def card(name, arm, fill, badge):
    """An episode card whose intro drops it in and brings its button up, stopping on `arm`."""
    half = arm // 2
    sym(name, [
        dict(rrect(-150, -110, 300, 220, 22, fill, WHITE, 5), frames=[1, half], x=0, y=-260,
             to={"x": 0, "y": 0}),
        dict(rrect(-150, -110, 300, 220, 22, fill, WHITE, 5), frames=[half + 1, arm]),
        said(None, badge, [-118, -98, 236, 40], 26, WHITE, frames=[half + 1, arm]),
        put("scn2_CatLook", 0, -8, frames=[half + 1, arm], scaleX=1.4, scaleY=1.4),
        put(GIFT, 122, -82, "gift_status"),
        put(PLAY, 0, 200, "btn2", frames=[1, arm], to={"x": 0, "y": 74}),
    ], frames=arm)


card("Episode_01_243", 75, "#3d7bff", "NEXT EPISODE")
card("Episode_03_284", 100, "#c06cff", "NEW EPISODE")
card("Episode_11_409", 75, "#ff8a3d", "ONE MORE EPISODE")

episode_frames = []
for first, last, cls in ((1, 2, "Episode_01_243"), (3, 10, "Episode_03_284"), (11, 16, "Episode_11_409")):
    episode_frames.append(put(cls, 400 + OX, 318 + OY, "mc", frames=[first, last]))
sym("EpisodeComplete", [
    rect(OX, OY, 800, 480, "#24386e"),
    rect(OX, OY + 400, 800, 80, "#1b2a55"),
    ell(400 + OX, 330 + OY, 330, 150, "#2f4a8a"),
    said(None, "EPISODE COMPLETE!", [OX + 100, OY + 14, 600, 50], 40, "#ffd23d"),
    text("complete_text", "", [OX + 120, OY + 64, 560, 90], 28, WHITE),
    *episode_frames,
], frames=16)

# ---- bonus minigame ------------------------------------------------------------------------
# Play area at (20, 80), 540 x 380; the faces (60 x 60, origin top left) fall in the rain
# holder, which sits at the area's left edge and the screen's top.
AREA_X, AREA_Y, AREA_W, AREA_H = 20, 80, 540, 380


def face(name, head, inner, ears, extra):
    return sym(name, ears + [ell(30, 32, 26, 24, head, INK, 2)] + inner + extra)


face("CatFace", "#f0932b",
     [ell(20, 28, 5, 6, "#7bed9f", INK, 1), ell(40, 28, 5, 6, "#7bed9f", INK, 1),
      ell(20, 28, 1.6, 5, "#000000"), ell(40, 28, 1.6, 5, "#000000")],
     [poly([(8, 22), (12, 0), (26, 12)], "#f0932b", INK), poly([(52, 22), (48, 0), (34, 12)], "#f0932b", INK),
      poly([(12, 16), (13, 6), (21, 12)], "#ff9ff3"), poly([(48, 16), (47, 6), (39, 12)], "#ff9ff3")],
     [poly([(26, 38), (34, 38), (30, 42)], "#ff9ff3", INK, 1),
      rect(2, 38, 16, 1.5, INK), rect(42, 38, 16, 1.5, INK), rect(3, 43, 15, 1.5, INK), rect(42, 43, 15, 1.5, INK)])
face("DogFace", "#c8a27a",
     [ell(21, 27, 4, 5, INK), ell(39, 27, 4, 5, INK), ell(30, 42, 12, 9, "#f3e1c7", INK, 1)],
     [ell(8, 30, 9, 19, "#7a5230", INK), ell(52, 30, 9, 19, "#7a5230", INK)],
     [ell(30, 38, 6, 4, INK), rect(29, 42, 2, 6, INK), ell(30, 52, 5, 4, "#ff6b81", INK, 1)])

sym("bonus_PlayArea", [
    rect(0, 0, AREA_W, AREA_H, "#8fd3ff"),
    ell(110, 70, 70, 24, "#ffffffcc"), ell(380, 130, 90, 28, "#ffffffaa"), ell(250, 260, 60, 20, "#ffffff88"),
])
sym("bonus_RainHolder", [])
sym("bonus_RainMask", [
    rect(0, 0, 800, AREA_Y, "#3b2a6e"),
    rect(0, AREA_Y + AREA_H, 800, 480 - AREA_Y - AREA_H, "#3b2a6e"),
    rect(0, AREA_Y, AREA_X, AREA_H, "#3b2a6e"),
    rect(AREA_X + AREA_W, AREA_Y, 800 - AREA_X - AREA_W, AREA_H, "#3b2a6e"),
    rect(AREA_X - 3, AREA_Y - 3, AREA_W + 6, 3, "#ffd23d"), rect(AREA_X - 3, AREA_Y + AREA_H, AREA_W + 6, 3, "#ffd23d"),
    rect(AREA_X - 3, AREA_Y, 3, AREA_H, "#ffd23d"), rect(AREA_X + AREA_W, AREA_Y, 3, AREA_H, "#ffd23d"),
])
sym("bonus_PauseBtn", [
    rrect(-80, -24, 160, 52, 20, "#00000040"),
    rrect(-80, -26, 160, 52, 20, BLUE, WHITE, 3),
    rect(-50, -12, 8, 24, WHITE), rect(-36, -12, 8, 24, WHITE),
    said(None, "PAUSE", [-22, -15, 90, 30], 22, WHITE),
], button=True)

START = button("bonus_StartBtn", 200, 56, GREEN, "START", 28)
sym("bonus_Instructions", [
    rect(0, 0, 800, 480, DIM),
    rrect(150, 70, 500, 340, 26, CREAM, INK, 4),
    said(None, "BONUS RAIN!", [170, 84, 460, 50], 38, ORANGE),
    put("CatFace", 200, 150), said(None, "Tap the cats: each one wins taps", [270, 160, 360, 40], 22, INK, align="left"),
    put("DogFace", 200, 220), said(None, "Spare the dogs: each one costs taps", [270, 230, 360, 40], 22, INK,
                                   align="left"),
    # The next episode starts with its own taps: the total only decides whether it opens.
    said(None, "End with a total above 0 to open the next episode", [170, 290, 460, 34], 20, "#6a5a8a",
         bold=False),
    put(START, 400, 360, "startBtn"),
])

RESUME = button("bonus_ResumeBtn", 220, 56, GREEN, "RESUME", 28)
sym("bonus_PausePanel", [
    rect(0, 0, 800, 480, DIM),   # covers the rain: no face takes a tap while paused
    rrect(250, 150, 300, 180, 26, CREAM, INK, 4),
    said(None, "PAUSED", [260, 170, 280, 50], 40, INK),
    put(RESUME, 400, 270, "resumeBtn"),
])

CONTINUE = button("bonus_ContinueBtn", 220, 56, GREEN, "CONTINUE", 26)
REPLAY = button("bonus_ReplayBtn", 220, 56, ORANGE, "PLAY AGAIN", 26)


def row(y, label, fields, size=26, lx=180):
    """A result row: a label, then the named fields and fixed signs at x positions."""
    out = [said(None, label, [lx, y, 150, 36], size, INK, align="left")]
    for x, w, name, value in fields:
        out.append(text(name, value, [x, y, w, 36], size, INK if name else "#6a5a8a"))
    return out


sym("bonus_ResultPanel", [
    rect(0, 0, 800, 480, DIM),
    rrect(150, 24, 500, 432, 26, CREAM, INK, 4),
    said(None, "RESULT", [170, 34, 460, 46], 36, ORANGE),
    put("CatFace", 182, 86, scaleX=0.65, scaleY=0.65),
    *row(88, "Cats", [(330, 60, "cat_count", "0"), (390, 30, None, "x"), (420, 110, "cat_multi", "0 TAP"),
                          (530, 30, None, "="), (560, 70, "cat_tap_total", "0")], lx=226),
    put("DogFace", 182, 134, scaleX=0.65, scaleY=0.65),
    *row(136, "Dogs", [(330, 60, "dog_count", "0"), (390, 30, None, "x"), (420, 110, "dog_multi", "0 TAP"),
                          (530, 30, None, "="), (560, 70, "dog_tap_total", "0")], lx=226),
    rect(180, 184, 440, 2, "#d8cbb4"),
    *row(194, "Taps won", [(500, 120, "total_won", "0")]),
    *row(234, "Taps left", [(500, 120, "old_taps", "0")]),
    rect(180, 276, 440, 2, "#d8cbb4"),
    *row(284, "Total", [(500, 120, "final_total", "0")], 30),
    said("score_less", "Not enough taps to go on: try again!", [170, 330, 460, 34], 22, RED),
    put(CONTINUE, 400, 404, "continue_btn"),
    put(REPLAY, 400, 404, "replay_btn"),
])

sym("CatNDogRain", [
    put("bonus_PlayArea", AREA_X, AREA_Y, "gameBG"),
    put("bonus_RainHolder", AREA_X, 0, "rainHolder"),
    put("bonus_RainMask", 0, 0, "rainMask"),
    said(None, "CAT & DOG RAIN", [20, 14, 540, 52], 38, "#ffd23d"),
    put("CatFace", 600, 110),
    text("catCount", "0", [670, 116, 110, 48], 40, WHITE),
    put("DogFace", 600, 200),
    text("dogCount", "0", [670, 206, 110, 48], 40, WHITE),
    said(None, "cats and dogs tapped", [572, 276, 216, 30], 17, "#d8ccff", bold=False),
    put("bonus_Instructions", 0, 0, "gameInstructions"),
    put("bonus_ResultPanel", 0, 0, "result_screen"),
    # Above the result panel: the back key can bring the button back over the result.
    put("bonus_PauseBtn", 680, 400, "pauseBtn"),
    put("bonus_PausePanel", 0, 0, "pauseScreen"),
])


def main():
    base.write_art("screens-bonus.json", {k: v for k, v in base.SYMBOLS.items() if k not in THEIRS})


if __name__ == "__main__":
    main()
