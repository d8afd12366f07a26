"""The desktop window under a virtual display (Xvfb): start, drive, capture, measure."""
import os, struct, subprocess, time, zlib


class Display:
    """An Xvfb server of its own, on a free display number."""
    def __init__(self, width, height):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(r)
        self.name = ":" + number.decode().strip()

    def env(self, **more):
        e = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")
        e.pop("SDL_VIDEODRIVER", None)
        e.update(more)
        return e

    def run(self, *args):
        return subprocess.run(list(args), env=self.env(), capture_output=True, text=True, timeout=30)

    def window(self, title, timeout=20):
        """The id of the first window with this title, once it is mapped."""
        end = time.time() + timeout
        while time.time() < end:
            r = self.run("xdotool", "search", "--onlyvisible", "--name", title)
            if r.returncode == 0 and r.stdout.split():
                return r.stdout.split()[0]
            time.sleep(0.2)
        raise RuntimeError(f"no window named {title!r}")

    def capture(self):
        """The whole screen as (width, height, rows of (r, g, b))."""
        r = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), capture_output=True, timeout=30)
        if r.returncode != 0:
            raise RuntimeError("xwd failed: " + r.stderr.decode())
        return read_xwd(r.stdout)

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


def read_xwd(data):
    f = struct.unpack(">25I", data[:100])
    header, width, height, order, bpp, stride, ncolors = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
    rmask, gmask, bmask = f[14], f[15], f[16]
    if bpp not in (24, 32):
        raise RuntimeError(f"xwd: {bpp} bits per pixel")
    size, little = bpp // 8, order == 0
    pix = data[header + 12 * ncolors:]
    shift = lambda m: (m & -m).bit_length() - 1
    rs, gs, bs = shift(rmask), shift(gmask), shift(bmask)
    rows = []
    for y in range(height):
        line = pix[y * stride:y * stride + width * size]
        row = []
        for x in range(0, width * size, size):
            v = int.from_bytes(line[x:x + size], "little" if little else "big")
            row.append(((v & rmask) >> rs, (v & gmask) >> gs, (v & bmask) >> bs))
        rows.append(row)
    return width, height, rows


def read_png(path):
    """An 8-bit RGB or RGBA PNG, not interlaced, as (width, height, rows of (r, g, b))."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and not interlace, "unsupported PNG"
            channels = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * channels
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def luma(img):
    w, h, rows = img
    return [[(299 * r + 587 * g + 114 * b) // 1000 for (r, g, b) in row] for row in rows]


def upscale2(lum):
    """Twice the size with bilinear filtering, as a stretched window shows a frame."""
    h, w = len(lum), len(lum[0])
    def axis(n):  # source index pairs and weights for each target index
        out = []
        for t in range(2 * n):
            f = max(0.0, t / 2 - 0.25)
            i0 = min(n - 1, int(f))
            out.append((i0, min(n - 1, i0 + 1), f - i0))
        return out
    xs, ys = axis(w), axis(h)
    rows = []
    for y0, y1, ty in ys:
        a, b = lum[y0], lum[y1]
        col = [a[x] * (1 - ty) + b[x] * ty for x in range(w)]
        rows.append([int(round(col[x0] * (1 - tx) + col[x1] * tx)) for x0, x1, tx in xs])
    return rows


def edge_widths(lum, step=6, strong=96):
    """The width in pixels of every strong edge of a luma image along rows and columns:
    the steps of a run that rises (or falls) by at least `strong` in total, each step at
    least `step`."""
    lines = lum + [list(col) for col in zip(*lum)]
    widths = []
    for line in lines:
        i, n = 0, len(line)
        while i < n - 1:
            d = line[i + 1] - line[i]
            if abs(d) < step:
                i += 1
                continue
            sign, j = (d > 0), i
            while j < n - 1 and abs(line[j + 1] - line[j]) >= step and ((line[j + 1] - line[j]) > 0) == sign:
                j += 1
            if abs(line[j] - line[i]) >= strong:
                widths.append(j - i)
            i = j
    return widths


def mean_difference(a, b):
    """Mean absolute difference of two luma images of one size."""
    return sum(abs(p - q) for ra, rb in zip(a, b) for p, q in zip(ra, rb)) / (len(a) * len(a[0]))


def write_png(path, img):
    w, h, rows = img
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def cpu_seconds(pid):
    """User plus system time of a process so far."""
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
