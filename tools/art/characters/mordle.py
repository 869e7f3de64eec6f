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


def draw(ctx, out=0.0, look=0.0, eyes="open", mouth="smile", lean=0.0, sniff=0.0):
    """out: 0 = only the mound; about 0.35 the crown with its lamp, the eyes
    and the nose just over the rim; 0.6 the head and shoulders, paws on the
    rim; 1 out to the waist.  look: -1 left .. 1 right: head and body turn
    together (one velvet shape, no neck), the snout swinging out past the
    cheek.  sniff tips the face up, the nose lifting."""
    c = ctx
    ch = C("charcoal")
    _mound(c, out > 0)
    if out <= 0:
        # something stirs under the mound: a crack and a few crumbs on top
        c.line([(-10, HOLE_Y - 3), (-3, HOLE_Y - 1), (2, HOLE_Y - 4), (9, HOLE_Y - 2)], 1.6, C("earth_sh"))
        for x, y in ((-7, -6), (6, -7)):
            c.part(circle(x, HOLE_Y + y, 1.7), C("earth"), ow=1, shade=False)
        _lip(c)
        return {}
    above = c.mask(rect(-80, -400, 80, HOLE_Y + 2))
    cy = HOLE_Y + 18 - out * 60            # head centre
    b = c.rotate(lean, 0, HOLE_Y + 6)
    t = look                               # how far he has turned
    # head and body are one velvety shape: the head's ellipse runs down into
    # the round body with no neck between them
    body_polys = [ellipse(0, cy, 22, 19), ellipse(0, cy + 30, 26, 27),
                  ellipse(0, cy + 14, 23, 18)]
    fig = b.part(body_polys, ch, clip=above, hi=[ellipse(-11 + t * 3, cy - 9, 7, 4, rot=-10)])
    b.fill(ellipse(t * 5, cy + 36, 13, 15), C("charcoal_hi"), clip=fig)
    # the face: the snout tapers out towards the way he looks, the pink nose
    # at its tip standing out past the cheek when he turns
    f = b.translate(t * 6, -sniff * 5)
    tip = (t * 19, cy + 10 + abs(t) * 2 - sniff * 2)
    snout = capsule((t * 6, cy + 3), tip, 9, 6)
    # over his face the snout is the same velvet, a paler muzzle round the
    # nose; it has a hard edge only where it juts out past the cheek
    f.part(snout, ch, shade=False, clip=above, below=fig)
    f.fill(ellipse(tip[0] - t * 2, tip[1] - 1, 9, 6), C("charcoal_hi"), clip=above)
    f.part(ellipse(tip[0] + t * 2, tip[1] + 1, 6.5, 5), C("pink"), ow=1, shade=False, clip=above)
    f.fill(ellipse(tip[0] + t * 2 - 1.5, tip[1] - 0.5, 2, 1.2), C("pink_hi"), clip=above)
    for sx in (-1, 1):
        for dy in (0, 3):
            f.line([(tip[0] + sx * 4, tip[1] + 1 + dy), (tip[0] + sx * 15, tip[1] - 2 + dy * 1.6)], 1.0,
                   C("charcoal_hi"), clip=above)
    for sx in (-1, 1):
        ex = sx * (9 - t * sx * 2.5)
        ey = cy - 5
        if eyes == "closed":
            f.line([(ex - 3, ey), (ex, ey + 1.5), (ex + 3, ey)], 1.6, C("ink"), clip=above)
        else:
            f.fill(ellipse(ex, ey, 2.5, 2.9), C("ink"), clip=above)
            f.fill(circle(ex - 0.6, ey - 0.8, 0.8, n=6), C("glint"), clip=above)
    my = tip[1] + 8
    if mouth == "smile":
        f.line([(tip[0] - 4, my - 1), (tip[0], my + 1), (tip[0] + 4, my - 1)], 1.5, C("ink"), clip=above)
    # headband and lamp on the crown, turning with him
    hb = b.translate(t * 3, -sniff * 2)
    hb.fill(ellipse(0, cy - 14, 22, 4, a0=180, a1=360), C("wood"), clip=fig)
    hb.fill(rect(-22, cy - 15, 22, cy - 12), C("wood"), clip=fig)
    hb.part(rect(-6, cy - 25, 6, cy - 14), C("steel"), shade=False, clip=above)
    hb.part(circle(0, cy - 20, 4.5), C("yellow"), ow=1, shade=False, clip=above)
    hb.fill(circle(-1, cy - 21, 1.5, n=8), C("yellow_hi"), clip=above)
    _lip(c)
    if out < 0.5:
        # just surfacing: a few crumbs of earth thrown up
        for x, y in ((-30, -4), (29, -3), (-35, -10), (34, -9)):
            c.part(circle(x, HOLE_Y + y, 1.8), C("earth"), ow=1, shade=False)
        return {}
    # big pink digging paws gripping the rim, claws over its edge; higher
    # out, the forearms show, braced on it
    for sx in (-1, 1):
        px = sx * 25 + t * 3
        if out > 0.8:
            sh = b.map((sx * 20, cy + 24))
            c.part(capsule((sh[0], sh[1]), (px - sx * 2, HOLE_Y), 7, 6), ch, shade=False, clip=above)
        c.part(ellipse(px, HOLE_Y + 2, 9, 6, rot=sx * 10), C("pink"), shade=False)
        for k in (-1, 0, 1):
            c.line([(px + k * 4, HOLE_Y + 5), (px + k * 5 + sx, HOLE_Y + 10)], 1.7, C("offwhite_sh"))
    return {}
