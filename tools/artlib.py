"""The drawing, colour and writing pieces that the art generators share: leaf looks, text
fields, symbol placements, the colour spelling of the art format and the file writer.
See data/art/README.md for the format these build."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def leaf(kind, value, fill=None, line=None, lw=2, **kw):
    """A leaf look: its shape, then fill, outline and any other field that is not None."""
    c = {kind: value}
    if fill is not None:
        c["fill"] = fill
    if line:
        c["line"] = line
        c["lineWidth"] = lw
    c.update({k: v for k, v in kw.items() if v is not None})
    return c


def outlined(default_line=None, default_lw=2):
    """rect, rrect, ell and poly whose outline is default_line unless a call names another."""
    def rect(x, y, w, h, fill, line=default_line, lw=default_lw, **kw):
        return leaf("rect", [x, y, w, h], fill, line, lw, **kw)

    def rrect(x, y, w, h, r, fill, line=default_line, lw=default_lw, **kw):
        return leaf("roundRect", [x, y, w, h, r], fill, line, lw, **kw)

    def ell(cx, cy, rx, ry, fill, line=default_line, lw=default_lw, **kw):
        return leaf("ellipse", [cx, cy, rx, ry], fill, line, lw, **kw)

    def poly(pts, fill, line=default_line, lw=default_lw, **kw):
        return leaf("polygon", [list(p) for p in pts], fill, line, lw, **kw)

    return rect, rrect, ell, poly


def text(name, s, box, size=22, color="#ffffff", bold=True, align="center", **kw):
    """A text field; its name only when it has one."""
    c = {"text": s, "box": list(box), "size": size, "color": color, "bold": bold, "align": align}
    if name:
        c["name"] = name
    c.update({k: v for k, v in kw.items() if v is not None})
    return c


def place(symbol, x=0, y=0, name=None, frames=None, to=None, **kw):
    """An instance of a symbol, with its name, frame span and linear move when given."""
    c = {"symbol": symbol, "x": x, "y": y}
    if name:
        c["name"] = name
    if frames is not None:
        c["frames"] = frames
    if to is not None:
        c["to"] = to
    c.update({k: v for k, v in kw.items() if v is not None})
    return c


def backing(leaves):
    """An invisible rectangle over the extent of these leaf looks: it takes the taps that fall in
    the open parts of an object drawn in strokes (between a table's legs, a line's poles)."""
    xs, ys = [], []
    for c in leaves:
        if "rect" in c or "roundRect" in c:
            x, y, w, h = (c.get("rect") or c["roundRect"])[:4]
            xs += [x, x + w]
            ys += [y, y + h]
        elif "ellipse" in c:
            cx, cy, rx, ry = c["ellipse"]
            xs += [cx - rx, cx + rx]
            ys += [cy - ry, cy + ry]
        elif "polygon" in c:
            xs += [p[0] for p in c["polygon"]]
            ys += [p[1] for p in c["polygon"]]
    x0, y0 = min(xs), min(ys)
    return leaf("rect", [x0, y0, max(xs) - x0, max(ys) - y0], "#00000000")


def art_colours(node):
    """Colours written "#rrggbbaa" in a generator become the art format's "#aarrggbb"."""
    if isinstance(node, dict):
        return {k: art_colours(v) for k, v in node.items()}
    if isinstance(node, list):
        return [art_colours(v) for v in node]
    if isinstance(node, str) and node.startswith("#") and len(node) == 9:
        return "#" + node[7:9] + node[1:7]
    return node


def write_json(rel_path, doc, ensure_ascii=True, final_newline=True):
    """Writes doc below the repository root, indented by one."""
    out = os.path.join(ROOT, rel_path)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=ensure_ascii)
        if final_newline:
            f.write("\n")
    return out


def scene_rows(family):
    """The rows of a scene family's table, data/levels/<family>.json, by id in table order."""
    with open(os.path.join(ROOT, "data", "levels", family + ".json"), encoding="utf-8") as f:
        return {row["id"]: row for row in json.load(f)["scenes"]}


def check_drawn(family, rows, symbols):
    """Fails, naming them, when rows of the family's table have no scene symbol."""
    missing = [i for i in rows if i not in symbols]
    if missing:
        raise SystemExit("%s rows with no drawing: %s" % (family, ", ".join(missing)))
