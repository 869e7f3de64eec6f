"""The butterflies: a yellow one and a pink one, flying as a pair.

Each has a slim dark body in three parts: a small round head, a thorax a
little fuller where both pairs of wings join, and a slender abdomen
tapering to a point; clubbed antennae, forewings and hindwings with a dark border,
veins and spots.  Wings down shows them spread flat from
above; wings up shows them raised over the back, seen edge-on from the front,
with the paler undersides towards the viewer.
"""

import math

from artlib import C, bezier, circle, ellipse

SPOTS = {"yellow": "orange", "pink": "lavender"}


def _wing(t, pts, colour, spots, veins, base):
    """One wing: a closed curve, a dark rim, veins from the root, spots."""
    m = t.part(pts, C(colour), shade_amt=0.14)
    if m is None:
        return
    rim = t.mask(pts)
    inner = [((x - base[0]) * 0.78 + base[0], (y - base[1]) * 0.78 + base[1]) for x, y in pts]
    t.fill(pts, C(colour + "_sh"), clip=rim & ~t.mask(inner))
    for v in veins:
        t.line([base, v], 0.9, C(colour + "_sh"), clip=rim)
    for x, y, r in spots:
        t.fill(circle(x, y, r, n=12), C(SPOTS[colour]), clip=rim)
        t.fill(circle(x - r * 0.3, y - r * 0.3, r * 0.35, n=8), C(SPOTS[colour] + "_hi"), clip=rim)


def _eyes(t, centre, apart):
    """Two bead eyes, `apart` units between their centres: identical 2x2 dark
    squares on the pixel grid, level and mirrored about the middle of the
    head, so at this size they never break up into odd shapes at a tilt."""
    cv = t.canvas
    if cv is None:
        return
    cx, cy = t.map(centre)
    gap = max(2, int(round(apart * t.unit())) - 2)
    left = int(round(cx - 2 - gap / 2.0))
    top = int(round(cy - 1))
    for ex in (left, left + 2 + gap):
        cv.idx[top:top + 2, ex:ex + 2] = C("ink")


def one(c, x, y, colour, up, s=1.0, tilt=0.0):
    # each beat lifts the body: it rides high as the wings sweep down and
    # drops back as they rise, the antennae and tail lagging behind it
    body_t = c.translate(x, y + (5.0 if up else -5.0)).scale(s).rotate(tilt, 0, 0)
    # spread flat the wings are drawn a little smaller, so the pair keeps
    # its size from one beat to the next
    t = body_t if up else body_t.scale(0.86)
    for sx in (-1, 1):
        if up:
            # raised over the back: tall narrow wings, undersides showing
            fore = bezier((sx * 2, -2), (sx * 10, -9), (sx * 12, -23), (sx * 17, -29), n=10) + \
                bezier((sx * 17, -29), (sx * 24, -28), (sx * 22, -14), (sx * 3, 0), n=10)
            hind = bezier((sx * 2, -1), (sx * 9, -6), (sx * 17, -10), (sx * 17, -4), n=8) + \
                bezier((sx * 17, -4), (sx * 16, 3), (sx * 8, 5), (sx * 2, 3), n=8)
            _wing(t, hind, colour, [(sx * 11, -2, 1.8)], [(sx * 15, -5)], (sx * 2, 0))
            _wing(t, fore, colour, [(sx * 15, -23, 2.4), (sx * 11, -14, 1.5)],
                  [(sx * 15, -28), (sx * 16, -18)], (sx * 2, -3))
        else:
            # spread flat: broad forewings, round hindwings
            fore = bezier((sx * 2, -3), (sx * 9, -12), (sx * 20, -17), (sx * 24, -12), n=12) + \
                bezier((sx * 24, -12), (sx * 25, -5), (sx * 18, 1), (sx * 3, 0), n=12)
            hind = bezier((sx * 3, -1), (sx * 12, -1), (sx * 19, 6), (sx * 15, 12), n=10) + \
                bezier((sx * 15, 12), (sx * 11, 17), (sx * 5, 13), (sx * 2, 5), n=10)
            _wing(t, hind, colour, [(sx * 11, 7, 2.0)], [(sx * 15, 9), (sx * 9, 12)], (sx * 2, 1))
            _wing(t, fore, colour, [(sx * 17, -9, 2.6), (sx * 11, -6, 1.6), (sx * 21, -4, 1.2)],
                  [(sx * 22, -13), (sx * 20, -4), (sx * 13, 0)], (sx * 2, -3))
    t = body_t
    body = C("charcoal")
    # a slim dark body: a small round head, the thorax a little fuller
    # where the wings join, and a slender abdomen tapering behind; the tail
    # swings down behind a rising body and tucks up as it drops
    tip = 14.5 if up else 16.5
    side = bezier((-2.0, 0.5), (-2.4, 6), (-1.3, tip - 3), (0, tip), n=10)
    t.part([side + [(-x, y) for x, y in reversed(side)], ellipse(0, -3.0, 3.1, 4.6), ellipse(0, -9.6, 2.6, 2.4)],
           body, shade=False)
    t.line([(-0.7, -6.0), (-0.9, -1.0), (-0.6, tip - 5)], 0.8, C("charcoal_hi"))
    for sx in (-1, 1):
        # dropping, the antennae flick up; rising, they sweep back and out
        if up:
            tip, mid = (sx * 5, -25), (sx * 2, -20)
        else:
            tip, mid = (sx * 8.5, -21), (sx * 3, -19)
        t.line(bezier((sx * 1.0, -11.5), (sx * 1.6, -15), mid, tip, n=8), 1.0, C("outline"))
        t.part(circle(tip[0], tip[1], 1.7, n=10), C("outline"), outline=False, shade=False)


def draw(ctx, up=True, pink_up=None):
    # the pink one may beat out of step with the yellow one
    one(ctx, -23, 6, "yellow", up, tilt=-8)
    one(ctx, 26, -4, "pink", up if pink_up is None else pink_up, 0.94, tilt=6)
    return {}
