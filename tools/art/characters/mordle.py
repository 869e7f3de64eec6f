"""Mordle: a charcoal, velvety mole with a pink nose and a tiny yellow miner's
lamp; he pops out of the ground.  Origin at the bottom centre of his mound.

The mound is the same drawing in every pose: a hole opens in its top and he
rises out of it, the hole's front lip always in front of him.
"""

import math

from artlib import C, capsule, circle, ellipse, rect

MW, MH = 52, 28          # the mound's half width and height
HOLE_Y = -MH + 6         # centre of the hole in the mound's top


def _mound(c, hole):
    c.part(ellipse(0, 0, MW, MH, a0=180, a1=360), C("earth"), hi=[ellipse(-22, -MH * 0.62, 9, 4, rot=-12)])
    for x, y in ((-34, -7), (-18, -12), (20, -10), (34, -6), (-4, -6), (8, -15)):
        c.fill(circle(x, y, 2.1), C("earth_sh"))
    if hole:
        c.fill(ellipse(0, HOLE_Y, 24, 6.5), C("hole"))


def _lip(c):
    """The front rim of the hole, drawn over him."""
    m = c.mask(ellipse(0, 0, MW, MH, a0=180, a1=360))
    c.fill(ellipse(0, HOLE_Y + 9, 27, 9), C("earth"), clip=m)
    c.line(ellipse(0, HOLE_Y + 1, 24, 6.5, a0=10, a1=170), 1.8, C("earth_sh"))
    for x in (-16, -2, 12):
        c.fill(circle(x, HOLE_Y + 8, 1.8), C("earth_sh"), clip=m)


def draw(ctx, out=0.0, look=0.0, eyes="open", mouth="smile", lean=0.0):
    """out: 0 = only the mound, 0.25 the nose, 0.55 the head, 1 out to the
    waist, paws on the rim.  look: -1 left .. 1 right (the snout turns)."""
    c = ctx
    ch = C("charcoal")
    _mound(c, out > 0)
    if out <= 0:
        return {}
    rise = out * 64
    cy = HOLE_Y - rise + 16              # head centre
    above = c.mask(rect(-80, -400, 80, HOLE_Y + 2))
    # out of the hole, his whole top half leans the way he looks
    b = c.translate(look * 2, 0).rotate(lean, 0, HOLE_Y + 6)
    hc = b.rotate(look * 8, 0, cy + 16)
    if out >= 0.9:
        b.part(ellipse(0, cy + 34, 25, 28), ch, clip=above, hi=[ellipse(-12, cy + 26, 5, 9, rot=15)])
        b.fill(ellipse(0, cy + 38, 13, 16), C("charcoal_hi"), clip=above)
    # the snout: a tapering cone towards the way he looks, the pink nose at
    # its tip standing out past the cheek when he turns.  While only the nose
    # is out, it pokes straight up out of the hole.
    nx = look * 15
    if out > 0.4:
        tip = (nx, cy + 10 + abs(look) * 2)
        snout = hc.part(capsule((nx * 0.3, cy + 5), tip, 9, 6), ch, shade=False, clip=above)
        head = hc.part(ellipse(0, cy, 23, 20), ch, hi=[ellipse(-10, cy - 10, 7, 4)], clip=above,
                       below=snout)
    else:
        # the snout's tip sniffing the air, whiskers out
        # the crown of his velvet head just showing behind it, so the
        # snout plainly belongs to someone down there
        tip = (0, HOLE_Y - 17)
        hc.part(ellipse(0, HOLE_Y + 1, 20, 8), ch, shade=False, clip=above)
        hc.part(capsule((0, HOLE_Y + 2), tip, 11, 6), ch, shade=False, clip=above)
        hc.fill(ellipse(-3, HOLE_Y - 6, 2.5, 5), C("charcoal_hi"), clip=above)
        for sx in (-1, 1):
            for dy in (0, 4):
                hc.line([(sx * 5, tip[1] + 4 + dy), (sx * 15, tip[1] + 1 + dy * 1.5)], 1.0, C("charcoal_hi"))
        head = None
    nr = 1.0 if out > 0.4 else 0.8
    hc.part(ellipse(tip[0] + look * 2, tip[1] + 1, 6.5 * nr, 5 * nr), C("pink"), ow=1, shade=False, clip=above)
    hc.fill(ellipse(tip[0] + look * 2 - 1.5, tip[1] - 0.5, 2, 1.2), C("pink_hi"), clip=above)
    if out > 0.4:
        for sx in (-1, 1):
            # whiskers
            hc.line([(tip[0] + sx * 4, tip[1] + 1), (tip[0] + sx * 15, tip[1] - 2)], 1.0, C("charcoal_hi"),
                    clip=above)
        for sx in (-1, 1):
            ex = sx * (9 - look * sx * 2.5) + look * 6
            if eyes == "closed":
                hc.line([(ex - 3, cy - 5), (ex, cy - 3.5), (ex + 3, cy - 5)], 1.6, C("ink"), clip=above)
            else:
                hc.fill(circle(ex, cy - 5, 2.3), C("ink"), clip=above)
                hc.fill(circle(ex - 0.6, cy - 5.8, 0.8, n=6), C("glint"), clip=above)
        my = tip[1] + 8
        if mouth == "smile":
            hc.line([(tip[0] - 4, my - 1), (tip[0], my + 1), (tip[0] + 4, my - 1)], 1.5, C("ink"), clip=above)
        # headband with the lamp
        hc.fill(rect(-24, cy - 16, 24, cy - 12), C("wood"), clip=head)
        hc.part(rect(-6, cy - 25, 6, cy - 14), C("steel"), shade=False, clip=above)
        hc.part(circle(0, cy - 20, 4.5), C("yellow"), ow=1, shade=False, clip=above)
        hc.fill(circle(-1, cy - 21, 1.5, n=8), C("yellow_hi"))
    else:
        # only the nose is out: a few crumbs of earth thrown up
        for x, y in ((-14, -6), (14, -4), (-7, -14), (9, -13)):
            c.part(circle(x, HOLE_Y + y, 1.8), C("earth"), ow=1, shade=False)
    _lip(c)
    if out >= 0.9:
        # big pink digging paws on the rim, claws over the edge
        for sx in (-1, 1):
            px = sx * 24 + look * 3
            c.part(ellipse(px, HOLE_Y + 2, 9, 6, rot=sx * 10), C("pink"), shade=False)
            for k in (-1, 0, 1):
                c.line([(px + k * 4, HOLE_Y + 5), (px + k * 5 + sx, HOLE_Y + 10)], 1.7, C("offwhite_sh"))
    return {}
