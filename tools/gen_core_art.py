"""Writes data/art/core.json: the shell's panels, buttons, loader and transition."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

PANEL = "#fff6e6"; LINE = "#ff8a3d"; INK = "#2b2140"; ACCENT = "#7b5cff"

def text(name, s, box, size=20, color=INK, bold=False, align="center"):
    return artlib.text(name, s, box, size, color, bold, align)

def button_symbol(w, h, fill, label, size=22, color="#ffffff", with_txt=True):
    ch = [{"roundRect": [-w/2 + 3, -h/2 + 4, w, h, 14], "fill": "#40000000"},
          {"roundRect": [-w/2, -h/2, w, h, 14], "fill": fill, "line": "#ffffff", "lineWidth": 3}]
    ch.append(text("txt" if with_txt else "", label, [-w/2 + 6, -size*0.75, w - 12, size*1.5], size, color, True))
    return {"button": True, "children": ch}

S = {}
# Buttons of the shell's panels.
S["core_AcceptBtn"] = button_symbol(200, 56, "#3cb371", "I accept", 24)
S["core_DismissBtn"] = button_symbol(200, 56, "#d9534f", "Decline", 24)
S["core_PolicyBtn"] = button_symbol(200, 44, ACCENT, "Privacy policy", 18)
S["core_YesBtn"] = button_symbol(170, 56, "#3cb371", "Yes", 24)
S["core_NoBtn"] = button_symbol(170, 56, "#8a8f98", "No", 24)
S["core_CloseBtn"] = {"button": True, "children": [
    {"ellipse": [0, 0, 22, 22], "fill": "#d9534f", "line": "#ffffff", "lineWidth": 3},
    {"polygon": [[-9, -5], [-5, -9], [0, -4], [5, -9], [9, -5], [4, 0], [9, 5], [5, 9], [0, 4], [-5, 9], [-9, 5], [-4, 0]],
     "fill": "#ffffff"}]}

def blocker():
    return {"rect": [-400, -240, 800, 480], "fill": "#80000000"}

eula_lines = [
    "Please read this agreement before you play.",
    "1. This game is licensed to you for personal, non-commercial use on this device.",
    "2. The game keeps your progress, settings and language choice on this device only.",
    "3. Anonymous play statistics (levels started and finished, hints used) may be sent",
    "    to improve the game. No name, contact or account data is collected by the game.",
    "4. Optional videos are offered by an advertising service; watching one is your choice.",
    "5. The game is provided as is, without warranty of any kind.",
    "Tap \"I accept\" to agree and start playing, or \"Decline\" to close the game.",
]
eula = [{"rect": [0, 0, 800, 480], "fill": "#2b2140"},
        {"roundRect": [40, 24, 720, 432, 24], "fill": PANEL, "line": LINE, "lineWidth": 5},
        text("title_txt", "End-User License Agreement", [60, 40, 680, 40], 30, INK, True)]
y = 88
for ln in eula_lines:
    eula.append(text("", ln, [70, y, 660, 26], 17, INK, False, "left"))
    y += 29
eula += [{"symbol": "core_AcceptBtn", "name": "accept", "x": 240, "y": 400},
         {"symbol": "core_DismissBtn", "name": "dismiss", "x": 560, "y": 400},
         {"symbol": "core_PolicyBtn", "name": "policy_btn", "x": 400, "y": 348}]
S["core_EulaPanel"] = {"stops": [1], "children": eula}

S["core_RateDialog"] = {"stops": [1], "children": [
    blocker(),
    {"roundRect": [-250, -150, 500, 300, 24], "fill": PANEL, "line": LINE, "lineWidth": 5},
    {"polygon": [[0, -128], [9, -108], [30, -106], [14, -92], [19, -70], [0, -82], [-19, -70], [-14, -92], [-30, -106], [-9, -108]],
     "fill": "#ffc400", "line": "#e0a000", "lineWidth": 2},
    text("txt1", "", [-230, -62, 460, 40], 26, INK, True),
    text("txt2", "", [-230, -16, 460, 60], 19, INK),
    {"symbol": "core_YesBtn", "name": "rate", "x": -110, "y": 96},
    {"symbol": "core_NoBtn", "name": "exit", "x": 110, "y": 96},
    {"symbol": "core_CloseBtn", "name": "close_btn", "x": 232, "y": -132}]}

S["core_ExitDialog"] = {"stops": [1], "children": [
    blocker(),
    {"roundRect": [-230, -120, 460, 240, 24], "fill": PANEL, "line": LINE, "lineWidth": 5},
    text("txt", "", [-210, -80, 420, 80], 26, INK, True),
    {"symbol": "core_YesBtn", "name": "exit", "x": -105, "y": 60},
    {"symbol": "core_NoBtn", "name": "cancle", "x": 105, "y": 60}]}

# Tap feedback: a ring that widens and fades, then rests on an empty frame.
S["core_Ring"] = {"stops": [1], "children": [{"ellipse": [0, 0, 14, 14], "line": "#ffffff", "lineWidth": 4}]}
S["core_Clicker"] = {"frames": 8, "stops": [8], "children": [
    {"symbol": "core_Ring", "frames": [1, 7], "scaleX": 0.6, "scaleY": 0.6, "alpha": 1, "to": {"x": 0, "y": 0, "scaleX": 2.2, "scaleY": 2.2, "alpha": 0.1}}]}

# Letterbox bars outside the stage: kept above the screens, never in the way of a tap.
S["core_Mask"] = {"stops": [1], "children": [
    {"rect": [-400, -100, 400, 680], "fill": "#000000"},
    {"rect": [800, -100, 400, 680], "fill": "#000000"},
    {"rect": [0, -300, 800, 300], "fill": "#000000"},
    {"rect": [0, 480, 800, 300], "fill": "#000000"}]}

S["Main"] = {"stops": [1], "children": [
    {"rect": [0, 0, 800, 480], "fill": "#2b2140"},
    {"symbol": "core_RateDialog", "name": "rate_exit", "x": 400, "y": 240},
    {"symbol": "core_ExitDialog", "name": "exit", "x": 400, "y": 240},
    {"symbol": "HintsUsePopup_11", "name": "hint_available_popup", "x": 400, "y": 240},
    {"symbol": "core_Clicker", "name": "clicker", "x": -100, "y": -100},
    {"symbol": "core_EulaPanel", "name": "eula_mc", "x": 0, "y": 0},
    {"symbol": "core_Mask", "name": "mask_mc", "x": 0, "y": 0}]}

# Boot screen.
S["core_Presents"] = {"stops": [1], "children": [
    {"ellipse": [400, 190, 70, 70], "fill": "#ff8a3d"},
    {"polygon": [[342, 150], [352, 92], [382, 132]], "fill": "#ff8a3d"},
    {"polygon": [[458, 150], [448, 92], [418, 132]], "fill": "#ff8a3d"},
    {"ellipse": [375, 180, 9, 12], "fill": INK},
    {"ellipse": [425, 180, 9, 12], "fill": INK},
    {"polygon": [[392, 206], [408, 206], [400, 216]], "fill": "#ff4f7b"},
    text("", "Tapcat Studio", [150, 282, 500, 50], 40, "#ffffff", True),
    text("", "presents", [150, 334, 500, 34], 24, "#ffd9bf", False)]}
S["VARNLoader"] = {"stops": [1], "children": [
    {"rect": [0, 0, 800, 480], "fill": "#1d1630"},
    {"symbol": "core_Presents", "name": "presents", "x": 0, "y": 0, "alpha": 0},
    text("sound_credits", "Music and sounds made for this game", [150, 440, 500, 24], 14, "#9c8fc0")]}

# Busy indicator: dims the stage and turns a ring of dots.
dots = []
for i in range(8):
    import math
    a = i * math.pi / 4
    dots.append({"ellipse": [round(34 * math.cos(a), 1), round(34 * math.sin(a), 1), 8, 8], "fill": "#ffffff", "alpha": 0.3 + 0.7 * i / 7})
S["core_Spinner"] = {"children": dots}
S["Loader"] = {"frames": 24, "children": [
    {"rect": [0, 0, 800, 480], "fill": "#99000000"},
    {"symbol": "core_Spinner", "x": 400, "y": 220, "to": {"x": 400, "y": 220, "rotation": 345}},
    text("", "...", [300, 270, 200, 40], 30, "#ffffff", True)]}

# Level transition: a burst that opens from the tap point and fades away.
S["core_Burst"] = {"stops": [1], "children": [{"ellipse": [0, 0, 60, 60], "fill": "#ffd166"}]}
S["FullScreenTransition"] = {"frames": 40, "stops": [40], "children": [
    {"symbol": "core_Burst", "frames": [1, 18], "scaleX": 0.2, "scaleY": 0.2, "alpha": 0.9,
     "to": {"x": 0, "y": 0, "scaleX": 16, "scaleY": 16, "alpha": 0.9}},
    {"symbol": "core_Burst", "frames": [19, 39], "scaleX": 16, "scaleY": 16, "alpha": 0.9,
     "to": {"x": 0, "y": 0, "scaleX": 16, "scaleY": 16, "alpha": 0}}]}

artlib.write_json(os.path.join("data", "art", "core.json"), {"symbols": S}, final_newline=False)
