"""Pelvin: a grey badger with an off-white stripe, a walking stick and a black
bowler hat; he raises a finger to give advice.  Front view, standing."""

from artlib import C, capsule, circle, ellipse, limb_points, limb_polys, rect, stroke

DEFAULT = dict(arm_r=(30, 20), finger=False, lean=0.0, mouth="smile", eyes="open", brow=0.0,
               stick_lean=0.0, tilt=0.0)


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx
    g = C("grey")
    up = c.rotate(p["lean"], 0, -30)
    # walking stick on his left (viewer's left), hand on the crook
    sx0 = -44 + p["stick_lean"]
    up.part(stroke([(sx0 - 4, -2), (sx0, -92)], 3.5), C("wood"), shade=False)
    up.part(stroke([(sx0, -92), (sx0 + 4, -100), (sx0 + 12, -100), (sx0 + 15, -92)], 3.5), C("wood"),
            shade=False)
    for sx in (-1, 1):
        c.part(ellipse(sx * 14, -14, 11, 15), C("grey_sh"))
        c.part(ellipse(sx * 17, -4, 13, 6), C("black"), shade=False)
    body = up.part(ellipse(0, -58, 32, 40), g, hi=[ellipse(-15, -76, 6, 10, rot=25)])
    up.part(ellipse(0, -52, 20, 28), C("grey_hi"), ow=1, clip=body, shade=False)
    hy = -114
    h = up.rotate(p["tilt"], 0, hy + 20)
    for sx in (-1, 1):
        h.part(circle(sx * 20, hy - 14, 7), C("black"), shade=False)
    head = h.part(ellipse(0, hy, 25, 22), g)
    # black masks over the eyes, an off-white stripe from the nose up
    for sx in (-1, 1):
        h.fill(ellipse(sx * 11, hy - 2, 8, 11, rot=-sx * 20), C("black"), clip=head)
    h.fill([(-6, hy + 14), (6, hy + 14), (8, hy - 24), (-8, hy - 24)], C("offwhite"), clip=head)
    h.part(ellipse(0, hy + 12, 13, 9), C("offwhite"), ow=1, shade=False)
    h.fill(ellipse(0, hy + 8, 5, 3.5), C("ink"))
    for sx in (-1, 1):
        ex, ey = sx * 11, hy - 2
        if p["eyes"] == "closed":
            h.line([(ex - 4, ey), (ex, ey + 2), (ex + 4, ey)], 1.8, C("offwhite"))
        else:
            h.fill(circle(ex, ey, 3.6), C("offwhite"))
            h.fill(circle(ex + 0.5, ey + 0.5, 2.2), C("ink"))
        h.line([(ex - 5, ey - 8 - p["brow"] * sx * 0.0 - p["brow"]), (ex + 5, ey - 7 - p["brow"])], 2.2,
               C("offwhite_sh"))
    m = p["mouth"]
    if m == "open":
        h.part(ellipse(0, hy + 15, 5, 3.5), C("mouth"), ow=1, shade=False)
    elif m == "wide":
        h.part(ellipse(0, hy + 15, 7, 5), C("mouth"), ow=1, shade=False)
        h.fill(ellipse(0, hy + 18, 4, 1.6), C("tongue"))
    else:
        h.line([(-6, hy + 14), (0, hy + 16), (6, hy + 14)], 1.8, C("ink"))
    # bowler hat
    h.part(ellipse(0, hy - 20, 27, 6), C("black"), shade=False)
    h.part(ellipse(0, hy - 30, 18, 15, a0=180, a1=360), C("black"), hi=[ellipse(-8, hy - 38, 4, 3)])
    h.fill(rect(-18, hy - 26, 18, hy - 22), C("bookcover"))
    # left arm holds the stick's crook
    s0 = (-26, -80)
    e, hnd = limb_points(s0, ("to", sx0 + 6, -96, 1), 18, 18)
    up.part(limb_polys(s0, e, hnd, 7, 6, 5.5, end_r=7), g, shade=False)
    # right arm: at rest, or raised with a pointing finger
    s1 = (26, -80)
    e, hnd = limb_points(s1, p["arm_r"], 18, 18)
    up.part(limb_polys(s1, e, hnd, 7, 6, 5.5, end_r=7), g, shade=False)
    if p["finger"]:
        up.part(capsule(hnd, (hnd[0] + 1, hnd[1] - 13), 2.6, 2.4), g, ow=2, shade=False)
    return {}
