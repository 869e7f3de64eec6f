"""Zindle: a springy lime-green lizard with goggly eyes and orange spots.
His long tail coils under him into a spring that he stands and bounces on.
Front view; origin at the bottom of the spring on the ground."""

import math

from artlib import C, add, capsule, rect, circle, ellipse, limb_points, limb_polys, stroke

DEFAULT = dict(
    spring=40.0,       # height of the coiled tail
    coils=4.0,         # turns of the spring
    radius=17.0,       # half width of the spring
    lift=0.0,          # whole character raised (off the ground)
    body=1.0,          # stretch of body and head (squash < 1)
    arm_l=(-40, -10), arm_r=(40, 10),
    knees=1.0,         # 1 = legs bent normally, 0 = straight down, 2 = deep crouch
    eyes="open", look=(0.0, 0.0), mouth="grin",
    lean=0.0,
    tilt=0.0,          # head tilt
    sink=0.0,          # head pulled down into the shoulders (a crouch)
    crest=1.0,         # height of the crest spikes (pressed flat in a crouch)
    turn=0.0,          # three-quarter: the face swings round
    tuck=False,        # curled up in mid-air
    taper=1.0,         # width of the spring's lowest turn (fraction of radius)
    trail=0.0,         # the spring's lower end swung sideways (in the air it trails)
    airborne=False,    # the tail tip hangs free instead of curling on the ground
    tube=False,        # the tail pulled right out: one smooth tapering tube, no turns
    widen=None,        # how much a squashed torso widens (None: keeps its area)
    arms_behind=False, # arms drawn behind the head (a crouch with paws on knees)
)


def _tube(c, length, coils, R, t_w=5.5, taper=1.0, trail=0.0):
    """The tail stretched out straight from the hips: a gentle wave that
    swings behind him and narrows to the tip, drawn as one piece."""
    top = -length
    run = max(0.0, length - t_w - 11)
    n = 40
    pts = [(4, top - 18), (6, top - 8), (2, top - 1)]
    for i in range(n - 1, -1, -1):
        u = i / n
        r = R * (taper + (1 - taper) * u) * 0.7
        x = r * math.sin(coils * math.pi * (1 - u)) + trail * (1 - u) ** 2
        y = -t_w - 4.5 - run * u
        pts.append((x, y))
    x, y = pts[-1]
    pts += [(x - 2, y + 5), (x - 1, y + 10), (x + 3, y + 13)]
    c.part(stroke(pts, t_w + 1.5, 3.0), C("lime_sh"), shade_amt=0.0, shade=False)
    c.line([(px + 1.5, py) for px, py in pts[3:-3]], 1.6, C("lime"))


def _spring(c, y0, length, coils, R, t_w=5.5, taper=1.0, trail=0.0, airborne=False, dark=True):
    """The tail as a helix seen from the front: back halves first, then fronts.
    taper narrows the lower turns and trail swings them sideways, so a
    spring pulled up into the air follows behind him."""
    n = max(8, int(coils * 24))
    pts = []
    # seen a little from above: the front of each turn is its lowest point,
    # and the bottom turn rests on the ground
    run = max(0.0, length - t_w - 11)
    for i in range(n + 1):
        t = coils * 2 * math.pi * i / n
        u = i / n
        r = R * (taper + (1 - taper) * u)
        x = r * math.sin(t) + trail * (1 - u) ** 2
        y = y0 - t_w - 4.5 - run * u + 4.5 * (r / R) * math.cos(t)
        pts.append((x, y, math.cos(t)))
    # back segments (cos < 0 means away from the viewer)
    segs_back, segs_front = [], []
    cur, curf = [], None
    for x, y, z in pts:
        f = z >= 0
        if curf is None or f == curf:
            cur.append((x, y))
        else:
            cur.append((x, y))
            (segs_front if curf else segs_back).append(cur)
            cur = [(x, y)]
        curf = f
    if len(cur) > 1:
        (segs_front if curf else segs_back).append(cur)
    # the coil is a shade darker than his body, so his legs and arms stand
    # out against it instead of melting into one green heap
    back, front = ("grass_sh", "lime_sh") if dark else ("lime_sh", "lime")
    for s in segs_back:
        c.part(stroke(s, t_w), C(back), shade=False)
    for s in segs_front:
        c.part(stroke(s, t_w), C(front), shade_amt=0.0, shade=False)
        c.line(s, 2.0, C("lime" if dark else "lime_hi"))
    # the tail tip curls out sideways at the bottom
    x, y, _ = pts[0]
    if airborne:
        tip = [(x, y), (x - 3, y + 6), (x - 1, y + 11), (x + 4, y + 13)]
    else:
        tip = [(x, y), (x - 9, y + 1), (x - 16, y - 3), (x - 17, y - 8)]
    c.part(stroke(tip, t_w, 2.5), C("lime"), shade=False)


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx.translate(0, -p["lift"])
    lime = C("lime")
    if p["tuck"]:
        return _tucked(c, p)
    top = -p["spring"]
    if p["tube"]:
        _tube(c, p["spring"], p["coils"], p["radius"], taper=p["taper"], trail=p["trail"])
    else:
        _spring(c, 0, p["spring"], p["coils"], p["radius"], taper=p["taper"], trail=p["trail"],
                airborne=p["airborne"])
        # the tail rises from the top coil into the body
        c.part(stroke([(0, top - 2), (6, top - 8), (4, top - 18)], 5), lime, shade=False)
    # squash and stretch act on the torso only: the head stays whole and
    # sits on the torso's neck wherever that ends up
    sq = p["body"]
    wx = 1.0 / max(0.6, sq) ** 0.5 if p["widen"] is None else p["widen"]
    b = c.squash(sq, 0, top - 4, sx=wx).rotate(p["lean"], 0, top - 4)
    by = top - 36
    kn = p["knees"]
    for sx in (-1, 1):
        # thighs splay out and the knees lift as he crouches; feet grip the coil
        hip = (sx * 12, by + 22)
        knee = (sx * (20 + 8 * kn), by + 24 - 6 * max(0, kn - 1))
        foot = (sx * (14 + 3 * max(0, kn - 1)), top - 3)
        b.part(limb_polys(hip, knee, foot, 7, 6, 5), lime, shade_amt=0.1)
        b.part(ellipse(foot[0] + sx * 4, foot[1] + 1, 9, 4.5), lime, shade=False)
        for dx in (2, 6, 10):
            b.fill(circle(foot[0] + sx * dx, foot[1] + 4, 1.6, n=8), C("lime_sh"))
    body = b.part(ellipse(0, by, 19, 31), lime, hi=[ellipse(-8, by - 14, 4, 9, rot=20)])
    belly = b.part(ellipse(0, by + 4, 10, 23), C("yellow_hi"), ow=1, clip=body, shade_amt=0.1)
    for yy in range(-16, 26, 6):
        b.line([(-10, by + yy), (0, by + yy + 2), (10, by + yy)], 1.2, C("yellow_sh"), clip=belly)
    for x, y, r in ((-15, by - 8, 3.5), (14, by + 4, 3), (-13, by + 14, 2.5), (15, by - 16, 2.8),
                    (-16, by + 4, 2.2)):
        b.fill(circle(x, y, r), C("orange"), clip=body)
    # the neck point in c's own coordinates: lean about the pivot, then squash
    py = top - 4
    la = math.radians(p["lean"])
    qx, qy = 0.0, by - 22 + p["sink"] - py
    qx, qy = qx * math.cos(la) - qy * math.sin(la), qx * math.sin(la) + qy * math.cos(la)
    hc = c.translate(qx * wx, py + qy * sq).rotate(p["tilt"] + p["lean"], 0, 0)
    if p["arms_behind"]:
        _arms(b, p, by)
        _head(hc, p, -24)
    else:
        _head(hc, p, -24)
        _arms(b, p, by)
    return dict(head=hc.map((0, -24)))


def _arms(b, p, by):
    """Arms with three-fingered hands."""
    lime = C("lime")
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        s0 = (sx * 17, by - 14)
        e, h = limb_points(s0, p[key], 12, 12)
        b.part(limb_polys(s0, e, h, 5, 4.5, 4, end_r=5), lime, shade=False)
        d = (h[0] - e[0], h[1] - e[1])
        for da in (-35, 0, 35):
            a = math.atan2(d[1], d[0]) + math.radians(da)
            f = (h[0] + 6 * math.cos(a), h[1] + 6 * math.sin(a))
            b.part(capsule(h, f, 2.2, 2.4), lime, ow=1, shade=False)


def _head(b, p, hy):
    """The head, with the neck at (0, 0): a long-snouted lizard head seen from
    the front, a spiky crest, goggly turret eyes that stick out at the sides."""
    lime = C("lime")
    b.part(capsule((0, 4), (0, hy + 10), 9, 10), lime, shade=False)
    for x in (-8, 0, 8):
        b.part([(x - 5, hy - 14), (x, hy - 14 - (13 - abs(x) * 0.6) * p["crest"]), (x + 5, hy - 14)],
               C("orange"), shade=False)
    for sx in (-1, 1):
        b.part(ellipse(sx * 19, hy - 8, 12, 11), lime, shade=False)
    head = b.part(ellipse(0, hy, 19, 19), lime, hi=[ellipse(-8, hy - 9, 5, 4, rot=-15)])
    b = b.translate(p["turn"] * 7, 0)
    b.part(ellipse(0, hy + 9, 15, 11), C("lime"), ow=1, clip=None, shade_amt=0.12)
    for x, y, r in ((-12, hy - 6, 2.5), (12, hy - 2, 3), (4, hy - 11, 2)):
        b.fill(circle(x, y, r), C("orange"), clip=head)
    b.fill(ellipse(-4, hy + 4, 1.6, 1.1), C("ink"))
    b.fill(ellipse(4, hy + 4, 1.6, 1.1), C("ink"))
    for sx in (-1, 1):
        ex, ey = sx * 21, hy - 9
        if p["eyes"] in ("happy", "closed"):
            b.part(circle(ex, ey, 8.5), C("lime"), ow=1, shade=False)
            if p["eyes"] == "happy":
                b.line([(ex - 5.5, ey + 1), (ex, ey - 3.5), (ex + 5.5, ey + 1)], 2.4, C("ink"))
            else:
                b.line([(ex - 5.5, ey - 1), (ex, ey + 2.5), (ex + 5.5, ey - 1)], 2.4, C("ink"))
            continue
        r = 9.5 if p["eyes"] == "wide" else 8.5
        b.part(circle(ex, ey, r), C("offwhite"), ow=1, shade=False)
        lx, ly = p["look"]
        # goggly: each pupil looks a little its own way
        px, py = ex + lx * 3 - sx * 2.0, ey + ly * 3 + (1.5 if sx > 0 else -0.5)
        b.fill(circle(px, py, 3.8), C("ink"))
        # the catch-light sits well inside the pupil so it never notches its edge
        b.fill(circle(px - 1.1, py - 0.9, 1.2, n=8), C("glint"))
    _mouth(b, p["mouth"], hy)


def _mouth(b, m, hy):
    my = hy + 11
    if m == "glee":
        b.part(ellipse(0, my - 1, 13, 8, a0=0, a1=180), C("mouth"), ow=1, shade=False)
        b.fill(ellipse(0, my + 4.5, 7, 2.6), C("tongue"))
        b.fill(rect(-9, my - 1, 9, my + 1.2), C("offwhite"))
    elif m == "grin":
        b.part(ellipse(0, my, 12, 5, a0=0, a1=180), C("mouth"), ow=1, shade=False)
        b.fill(ellipse(0, my + 3.2, 6, 1.8), C("tongue"))
    elif m == "open":
        b.part(ellipse(0, my + 2, 8, 6), C("mouth"), ow=1, shade=False)
        b.fill(ellipse(0, my + 6, 6, 2.5), C("tongue"))
    elif m == "o":
        b.part(ellipse(0, my + 2, 5, 5), C("mouth"), ow=1, shade=False)
    else:
        b.line([(-11, my - 2), (-6, my + 2), (0, my + 3), (6, my + 2), (11, my - 2)], 2, C("ink"))


def _tucked(c, p):
    """Curled up in mid-air: knees hugged to his tummy, the tail wound into a
    tight spring under him, head up and grinning."""
    lime = C("lime")
    cy = -60
    _spring(c.translate(0, cy + 50), 0, 20, 3.0, 16, t_w=4.5)
    body = c.part(ellipse(0, cy, 30, 27), lime, hi=[ellipse(-13, cy - 14, 6, 8, rot=30)])
    belly = c.part(ellipse(0, cy - 2, 15, 17), C("yellow_hi"), ow=1, clip=body, shade_amt=0.1)
    for yy in range(-16, 16, 6):
        c.line([(-15, cy + yy), (0, cy + yy + 2), (15, cy + yy)], 1.2, C("yellow_sh"), clip=belly)
    for x, y, r in ((-22, cy - 6, 3.5), (22, cy + 2, 3), (-18, cy + 14, 2.6), (20, cy - 14, 2.6)):
        c.fill(circle(x, y, r), C("orange"), clip=body)
    # knees drawn up at either side of the tummy, feet tucked under
    for sx in (-1, 1):
        c.part(ellipse(sx * 19, cy + 8, 9, 12, rot=sx * 12), lime, shade_amt=0.12)
        c.part(ellipse(sx * 14, cy + 24, 9, 4.5), lime, shade=False)
        c.fill(circle(sx * 20, cy + 4, 2.2), C("orange"))
    # arms hugging the knees, three fingers over each
    for sx in (-1, 1):
        c.part(stroke([(sx * 26, cy - 14), (sx * 30, cy - 2), (sx * 22, cy + 4)], 4.5), lime, shade=False)
        for dy in (-3, 0, 3):
            c.part(capsule((sx * 22, cy + 4), (sx * 16, cy + 5 + dy), 2.2, 2.2), lime, ow=1, shade=False)
    hc = c.translate(0, cy - 18)
    _head(hc, p, -24)
    return dict(head=hc.map((0, -24)))


def draw_side(ctx, spring=40.0, eyes="open", mouth="grin"):
    """Side view facing right: standing on the coiled tail, the long snout
    forward, one goggle eye on top of the head, the crest down the back of it."""
    c = ctx
    lime, lsh = C("lime"), C("lime_sh")
    _spring(c, 0, spring, 4.0, 17)
    top = -spring
    c.part(stroke([(-4, top - 2), (-10, top - 10), (-8, top - 20)], 5), lime, shade=False)
    by = top - 36
    c.part(limb_polys((-4, by + 20), (10, by + 26), (2, top - 3), 7, 6, 5), lsh, shade=False)
    body = c.part(ellipse(0, by, 15, 31), lime, hi=[ellipse(-6, by - 14, 3, 9, rot=20)])
    belly = c.part(ellipse(8, by + 4, 7, 23), C("yellow_hi"), ow=1, clip=body, shade_amt=0.1)
    for yy in range(-16, 26, 6):
        c.line([(2, by + yy), (15, by + yy + 1)], 1.2, C("yellow_sh"), clip=belly)
    for x, y, r in ((-8, by - 8, 3.2), (-6, by + 12, 2.6), (-10, by + 2, 2.2)):
        c.fill(circle(x, y, r), C("orange"), clip=body)
    c.part(limb_polys((2, by + 20), (16, by + 24), (6, top - 3), 7, 6, 5), lime, shade=False)
    c.part(ellipse(12, top - 2, 9, 4.5), lime, shade=False)
    hy = by - 46
    c.part(capsule((2, by - 20), (4, hy + 10), 8, 9), lime, shade=False)
    for i, (x, y) in enumerate(((-12, hy - 6), (-8, hy - 14), (-1, hy - 19))):
        c.part([(x - 4, y + 3), (x - 6, y - 9), (x + 4, y)], C("orange"), shade=False)
    head = c.part(ellipse(2, hy, 17, 17), lime, hi=[ellipse(-4, hy - 9, 5, 4, rot=-15)])
    c.part(capsule((8, hy + 4), (30, hy + 7), 10, 7), lime, shade_amt=0.1, below=head)
    c.fill(ellipse(32, hy + 3, 1.6, 1.1), C("ink"))
    c.part(ellipse(8, hy - 14, 10, 9), lime, shade=False)
    c.part(circle(10, hy - 15, 8), C("offwhite"), ow=1, shade=False)
    c.fill(circle(13, hy - 14, 3.4), C("ink"))
    c.fill(circle(12, hy - 15.5, 1.1, n=8), C("glint"))
    c.part(ellipse(26, hy + 12, 9, 3.5, a0=0, a1=180), C("mouth"), ow=1, shade=False)
    c.part(limb_polys((4, by - 14), (12, by), (22, by + 4), 5, 4.5, 4, end_r=5), lime, shade=False)
    return {}
