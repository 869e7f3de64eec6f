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
    # turning, the head swings round ahead of the body and tips a little
    # that way, its far cheek drawn in and the near one rounding out
    at = abs(t)
    body_polys = [ellipse(t * 5, cy, 22 - 2 * at, 19, rot=t * 10), ellipse(0, cy + 30, 26, 27),
                  ellipse(t * 2, cy + 14, 23, 18), ellipse(t * 9, cy + 2, 14, 15)]
    fig = b.part(body_polys, ch, clip=above, hi=[ellipse(-11 + t * 7, cy - 9, 7 - 2 * at, 4, rot=-10)])
    # the pale belly patch slides round too, narrower seen from the side
    b.fill(ellipse(t * 10, cy + 36, 13 - 3 * at, 15), C("charcoal_hi"), clip=fig)
    # the face: the snout tapers out towards the way he looks, the pink nose
    # at its tip standing out past the cheek when he turns
    f = b.translate(t * 8, -sniff * 5 + at * 2)
    # turned, the snout juts well out past the cheek, tapering to the nose,
    # its root deep in the face
    tip = (t * (19 + 8 * at), cy + 10 + abs(t) * 1 - sniff * 2)
    snout = [capsule((t * 4, cy + 3), tip, 9 + at, 6)]
    if at > 0.5:
        # the upper line of the muzzle runs down from the brow to the nose
        snout.append(capsule((t * 10, cy - 1), (tip[0] - t * 4, tip[1] - 2), 8, 5.5))
    # over his face the snout is the same velvet, a paler muzzle round the
    # nose; it has a hard edge only where it juts out past the cheek
    f.part(snout, ch, shade=False, clip=above, below=fig)
    f.fill(ellipse(tip[0] - t * 2, tip[1] - 1, 9, 6), C("charcoal_hi"), clip=above)
    f.part(ellipse(tip[0] + t * 2, tip[1] + 1, 6.5, 5), C("pink"), ow=1, shade=False, clip=above)
    f.fill(ellipse(tip[0] + t * 2 - 1.5, tip[1] - 0.5, 2, 1.2), C("pink_hi"), clip=above)
    for sx in (-1, 1):
        # the far whiskers are foreshortened behind the snout
        wl = 15 * (1 - 0.5 * max(0.0, -sx * t)) - 4 * max(0.0, sx * t)
        for dy in (0, 3):
            f.line([(tip[0] + sx * 4, tip[1] + 1 + dy), (tip[0] + sx * wl, tip[1] - 2 + dy * 1.6)], 1.0,
                   C("charcoal_hi"), clip=above)
    e = b.translate(t * 4, -sniff * 5)
    for sx in (-1, 1):
        # the eyes go round with the face: the far one, on the side he looks
        # to, slides out to the edge of his head over the snout and narrows;
        # the near one comes in towards the middle and stays full
        far = max(0.0, sx * t)
        ex = sx * 9 * (1 - 0.2 * at) + t * (5 * (1 - far) + 7.5 * far)
        ey = cy - 5 - at * 1.0
        w = 1 - 0.4 * far
        if eyes == "closed":
            e.line([(ex - 3 * w, ey), (ex, ey + 1.5), (ex + 3 * w, ey)], 1.6, C("ink"), clip=above)
        else:
            e.fill(ellipse(ex, ey, 2.5 * w, 2.9), C("ink"), clip=above)
            e.fill(circle(ex - 0.6 * w, ey - 0.8, 0.8, n=6), C("glint"), clip=above)
    my = tip[1] + 8
    if mouth == "smile":
        f.line([(tip[0] - 4, my - 1), (tip[0], my + 1), (tip[0] + 4, my - 1)], 1.5, C("ink"), clip=above)
    # headband and lamp on the crown, turning with him
    # the lamp sits on the crown and faces the way he does: turned, its
    # box shows a side and the lens narrows to an oval
    hb = b.translate(t * 5, -sniff * 2).rotate(t * 10, 0, cy)
    hb.fill(ellipse(0, cy - 14, 24, 4, a0=180, a1=360), C("wood"), clip=fig)
    hb.fill(rect(-24, cy - 15, 24, cy - 12), C("wood"), clip=fig)
    lx = t * 4
    bw = 6 - 1.5 * at
    if at > 0.1:
        sd = -1 if t > 0 else 1
        hb.part([rect(min(lx + sd * bw, lx + sd * (bw + 4 * at)), cy - 24,
                      max(lx + sd * bw, lx + sd * (bw + 4 * at)), cy - 14)], C("steel_sh"), shade=False, clip=above)
    hb.part(rect(lx - bw, cy - 25, lx + bw, cy - 14), C("steel"), shade=False, clip=above)
    hb.part(ellipse(lx + t * 1, cy - 20, 4.5 * (1 - 0.3 * at), 4.5), C("yellow"), ow=1, shade=False, clip=above)
    hb.fill(circle(lx + t * 1 - 1, cy - 21, 1.5, n=8), C("yellow_hi"), clip=above)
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
