#!/usr/bin/env python3
"""Writes data/art/scenes-choice.json: the placeholder art of the choice puzzles CatPuzzle01 to
CatPuzzle11 and of their clips. Run from the repository root; the JSON is committed.

The leaf looks, the cat and the colour conversion are those of gen_scenes_first_art.py."""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_scenes_first_art as first  # noqa: E402
from gen_scenes_first_art import (OUTLINE, art_colours, button, cat_parts, ell, plain, poly, put, rect,  # noqa: E402
                             rrect, sym, text)
from artlib import check_drawn, scene_rows  # noqa: E402
from scene_texts import said  # noqa: E402

CHOICE = scene_rows("choice")

# The shared helpers write into the first file's table: start it empty for this file.
first.SYMBOLS.clear()
SYMBOLS = first.SYMBOLS


def scale(s):
    return {"scaleX": s, "scaleY": s}


def room(wall, floor):
    return [rect(0, 0, 800, 480, wall), rect(0, 340, 800, 140, floor), rect(0, 336, 800, 6, "#00000030")]


# The heading, just below the HUD's panels (which cover the top 56 px in play).
def title(s, color="#2d3436"):
    return said(None, s, (100, 62, 600, 34), 24, color=color)


CAT_LOOK = plain("choice_CatLook", cat_parts("#f0932b", "#5a2d00", "#7bed9f"))
CAT_BTN = sym("choice_CatBtn", [put(CAT_LOOK, **scale(1.3))], button=True)
EARS = plain("choice_CatEars", [poly([(-19, -20), (-15, -40), (-3, -28)], "#f0932b", "#5a2d00"),
                               poly([(19, -20), (15, -40), (3, -28)], "#f0932b", "#5a2d00"),
                               ell(0, -14, 22, 10, "#f0932b", "#5a2d00")])

# =========================================================================================
# Piece puzzles: the piece slides off the cat over frames 2 to the rest
# =========================================================================================


def piece_puzzle(name, wall, floor, heading, piece, piece_at, piece_to, cat_at, extra):
    """The piece slides off the cat over frames 2 to the row's rest frame."""
    rest = CHOICE[name]["restFrame"]
    cx, cy = cat_at
    return sym(name, room(wall, floor) + extra + [
        title(heading),
        put(CAT_BTN, cx, cy, "catBtn", frames=[1, rest]),
        put(piece, piece_at[0], piece_at[1], "puzzlePiece", frames=[1, rest],
            to={"x": piece_to[0], "y": piece_to[1]}),
    ], frames=rest)


CUSHION = plain("choice_Cushion", [
    rrect(-80, -55, 160, 110, 30, "#6c5ce7", "#3a2f85", 3), rrect(-60, -38, 120, 76, 22, "#a29bfe"),
    ell(0, 0, 8, 8, "#3a2f85"), said(None, "cushion", (-60, 24, 120, 24), 16)])
SOFA = [rrect(140, 220, 520, 130, 30, "#b33939", "#6d1f1f", 4), rrect(120, 280, 70, 90, 20, "#b33939", "#6d1f1f", 3),
        rrect(610, 280, 70, 90, 20, "#b33939", "#6d1f1f", 3), rect(180, 300, 440, 50, "#cd6155", "#6d1f1f", 2)]
piece_puzzle("CatPuzzle01", "#f6e58d", "#c8a165", "Something purrs under the cushion...", CUSHION,
             (400, 290), (660, 410), (400, 250), SOFA)

POT = plain("choice_FlowerPot", [
    ell(0, -20, 90, 90, "#fff27a55"),
    ell(-30, -70, 30, 24, "#2ecc71", "#1e8449"), ell(30, -74, 30, 24, "#2ecc71", "#1e8449"),
    ell(0, -92, 28, 24, "#58d68d", "#1e8449"), ell(0, -66, 10, 10, "#e84393", "#8e1e56"),
    poly([(-60, -40), (60, -40), (45, 50), (-45, 50)], "#e17055", "#8e3b26", 3),
    rect(-66, -48, 132, 16, "#d35400", "#8e3b26", 2), said(None, "flower pot", (-60, 6, 120, 24), 16)])
SHELF = [rect(90, 150, 220, 200, "#8e6e53", OUTLINE), rect(100, 160, 200, 80, "#a1887f"),
         rect(100, 250, 200, 80, "#a1887f"), rect(600, 80, 120, 90, "#74b9ff", OUTLINE)]
piece_puzzle("CatPuzzle02", "#c7ecee", "#7f8c8d", "The flower pot looks heavy...", POT,
             (470, 330), (700, 330), (470, 320), SHELF)

# =========================================================================================
# CatPuzzle03: the rope
# =========================================================================================

ROPE_BASKET = plain("choice_RopeBasket", [
    rect(-3, -300, 6, 240, "#a0522d"),
    poly([(-55, 40), (-45, -60), (45, -60), (55, 40)], "#c8a165", OUTLINE),
    rect(-45, -30, 90, 4, "#9c7a45"), rect(-50, 0, 100, 4, "#9c7a45"), rect(-53, 26, 106, 4, "#9c7a45"),
    said(None, "tap to cut the rope", (-120, 48, 240, 24), 18, color="#2d3436")])
FALLING_BASKET = plain("choice_FallenBasket", [
    poly([(-55, 40), (-45, -60), (45, -60), (55, 40)], "#c8a165", OUTLINE),
    rect(-45, -30, 90, 4, "#9c7a45"), rect(-50, 0, 100, 4, "#9c7a45")])
ROPE_END = plain("choice_RopeEnd", [rect(-3, 0, 6, 60, "#a0522d"), poly([(-6, 60), (6, 60), (0, 70)], "#a0522d")])

# The cat-button clip of CatPuzzle03: the basket falls and the cat jumps out; catBtn is one
# placement over all 58 frames, so the button armed on frame 1 stays the same.
sym("choice_CatClip03", [
    put(ROPE_END, 0, -300, frames=[1, 58]),
    put(FALLING_BASKET, 0, -40, frames=[1, 30], to={"x": 0, "y": 80}),
    put(FALLING_BASKET, 0, 80, frames=[31, 58]),
    put(CAT_BTN, 0, -70, "catBtn", frames=[1, 58], to={"x": 110, "y": 90}),
], frames=58)

sym("CatPuzzle03", room("#dff9fb", "#95afc0") + [
    rect(0, 0, 800, 40, "#535c68"), rect(380, 34, 40, 12, "#2d3436"),
    title("A basket hangs from the ceiling"),
    put(EARS, 400, 180, "catBtn", frames=1),
    put(ROPE_BASKET, 400, 250, "movie1", frames=1),
    put("choice_CatClip03", 400, 300, "movie2", frames=2),
], frames=2)

# =========================================================================================
# True/false puzzles
# =========================================================================================

FALSE_BTN = sym("choice_FalseBtn", [
    rrect(-80, -34, 160, 68, 18, "#d63031", "#7b1f1f", 4), said(None, "FALSE", (-80, -16, 160, 34), 28)],
    button=True)
TRUE_BTN = sym("choice_TrueBtn", [
    rrect(-80, -34, 160, 68, 18, "#00b894", "#00634f", 4), said(None, "TRUE", (-80, -16, 160, 34), 28)],
    button=True)
CROSS = plain("choice_Cross", [poly([(-60, -44), (-44, -60), (60, 44), (44, 60)], "#d63031", "#7b1f1f", 3),
                               poly([(60, -44), (44, -60), (-60, 44), (-44, 60)], "#d63031", "#7b1f1f", 3)])
CURTAIN_L = plain("choice_CurtainL", [rect(-90, -130, 180, 260, "#8e44ad", "#4a235a", 3),
                                      rect(-50, -130, 8, 260, "#7d3c98"), rect(20, -130, 8, 260, "#7d3c98")])


def failure_clip(name, last):
    """Grows a red cross over the question, then holds it with a try-again line."""
    half = max(2, last // 2)
    return sym(name, [
        rect(-400, -240, 800, 480, "#00000055"),
        put(CROSS, 0, -20, frames=[1, half], to={"x": 0, "y": -20, **scale(1.2)}, **scale(0.2)),
        put(CROSS, 0, -20, frames=[half + 1, last], **scale(1.2)),
        said(None, "Wrong! Try again", (-200, 80, 400, 40), 32, color="#ffffff"),
    ], frames=last)


def question_board(question, colour):
    return [rrect(120, 104, 560, 150, 24, colour, OUTLINE, 4),
            said(None, question, (140, 138, 520, 40), 28, color="#ffffff"),
            said(None, "True or false?", (140, 192, 520, 30), 22, color="#fff27a")]


# CatPuzzle04: the cat-button clip opens the curtains on the cat.
failure_clip("choice_Fail04", 26)
sym("choice_CatClip04", [
    rect(-260, -120, 520, 240, "#2d3436"),
    put(CAT_BTN, 0, 30, "catBtn", frames=[1, 51]),
    put(CURTAIN_L, -130, 0, frames=[1, 30], to={"x": -300, "y": 0}),
    put(CURTAIN_L, 130, 0, frames=[1, 30], to={"x": 300, "y": 0}),
    put(CURTAIN_L, -300, 0, frames=[31, 51]),
    put(CURTAIN_L, 300, 0, frames=[31, 51]),
], frames=51)
sym("CatPuzzle04", room("#ffeaa7", "#b8860b") + [
    title("Quiz time!"),
    *question_board("Cats purr when they are happy.", "#0984e3"),
    put(FALSE_BTN, 260, 330, "falseBtn", frames=1),
    put(TRUE_BTN, 540, 330, "trueBtn", frames=1),
    put("choice_Fail04", 400, 240, "movFrame2", frames=2),
    put("choice_CatClip04", 400, 330, "movFrame3", frames=3),
], frames=3)

# The others: movFrame1 is a plain decoration, movFrame3 opens a box on the cat.
GIFT_OPEN = plain("choice_OpenGift", [
    rect(-70, 0, 140, 80, "#e84393", OUTLINE, 3), rect(-10, 0, 20, 80, "#fdcb6e"),
    poly([(-80, -6), (-60, -40), (60, -40), (80, -6)], "#fd79a8", OUTLINE, 3)])
QUESTION_MARK = plain("choice_QuestionMark", [ell(0, 0, 34, 34, "#fdcb6e", OUTLINE, 3),
                                              text(None, "?", (-30, -26, 60, 52), 44, color="#2d3436")])


def reveal_clip(name):
    """A gift box whose lid flies off; the cat (one placement over all frames) rises out."""
    return sym(name, [
        put(GIFT_OPEN, 0, 40, frames=[1, 12]),
        put(CAT_BTN, 0, 40, "catBtn", frames=[1, 12], to={"x": 0, "y": -20}),
        rect(-70, 40, 140, 80, "#e84393", OUTLINE, 3),
        rect(-10, 40, 20, 80, "#fdcb6e"),
    ], frames=12, stops=[12])


# The looks of the true/false rows: failure clip and its length, question, colours.
TRUE_FALSE = {
    "CatPuzzle05": ("choice_Fail05", 32, "A cat has four legs.", "#6c5ce7", "#dff9fb", "#74b9ff"),
    "CatPuzzle07": ("choice_Fail07", 34, "Kittens are born with closed eyes.", "#00b894", "#ffeaa7", "#e1b12c"),
    "CatPuzzle08": ("choice_Fail08", 30, "Cats sleep most of the day.", "#e17055", "#fab1a0", "#b33939"),
    "CatPuzzle09": ("choice_Fail09", 18, "Cats feel with their whiskers.", "#0984e3", "#c7ecee", "#7f8c8d"),
    "CatPuzzle10": ("choice_Fail10", 119, "A cat can jump higher than itself.", "#d63031", "#f6e58d", "#c8a165"),
    "CatPuzzle11": ("choice_Fail11", 68, "Baby cats are called kittens.", "#2d3436", "#e8daef", "#8e44ad"),
}

for puzzle in [i for i, row in CHOICE.items() if row["mechanism"] == "true-false" and i in TRUE_FALSE]:
    fail, last, question, board, wall, floor = TRUE_FALSE[puzzle]
    failure_clip(fail, last)
    reveal = reveal_clip(puzzle + "_reveal")
    sym(puzzle, room(wall, floor) + [
        title("Quiz time!"),
        *question_board(question, board),
        put(QUESTION_MARK, 400, 400, "movFrame1", frames=1),
        put(FALSE_BTN, 240, 320, "falseBtn", frames=1),
        put(TRUE_BTN, 560, 320, "trueBtn", frames=1),
        put(fail, 400, 240, "movFrame2", frames=2),
        put(reveal, 400, 330, "movFrame3", frames=3),
    ], frames=3)

# =========================================================================================
# CatPuzzle06: roll the cart away, then open the box
# =========================================================================================

BALL_BTN = sym("choice_BallBtn", [
    ell(0, 0, 30, 30, "#e84393", "#8e1e56", 3), rect(-26, -3, 52, 6, "#ffffff"),
    said(None, "push", (-40, 32, 80, 22), 16, color="#2d3436")], button=True)
CART = plain("choice_Cart", [
    rect(-90, -40, 180, 70, "#636e72", "#2d3436", 3), rect(-80, -30, 160, 20, "#b2bec3"),
    ell(-55, 40, 16, 16, "#2d3436"), ell(55, 40, 16, 16, "#2d3436"),
    said(None, "cart", (-60, -6, 120, 26), 18)])
# The cart clip rests on frame 1 and rolls to the right over frames 2 to 40.
sym("choice_CartClip06", [
    put(CART, 0, 0, frames=[1, 40], to={"x": 330, "y": 0}),
    put(BALL_BTN, 0, -72, "ballBtn", frames=[1, 40], to={"x": 330, "y": -72}),
], frames=40, stops=[1, 40])

BOX_LOOK = [rect(-90, -70, 180, 140, "#c98b4b", OUTLINE, 3), rect(-90, -70, 180, 26, "#a86d33", OUTLINE, 3),
            rect(-10, -70, 20, 140, "#e0b070")]
BOX_BTN = sym("choice_BoxBtn", BOX_LOOK + [said(None, "box", (-60, -40, 120, 30), 22)], button=True)
# The wrong box: it shakes (drawn over the box, so the box takes no tap meanwhile) and says why.
WRONG_LOOK = plain("choice_WrongBoxLook", BOX_LOOK + [said(None, "Stuck!", (-80, -6, 160, 30), 24, color="#d63031")])
sym("choice_WrongBox06", [
    put(WRONG_LOOK, 0, 0),
    put(WRONG_LOOK, -6, 0, frames=[1, 25], to={"x": 6, "y": 0}),
    put(WRONG_LOOK, 6, 0, frames=[26, 50], to={"x": -6, "y": 0}),
    put(WRONG_LOOK, -6, 0, frames=[51, 75], to={"x": 6, "y": 0}),
    put(WRONG_LOOK, 0, 0, frames=[76, 100]),
    said(None, "The cart is in the way", (-160, -120, 320, 30), 20, color="#2d3436"),
], frames=100)
OPEN_BOX = sym("choice_OpenBox06", [
    rect(-90, -40, 180, 110, "#c98b4b", OUTLINE, 3),
    poly([(-90, -40), (-150, -90), (-120, -110), (-80, -50)], "#a86d33", OUTLINE, 3),
    poly([(90, -40), (150, -90), (120, -110), (80, -50)], "#a86d33", OUTLINE, 3),
    put(CAT_BTN, 0, -30, "catBtn"),
], stops="all")
# The box clip: 1 closed (boxBtn, kept over frames 1 and 2), 2 the wrong box, 3 open on the cat.
sym("choice_BoxClip06", [
    put(BOX_BTN, 0, 0, "boxBtn", frames=[1, 2]),
    put("choice_WrongBox06", 0, 0, "boxFrame2", frames=2),
    put(OPEN_BOX, 0, 0, "boxFrame3", frames=3),
], frames=3, stops=[1, 2, 3])

sym("CatPuzzle06", room("#dfe6e9", "#6d4c41") + [
    rect(560, 60, 160, 120, "#74b9ff", OUTLINE), title("Who is in the box?"),
    put("choice_BoxClip06", 300, 220, "movFrame1"),
    put("choice_CartClip06", 300, 345, "movFrame2"),
], frames=1, stops=[1])


def main():
    check_drawn("choice", CHOICE, SYMBOLS)
    first.write_art("scenes-choice.json", SYMBOLS)


if __name__ == "__main__":
    main()
