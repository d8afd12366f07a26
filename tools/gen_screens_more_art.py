"""Writes data/art/screens-more.json: the episode-complete, end and hint-shop screens' art."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

S = {}
def sym(name, children, **kw):
    d = dict(kw); d["children"] = children; S[name] = d

def rr(x, y, w, h, r, fill, **kw):
    return artlib.leaf("roundRect", [x, y, w, h, r], fill, **kw)
def rect(x, y, w, h, fill, **kw):
    return artlib.leaf("rect", [x, y, w, h], fill, **kw)
def ell(cx, cy, rx, ry, fill, **kw):
    return artlib.leaf("ellipse", [cx, cy, rx, ry], fill, **kw)
def poly(pts, fill, **kw):
    return artlib.leaf("polygon", [[round(a, 1), round(b, 1)] for a, b in pts], fill, **kw)
def text(name, box, size, color, bold=False, align="center", value=""):
    return {"name": name, **artlib.text(None, value, box, size, color, bold, align)}
def inst(symbol, x, y, name=None, **kw):
    d = artlib.place(symbol, x, y, name); d.update(kw); return d

DARK = "#2b2140"; CREAM = "#fff6e6"; ORANGE = "#ff8a3d"; BLUE = "#3d7bff"; GREEN = "#3dbb6a"; WHITE = "#ffffff"
SHADOW = "#40000000"

def star(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

# ---- a happy cat, shared by the episode-complete and end screens ------------------------
sym("more_HappyCat", [
    ell(0, 70, 70, 52, "#e09a4a"),                       # body
    ell(0, 0, 62, 54, "#f0aa5a"),                         # head
    poly([(-56, -22), (-44, -74), (-14, -46)], "#f0aa5a"),
    poly([(56, -22), (44, -74), (14, -46)], "#f0aa5a"),
    poly([(-46, -30), (-40, -60), (-22, -44)], "#ffc9c9"),
    poly([(46, -30), (40, -60), (22, -44)], "#ffc9c9"),
    poly([(-34, -2), (-22, -14), (-10, -2)], DARK),       # closed happy eyes
    poly([(-30, -2), (-22, -10), (-14, -2)], "#f0aa5a"),
    poly([(34, -2), (22, -14), (10, -2)], DARK),
    poly([(30, -2), (22, -10), (14, -2)], "#f0aa5a"),
    poly([(-6, 10), (6, 10), (0, 17)], "#e8344e"),        # nose
    ell(0, 26, 14, 9, DARK), ell(0, 22, 14, 7, "#f0aa5a"),  # smile
    rect(-70, 14, 34, 2, DARK), rect(36, 14, 34, 2, DARK),
    rect(-68, 22, 32, 2, DARK), rect(36, 22, 32, 2, DARK),
    ell(-26, 16, 9, 5, "#ffb3b3"), ell(26, 16, 9, 5, "#ffb3b3"),
    ell(-80, 40, 16, 14, "#f0aa5a"), ell(80, 40, 16, 14, "#f0aa5a"),   # paws up
])

# ---- episode-complete screen ---------------------------------------------------------
sym("more_ContinueBtn", [
    rr(-140, -26, 280, 60, 30, SHADOW),
    rr(-140, -30, 280, 60, 30, GREEN, line=WHITE, lineWidth=4),
], button=True)

def confetti(i):
    colours = ["#ff8a3d", "#ffd23d", "#3dbb6a", "#3d7bff", "#e8344e", "#c06cff"]
    x0 = 40 + (i * 97) % 720
    drift = ((i * 53) % 120) - 60
    y0 = -20 - (i * 37) % 140
    look = rect(-5, -9, 10, 18, colours[i % len(colours)]) if i % 2 else ell(0, 0, 7, 7, colours[i % len(colours)])
    look.update({"frames": [1, 138], "x": x0, "y": y0, "to": {"x": x0 + drift, "y": 500 + (i * 23) % 80}})
    return look

nec = [rect(0, 0, 800, 480, "#2f4a8a")]
for i in range(8):   # soft rays behind the cat
    a = math.radians(i * 45 + 22.5)
    nec.append(poly([(400, 250), (400 + 700 * math.cos(a - 0.17), 250 + 700 * math.sin(a - 0.17)),
                     (400 + 700 * math.cos(a + 0.17), 250 + 700 * math.sin(a + 0.17))], "#22ffffff"))
nec += [rect(0, 380, 800, 100, "#25396d")]
nec += [confetti(i) for i in range(26)]
nec += [
    dict(poly(star(0, 0, 30, 13), "#ffd23d"), frames=[1, 263], x=130, y=120, scaleX=0.2, scaleY=0.2,
         to={"x": 130, "y": 120, "scaleX": 1.2, "scaleY": 1.2}),
    dict(poly(star(0, 0, 30, 13), "#ffd23d"), frames=[1, 263], x=670, y=120, scaleX=0.2, scaleY=0.2,
         to={"x": 670, "y": 120, "scaleX": 1.2, "scaleY": 1.2}),
    inst("more_HappyCat", 400, 240, frames=[1, 40], scaleX=0.2, scaleY=0.2, to={"x": 400, "y": 220, "scaleX": 1, "scaleY": 1}),
    inst("more_HappyCat", 400, 220, frames=[41, 263]),
    dict(rr(-230, -52, 460, 104, 24, CREAM, line=ORANGE, lineWidth=5), frames=[1, 30], x=400, y=-80,
         to={"x": 400, "y": 72}),
    dict(rr(-230, -52, 460, 104, 24, CREAM, line=ORANGE, lineWidth=5), frames=[31, 263], x=400, y=72),
    inst("EP_WinTKU_240", 400, 86, frames=[31, 263]),
    inst("toy_not_found_236", 400, 358, name="toy_not_found"),
    inst("more_ContinueBtn", 400, 420, name="ad_btn"),
    text("ad_txt", [-130, -16, 260, 32], 22, WHITE, bold=True),
]
nec[-1].update({"x": 400, "y": 420})
sym("NewEpisodeComplete", nec, frames=263)

# ---- end screen ------------------------------------------------------------------------
sym("more_EndMenuBtn", [
    ell(0, 5, 40, 40, SHADOW), ell(0, 0, 40, 40, BLUE, line=WHITE, lineWidth=4),
    rect(-20, -20, 16, 16, WHITE), rect(4, -20, 16, 16, WHITE),
    rect(-20, 4, 16, 16, WHITE), rect(4, 4, 16, 16, WHITE),
], button=True)
arc = []
for k in range(0, 29):
    a = math.radians(-60 + k * 10)
    arc.append((22 * math.cos(a), 22 * math.sin(a)))
for k in range(28, -1, -1):
    a = math.radians(-60 + k * 10)
    arc.append((13 * math.cos(a), 13 * math.sin(a)))
sym("more_EndRestartBtn", [
    ell(0, 5, 40, 40, SHADOW), ell(0, 0, 40, 40, GREEN, line=WHITE, lineWidth=4),
    poly(arc, WHITE),
    poly([(4, -30), (22, -14), (-2, -8)], WHITE),
], button=True)
sym("more_Trophy", [
    poly([(-44, -60), (44, -60), (36, -10), (14, 12), (-14, 12), (-36, -10)], "#ffd23d", line="#c99a10", lineWidth=3),
    ell(-48, -38, 14, 18, "#00000000", line="#ffd23d", lineWidth=6),
    ell(48, -38, 14, 18, "#00000000", line="#ffd23d", lineWidth=6),
    rect(-8, 12, 16, 26, "#e0b020"),
    rr(-34, 36, 68, 18, 6, "#8a5a2b"),
    poly(star(0, -34, 16, 7), WHITE),
])
body = [rect(0, 0, 800, 480, "#3b2f5c"), rect(0, 360, 800, 120, "#2e2448")]
seed = 7
for i in range(16):
    seed = (seed * 1103515245 + 12345) % 2147483648; x = 20 + seed % 760
    seed = (seed * 1103515245 + 12345) % 2147483648; y = 15 + seed % 220
    if 270 < x < 530 and y < 270: x = (x + 300) % 760 + 20
    body.append(dict(poly(star(0, 0, 8, 3.5), "#ffe9a3"), x=x, y=y))
body += [
    inst("more_Trophy", 400, 170, frames=[1, 40], scaleX=0.1, scaleY=0.1, to={"x": 400, "y": 170, "scaleX": 1.6, "scaleY": 1.6}),
    inst("more_Trophy", 400, 170, frames=[41, 89], scaleX=1.6, scaleY=1.6),
    inst("more_HappyCat", -120, 300, frames=[1, 50], scaleX=0.8, scaleY=0.8, to={"x": 180, "y": 300, "scaleX": 0.8, "scaleY": 0.8}),
    inst("more_HappyCat", 180, 300, frames=[51, 89], scaleX=0.8, scaleY=0.8),
    inst("more_EndMenuBtn", 330, 560, name="menu_btn", frames=[60, 89], to={"x": 330, "y": 410}),
    inst("more_EndRestartBtn", 470, 560, name="restart_btn", frames=[60, 89], to={"x": 470, "y": 410}),
]
sym("EndScreenNew_198", body, frames=89)
sym("EndScreen", [inst("EndScreenNew_198", 0, 0, name="endScreen")])

# ---- hint shop overlay ---------------------------------------------------------------
sym("more_Blocker", [rect(0, 0, 800, 480, "#aa1a1230")], button=True)
sym("more_CloseBtn", [
    ell(0, 4, 26, 26, SHADOW), ell(0, 0, 26, 26, "#e8344e", line=WHITE, lineWidth=3),
    poly([(-12, -8), (-8, -12), (0, -4), (8, -12), (12, -8), (4, 0), (12, 8), (8, 12), (0, 4), (-8, 12), (-12, 8), (-4, 0)], WHITE),
], button=True)
sym("more_HintBulb", [
    ell(0, -10, 34, 36, "#ffd23d", line="#c99a10", lineWidth=3),
    rr(-16, 20, 32, 22, 6, "#b8b8c8"),
    rect(-16, 28, 32, 3, "#8a8aa0"), rect(-16, 35, 32, 3, "#8a8aa0"),
    ell(-10, -20, 8, 12, "#fff3b0"),
])
sym("HintStoreScreen", [
    inst("more_Blocker", 0, 0),
    rr(86, 66, 640, 300, 28, SHADOW),
    rr(80, 60, 640, 300, 28, CREAM, line=ORANGE, lineWidth=5),
    rr(80, 60, 640, 70, 28, ORANGE), rect(80, 100, 640, 30, ORANGE),
    text("txt", [110, 74, 580, 44], 28, WHITE, bold=True),
    inst("more_HintBulb", 580, 250, scaleX=1.5, scaleY=1.5),
    inst("more_CloseBtn", 712, 68, name="close_btn"),
    dict(rr(-80, -24, 160, 48, 24, BLUE), name="hint_ad_btn", x=600, y=400),
])
# the drawn hint_ad_btn is a plain clip the overlay hides
S["HintStoreScreen"]["children"][-1] = inst("more_HintAdBtn", 580, 330, name="hint_ad_btn")
sym("more_HintAdBtn", [rr(-80, -24, 160, 48, 24, BLUE, line=WHITE, lineWidth=3)], button=True)

# ---- settings screen ---------------------------------------------------------------
sym("more_MusicToggle", [
    # frame 1: music on
    dict(ell(0, 4, 44, 44, SHADOW), frames=[1, 2]),
    dict(ell(0, 0, 44, 44, GREEN, line=WHITE, lineWidth=4), frames=[1, 1]),
    dict(ell(0, 0, 44, 44, "#8a8aa0", line=WHITE, lineWidth=4), frames=[2, 2]),
    dict(ell(-10, 14, 10, 8, WHITE), frames=[1, 2]),
    dict(rect(-2, -22, 4, 36, WHITE), frames=[1, 2]),
    dict(poly([(2, -22), (18, -14), (18, -6), (2, -12)], WHITE), frames=[1, 2]),
    dict(poly([(-30, -26), (-24, -32), (30, 26), (24, 32)], "#e8344e"), frames=[2, 2]),
], frames=2, stops="all")
sym("more_GoogleBtn", [
    rr(-115, -20, 230, 48, 24, SHADOW),
    rr(-115, -24, 230, 48, 24, "#ff8a3d", line=WHITE, lineWidth=3),
    ell(-92, 0, 13, 13, WHITE), poly(star(-92, 0, 9, 4), "#ffd23d"),
    text("txt", [-76, -16, 186, 32], 20, WHITE, bold=True),
])
sym("more_SettingsPanel", [
    rr(-246, -132, 500, 270, 26, SHADOW),
    rr(-250, -136, 500, 270, 26, CREAM, line=ORANGE, lineWidth=5),
    inst("more_MusicToggle", -150, -40, name="music_toggle_btn"),
    inst("more_GoogleBtn", 100, -72, name="google_btn"),
    inst("Policy_btn_2832", 100, -4, name="policy_btn"),
    inst("Language_btn_2834", 100, 64, name="language_btn"),
])
sym("more_LanguageButton", [
    rr(-88, -20, 176, 44, 22, SHADOW),
    rr(-88, -24, 176, 44, 22, BLUE, line=WHITE, lineWidth=3),
    text("txt", [-82, -16, 164, 30], 18, WHITE, bold=True),
])
langs = [rr(-300, -146, 600, 300, 26, SHADOW), rr(-304, -150, 600, 300, 26, CREAM, line=ORANGE, lineWidth=5)]
for i in range(12):
    col, row = i % 3, i // 3
    langs.append(inst("more_LanguageButton", -196 + col * 196, -104 + row * 66, name="lang_%d" % i))
sym("more_LanguagePanel", langs)
sym("more_Gear", [
    poly(star(0, 0, 34, 26, n=8, rot=0), "#18ffffff"),
    ell(0, 0, 14, 14, "#00000000"),
])
sym("SettingsScreen", [
    rect(0, 0, 800, 480, "#3b6fb5"),
    rect(0, 400, 800, 80, "#2f5c98"),
    inst("more_Gear", 60, 150, scaleX=2.2, scaleY=2.2),
    inst("more_Gear", 730, 400, scaleX=1.6, scaleY=1.6),
    text("settings_txt", [150, 20, 500, 56], 40, WHITE, bold=True),
    inst("more_SettingsPanel", 400, 240, name="settings"),
    inst("more_LanguagePanel", 400, 250, name="languageSet"),
    text("version_txt", [16, 420, 420, 50], 15, "#e6eeff", align="left"),
    inst("more_CloseBtn", 750, 46, name="close_btn", scaleX=1.2, scaleY=1.2),
])

artlib.write_json(os.path.join("data", "art", "screens-more.json"), {"symbols": S}, ensure_ascii=False)
print(len(S), "symbols")
