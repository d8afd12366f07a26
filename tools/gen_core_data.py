"""Writes data/episodes.xml and data/supported-languages.json, and checks that the language
files hold every text those name. The texts themselves are kept in data/lang/<id>.json (the
level scenes' own, from id 300 on, come from tools/scene_texts.py).
Run from anywhere: python3 tools/gen_core_data.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_texts import LANGS  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

# Hint of every level scene: ("n", noun) for a hiding object, ("m", key) for a mechanism.
HINT = {
 # location scenes, first series
 "Backyard1": ("n", "birdhouse"), "Backyard2": ("n", "gate"), "Backyard3": ("n", "window"), "Backyard4": ("n", "foodtable"),
 "BedMumbai1": ("n", "toyhorse"), "BedMumbai2": ("n", "desk"), "BedMumbai3": ("n", "door"), "BedMumbai4": ("n", "stick"),
 "BedMumbai5": ("n", "clock"), "BedMumbai6": ("n", "pants"),
 "Bedroom1": ("n", "cupboard"), "Bedroom2": ("n", "door"), "Bedroom3": ("n", "drawer"), "Bedroom4": ("n", "painting"), "Bedroom5": ("n", "vase"),
 "BedroomMumbai1": ("n", "lamp"), "BedroomMumbai2": ("n", "slippers"), "BedroomMumbai3": ("n", "wardrobe"),
 "Canteen1": ("n", "pigeon"), "Canteen2": ("n", "sidedoor"), "Canteen3": ("n", "pot"), "Canteen4": ("n", "table"), "Canteen5": ("n", "bottle"),
 "CarParking": ("m", "cars"),
 "Chinese1_1": ("n", "luckycat"), "Chinese1_2": ("n", "bonsai"), "Chinese1_3": ("n", "lantern"), "Chinese1_4": ("n", "pagoda"), "Chinese1_5": ("n", "pond"),
 "DhobiGhat1": ("n", "washerman"), "DhobiGhat2": ("n", "clothesline"), "DhobiGhat3": ("n", "bucket"), "DhobiGhat4": ("n", "laundry"), "DhobiGhat5": ("n", "boat"),
 # location scenes, second series
 "DogNBed1": ("n", "dogbed"), "DogNBed2": ("n", "kennel"), "DogNBed3": ("n", "basket"), "DogNBed4": ("n", "sofa"),
 "FishMarketLevel1": ("n", "fishbasket"), "FishMarketLevel2": ("n", "fishseller"), "FishMarketLevel3": ("n", "fishseller"),
 "FishMarketLevel4": ("n", "fishseller"), "FishMarketLevel5": ("n", "crow"),
 "PackerMovers1": ("n", "carton"), "PackerMovers2": ("n", "truck"),
 "RestaurentKitchen1": ("n", "potlid"), "RestaurentKitchen2": ("n", "trolley"), "RestaurentKitchen3": ("n", "tap"),
 "RestaurentKitchen4": ("n", "oven"), "RestaurentKitchen5": ("n", "fridge"),
 "RoadSide1": ("n", "box"), "RoadSide2": ("n", "fruitcart"), "RoadSide3": ("n", "bench"), "RoadSide4": ("n", "garbagebin"),
 "RoadSideParking": ("m", "dogs"),
 "ShoeShop1": ("n", "gumboots"), "ShoeShop2": ("n", "shoebox"), "ShoeShop3": ("n", "sizebox"), "ShoeShop4": ("n", "shelf"),
 "ShoeShop5": ("n", "stool"), "ShoeShop6": ("n", "mirror"),
 "SlideMumbai1": ("n", "pendulum"), "SlideMumbai2": ("n", "seesaw"), "SlideMumbai3": ("n", "ridecar"), "SlideMumbai4": ("n", "swing"),
 "StoreRoom1": ("n", "barrel"), "StoreRoom2": ("n", "sacks"), "StoreRoom3": ("n", "ladder"), "StoreRoom4": ("n", "trunk"),
 "StoreRoom5": ("n", "shelf"), "StoreRoom6": ("n", "broom"),
 "YardMumbai1": ("n", "bird"), "YardMumbai2": ("n", "bicycle"), "YardMumbai3": ("n", "drain"), "YardMumbai4": ("n", "letterbox"), "YardMumbai5": ("n", "sewer"),
 # trigger scenes
 "Level4": ("m", "bird"), "Level13": ("m", "bottle"), "Level16": ("m", "horn"), "Level17": ("m", "clock"), "Level19": ("m", "rat"),
 "Level20": ("m", "wool"), "Level21": ("m", "child"), "Level22": ("m", "window"), "Level23": ("m", "radio"), "Level24": ("m", "knock"),
 "Level28": ("m", "trap"), "Level31": ("m", "flower"), "Level32": ("m", "window"), "Level33": ("m", "fanlight"), "Level34": ("m", "turnmirror"),
 "Level41": ("m", "knockover"), "Level60": ("m", "switch"), "Level61": ("m", "switch"), "Level62": ("m", "switch"), "Level66": ("m", "poke"),
 # direct and relay scenes
 "Level1": ("m", "plain"), "Level3": ("m", "cloth"), "Level26": ("m", "plain"), "Level58": ("m", "plain"),
 "Level6": ("m", "loop"), "Level14": ("m", "frame"), "Level29": ("m", "wash"), "Level39": ("m", "loop"),
 "Level42": ("m", "ball"), "Level43": ("m", "book"), "Level44": ("m", "car"), "Level45": ("m", "ac"), "Level46": ("m", "switch"),
 "Level51": ("m", "cuckoo"), "Level52": ("m", "remote"), "Level53": ("m", "fish"), "Level54": ("m", "phone"),
 # grid scenes
 "Level11": ("m", "basket"), "Level12": ("m", "basket"), "Level5": ("m", "basket"),
 "Level18": ("m", "realcat"), "Level35": ("m", "realcat"), "Level36": ("m", "realcat"),
 "Level47": ("m", "realcat"), "Level48": ("m", "realcat"), "Level49": ("m", "realcat"),
 "Level55": ("m", "under"), "Level56": ("m", "under"), "Level57": ("m", "under"),
 # tile puzzles
 "Level2": ("m", "wholecat"), **{f"Spell{i}": ("m", "tiles") for i in range(2, 13)},
 # tutorial
 "Tutorial_04": ("fixed", "69"),
 # peek scenes
 "Level7": ("m", "hole"), "Level9": ("m", "bell"), "Level10": ("m", "moving"), "Level25": ("m", "blink"), "Level27": ("m", "jump"),
 "Level30": ("m", "patient"), "Level37": ("m", "patient"), "Level40": ("m", "blink"),
 # pick scenes and the dice
 "Level50": ("m", "mirrors"), "Level59": ("m", "doors"), "Level63": ("m", "doors"), "Level64": ("m", "doors"), "Level65": ("m", "doors"),
 "Level38": ("m", "dice"),
 # choice puzzles
 "CatPuzzle01": ("m", "piece"), "CatPuzzle02": ("m", "piece"), "CatPuzzle03": ("m", "rope"), "CatPuzzle06": ("m", "cart"),
 **{f"CatPuzzle{i:02d}": ("m", "choice") for i in (4, 5, 7, 8, 9, 10, 11)},
}

# The rows fixed for episodes 0 to 6: (name, langid, icon, taps, [(level, hint id or None)]).
FIXED = [
 ("Tutorial", "58", "MenuItem_1", 17, [("Tutorial_01", None), ("Tutorial_02", None), ("Tutorial_03", None), ("Tutorial_04", "69")]),
 ("The Prelude", "36", "MenuItem_1", 23, [("Level13", "70"), ("Level19", "71"), ("Level11", "72"), ("Level4", "73"), ("Level6", "74"), ("Level2", "75")]),
 ("Roll the dice", "50", "MenuItem_2", 34, [("Bedroom1", "76"), ("Level9", "77"), ("Level35", "78"), ("Level7", "79"), ("PackerMovers1", "80"),
   ("CarParking", "81"), ("Spell2", "82"), ("Level10", "83"), ("Level20", "84"), ("Level23", "85")]),
 ("Collar your kitty", "51", "MenuItem_3", 30, [("RoadSide4", "86"), ("DhobiGhat5", "87"), ("Level57", "88"), ("Backyard4", "89"), ("Canteen3", "90"),
   ("Level28", "91"), ("Level32", "92"), ("Bedroom2", "93"), ("Level17", "94"), ("Spell3", "95")]),
 ("The cookie crumbles", "48", "MenuItem_4", 35, [("Backyard1", "96"), ("FishMarketLevel2", "97"), ("Level24", "98"), ("RoadSide1", "99"),
   ("RestaurentKitchen4", "100"), ("Level41", "101"), ("DhobiGhat3", "102"), ("Level49", "78"), ("Canteen4", "103"), ("BedroomMumbai2", "104")]),
 ("Quench your thirst", "40", "MenuItem_5", 33, [("Level14", "105"), ("RoadSideParking", "106"), ("Level12", "107"), ("Canteen1", "108"),
   ("Level21", "109"), ("Level16", "110"), ("RestaurentKitchen3", "111"), ("Level22", "112"), ("Level36", "78"), ("Spell4", "113")]),
 ("Find your friend", "42", "MenuItem_6", 30, [("Level52", "114"), ("DhobiGhat2", "115"), ("Level50", "116"), ("FishMarketLevel3", "117"),
   ("RoadSide2", "118"), ("Level51", "119"), ("Chinese1_5", "120"), ("Level46", "121"), ("StoreRoom1", "122"), ("DogNBed4", "123")]),
]

# Episodes 7 to 15: every level scene class the fixed rows leave out, each toy scene in its own episode.
OURS = [
 ("Chase the wool", "45", "MenuItem_7", 30, ["RoadSide3", "Level1", "Backyard2", "Level42", "Level5", "BedMumbai1", "Level25",
   "Spell5", "Canteen2", "Level60", "CatPuzzle01"]),
 ("Catch the mouse", "49", "MenuItem_8", 32, ["ShoeShop3", "Level26", "Bedroom3", "Level43", "Level18", "Chinese1_1", "Level63",
   "Spell6", "StoreRoom2", "Level31", "CatPuzzle02"]),
 ("Something fishy", "46", "MenuItem_9", 36, ["RestaurentKitchen2", "Level58", "DhobiGhat4", "Level44", "Level47", "Level27", "ShoeShop1",
   "Spell7", "YardMumbai1", "Level61", "CatPuzzle03", "BedMumbai2"]),
 ("Time for a nap", "39", "MenuItem_10", 36, ["DhobiGhat1", "Level3", "Bedroom4", "Level45", "Level48", "Level64", "Chinese1_2",
   "Spell8", "SlideMumbai1", "Level62", "CatPuzzle04", "FishMarketLevel4"]),
 ("Bounce around", "43", "MenuItem_11", 38, ["DogNBed3", "Level29", "Backyard3", "Level53", "Level55", "Level30", "ShoeShop2",
   "Spell9", "StoreRoom3", "Level33", "CatPuzzle05", "BedMumbai3"]),
 ("Early bird", "38", "MenuItem_12", 38, ["YardMumbai3", "Level39", "BedroomMumbai1", "Level54", "Level56", "Level65", "Chinese1_3",
   "Spell10", "PackerMovers2", "Level34", "CatPuzzle06", "DogNBed1"]),
 ("Fly away", "41", "MenuItem_13", 40, ["FishMarketLevel1", "RestaurentKitchen1", "Bedroom5", "Level37", "ShoeShop4", "Level38",
   "YardMumbai2", "Spell11", "StoreRoom4", "Level66", "CatPuzzle07", "SlideMumbai3"]),
 ("Deep blue sea", "47", "MenuItem_14", 40, ["SlideMumbai2", "Level40", "BedroomMumbai3", "Level59", "Chinese1_4", "RestaurentKitchen5",
   "ShoeShop5", "Spell12", "YardMumbai4", "CatPuzzle08", "DogNBed2", "CatPuzzle09"]),
 ("Tangled up", "44", "MenuItem_15", 42, ["BedMumbai4", "Canteen5", "FishMarketLevel5", "BedMumbai5", "ShoeShop6", "StoreRoom5",
   "YardMumbai5", "SlideMumbai4", "StoreRoom6", "BedMumbai6", "CatPuzzle10", "CatPuzzle11"]),
]

# Each toy scene and the episode number its toy clip asks about: the location scenes' table.
with open(os.path.join(DATA, "levels", "location.json"), encoding="utf-8") as f:
    TOYS = {row["id"]: row["toyClip"] for row in json.load(f)["scenes"] if row.get("toyClip")}

# Hint ids: the fixed ones as given; ours reuse the id of a hint already written the same way.
hints = {}            # id -> key
key_to_id = {}
for _, _, _, _, levels in FIXED:
    for lv, hid in levels:
        if hid is None:
            continue
        key = HINT[lv]
        if hid in hints:
            assert hints[hid] == key, (hid, lv)
        hints[hid] = key
        key_to_id.setdefault(key, hid)
free_ids = [str(i) for i in range(124, 204)]

episodes = []
for name, langid, icon, taps, levels in FIXED:
    episodes.append((name, langid, icon, taps, levels))
for name, langid, icon, taps, names in OURS:
    levels = []
    for lv in names:
        key = HINT[lv]
        if key not in key_to_id:
            hid = free_ids.pop(0)
            key_to_id[key] = hid
            hints[hid] = key
        levels.append((lv, key_to_id[key]))
    episodes.append((name, langid, icon, taps, levels))

# Checks of the plan.
used = [lv for e in episodes for lv, _ in e[4]]
assert len(used) == len(set(used)), "a level is used twice"
assert set(used) == set(HINT) | {"Tutorial_01", "Tutorial_02", "Tutorial_03"}, set(HINT) ^ set(used)
assert len(used) == 166, len(used)
for lv, n in TOYS.items():
    idx = [i for i, e in enumerate(episodes) if lv in [l for l, _ in e[4]]][0]
    assert idx == n - 1, (lv, idx, n)

# The bonus minigame's settings of every episode after the tutorial: more faces, falling
# faster, the further the episode.
def minigame(i):
    if i == 0:
        return ""
    return (f' cat="{6 + i}" dog="{2 + i // 2}" duration="{round(4.5 - 0.15 * i, 2):g}"'
            f' interval="{round(1.0 - 0.03 * i, 2):g}"')

# episodes.xml
out = ['<?xml version="1.0" encoding="utf-8"?>', "<episodes>"]
for i, (name, langid, icon, taps, levels) in enumerate(episodes):
    out.append(f'\t<episode id="{i}" langid="{langid}" icon="{icon}" taps="{taps}" name="{name}"{minigame(i)}>')
    for j, (lv, hid) in enumerate(levels):
        if hid is None:
            out.append(f'\t\t<level id="{lv}" langid=""/>')
        else:
            lid = hid if (i == 0 and lv == "Tutorial_04") or (i == 1 and j < 2) else ""
            out.append(f'\t\t<level id="{lv}" hintText="{hid}" langid="{lid}"/>')
    out.append("\t</episode>")
out.append("</episodes>")
open(os.path.join(DATA, "episodes.xml"), "w").write("\n".join(out) + "\n")

# supported-languages.json
NAMES = ["English", "Arabic", "French", "German", "Italian", "Japanese", "Korean", "Portuguese", "Russian",
         "Simplified Chinese", "Spanish", "Traditional Chinese"]
ORDER = ["en", "ar", "fr", "de", "it", "ja", "ko", "pt", "ru", "zh-CN", "es", "zh-TW"]
assert ORDER == LANGS
json.dump({"language": {"langs": [{"name": n, "id": i} for n, i in zip(NAMES, ORDER)]}},
          open(os.path.join(DATA, "supported-languages.json"), "w"), ensure_ascii=False, indent=2)

# The language files hold every text that the episodes name.
named = {lid for _, lid, _, _, _ in episodes} | {hid for e in episodes for _, hid in e[4] if hid}
for lang in LANGS:
    with open(os.path.join(DATA, "lang", lang + ".json"), encoding="utf-8") as f:
        have = {s["id"] for s in json.load(f)["strings"]["string"]}
    missing = sorted(named - have, key=int)
    if missing:
        raise SystemExit("lang/%s.json lacks the texts %s" % (lang, ", ".join(missing)))
print("episodes", len(episodes), "levels", len(used), "hint ids", len(hints),
      "ours from 124 to", max(int(h) for h in hints))
