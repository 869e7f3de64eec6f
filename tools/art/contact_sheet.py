#!/usr/bin/env python3
"""Contact sheets of the rendered frames.

    python3 tools/art/contact_sheet.py [set ...] [-o OUTDIR]

For each frame set (default: all twenty) writes OUTDIR/set_<base>.png: every
frame side by side, once over a dark background and once over a checkerboard
where pure white is transparent (halos and stray white pixels show up there),
with the frame ids underneath.  OUTDIR defaults to out/contact/.
"""
import argparse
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
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import catalogue  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
GAP = 8
# the sets whose scenes draw every frame from the top of a strip
TOP_ALIGNED = (3000, 4000, 5000)
LABEL = 14


def load(path):
    im = Image.open(path)
    im.load()
    return np.asarray(im.convert("RGB"))


def sheet(base, frames_dir, scale):
    imgs = [(fid, load(os.path.join(frames_dir, "%d.bmp" % fid))) for fid, _, _ in catalogue.frames(base)]
    bw, bh = catalogue.BOX[base]
    hmax = max(max(a.shape[0] for _, a in imgs), bh)
    W = GAP + sum(a.shape[1] + GAP for _, a in imgs)
    row_h = hmax + LABEL + GAP
    H = GAP + 2 * row_h
    out = Image.new("RGB", (W, H), (60, 60, 60))
    draw = ImageDraw.Draw(out)
    for r in range(2):
        y0 = GAP + r * row_h
        x = GAP
        for fid, a in imgs:
            h, w = a.shape[:2]
            # as the scene places them: the strips hang every frame from one
            # top line; the other scenes stand their frames on a line
            top = y0 if base in TOP_ALIGNED else y0 + hmax - h
            if r == 0:
                bg = np.zeros((h, w, 3), np.uint8)
                bg[:] = (28, 30, 40)
            else:
                yy, xx = np.mgrid[0:h, 0:w]
                chk = ((yy // 8 + xx // 8) % 2).astype(bool)
                bg = np.where(chk[..., None], np.array([200, 200, 200], np.uint8),
                              np.array([120, 120, 120], np.uint8))
            white = (a == 255).all(axis=2)
            comp = np.where(white[..., None], bg, a)
            out.paste(Image.fromarray(comp.astype(np.uint8)), (x, top))
            # frame rectangle and the sprite box (where it differs)
            draw.rectangle([x - 1, top - 1, x + w, top + h], outline=(90, 90, 110))
            if w > bw or h > bh:
                by = y0 if base in TOP_ALIGNED else y0 + hmax - bh
                draw.rectangle([x - 1, by - 1, x + bw, by + bh], outline=(200, 60, 60))
            draw.text((x, y0 + hmax + 2), str(fid), fill=(230, 230, 230))
            x += w + GAP
    if scale != 1:
        out = out.resize((out.width * scale, out.height * scale), Image.NEAREST)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sets", nargs="*", type=int)
    ap.add_argument("-o", "--out", default=os.path.join(ROOT, "out", "contact"))
    ap.add_argument("--frames", default=os.path.join(ROOT, "resources", "frames"))
    ap.add_argument("--scale", type=int, default=1)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for base in a.sets or catalogue.SETS:
        p = os.path.join(a.out, "set_%d.png" % base)
        sheet(base, a.frames, a.scale).save(p)
        print(p)


if __name__ == "__main__":
    main()
