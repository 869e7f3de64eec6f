"""Shared drawing library for the frame generator.

Everything is drawn into palette-index canvases (numpy uint8 arrays) so that
one 256-colour table serves every frame.  Index 0 is pure white, which the
compositor treats as transparent; nothing a character is made of may use it.

Shapes are polygons in a character's local coordinates, mapped through an
affine transform, so a pose can rotate, flip, squash and stretch any part.
Each part is rasterised at 4x and thresholded (hard edges, no blending into
white), then painted inside a 2-pixel dark-brown ring.
"""

import math
import struct

import numpy as np
from PIL import Image, ImageDraw

SS = 4  # supersampling factor used for the hard-edged masks

# ---------------------------------------------------------------------------
# Palette

WHITE = 0
PALETTE = [(255, 255, 255)]
NAMES = {}


def _add(name, rgb):
    NAMES[name] = len(PALETTE)
    PALETTE.append(tuple(rgb))
    return NAMES[name]


def _ramp(name, base, shade, hi):
    _add(name, base)
    _add(name + "_sh", shade)
    _add(name + "_hi", hi)


_add("outline", (62, 38, 26))       # dark brown, the hard outer edge
_add("ink", (40, 26, 20))           # pupils, nostrils, mouth lines
_add("offwhite", (248, 246, 236))   # eyes, teeth, pages, tips
_add("offwhite_sh", (222, 216, 200))
_add("glint", (246, 246, 240))      # catch-lights in pupils (never pure white)
_add("mouth", (122, 30, 40))        # inside of an open mouth
_add("tongue", (236, 110, 120))
_add("blush", (244, 150, 150))
_ramp("chestnut", (164, 92, 48), (126, 66, 34), (196, 124, 74))    # Wobbin
_ramp("cream", (246, 226, 180), (222, 196, 146), (252, 240, 210))
_ramp("teal", (32, 150, 150), (20, 110, 112), (80, 190, 186))      # scarf
_ramp("lime", (140, 206, 52), (98, 160, 34), (186, 232, 108))      # Zindle
_ramp("orange", (244, 140, 36), (206, 100, 20), (252, 184, 96))    # spots, fox
_ramp("lavender", (186, 164, 222), (148, 126, 190), (214, 200, 240))  # Snibbet
_ramp("pink", (244, 146, 172), (210, 104, 136), (252, 190, 206))
_ramp("frog", (44, 166, 146), (28, 124, 108), (96, 204, 182))      # Kibby
_ramp("palegreen", (214, 238, 196), (184, 212, 164), (234, 248, 222))
_ramp("red", (214, 40, 44), (162, 22, 30), (244, 110, 104))
_ramp("peri", (132, 146, 228), (100, 112, 194), (170, 182, 244))   # Brovin
_ramp("green", (40, 132, 64), (26, 96, 46), (84, 172, 98))         # waistcoat
_ramp("olive", (124, 128, 52), (92, 96, 36), (160, 164, 84))       # shell
_ramp("tan", (206, 170, 112), (172, 136, 84), (228, 200, 148))     # tortoise skin
_ramp("grey", (142, 142, 148), (108, 108, 116), (178, 178, 184))   # Pelvin
_ramp("black", (44, 44, 50), (28, 28, 32), (80, 80, 92))           # bowler hat
_ramp("charcoal", (72, 70, 80), (52, 50, 60), (104, 102, 116))     # Mordle
_ramp("yellow", (250, 212, 40), (218, 168, 20), (254, 238, 130))
_ramp("earth", (132, 92, 58), (100, 68, 42), (162, 120, 80))
_ramp("wood", (176, 120, 64), (136, 88, 44), (206, 154, 96))
_ramp("honey", (236, 164, 30), (196, 124, 14), (252, 206, 90))
_ramp("pot", (92, 128, 166), (66, 96, 132), (136, 170, 204))      # glazed honey jar
_ramp("door", (120, 70, 40), (90, 50, 28), (150, 96, 60))
_ramp("grass", (96, 170, 64), (68, 132, 44), (140, 204, 100))
_ramp("steel", (168, 172, 180), (128, 132, 142), (206, 210, 216))
_ramp("box", (226, 84, 74), (186, 56, 52), (246, 136, 120))
_ramp("bookcover", (150, 50, 50), (112, 32, 36), (186, 86, 80))
_ramp("tick", (48, 168, 72), (30, 124, 52), (110, 210, 126))
_ramp("greyed", (168, 168, 168), (138, 138, 138), (196, 196, 196))
_ramp("gold", (214, 170, 56), (172, 130, 36), (240, 206, 110))
_add("hole", (48, 30, 22))
_add("dark", (30, 22, 18))

# the rest of the table is a plain grey ramp so that it is fully populated
while len(PALETTE) < 256:
    g = 16 + (len(PALETTE) * 7) % 200
    PALETTE.append((g, g, g))

PAL = np.array(PALETTE, dtype=np.uint8)


def C(name):
    """Palette index of a named colour."""
    return NAMES[name]


def shade_of(idx):
    """Shade index of a base colour (or the colour itself if it has none)."""
    for n, i in NAMES.items():
        if i == idx and (n + "_sh") in NAMES:
            return NAMES[n + "_sh"]
    return idx


def hi_of(idx):
    for n, i in NAMES.items():
        if i == idx and (n + "_hi") in NAMES:
            return NAMES[n + "_hi"]
    return idx


# ---------------------------------------------------------------------------
# Geometry helpers (local coordinates, y grows downwards)


def vec(angle_deg, length):
    """Direction of a limb: 0 = straight down, 90 = right, 180 = up, -90 = left."""
    a = math.radians(angle_deg)
    return (math.sin(a) * length, math.cos(a) * length)


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def ellipse(cx, cy, rx, ry, rot=0.0, n=40, a0=0.0, a1=360.0):
    """Polygon of an ellipse (or of an arc segment closed through its chord)."""
    pts = []
    r = math.radians(rot)
    cr, sr = math.cos(r), math.sin(r)
    full = abs(a1 - a0) >= 360
    steps = n if full else max(4, int(n * abs(a1 - a0) / 360) + 1)
    for i in range(steps + (0 if full else 1)):
        t = math.radians(a0 + (a1 - a0) * i / steps)
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def circle(cx, cy, r, n=32):
    return ellipse(cx, cy, r, r, n=n)


def capsule(p0, p1, r0, r1=None, n=16):
    """Tapered stadium from p0 (radius r0) to p1 (radius r1), as one polygon."""
    if r1 is None:
        r1 = r0
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    d = math.hypot(dx, dy) or 1e-6
    ang = math.atan2(dy, dx)
    pts = []
    # half circle around p1 then around p0
    for i in range(n + 1):
        t = ang - math.pi / 2 + math.pi * i / n
        pts.append((p1[0] + r1 * math.cos(t), p1[1] + r1 * math.sin(t)))
    for i in range(n + 1):
        t = ang + math.pi / 2 + math.pi * i / n
        pts.append((p0[0] + r0 * math.cos(t), p0[1] + r0 * math.sin(t)))
    return pts


def bezier(p0, p1, p2, p3=None, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        if p3 is None:
            x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        else:
            x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0]
                 + 3 * (1 - t) * t * t * p2[0] + t ** 3 * p3[0])
            y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1]
                 + 3 * (1 - t) * t * t * p2[1] + t ** 3 * p3[1])
        pts.append((x, y))
    return pts


def stroke(points, r0, r1=None):
    """A thick polyline (tapering from r0 to r1) as a list of capsules."""
    if r1 is None:
        r1 = r0
    polys = []
    n = len(points) - 1
    for i in range(n):
        ra = r0 + (r1 - r0) * i / n
        rb = r0 + (r1 - r0) * (i + 1) / n
        polys.append(capsule(points[i], points[i + 1], ra, rb, n=8))
    return polys


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def rrect(x0, y0, x1, y1, r, n=6):
    pts = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, a in corners:
        for i in range(n + 1):
            t = math.radians(a + 90 * i / n)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


# ---------------------------------------------------------------------------
# Canvas and drawing context


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.idx = np.zeros((h, w), dtype=np.uint8)

    def rgb(self):
        return PAL[self.idx]


def _poly_mask(w, h, polys):
    """Union of polygons (canvas coordinates) as a hard boolean mask."""
    xs = [p[0] for poly in polys for p in poly]
    ys = [p[1] for poly in polys for p in poly]
    if not xs:
        return None, None
    x0 = max(0, int(math.floor(min(xs))) - 1)
    y0 = max(0, int(math.floor(min(ys))) - 1)
    x1 = min(w, int(math.ceil(max(xs))) + 2)
    y1 = min(h, int(math.ceil(max(ys))) + 2)
    if x1 <= x0 or y1 <= y0:
        return None, None
    bw, bh = x1 - x0, y1 - y0
    img = Image.new("L", (bw * SS, bh * SS), 0)
    d = ImageDraw.Draw(img)
    for poly in polys:
        if len(poly) < 3:
            continue
        d.polygon([((x - x0) * SS, (y - y0) * SS) for x, y in poly], fill=255)
    a = np.asarray(img, dtype=np.uint16).reshape(bh, SS, bw, SS).sum(axis=(1, 3))
    m = np.zeros((h, w), dtype=bool)
    m[y0:y1, x0:x1] = a >= (255 * SS * SS) // 2
    return m, (x0, y0, x1, y1)


_DISC2 = [(dx, dy) for dx in range(-2, 3) for dy in range(-2, 3) if dx * dx + dy * dy <= 5]
_DISC1 = [(dx, dy) for dx in range(-1, 2) for dy in range(-1, 2) if dx * dx + dy * dy <= 1]


def shift(m, dx, dy):
    out = np.zeros_like(m)
    h, w = m.shape
    xs0, xs1 = max(0, -dx), min(w, w - dx)
    ys0, ys1 = max(0, -dy), min(h, h - dy)
    if xs1 > xs0 and ys1 > ys0:
        out[ys0 + dy:ys1 + dy, xs0 + dx:xs1 + dx] = m[ys0:ys1, xs0:xs1]
    return out


def _disc(r):
    if r == 2:
        return _DISC2
    if r == 1:
        return _DISC1
    rr = r * r + r // 2
    return [(dx, dy) for dx in range(-r, r + 1) for dy in range(-r, r + 1) if dx * dx + dy * dy <= rr]


def dilate(m, r=2):
    out = m.copy()
    for dx, dy in _disc(r):
        out |= shift(m, dx, dy)
    return out


class Ctx:
    """Drawing context: a canvas plus an affine map from local coordinates.

    With no canvas it only records the bounds of what would be drawn, which
    lets a scene fit a pose into its frame before rendering it.
    """

    def __init__(self, canvas=None, m=(1, 0, 0, 0, 1, 0), flip=False):
        self.canvas = canvas
        self.m = m
        self.bounds = [1e9, 1e9, -1e9, -1e9]
        self.root = self
        # outline widths are in canvas pixels; a supersampled canvas (the
        # icons) widens them so the ring keeps its weight once reduced
        self.ow_scale = 1.0

    # transforms --------------------------------------------------------
    def _child(self, m):
        c = Ctx(self.canvas, m)
        c.root = self.root
        return c

    def _mul(self, n):
        a, b, c, d, e, f = self.m
        A, B, Cc, D, E, F = n
        return (a * A + b * D, a * B + b * E, a * Cc + b * F + c,
                d * A + e * D, d * B + e * E, d * Cc + e * F + f)

    def translate(self, x, y):
        return self._child(self._mul((1, 0, x, 0, 1, y)))

    def scale(self, sx, sy=None):
        if sy is None:
            sy = sx
        return self._child(self._mul((sx, 0, 0, 0, sy, 0)))

    def rotate(self, deg, cx=0.0, cy=0.0):
        r = math.radians(deg)
        c, s = math.cos(r), math.sin(r)
        t = self.translate(cx, cy)
        t = t._child(t._mul((c, -s, 0, s, c, 0)))
        return t.translate(-cx, -cy)

    def squash(self, sy, cx=0.0, cy=0.0, sx=None):
        """Squash/stretch about (cx, cy): sy < 1 squashes, area roughly kept."""
        if sx is None:
            sx = 1.0 / math.sqrt(sy)
        t = self.translate(cx, cy)
        t = t._child(t._mul((sx, 0, 0, 0, sy, 0)))
        return t.translate(-cx, -cy)

    def flipx(self):
        return self.scale(-1, 1)

    def map(self, p):
        a, b, c, d, e, f = self.m
        return (a * p[0] + b * p[1] + c, d * p[0] + e * p[1] + f)

    def unit(self):
        a, b, c, d, e, f = self.m
        return math.sqrt(abs(a * e - b * d))

    # drawing -------------------------------------------------------------
    def _mask(self, polys, record=True):
        if polys and isinstance(polys[0], tuple):
            polys = [polys]
        cp = [[self.map(p) for p in poly] for poly in polys]
        bd = self.root.bounds if record else [0, 0, 0, 0]
        for poly in cp:
            for x, y in poly:
                bd[0] = min(bd[0], x)
                bd[1] = min(bd[1], y)
                bd[2] = max(bd[2], x)
                bd[3] = max(bd[3], y)
        if self.canvas is None:
            return None
        m, _ = _poly_mask(self.canvas.w, self.canvas.h, cp)
        return m

    def mask(self, polys):
        """A clipping mask: it paints nothing, so it does not count towards
        the drawing's bounds."""
        return self._mask(polys, record=False)

    def part(self, polys, fill, outline=True, ow=2, shade=True, shade_dir=(1, 1),
             shade_amt=0.16, hi=None, clip=None, below=None):
        """Paint one part: outline ring, flat fill, a shade crescent, a highlight.

        shade: automatic crescent on the side away from the light (upper left).
        hi: optional list of polygons (local coords) painted in the highlight
            colour, clipped to the part.
        clip: a mask the whole part is restricted to (e.g. a belly inside a body).
        below: a mask the part must not cover (it is painted beneath it).
        Returns the part's mask.
        """
        m = self._mask(polys)
        if m is None:
            if hi:
                self._mask(hi)
            return None
        if clip is not None:
            m &= clip
        idx = self.canvas.idx
        if outline:
            ow = max(1, int(round(ow * self.root.ow_scale)))
            ring = dilate(m, ow) & ~m
            if clip is not None:
                ring &= clip
            if below is not None:
                ring &= ~below
            idx[ring] = C("outline") if outline is True else outline
        mm = m if below is None else (m & ~below)
        idx[mm] = fill
        if shade:
            ys, xs = np.nonzero(m)
            if len(ys):
                size = max(xs.max() - xs.min(), ys.max() - ys.min()) + 1
                k = max(1, int(round(size * shade_amt)))
                sdx = int(round(shade_dir[0] * k))
                sdy = int(round(shade_dir[1] * k))
                crescent = mm & ~shift(m, -sdx, -sdy)
                idx[crescent] = shade_of(fill)
        if hi:
            hm = self._mask(hi)
            if hm is not None:
                idx[hm & mm] = hi_of(fill)
        return m

    def fill(self, polys, colour, clip=None):
        """Flat fill without an outline (details inside a part)."""
        m = self._mask(polys)
        if m is None:
            return None
        if clip is not None:
            m &= clip
        self.canvas.idx[m] = colour
        return m

    def line(self, points, width, colour=None, clip=None):
        """A stroked polyline in local units (mouths, brows, seams)."""
        if colour is None:
            colour = C("outline")
        return self.fill(stroke(points, width / 2.0), colour, clip=clip)


def ring_everything(canvas):
    """Safety pass: any opaque pixel touching white that is not already a dark
    colour becomes outline, so no light pixel ever sits on the silhouette."""
    idx = canvas.idx
    op = idx != 0
    nearw = ~op
    edge = op & (shift(nearw, 1, 0) | shift(nearw, -1, 0) | shift(nearw, 0, 1) | shift(nearw, 0, -1))
    rgb = PAL[idx]
    light = (rgb >= 230).all(axis=2)
    idx[edge & light] = C("outline")


# ---------------------------------------------------------------------------
# Fitting a pose into a frame


def measure(draw, *args, **kw):
    """Bounds (x0, y0, x1, y1) of a drawing function in local units."""
    c = Ctx(None)
    draw(c, *args, **kw)
    return tuple(c.bounds)


def render(w, h, draw, scale=1.0, anchor=(0.5, 1.0), at=None, margin=3,
           box=None, stretch=False, local_anchor=None, fit=True):
    """Render draw(ctx) into a w x h canvas.

    The drawing's bounds are measured first.  With at=(x, y) the local origin
    goes to that canvas point (scaled by `scale`); otherwise the bounds are
    placed by `anchor` (fractions of the free area; (0.5, 1) = bottom centre).
    box=(bw, bh) limits the usable area (frames wider than their sprite box).
    If the drawing would not fit, it is scaled down (or, with stretch=True,
    scaled non-uniformly to fill the area exactly -- squash and stretch).
    """
    x0, y0, x1, y1 = measure(draw)
    uw, uh = (w, h) if box is None else (min(w, box[0]), min(h, box[1]))
    aw, ah = uw - 2 * margin, uh - 2 * margin
    bw, bh = (x1 - x0) + 4 / scale, (y1 - y0) + 4 / scale  # ring adds 2px each side
    sx = sy = scale
    if stretch:
        # fill the frame, but squash at most 2x, stretch at most 1.4x
        sx, sy = aw / bw, ah / bh
        if sx > sy * 2.0:
            sx = sy * 2.0
        elif sy > sx * 1.4:
            sy = sx * 1.4
    elif fit and (bw * scale > aw or bh * scale > ah):
        s = min(aw / bw, ah / bh)
        sx = sy = s
    if at is not None and not stretch and sx == scale:
        ox, oy = at
    else:
        cx0, cy0 = x0 - 2 / sx, y0 - 2 / sy
        fw, fh = bw * sx, bh * sy
        ox = margin + (aw - fw) * anchor[0] - cx0 * sx
        oy = margin + (ah - fh) * anchor[1] - cy0 * sy
    cv = Canvas(w, h)
    ctx = Ctx(cv).translate(ox, oy).scale(sx, sy)
    draw(ctx)
    ring_everything(cv)
    return cv


# ---------------------------------------------------------------------------
# RLE8 BMP writer


def rle8_encode(idx):
    """BI_RLE8 data for a bottom-up 8-bit image (rows given top-down)."""
    h, w = idx.shape
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = idx[y].tolist()
        i = 0
        lit = []

        def flush_lit():
            # literal runs of 1-2 pixels must be written as encoded runs
            j = 0
            while j < len(lit):
                n = min(255, len(lit) - j)
                if n >= 3:
                    out.append(0)
                    out.append(n)
                    out.extend(lit[j:j + n])
                    if n & 1:
                        out.append(0)
                else:
                    for v in lit[j:j + n]:
                        out.append(1)
                        out.append(v)
                j += n
            lit.clear()

        while i < w:
            v = row[i]
            j = i + 1
            while j < w and row[j] == v and j - i < 255:
                j += 1
            run = j - i
            if run >= 3:
                flush_lit()
                out.append(run)
                out.append(v)
            else:
                lit.extend(row[i:j])
            i = j
        flush_lit()
        out += b"\x00\x00"
    out += b"\x00\x01"  # end of bitmap
    return bytes(out)


def bmp_bytes(idx):
    h, w = idx.shape
    data = rle8_encode(idx)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    off = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", off + len(data), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 1, len(data), 2835, 2835, 256, 0)
    return header + info + table + data


def write_bmp(path, canvas_or_idx):
    idx = canvas_or_idx.idx if isinstance(canvas_or_idx, Canvas) else canvas_or_idx
    with open(path, "wb") as f:
        f.write(bmp_bytes(np.ascontiguousarray(idx, dtype=np.uint8)))


# ---------------------------------------------------------------------------
# Reading back (used by the checker and the contact sheets)


def read_bmp(path):
    """Parse one of our RLE8 files strictly; returns (info dict, rgb array)."""
    with open(path, "rb") as f:
        b = f.read()
    if b[:2] != b"BM":
        raise ValueError("not a BMP file")
    fsize, r1, r2, off = struct.unpack_from("<IHHI", b, 2)
    (hs, w, h, planes, bpp, comp, isize, xppm, yppm, used, important) = struct.unpack_from(
        "<IiiHHIIiiII", b, 14)
    info = dict(file_size=fsize, actual_size=len(b), offset=off, header_size=hs, width=w,
                height=h, planes=planes, bpp=bpp, compression=comp, image_size=isize,
                clr_used=used, clr_important=important)
    ncol = used or (1 << bpp)
    tab = b[54:54 + 4 * ncol]
    pal = np.array([(tab[i + 2], tab[i + 1], tab[i]) for i in range(0, len(tab), 4)], dtype=np.uint8)
    info["colours"] = ncol
    data = b[off:off + isize]
    info["data_len"] = len(b) - off
    img = np.zeros((h, w), dtype=np.uint8)
    x, y, i = 0, h - 1, 0
    rows_done = 0
    ended = False
    while i < len(data):
        n, v = data[i], data[i + 1]
        i += 2
        if n > 0:
            if x + n > w:
                raise ValueError("run overflows row %d" % (h - 1 - y))
            img[y, x:x + n] = v
            x += n
        elif v == 0:
            if x != w:
                raise ValueError("row %d decodes to %d pixels, not %d" % (h - 1 - y, x, w))
            x = 0
            y -= 1
            rows_done += 1
        elif v == 1:
            if x != 0:
                raise ValueError("last row not ended by an end-of-line")
            ended = True
            break
        elif v == 2:
            raise ValueError("delta escapes are not used")
        else:
            if v < 3:
                raise ValueError("absolute run shorter than 3")
            if x + v > w:
                raise ValueError("absolute run overflows row")
            img[y, x:x + v] = list(data[i:i + v])
            x += v
            i += v + (v & 1)
    if not ended:
        raise ValueError("no end-of-bitmap marker")
    if rows_done != h:
        raise ValueError("%d rows decoded, %d expected" % (rows_done, h))
    info["trailing"] = len(data) - i
    return info, pal[img]


# ---------------------------------------------------------------------------
# Limbs


def ik(p0, target, l1, l2, sign=1):
    """Elbow/knee position reaching from p0 towards target with two segments.

    sign picks on which side the joint bends (+1: to the right of the
    shoulder-to-target direction, seen on screen)."""
    dx, dy = target[0] - p0[0], target[1] - p0[1]
    d = math.hypot(dx, dy)
    d = max(1e-3, min(d, l1 + l2 - 1e-3))
    a = math.atan2(dy, dx)
    cosb = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    b = math.acos(max(-1.0, min(1.0, cosb)))
    e = (p0[0] + l1 * math.cos(a - sign * b), p0[1] + l1 * math.sin(a - sign * b))
    # actual end (target may be out of reach)
    t = (p0[0] + d * math.cos(a), p0[1] + d * math.sin(a))
    return e, t


def limb_points(p0, pose, l1, l2):
    """Joint and end of a limb from a pose pose.

    pose is (a1, a2): absolute angles of the two segments (0 = down), or
    ("to", x, y[, sign]): reach for a point."""
    if pose[0] == "to":
        sign = pose[3] if len(pose) > 3 else 1
        return ik(p0, (pose[1], pose[2]), l1, l2, sign)
    j = add(p0, vec(pose[0], l1))
    return j, add(j, vec(pose[1], l2))


def limb_polys(p0, p1, p2, r0, r1, r2, end_r=None):
    polys = [capsule(p0, p1, r0, r1), capsule(p1, p2, r1, r2)]
    if end_r:
        polys.append(circle(p2[0], p2[1], end_r))
    return polys
