"""Mordle: a charcoal, velvety mole with a pink nose and a tiny yellow miner's
lamp; he pops out of the ground.  Origin at the bottom centre of his mound."""

from artlib import C, capsule, circle, ellipse, rect


def mound(c, w=52, h=26):
    c.part(ellipse(0, 0, w, h, a0=180, a1=360), C("earth"), hi=[ellipse(-20, -h * 0.6, 8, 4)])
    for x, y in ((-30, -6), (-12, -14), (10, -8), (28, -5), (18, -17), (-26, -16)):
        c.fill(circle(x, y, 2.2), C("earth_sh"))


def draw(ctx, out=0.0, look=0.0, eyes="open", mouth="smile"):
    """out: 0 = only the mound, 0.25 nose, 0.55 head, 1 fully out (to the waist)."""
    c = ctx
    ch = C("charcoal")
    mh = 26
    if out > 0:
        rise = out * 72
        cy = -rise + 10
        clipm = c.mask([(-60, -400), (60, -400), (60, -mh * 0.55), (-60, -mh * 0.55)])
        if out >= 0.9:
            clipm = None
        b = c.translate(look * 3, 0)
        b.part(ellipse(0, cy + 30, 27, 30), ch, clip=clipm)
        head = b.part(ellipse(0, cy, 24, 21), ch, hi=[ellipse(-10, cy - 10, 7, 4)], clip=clipm)
        # snout points the way he looks
        nx = look * 14
        b.part(ellipse(nx * 0.6, cy + 8, 12, 8), C("charcoal_hi"), clip=clipm, shade=False)
        b.part(circle(nx, cy + 7, 5.5), C("pink"), ow=1, shade=False, clip=clipm)
        if out >= 0.45:
            for sx in (-1, 1):
                ex = sx * 9 + look * 5
                if eyes == "closed":
                    b.line([(ex - 3, cy - 4), (ex + 3, cy - 4)], 1.6, C("ink"), clip=clipm)
                else:
                    b.fill(circle(ex, cy - 4, 2.2), C("ink"), clip=clipm)
                    b.fill(circle(ex - 0.6, cy - 4.8, 0.8, n=6), C("glint"), clip=clipm)
            b.line([(-5 + nx * 0.6, cy + 15), (nx * 0.6, cy + 17), (5 + nx * 0.6, cy + 15)], 1.6,
                   C("ink"), clip=clipm)
            # headband with the lamp
            b.fill(rect(-24, cy - 15, 24, cy - 11), C("wood"), clip=head)
            b.part(rect(-6, cy - 24, 6, cy - 13), C("steel"), shade=False, clip=clipm)
            b.part(circle(0, cy - 19, 4.5), C("yellow"), ow=1, shade=False, clip=clipm)
            b.fill(circle(-1, cy - 20, 1.5, n=8), C("yellow_hi"))
        if out >= 0.9:
            for sx in (-1, 1):
                b.part(ellipse(sx * 22, -mh * 0.55 - 2, 9, 6), C("pink"), shade=False)
                for k in (-1, 0, 1):
                    b.line([(sx * 22 + k * 4, -mh * 0.55 + 2), (sx * 22 + k * 5, -mh * 0.55 + 6)], 1.6,
                           C("offwhite_sh"))
    mound(c, 52, mh) if out < 0.9 else _mound_front(c, mh)
    return {}


def _mound_front(c, mh):
    # only the front lip of the mound, so the mole sits in its hole
    c.part(ellipse(0, 0, 52, mh * 0.6, a0=180, a1=360), C("earth"), shade=False)
    for x, y in ((-30, -5), (-10, -8), (12, -6), (30, -4)):
        c.fill(circle(x, y, 2.2), C("earth_sh"))
