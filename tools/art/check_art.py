#!/usr/bin/env python3
"""Check every frame and picture in resources/.

For each file: it opens in PIL, has exactly its catalogued size, is an 8 bpp
BI_RLE8 bitmap with a 256-colour table and bottom-up rows whose RLE data
decodes to exactly width pixels per row; and it keeps the no-halo rule: on
the silhouette (an opaque pixel with a pure-white 4-neighbour, or on the
frame border next to white) no pixel is near-white (all channels >= 230)
unless it is pure white; and nothing is drawn past the scene's sprite box
(frames wider or taller than it are cut off there).  Inside a drawing nothing may be pure white either,
which the transparency rule makes the same thing as "white is background".

Exit status 0 when everything passes.
"""
import os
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
import catalogue  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def halo_pixels(rgb):
    white = (rgb == 255).all(axis=2)
    op = ~white
    nb = np.zeros_like(white)
    nb[1:, :] |= white[:-1, :]
    nb[:-1, :] |= white[1:, :]
    nb[:, 1:] |= white[:, :-1]
    nb[:, :-1] |= white[:, 1:]
    border = np.zeros_like(white)
    border[0, :] = border[-1, :] = True
    border[:, 0] = border[:, -1] = True
    # outside the frame is transparent too, so every opaque border pixel is
    # on the silhouette
    edge = op & (nb | border)
    near = (rgb >= 230).all(axis=2)
    return edge & near


def check(path, w, h, box=None):
    errs = []
    try:
        info, rgb = artlib.read_bmp(path)
    except Exception as e:  # noqa: BLE001
        return ["cannot decode: %s" % e]
    if (info["width"], info["height"]) != (w, h):
        errs.append("size %dx%d, expected %dx%d" % (info["width"], info["height"], w, h))
    if info["bpp"] != 8 or info["compression"] != 1:
        errs.append("not 8 bpp RLE8 (bpp %d, compression %d)" % (info["bpp"], info["compression"]))
    if info["header_size"] != 40 or info["planes"] != 1:
        errs.append("unexpected info header")
    if info["clr_used"] not in (0, 256) or info["colours"] != 256:
        errs.append("colour table is not 256 entries")
    if info["clr_important"] != 0:
        errs.append("biClrImportant is not 0")
    if info["offset"] != 14 + 40 + 1024:
        errs.append("pixel offset %d" % info["offset"])
    if info["file_size"] != info["actual_size"]:
        errs.append("file size field %d, file is %d" % (info["file_size"], info["actual_size"]))
    if info["image_size"] != info["data_len"]:
        errs.append("biSizeImage %d, RLE data is %d" % (info["image_size"], info["data_len"]))
    try:
        im = Image.open(path)
        im.load()
        pil = np.asarray(im.convert("RGB"))
        if pil.shape[:2] != (h, w):
            errs.append("PIL sees %s" % (pil.shape[:2],))
        elif not (pil == rgb).all():
            errs.append("PIL decodes different pixels")
    except Exception as e:  # noqa: BLE001
        errs.append("PIL cannot open: %s" % e)
    bad = halo_pixels(rgb)
    if bad.any():
        ys, xs = np.nonzero(bad)
        errs.append("%d near-white silhouette pixels, first at (%d, %d)" % (len(ys), xs[0], ys[0]))
    if box is not None:
        # the buffer cuts a frame off at its sprite box: nothing may be drawn there
        op = ~(rgb == 255).all(axis=2)
        if op[:, box[0]:].any() or op[box[1]:, :].any():
            errs.append("drawing reaches outside the %dx%d sprite box" % box)
    if (~(rgb == 255).all(axis=2)).sum() == 0:
        errs.append("frame is empty")
    return errs


def main():
    failed = 0
    n = 0
    for fid, w, h in catalogue.all_frames():
        p = os.path.join(ROOT, "resources", "frames", "%d.bmp" % fid)
        base = next(b for b in catalogue.SETS if any(f == fid for f, _, _ in catalogue.frames(b)))
        errs = check(p, w, h, catalogue.BOX[base]) if os.path.exists(p) else ["missing"]
        n += 1
        if errs:
            failed += 1
            print("%s: %s" % (os.path.relpath(p, ROOT), "; ".join(errs)))
    for name, (w, h) in catalogue.PICTURES.items():
        p = os.path.join(ROOT, "resources", "pictures", name + ".bmp")
        errs = check(p, w, h) if os.path.exists(p) else ["missing"]
        n += 1
        if errs:
            failed += 1
            print("%s: %s" % (os.path.relpath(p, ROOT), "; ".join(errs)))
    print("%d files checked, %d failed" % (n, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
