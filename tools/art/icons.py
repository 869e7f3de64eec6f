#!/usr/bin/env python3
"""The program's icons: Wobbin's face, drawn afresh at every size.

    python3 tools/art/icons.py [OUTDIR]

Writes OUTDIR/zindle-<N>.png (RGBA) for the desktop and the package, and
OUTDIR/zindle.ico (16, 32, 48 and 256) for the Windows build.  OUTDIR
defaults to resources/icons/.

Each size is drawn by Wobbin's own head routine at four times its size and
reduced, so the edges are smooth against any desktop.  The small sizes get a
simpler face (solid eyes, no highlights), a heavier outline for their size,
and a hint of the scarf so the cub stays recognisable at 16 pixels.
"""
import io
import os
import struct
import sys

try:
    import numpy  # noqa: F401
    import PIL  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import artlib  # noqa: E402
from artlib import C, Canvas, Ctx, measure  # noqa: E402
from characters import wobbin  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SIZES = (16, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 32, 48, 256)
SUPER = 4

# outline width in final pixels, per size: a small icon needs a relatively
# heavier line to hold its shape
OUTLINE = {16: 1.0, 32: 1.5, 48: 2.0, 64: 2.25, 128: 3.5, 256: 6.0}


def _face(n):
    detail = "tiny" if n <= 16 else "small" if n <= 32 else "full"

    def draw(c):
        wobbin.draw(c, head_only=True, mouth="smile", icon=detail)
    return draw


def rgba(n):
    """Wobbin's face as an n x n RGBA array."""
    draw = _face(n)
    x0, y0, x1, y1 = measure(draw)
    big = n * SUPER
    ow = OUTLINE[n] * SUPER
    pad = ow + SUPER * 0.5
    s = min((big - 2 * pad) / (x1 - x0), (big - 2 * pad) / (y1 - y0))
    ox = (big - (x1 - x0) * s) / 2 - x0 * s
    oy = (big - (y1 - y0) * s) / 2 - y0 * s
    cv = Canvas(big, big)
    ctx = Ctx(cv)
    ctx.ow_scale = ow / 2.0
    draw(ctx.translate(ox, oy).scale(s, s))
    rgb = artlib.PAL[cv.idx].astype(np.float64)
    alpha = (cv.idx != artlib.WHITE).astype(np.float64)
    # reduce with premultiplied alpha so the outline does not pick up white
    pm = rgb * alpha[..., None]
    pm = pm.reshape(n, SUPER, n, SUPER, 3).mean(axis=(1, 3))
    a = alpha.reshape(n, SUPER, n, SUPER).mean(axis=(1, 3))
    out = np.zeros((n, n, 4), np.uint8)
    nz = a > 0
    out[..., :3][nz] = np.clip(pm[nz] / a[nz][:, None] + 0.5, 0, 255).astype(np.uint8)
    out[..., 3] = np.clip(a * 255 + 0.5, 0, 255).astype(np.uint8)
    return out


def png_bytes(arr):
    b = io.BytesIO()
    Image.fromarray(arr, "RGBA").save(b, "PNG", optimize=True)
    return b.getvalue()


def _dib(arr):
    """A 32-bit icon image: BGRA rows bottom-up, then the 1-bit AND mask."""
    n = arr.shape[0]
    head = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    bgra = arr[::-1][..., [2, 1, 0, 3]].tobytes()
    stride = ((n + 31) // 32) * 4
    mask = bytearray()
    for row in arr[::-1]:
        bits = bytearray(stride)
        for x in range(n):
            if row[x, 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return head + bgra + bytes(mask)


def ico_bytes(images):
    """An ICO file of {size: rgba}; 256 is stored as PNG, the rest as DIBs."""
    sizes = sorted(images)
    blobs = [png_bytes(images[n]) if n >= 256 else _dib(images[n]) for n in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    off = 6 + 16 * len(sizes)
    for n, blob in zip(sizes, blobs):
        d = 0 if n >= 256 else n
        out += struct.pack("<BBBBHHII", d, d, 0, 0, 1, 32, len(blob), off)
        off += len(blob)
    return out + b"".join(blobs)


def write_all(outdir):
    os.makedirs(outdir, exist_ok=True)
    imgs = {n: rgba(n) for n in SIZES}
    for n, a in imgs.items():
        with open(os.path.join(outdir, "zindle-%d.png" % n), "wb") as f:
            f.write(png_bytes(a))
    with open(os.path.join(outdir, "zindle.ico"), "wb") as f:
        f.write(ico_bytes({n: imgs[n] for n in ICO_SIZES}))
    return len(imgs) + 1


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources", "icons")
    print("wrote %d icon files" % write_all(out))
