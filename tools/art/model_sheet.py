#!/usr/bin/env python3
"""Model sheets: each character in its turnaround views, side by side on one
scale, over the dark background, so the proportions can be compared.

    python3 tools/art/model_sheet.py [name ...] [-o OUTDIR]

Writes OUTDIR/model_<name>.png (default out/models/).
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
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import artlib  # noqa: E402
from characters import brovin, kibby, mordle, ostrel, pelvin, querrin, snibbet, wobbin, zindle  # noqa: E402
import scenes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))

MODELS = {
    "wobbin": [lambda c: wobbin.draw(c), lambda c: wobbin.draw(c, turn=0.5),
               lambda c: wobbin.draw_side(c), lambda c: scenes.SETS[11000](4)[0](c)],
    "zindle": [lambda c: zindle.draw_front(c), lambda c: zindle.draw(c), lambda c: zindle.draw_side(c)],
    "brovin": [lambda c: brovin.draw(c), lambda c: brovin.draw(c, turn=0.6), lambda c: brovin.draw_side(c)],
    "kibby": [lambda c: kibby.draw(c), lambda c: kibby.draw(c, turn=0.6), lambda c: kibby.draw_side(c)],
    "querrin": [lambda c: querrin.draw_front(c), lambda c: querrin.draw_front(c, turn=0.6),
                lambda c: querrin.draw(c)],
    "snibbet": [lambda c: snibbet.draw(c), lambda c: snibbet.draw(c, turn=0.6),
                lambda c: snibbet.draw_side(c)],
    "ostrel": [lambda c: ostrel.draw(c, eyes="open"), lambda c: ostrel.draw(c, eyes="open", turn=0.6),
               lambda c: ostrel.draw_side(c)],
    "pelvin": [lambda c: pelvin.draw(c, **pelvin.LOOK), lambda c: pelvin.draw(c, turn=0.6, **pelvin.LOOK),
               lambda c: pelvin.draw_side(c)],
    "mordle": [lambda c: mordle.draw(c, out=1.0), lambda c: mordle.draw(c, out=1.0, look=0.6)],
}


def sheet(views, scale=2.0, h=300):
    tiles = []
    for v in views:
        x0, y0, x1, y1 = artlib.measure(v)
        w = int((x1 - x0) * scale) + 20
        cv = artlib.render(w, h, v, scale=scale, fit=True)
        rgb = artlib.PAL[cv.idx]
        white = cv.idx == artlib.WHITE
        rgb[white] = (28, 30, 40)
        tiles.append(rgb)
    out = np.full((h, sum(t.shape[1] for t in tiles) + 10 * len(tiles), 3), (28, 30, 40), np.uint8)
    x = 0
    for t in tiles:
        out[:, x:x + t.shape[1]] = t
        x += t.shape[1] + 10
    return Image.fromarray(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("names", nargs="*")
    ap.add_argument("-o", "--out", default=os.path.join(ROOT, "out", "models"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for name in a.names or MODELS:
        p = os.path.join(a.out, "model_%s.png" % name)
        sheet(MODELS[name]).save(p)
        print(p)


if __name__ == "__main__":
    main()
