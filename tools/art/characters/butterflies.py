"""The butterflies: a yellow one and a pink one, flying as a pair."""

from artlib import C, capsule, circle, ellipse


def one(c, x, y, colour, up, s=1.0):
    t = c.translate(x, y).scale(s)
    if up:
        wings = [ellipse(-8, -16, 9, 15, rot=20), ellipse(8, -16, 9, 15, rot=-20),
                 ellipse(-6, 4, 6, 8, rot=-20), ellipse(6, 4, 6, 8, rot=20)]
    else:
        wings = [ellipse(-17, -4, 16, 9, rot=-15), ellipse(17, -4, 16, 9, rot=15),
                 ellipse(-12, 8, 9, 6, rot=25), ellipse(12, 8, 9, 6, rot=-25)]
    for w in wings:
        t.part(w, C(colour), shade_amt=0.12)
    for w in wings[:2]:
        cx = sum(pt[0] for pt in w) / len(w)
        cy = sum(pt[1] for pt in w) / len(w)
        t.fill(circle(cx, cy, 3.2), C(colour + "_hi"))
    t.part(capsule((0, -10), (0, 12), 3, 2.4), C("door"), shade=False)
    t.part(circle(0, -13, 3.6), C("door"), shade=False)
    t.line([(-1, -15), (-6, -24)], 1.3, C("outline"))
    t.line([(1, -15), (6, -24)], 1.3, C("outline"))


def draw(ctx, up=True):
    one(ctx, -22, 6 if up else 10, "yellow", up)
    one(ctx, 24, -4 if up else 2, "pink", not up, 0.9)
    return {}
