"""Wobbin: a small round bear cub, chestnut fur, cream muzzle and tummy,
round ears, a short teal knitted scarf.  Front view; about 112 units tall,
origin between the feet on the ground."""

from artlib import (C, add, bezier, capsule, circle, ellipse, limb_points, limb_polys, rect, rrect,
                    stroke, vec)

DEFAULT = dict(
    arm_l=(-28, -12), arm_r=(28, 12),   # upper / lower arm angles, 0 = down
    leg_l=(-6, 0), leg_r=(6, 0),
    lean=0.0,          # upper body tilt (degrees, + = clockwise)
    tilt=0.0,          # extra head tilt
    squash=1.0,        # whole-body squash (< 1) and stretch (> 1) at the feet
    bend=0.0,          # 0 upright .. 1 folded forward (touching toes)
    sit=False,         # sitting, soles towards the viewer
    eyes="open",       # open, closed, happy, up, wide
    look=(0.0, 0.0),   # pupil offset
    mouth="smile",     # smile, grin, open, o, lick, chew, flat
    scarf=0.0,         # angle the loose scarf end swings to
    front=None,        # callback(ctx) drawn over the body, under the arms
    behind=None,       # callback(ctx) drawn first
    top=None,          # callback(ctx) drawn last
    icon=None,         # head and scarf band for the icons: "full", "small" or "tiny"
)

FUR = "chestnut"


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx.squash(p["squash"], 0, 0) if p["squash"] != 1.0 else ctx
    if p["behind"]:
        p["behind"](c)
    fur = C(FUR)
    sit = p["sit"]
    hip_y = -14 if sit else -24
    head_only = p.get("head_only", False)

    # legs ---------------------------------------------------------------
    if head_only:
        pass
    elif sit:
        for sx in (-1, 1):
            fx = sx * 22
            c.part(capsule((sx * 10, -16), (fx, -8), 11, 10), fur)
            c.part(ellipse(fx, -9, 10, 11), fur)
            c.part(ellipse(fx, -8, 6, 6.5), C("cream"), ow=1, shade=False)
            for tx in (-4, 0, 4):
                c.fill(circle(fx + tx, -16, 2), C("cream"))
    else:
        for sx, key in ((-1, "leg_l"), (1, "leg_r")):
            h0 = (sx * 12, hip_y)
            k, f = limb_points(h0, p[key], 11, 11)
            c.part(limb_polys(h0, k, f, 10, 9.5, 9), fur)
            c.part(ellipse(f[0] + sx * 3, f[1] + 1, 11, 6.5), fur)
            c.part(ellipse(f[0] + sx * 4, f[1] + 1, 5, 3), C("cream"), ow=1, shade=False)

    # upper body: everything above the hips leans and bends together -----
    up = c.rotate(p["lean"], 0, hip_y)
    bend = p["bend"]
    by = hip_y - 20 + bend * 6
    body_ry = 27 * (1 - 0.25 * bend)
    body = None if head_only else up.part(ellipse(0, by, 30, body_ry), fur,
                                          hi=[ellipse(-14, by - 12, 7, 9, rot=30)])
    None if head_only else up.part(ellipse(0, by + 4 - bend * 6, 19, 18 * (1 - 0.3 * bend)), C("cream"), ow=1,
            clip=body, shade_amt=0.12)

    head_y = -82 + bend * 52
    neck_y = head_y + 25
    sh_y = by - 12 + bend * 10

    def scarf(u):
        # loose end first (it hangs behind the band's knot)
        knot = (9, neck_y + 1)
        end = add(knot, vec(p["scarf"] + 8, 18))
        u.part(capsule(knot, end, 4.5, 5.5), C("teal"))
        u.line([add(end, (-5, 4)), add(end, (-2, 7)), add(end, (1, 7.5)), add(end, (4, 5))], 1.6,
               C("teal_sh"))
        band = u.part(ellipse(0, neck_y, 23, 6), C("teal"), shade_amt=0.25, shade_dir=(0, 1))
        for x in range(-20, 24, 6):
            u.line([(x, neck_y - 6), (x + 1.5, neck_y + 6)], 1.5, C("teal_sh"), clip=band)

    def head(u):
        hu = u.rotate(p["tilt"], 0, neck_y)
        for sx in (-1, 1):
            hu.part(circle(sx * 19, head_y - 19, 9.5), fur)
            hu.part(circle(sx * 19, head_y - 18, 5), C("cream"), ow=1, shade=False)
        face = hu.part(ellipse(0, head_y, 28, 25), fur, hi=[ellipse(-12, head_y - 14, 8, 5, rot=-20)])
        fy = head_y + (4 if bend > 0.5 else 0)
        hu.part(ellipse(0, fy + 8, 13, 9.5), C("cream"), ow=1, clip=face, shade_amt=0.1)
        hu.fill(ellipse(0, fy + 3, 5.5, 3.8), C("ink"))
        hu.fill(ellipse(-1.5, fy + 2, 1.8, 1.2), C("chestnut_hi"))
        _eyes(hu, p, fy)
        _mouth(hu, p, fy)
        if p["mouth"] == "chew":
            for sx in (-1, 1):
                hu.fill(ellipse(sx * 17, fy + 8, 5, 3.5), C("blush"))

    # the scarf and head go over the body, the arms over everything (except
    # when he folds forward and his head comes down in front of them)
    if head_only:
        head(up)
        if p["icon"]:
            # the scarf hugs the chin as a curved band, its knot at his right
            arc = bezier((-25, neck_y - 9), (-12, neck_y + 6), (12, neck_y + 6), (25, neck_y - 9), n=16)
            band = up.part(stroke(arc, 5.2), C("teal"), shade_amt=0.22, shade_dir=(0, 1))
            up.part(circle(17, neck_y - 1, 5.5), C("teal"), shade=False)
            if p["icon"] == "full":
                for t in range(2, 15, 2):
                    a, b = arc[t], arc[t + 1]
                    up.line([(a[0], a[1] - 4), (b[0], b[1] + 4)], 1.6, C("teal_sh"), clip=band)
        return dict(head=(0, head_y))
    arms = []
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        s0 = (sx * 23, sh_y)
        e, h = limb_points(s0, p[key], 13, 13)
        arms.append((s0, e, h))

    def draw_arms():
        for s0, e, h in arms:
            up.part(limb_polys(s0, e, h, 8, 7, 6.5, end_r=7.5), fur, shade_amt=0.1)

    if bend > 0.3:
        # folded forward: the head comes down in front of the arms
        draw_arms()
        scarf(up)
        head(up)
        if p["front"]:
            p["front"](up)
    else:
        head(up)
        scarf(up)
        if p["front"]:
            p["front"](up)
        draw_arms()
    drawn = [h for _, _, h in arms]
    if p["top"]:
        p["top"](up)
    return dict(hands=drawn, head=(0, head_y), up=up)


def _eyes(u, p, fy):
    st = p["eyes"]
    lx, ly = p["look"]
    if p.get("icon") in ("small", "tiny") and st == "open":
        # solid eyes read better than whites and pupils at icon sizes
        for sx in (-1, 1):
            ex, ey = sx * 10, fy - 7
            u.fill(ellipse(ex, ey, 4.2, 5.2), C("ink"))
            if p["icon"] != "tiny":
                u.fill(circle(ex - 1.4, ey - 2, 2.0, n=10), C("glint"))
        return
    for sx in (-1, 1):
        ex, ey = sx * 10, fy - 7
        if st in ("closed", "happy"):
            if st == "happy":
                u.line([(ex - 4.5, ey + 1.5), (ex, ey - 2.5), (ex + 4.5, ey + 1.5)], 2.2, C("ink"))
            else:
                u.line([(ex - 4.5, ey), (ex, ey + 2.5), (ex + 4.5, ey)], 2.2, C("ink"))
            continue
        r = 6.5 if st == "wide" else 5.5
        u.part(ellipse(ex, ey, r - 0.8, r), C("offwhite"), ow=1, shade=False)
        dx, dy = lx, ly
        if st == "up":
            dx, dy = dx + 0.5, dy - 2.5
        u.fill(ellipse(ex + dx * 2, ey + dy + 0.8, 3, 3.6), C("ink"))
        u.fill(circle(ex + dx * 2 - 1, ey + dy - 0.6, 1.1, n=8), C("glint"))


def _mouth(u, p, fy):
    m = p["mouth"]
    my = fy + 11
    ink = C("ink")
    if m == "smile":
        u.line([(-6, my - 1), (-3, my + 2), (0, my + 2.5), (3, my + 2), (6, my - 1)], 1.8, ink)
    elif m == "flat":
        u.line([(-4, my + 1), (4, my + 1)], 1.8, ink)
    elif m == "grin":
        u.part(ellipse(0, my + 0.5, 8, 4.5, a0=0, a1=180), C("mouth"), ow=1, shade=False)
        u.fill(ellipse(0, my + 3.5, 4, 1.8), C("tongue"))
    elif m in ("open", "o"):
        rx = 3.5 if m == "o" else 5.5
        u.part(ellipse(0, my + 2, rx, 4), C("mouth"), ow=1, shade=False)
        u.fill(ellipse(0, my + 4, rx - 1.5, 1.6), C("tongue"))
    elif m == "lick":
        u.part(ellipse(0, my + 1, 5, 3.2), C("mouth"), ow=1, shade=False)
        u.part(ellipse(2, my + 5, 3.8, 4.5, rot=-20), C("tongue"), ow=1, shade=False)
    elif m == "chew":
        u.line([(-6, my + 1), (-3, my + 2.5), (0, my), (3, my + 2.5), (6, my + 1)], 1.8, ink)


def honey_pot(u, cx, cy, s=1.0, dripping=False, tilt=0.0):
    """A round honey pot with a 'HUNNY'-free plain label band (our own)."""
    t = u.rotate(tilt, cx, cy)
    t.part(ellipse(cx, cy, 17 * s, 15 * s), C("pot"), hi=[ellipse(cx - 8 * s, cy - 5 * s, 3 * s, 5 * s)])
    t.part(ellipse(cx, cy - 13 * s, 12 * s, 4 * s), C("pot"), shade=False)
    t.part(ellipse(cx, cy - 13 * s, 9 * s, 2.6 * s), C("honey"), ow=1, shade=False)
    band = t.mask(ellipse(cx, cy, 17 * s, 15 * s))
    t.fill(rect(cx - 18 * s, cy - 2 * s, cx + 18 * s, cy + 3 * s), C("pot_sh"), clip=band)
    if dripping:
        t.part([(cx - 8 * s, cy - 14 * s), (cx - 3 * s, cy - 14 * s), (cx - 4 * s, cy - 5 * s),
                (cx - 6 * s, cy - 3 * s), (cx - 8 * s, cy - 5 * s)], C("honey"), ow=1, shade=False)
