#!/usr/bin/env python3
"""Regenerate every frame, picture and icon into resources/.

    python3 tools/art/render_all.py [set ...]

With set ids (e.g. 3000 9000) only those frame sets are rendered.
"""
import os
import sys

try:
    import numpy  # noqa: F401
    import PIL  # noqa: F401
except ImportError:  # the Debian interpreter carries python3-pil / python3-numpy
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artlib  # noqa: E402
import catalogue  # noqa: E402
import icons  # noqa: E402
import pictures  # noqa: E402
import scenes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def main(argv):
    want = [int(a) for a in argv if a.isdigit()]
    fdir = os.path.join(ROOT, "resources", "frames")
    pdir = os.path.join(ROOT, "resources", "pictures")
    os.makedirs(fdir, exist_ok=True)
    os.makedirs(pdir, exist_ok=True)
    n = 0
    for base in catalogue.SETS:
        if want and base not in want:
            continue
        for fid, w, h in catalogue.frames(base):
            cv = scenes.render_frame(base, fid, w, h)
            assert (cv.w, cv.h) == (w, h)
            edge = cv.idx[[0, -1], :].any() or cv.idx[:, [0, -1]].any()
            if edge:
                print("note: %d touches its frame's edge (cut off there?)" % fid)
            artlib.write_bmp(os.path.join(fdir, "%d.bmp" % fid), cv)
            n += 1
    if not want or "pictures" in argv:
        for name, (w, h) in catalogue.PICTURES.items():
            cv = pictures.render(name)
            assert (cv.w, cv.h) == (w, h), name
            artlib.write_bmp(os.path.join(pdir, name + ".bmp"), cv)
            n += 1
        n += icons.write_all(os.path.join(ROOT, "resources", "icons"))
    print("wrote %d images" % n)


if __name__ == "__main__":
    main(sys.argv[1:])
