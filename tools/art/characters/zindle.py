"""Zindle: a springy lime-green lizard with goggly eyes and orange spots.
His long tail grows from the base of his spine and coils under him into a
spring that he stands and bounces on.
Front view with the head turned a little to his left (the snout points to
the right of the picture); origin at the bottom of the spring on the ground."""

import math

from artlib import C, add, capsule, circle, ellipse, ik, limb_points, stroke, vec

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
    turn=0.0,          # the face is turned three-quarter to the right; below 0, to the left
    tuck=False,        # curled up in mid-air
    taper=1.0,         # width of the spring's lowest turn (fraction of radius)
    trail=0.0,         # the spring's lower end swung sideways (in the air it trails)
    airborne=False,    # the tail tip hangs free instead of curling on the ground
    tube=False,        # the tail pulled right out: one smooth tapering tube, no turns
    widen=None,        # how much a squashed torso widens (None: keeps its area)
    arms_behind=False, # arms drawn behind the head and neck (raised arms that would cross the face)
    hips=None,         # height of the hips above the top of the coil (None: from knees)
    leg_l=None, leg_r=None,  # (thigh, shin) angles, or ("to", x, y[, sign]); None: feet on the coil
    foot_l=None, foot_r=None,  # angle of each foot (None: flat on the coil, or following the shin)
    tail_w=8.5,        # thickness of the tail at his hips
    flat=1.0,          # the whole figure squashed from the ground up (< 1), head and all
    limbs_plain=False, # arms and legs keep their shape when the body squashes (a crouch);
                       # their ("to", x, y) targets are then measured from the top of the coil
    reach=1.0,         # arms foreshortened (< 1) when they reach out towards us
    curl=0.0,          # the pulled-out tail's tip curling round (turns; < 0 the other way)
    fold=False,        # legs folded up: each shin drawn over its thigh with its own outline
    tail_len=None,     # length of the pulled-out tail (None: from the spring)
    stack=False,       # the spring wound right down: a flat pile of whole turns, one on another
    tail_root=(-6, -7), # where the pulled-out tail leaves his back, from the hips
    swing=0.9,         # how far the pulled-out tail first swings out behind him (radians)
    lids_apart=False,  # shut eyes: the two goggles set apart, each with its own whole lid
    soft=False,        # fuller limbs: a thick thigh and upper arm tapering past a rounded knee
                       # and elbow into a slim shin and forearm, the joint marked
    leg_len=1.0,       # legs drawn longer (> 1) when soft, for the stretched poses
)

THIGH, SHIN = 15.0, 14.0
UPPER, FORE = 15.0, 14.0
TORSO = 46.0


def _tail_w(u, w0):
    """Tail half-width along its length: u = 0 at the tip, 1 at the hips."""
    return 2.2 + (w0 - 2.2) * (0.25 + 0.75 * u) ** 1.2


def _helix(length, coils, R, w0, taper=1.0, trail=0.0):
    """Points (x, y, depth, half-width) of the tail wound into a helix seen
    a little from above, from the tip on the ground up to the top turn."""
    n = max(12, int(coils * 28))
    run = max(0.0, length - w0 - 9)
    pts = []
    phase = math.pi / 2 - coils * 2 * math.pi
    for i in range(n + 1):
        u = i / n
        t = coils * 2 * math.pi * u + phase
        r = R * (taper + (1 - taper) * u)
        w = _tail_w(0.15 + 0.7 * u, w0)
        x = r * math.sin(t) + trail * (1 - u) ** 2
        y = -w - 4.5 - run * u + 4.5 * (r / R) * math.cos(t)
        pts.append((x, y, math.cos(t), w))
    return pts


def _runs(segs):
    """Consecutive segments joined into runs (each run one outlined part)."""
    runs = []
    for a, b in segs:
        if runs and runs[-1][-1][1] is a:
            runs[-1].append((a, b))
        else:
            runs.append([(a, b)])
    return runs


def _draw_spring(c, pts, airborne, w0, tip_dir=-1):
    """Back halves of the turns first, then the fronts, each a shade apart so
    the turns read one above the other.  On the ground the tip curls out to
    the left (tip_dir -1) or the right (+1)."""
    back, front = [], []
    for a, b in zip(pts, pts[1:]):
        (back if (a[2] + b[2]) < 0 else front).append((a, b))
    for run in _runs(back):
        c.part([capsule(a[:2], b[:2], a[3], b[3], n=8) for a, b in run], C("lime_sh"), shade=False)
    x, y, _, w = pts[0]
    if airborne:
        tip = [(x, y), (x - 3, y + 5), (x - 1, y + 9), (x + 3, y + 11)]
    else:
        tip = [(x, y), (x + 8 * tip_dir, y + 1), (x + 14 * tip_dir, y - 2), (x + 15 * tip_dir, y - 7)]
    c.part(stroke(tip, w, 1.8), C("lime"), shade=False)
    for run in _runs(front):
        c.part([capsule(a[:2], b[:2], a[3], b[3], n=8) for a, b in run], C("lime"), shade=False)
        line = [a[:2] for a, b in run[1:]]
        if len(line) > 1:
            c.line([(px, py - a[3] * 0.4) for (px, py), (a, b) in zip(line, run[1:])], 1.6, C("lime_hi"))


def _stack(c, b, p, hip_y, w0):
    """The spring wound right down: whole turns piled one on another, each
    one plain band with its own outline, the tip curled out at the bottom
    and the root rising behind his hip."""
    n = max(1, int(round(p["coils"])))
    R = p["radius"]
    top = -p["spring"]
    w = max(3.0, min(w0 - 1.0, -top / (2 * n) + 0.8))
    step = (-top - 2 * w) / max(1, n - 1) if n > 1 else 0.0
    rings = []
    for i in range(n):
        y = -w - step * i
        r = R * (1.0 - 0.06 * (n - 1 - i)) if i < n - 1 else R * 0.94
        rings.append((y, r))
    # the root leaves the top turn at the back and climbs straight up
    # behind his hips, out of sight
    ry, rr = rings[-1]
    root0 = _unmap(c, b.map((-6, hip_y - 4)))
    c.part(stroke([(-8, ry), (root0[0], (ry + root0[1]) / 2), root0], w, w0), C("lime_sh"), shade=False)
    # the tip curls out in front of the lowest turn
    y0, r0 = rings[0]
    tip = [(r0 - w, y0 + 1), (r0 + 4, y0 + w * 0.3), (r0 + 7, y0 - w * 0.6), (r0 + 6, y0 - w * 1.3)]
    c.part(stroke(tip, w * 0.9, 2.0), C("lime"), shade=False)
    for i, (y, r) in enumerate(rings):
        # each turn a shade lighter than the one under it, nudged a little
        # to alternate sides the way a wound rope sits
        dx = (4.0 if (n - 1 - i) % 2 else -4.0) if n > 1 else 0.0
        col = C("lime")
        c.part(capsule((-r + w + dx, y), (r - w + dx, y), w, w), col, shade=False)
        c.line([(-r + w + 2 + dx, y - w * 0.45), (r - w - 2 + dx, y - w * 0.45)], 1.4, C("lime_hi"))


def _smooth(pts, n=6):
    """A smooth curve through a few guide points (Catmull-Rom)."""
    out = []
    for i in range(len(pts) - 1):
        p0 = pts[max(0, i - 1)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(len(pts) - 1, i + 2)]
        for j in range(n):
            t = j / n
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t * t
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t ** 3) for k in (0, 1)))
    return out


def _legs_default(p, hip_y, top):
    kn = p["knees"]
    out = []
    for sx in (-1, 1):
        foot = (sx * (13 + 3 * kn), top - 3)
        out.append(("to", foot[0], foot[1], sx))
    return out


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = base = ctx.translate(0, -p["lift"])
    if p["flat"] != 1.0:
        c = c.squash(p["flat"], 0, 0, sx=1.0 / p["flat"] ** 0.4)
    if p["tuck"]:
        p = dict(p)
        p.update(_TUCK)
        p.update({k: v for k, v in pose.items() if k != "tuck"})
    top = -p["spring"]
    kn = p["knees"]
    hips = p["hips"] if p["hips"] is not None else 17 - 5 * max(0.0, kn - 0.3)
    hip_y = top - hips
    sq = p["body"]
    wx = 1.0 / max(0.6, sq) ** 0.5 if p["widen"] is None else p["widen"]
    # squash and stretch act about the hips
    b = c.squash(sq, 0, hip_y, sx=wx).rotate(p["lean"], 0, hip_y)
    w0 = p["tail_w"]

    # the tail: from the base of his spine down behind the legs into the coil
    if p["tube"]:
        _tube(c, b, p, hip_y, w0)
    elif p["stack"]:
        _stack(c, b, p, hip_y, w0)
    else:
        drop = p.get("tail_drop", 0.0)
        pts = _helix(p["spring"] - drop, p["coils"], p["radius"], w0 - 1.0, p["taper"], p["trail"])
        pts = [(x, y, z, w) for x, y, z, w in pts]
        tx, ty, _, tw = pts[-1]
        root0 = b.map((5, hip_y - 2))
        root0 = _unmap(c, root0)
        if drop:
            # sprung out under him: the tail sweeps out sideways from behind
            # his hip, well clear of the leg, and down into the top turn,
            # which hangs below his feet
            out = (root0[0] + 23, root0[1] + 5)
            side = (tx + 17, (out[1] + ty) / 2)
            root = [root0, out, side, (tx + 6, ty - 4), (tx, ty)]
        else:
            # out from behind his hip, round and down into the top turn
            mid = (tx + 7, min(root0[1] + 6, ty - 4))
            root = [root0, ((root0[0] + mid[0]) / 2 + 3, root0[1] + 1), mid, (tx + 2, ty - 1), (tx, ty)]
        root = [root[0]] + [q for q in _smooth(root)] + [root[-1]]
        _draw_spring(c, pts, p["airborne"], w0)
        c.part(stroke(root, w0, tw), C("lime"), shade=False)
        c.line([(x - 1, y - 2.5) for x, y in root[3:-3]], 1.6, C("lime_hi"))

    # legs behind the tummy: the far side of each thigh is hidden by it
    def legs_now():
        _legs(b, c, p, hip_y, top, base)
    if not p.get("legs_front"):
        legs_now()
    torso = _torso(b, hip_y)
    if p.get("legs_front"):
        legs_now()
    # the head sits on a slim neck that rises out of the shoulders
    sh_y = hip_y - TORSO
    neck = _unmap(c, b.map((0, sh_y + 4)))
    top_neck = _unmap(c, b.map((0, sh_y - 8 + p["sink"])))
    hc = c.translate(top_neck[0], top_neck[1]).rotate(p["tilt"] + p["lean"], 0, 0)
    if p["flat"] != 1.0:
        # squashed flat, the head gives least: it keeps its face readable
        q = _unmap(base, c.map(top_neck))
        hf = p["flat"] ** 0.3
        hc = base.translate(q[0], q[1]).squash(hf, 0, 0, sx=1.0 / hf ** 0.5).rotate(p["tilt"] + p["lean"], 0, 0)

    def arms():
        for sx, key in ((-1, "arm_l"), (1, "arm_r")):
            ap = p[key]
            if ap[0] == "to" and not p["limbs_plain"]:
                tgt = _unmap(b, c.map((ap[1], ap[2])))
                ap = ("to", tgt[0], tgt[1]) + tuple(ap[3:])
            if p["limbs_plain"]:
                if ap[0] == "to":
                    tgt = _unmap(base, c.map((ap[1], -p["spring"] + ap[2])))
                    ap = ("to", tgt[0], tgt[1]) + tuple(ap[3:])
                _arm(base, _unmap(base, b.map((sx * 10.5, sh_y + 11))), ap, sx, p["reach"])
            elif p["soft"]:
                _arm_soft(b, (sx * 10.5, sh_y + 11), ap, sx, p.get("arm_reach", 1.0))
            else:
                _arm(b, (sx * 10.5, sh_y + 11), ap, sx, p.get("arm_reach", 1.0))
    if p["arms_behind"]:
        arms()
    c.part(capsule(neck, top_neck, 7.5, 7), C("lime"), shade=False, below=torso)
    _head(hc, p)
    if not p["arms_behind"]:
        arms()
    return dict(head=hc.map((0, -12)))


def _legs(b, c, p, hip_y, top, base=None):
    legs = [p["leg_l"], p["leg_r"]]
    dflt = _legs_default(p, hip_y, top)
    feet = [p["foot_l"], p["foot_r"]]
    for i, sx in enumerate((-1, 1)):
        hip = (sx * 9, hip_y - 3)
        lp = legs[i] if legs[i] is not None else dflt[i]
        lb = b
        if p["limbs_plain"]:
            # drawn on the unsquashed canvas: the squash moves where the
            # hip and foot sit, not the shape of the leg
            lb = base
            hip = _unmap(base, b.map(hip))
            if lp[0] == "to":
                tgt = _unmap(base, c.map((lp[1], top + lp[2])))
                lp = ("to", tgt[0], tgt[1]) + tuple(lp[3:])
        elif lp[0] == "to":
            tgt = _unmap(b, c.map((lp[1], lp[2])))
            lp = ("to", tgt[0], tgt[1]) + tuple(lp[3:])
        ln = p["leg_len"] if p["soft"] else 1.0
        knee, ankle = limb_points(hip, lp, THIGH * ln, SHIN * ln)
        fa = feet[i]
        if fa is None:
            if legs[i] is None:
                fa = sx * 62
            else:
                d = (ankle[0] - knee[0], ankle[1] - knee[1])
                fa = math.degrees(math.atan2(d[0], d[1])) + sx * 25
        if p["soft"] and not p["fold"]:
            _leg_soft(lb, hip, knee, ankle, fa, sx)
        else:
            _leg(lb, hip, knee, ankle, fa, sx, p["fold"])


def _unmap(c, q):
    """A canvas point back in c's local coordinates."""
    a, b_, cc, d, e, f = c.m
    det = a * e - b_ * d
    x, y = q[0] - cc, q[1] - f
    return ((e * x - b_ * y) / det, (-d * x + a * y) / det)


def _torso(b, hip_y):
    """A slim, long body: rounded hips, a narrower waist, the chest a little
    broader, and a plain pale underside from throat to hips."""
    lime = C("lime")
    sh = hip_y - TORSO
    shape = [ellipse(0, hip_y - 8, 14, 12), capsule((0, hip_y - 10), (0, sh + 12), 12.5, 12),
             ellipse(0, sh + 9, 12, 11)]
    m = b.part(shape, lime, hi=[ellipse(-7, sh + 8, 3, 8, rot=15)], shade_amt=0.1)
    b.fill([ellipse(1, hip_y - 22, 7.5, 22)], C("palegreen"), clip=m)
    b.fill([ellipse(3.5, hip_y - 22, 3.6, 21)], C("palegreen_sh"), clip=m)
    b.fill([ellipse(-1, hip_y - 24, 6, 19)], C("palegreen"), clip=m)
    for x, y, r in ((-10, sh + 12, 2.4), (11, sh + 20, 2.2), (-11, hip_y - 14, 2.6), (10, hip_y - 6, 2)):
        b.fill(circle(x, y, r), C("orange"), clip=m)
    return m


def _leg(b, hip, knee, ankle, fa, sx, fold=False):
    """A thigh thick at the hip, a thinner shin, and a four-toed foot with
    round pads, spread the way the foot points (fa: 0 = down, 90 = right)."""
    lime = C("lime")
    if fold:
        # the thigh and knee behind, the shin and foot folded down over them
        b.part([capsule(hip, knee, 7.5, 6.5), circle(knee[0], knee[1], 7.5, n=20)], lime, shade_amt=0.08)
        b.fill(circle(knee[0] + sx * 1.5, knee[1] - 2, 1.8, n=10), C("orange"))
        knee = add(knee, (-sx * 0.5, 3.0))
        hip = knee
    leg = [capsule(hip, knee, 7.5, 5.5), capsule(knee, ankle, 5.5, 3.8)]
    if knee[1] < hip[1] - 6 and not fold:
        # a knee drawn up to his chest shows as a round bump over the shin
        leg.append(circle(knee[0], knee[1], 7.5, n=20))
    for da, ln in ((-38, 8.5), (-13, 10.0), (13, 10.0), (38, 8.5)):
        a = fa + da
        tip = add(ankle, vec(a, ln))
        b.part([capsule(ankle, tip, 2.6, 1.7, n=8), circle(tip[0], tip[1], 2.4, n=10)], lime,
               shade=False, ow=1.5)
    b.part(leg + [circle(ankle[0], ankle[1], 4.2, n=16)], lime, shade_amt=0.08)
    if not fold:
        b.fill(circle(knee[0] + sx * 1.5, knee[1] - 1, 1.8, n=10), C("orange"))


def _fingers(b, e, h):
    """The four fingers, fanned on along the forearm from the wrist h."""
    d = (h[0] - e[0], h[1] - e[1])
    ang = math.degrees(math.atan2(d[0], d[1]))
    for da in (-42, -14, 14, 42):
        tip = add(h, vec(ang + da, 6.5))
        b.part([capsule(h, tip, 1.9, 1.5, n=8), circle(tip[0], tip[1], 2.0, n=10)], C("lime"),
               shade=False, ow=1.5)


def _arm(b, sh, pose, sx, reach=1.0):
    """Upper arm, elbow, forearm and a four-fingered hand."""
    lime = C("lime")
    e, h = limb_points(sh, pose, UPPER * reach, FORE * reach)
    _fingers(b, e, h)
    b.part([capsule(sh, e, 4.8, 3.9), capsule(e, h, 3.9, 3.0), circle(h[0], h[1], 3.6, n=14)], lime,
           shade=False)


def _bend_side(a, j, z):
    """Unit vector from joint j out to the outside of the bend a-j-z."""
    m = ((a[0] + z[0]) / 2, (a[1] + z[1]) / 2)
    d = (j[0] - m[0], j[1] - m[1])
    n = math.hypot(*d)
    if n < 0.5:
        # nearly straight: the side is across the limb
        d = (-(z[1] - a[1]), z[0] - a[0])
        n = math.hypot(*d) or 1.0
    return (d[0] / n, d[1] / n)


def _leg_soft(b, hip, knee, ankle, fa, sx):
    """A full thigh tapering past a rounded knee into a slim shin with a
    little calf, and the four-toed foot; the knee's crease marked inside
    the bend and a highlight on the kneecap."""
    lime = C("lime")
    for da, ln in ((-38, 8.5), (-13, 10.0), (13, 10.0), (38, 8.5)):
        a = fa + da
        tip = add(ankle, vec(a, ln))
        b.part([capsule(ankle, tip, 2.6, 1.7, n=8), circle(tip[0], tip[1], 2.4, n=10)], lime,
               shade=False, ow=1.5)
    calf = (knee[0] * 0.6 + ankle[0] * 0.4, knee[1] * 0.6 + ankle[1] * 0.4)
    leg = [capsule(hip, knee, 8.2, 5.6), circle(knee[0], knee[1], 5.8, n=18),
           capsule(knee, calf, 5.4, 4.6), capsule(calf, ankle, 4.6, 3.2), circle(ankle[0], ankle[1], 3.9, n=16)]
    m = b.part(leg, lime, shade_amt=0.08)
    o = _bend_side(hip, knee, ankle)
    b.fill(circle(knee[0] + o[0] * 2.0, knee[1] + o[1] * 2.0 - 0.8, 1.9, n=10), C("lime_hi"), clip=m)
    cr = (knee[0] - o[0] * 3.2, knee[1] - o[1] * 3.2)
    t = (o[1], -o[0])
    b.line([(cr[0] - t[0] * 2.2, cr[1] - t[1] * 2.2), (cr[0] + t[0] * 2.2, cr[1] + t[1] * 2.2)], 1.2,
           C("lime_sh"), clip=m)
    b.fill(circle(hip[0] * 0.4 + knee[0] * 0.6 + sx * 1.5, hip[1] * 0.4 + knee[1] * 0.6, 1.9, n=10),
           C("orange"), clip=m)


def _arm_soft(b, sh, pose, sx, reach=1.0):
    """A rounded upper arm narrowing past the elbow into a slim forearm and
    wrist, and the four-fingered hand."""
    lime = C("lime")
    e, h = limb_points(sh, pose, UPPER * reach, FORE * reach)
    _fingers(b, e, h)
    mid = (sh[0] * 0.45 + e[0] * 0.55, sh[1] * 0.45 + e[1] * 0.55)
    m = b.part([capsule(sh, mid, 5.0, 5.2), capsule(mid, e, 5.2, 3.9), circle(e[0], e[1], 4.1, n=14),
                capsule(e, h, 3.8, 2.7), circle(h[0], h[1], 3.4, n=14)], lime, shade=False)
    o = _bend_side(sh, e, h)
    cr = (e[0] - o[0] * 2.2, e[1] - o[1] * 2.2)
    t = (o[1], -o[0])
    b.line([(cr[0] - t[0] * 1.6, cr[1] - t[1] * 1.6), (cr[0] + t[0] * 1.6, cr[1] + t[1] * 1.6)], 1.1,
           C("lime_sh"), clip=m)


def _tube(c, b, p, hip_y, w0):
    """The tail pulled out of its coil in the air: one smooth tapering
    length leaving the base of his spine behind his hip, swinging out to
    the back and then down, its tip trailing."""
    root = _unmap(c, b.map((p["tail_root"][0], hip_y + p["tail_root"][1])))
    length = p["tail_len"] if p["tail_len"] else max(10.0, p["spring"] - 4)
    n = 40
    pts = []
    # walked out from the hips at an even step, so the tail is the same
    # length however it swings
    x, y = root
    ds = (length - 6) / n
    wave = 0.6 * p["radius"] / 20
    bend = 2.2 * p["trail"] / max(1.0, length)
    for i in range(n + 1):
        u = i / n
        pts.append((x, y))
        h = -p["swing"] * (1 - u) ** 2 + wave * math.sin(p["coils"] * math.pi * u) + bend * u
        if p["curl"]:
            s_ = max(0.0, (u - 0.45) / 0.55)
            h += p["curl"] * 2 * math.pi * s_ ** 1.6
        x += ds * math.sin(h)
        y += ds * math.cos(h)
    x, y = pts[-1]
    tipc = [(x, y), (x - 2, y + 4), (x - 1, y + 8), (x + 3, y + 10)]
    if p["curl"]:
        (ax, ay), (bx, by) = pts[-2], pts[-1]
        d = math.hypot(bx - ax, by - ay) or 1.0
        tipc = [(x, y), (x + (bx - ax) / d * 4, y + (by - ay) / d * 4)]
    polys = [capsule(a, q, _tail_w(1 - i / n, w0), _tail_w(1 - (i + 1) / n, w0), n=8)
             for i, (a, q) in enumerate(zip(pts, pts[1:]))]
    c.part(polys + stroke(tipc, _tail_w(0, w0), 1.6), C("lime"), shade=False)
    c.line([(px + _tail_w(1 - i / n, w0) * 0.35, py) for i, (px, py) in enumerate(pts[2:-2], 2)], 1.6,
           C("lime_sh"))


def _head(b, p):
    """A lizard's head, the neck at (0, 0): a round crown with a long snout
    tapering to the right, goggle eyes up on top like turrets, a spiky
    orange crest down the back of the crown."""
    lime = C("lime")
    hy = -12
    fl = 1 if p["turn"] >= 0 else -1
    # crest behind the crown
    for i, (x, y, a) in enumerate(((-13, hy + 5, -100), (-14, hy - 3, -122), (-10, hy - 10, -146))):
        ln = (8 + 2 * i) * p["crest"] + 6
        tip = add((x * fl, y), vec(a * fl, ln))
        d = vec(90 + a * fl, 4.2)
        b.part([(x * fl - d[0], y - d[1]), tip, (x * fl + d[0], y + d[1])], C("orange"), shade=False)
    # the far goggle peeps over the crown
    shut = p.get("lids_apart") and p["eyes"] in ("happy", "closed")
    far, near = ((-12 * fl, hy - 19), (9 * fl, hy - 17)) if shut else ((-8 * fl, hy - 14), (7 * fl, hy - 15))
    _eye_turret(b, p, far, 7.4, -1)
    crown = b.part([ellipse(-2 * fl, hy, 15, 13.5), capsule((3 * fl, hy + 2), (24 * fl, hy + 6), 11.5, 7.5)],
                   lime, hi=[ellipse(-8 * fl, hy - 7, 5, 3.5, rot=-15), capsule((6 * fl, hy - 6), (20 * fl, hy - 1), 2, 1.5)],
                   shade_amt=0.08)
    snout = crown
    # the pale underside runs on under the jaw
    b.fill(capsule((2 * fl, hy + 9), (20 * fl, hy + 10), 6, 3.5), C("palegreen"), clip=snout)
    b.fill(ellipse(-1 * fl, hy + 9, 9, 5), C("palegreen"), clip=crown)
    for x, y, r in ((-12, hy - 2, 2.4), (-7, hy + 6, 1.8), (10, hy - 1, 1.8)):
        b.fill(circle(x * fl, y, r), C("orange"), clip=crown)
    b.fill(ellipse(27 * fl, hy + 1.5, 1.5, 1.1), C("ink"))
    _mouth(b, p["mouth"], hy, fl)
    _eye_turret(b, p, near, 8.6, 1)


def _eye_turret(b, p, at, r, side):
    ex, ey = at
    lime = C("lime")
    b.part(circle(ex, ey + 2, r + 2.4), lime, shade=False)
    if p["eyes"] in ("happy", "closed"):
        # shut, the goggle is only its bump of green skin, rounded by a
        # shade and a highlight, with the lid's dark crease across it
        cx, cy, rb = ex, ey + 2, r + 2.4
        b.part(circle(cx, cy, rb), lime, shade_amt=0.12,
               hi=[ellipse(cx - rb * 0.35, cy - rb * 0.5, rb * 0.32, rb * 0.2, rot=-25)])
        if side < 0 and not p.get("lids_apart"):
            # the near goggle hides the far lid's right half
            cx -= r * 0.3
        w = r * 0.78
        if p["eyes"] == "happy":
            # screwed up with glee: an arc bowed upwards
            arc = [(cx + w * math.cos(math.radians(t)), cy + 1.5 - r * 0.55 * math.sin(math.radians(t)))
                   for t in range(180, -1, -20)]
            lash0 = arc[-1]
            lashes = [(lash0, add(lash0, (2.6, 1.4))), (arc[0], add(arc[0], (-2.6, 1.4)))]
        else:
            # gently shut: the lid's edge hangs in a curve, lashes below it
            arc = [(cx + w * math.cos(math.radians(t)), cy - 0.5 + r * 0.4 * math.sin(math.radians(t)))
                   for t in range(180, -1, -20)]
            lashes = [(arc[i], add(arc[i], vec(a, 2.8))) for i, a in ((6, 30), (7, -5))] if side > 0 else []
        b.line(arc, 2.3, C("ink"))
        for q0, q1 in lashes:
            b.line([q0, q1], 1.6, C("ink"))
        return
    rr = r * (1.1 if p["eyes"] == "wide" else 1.0)
    b.part(circle(ex, ey, rr), C("offwhite"), ow=1, shade=False)
    lx, ly = p["look"]
    # goggly: each pupil looks a little its own way
    px = ex + lx * 2.6 + (1.5 if side > 0 else -1.0)
    py = ey + ly * 2.6 + (1.2 if side > 0 else -0.6)
    pr = rr * 0.42
    b.fill(circle(px, py, pr), C("ink"))
    b.fill(circle(px - pr * 0.3, py - pr * 0.3, pr * 0.32, n=8), C("glint"))


def _mouth(b, m, hy, fl):
    """Mouths along the underside of the snout, the grin's corner curling up
    towards the eye."""
    x0, x1, my = 2 * fl, 25 * fl, hy + 7
    if m in ("glee", "open"):
        deep = 8 if m == "glee" else 6
        jaw = [(x0 - 2 * fl, my - 3)] + [(x0 + (x1 - x0) * t, my + 1 + deep * math.sin(math.pi * (0.15 + 0.8 * t)) * (1 - 0.4 * t))
                                         for t in [i / 10 for i in range(11)]] + [(x1, my - 1)]
        b.part(jaw, C("mouth"), ow=1.5, shade=False)
        b.fill(ellipse(x0 + (x1 - x0) * 0.45, my + deep * 0.7, 6, 2.4), C("tongue"))
        if m == "glee":
            b.line([(x0 + 4 * fl, my - 0.6), (x1 - 3 * fl, my - 0.3)], 1.8, C("offwhite"))
    elif m == "o":
        cx = x0 + (x1 - x0) * 0.5
        b.part(ellipse(cx, my + 3, 5.5, 4.5), C("mouth"), ow=1.5, shade=False)
        b.fill(ellipse(cx, my + 5, 3.5, 1.6), C("tongue"))
    elif m == "grin":
        pts = [(x0 - 4 * fl, my - 5), (x0 - 1 * fl, my - 1)] + [
            (x0 + (x1 - x0) * t, my + 1 + 2 * math.sin(math.pi * t)) for t in (0.2, 0.45, 0.7, 0.9)]
        b.line(pts, 2.0, C("ink"))
        b.fill(ellipse(x0 + (x1 - x0) * 0.45, my + 3.8, 5, 1.6), C("tongue"))
    elif m == "smile":
        pts = [(x0 - 3 * fl, my - 4), (x0, my)] + [(x0 + (x1 - x0) * t, my + 1.5 * math.sin(math.pi * t))
                                                   for t in (0.3, 0.6, 0.9)]
        b.line(pts, 2.0, C("ink"))
    else:
        b.line([(x0, my), (x0 + (x1 - x0) * 0.5, my + 1), (x1 - 2 * fl, my)], 2.0, C("ink"))


# curled up in mid-air: knees hugged to his tummy, arms round them, the
# tail a loose curl under him
_TUCK = dict(body=0.78, widen=1.14, knees=1.5, hips=10, airborne=True, coils=2.5, radius=14,
             taper=0.5, trail=-8, leg_l=(-172, -6), leg_r=(172, 6), foot_l=-40, foot_r=40,
             arm_l=(-38, 66), arm_r=(38, -66), tuck=False, legs_front=True, sink=4)


# ---------------------------------------------------------------------------
# Turnaround views for the model sheet: the same parts and sizes as draw(),
# seen from the front and in profile.


def _stand_pose(spring, eyes, mouth):
    p = dict(DEFAULT)
    p.update(spring=spring, eyes=eyes, mouth=mouth)
    top = -p["spring"]
    hip_y = top - (17 - 5 * max(0.0, p["knees"] - 0.3))
    return p, top, hip_y


def draw_front(ctx, spring=40.0, eyes="open", mouth="grin"):
    """Facing us: the snout foreshortened, both goggles on top, the tail
    dropping from behind his hips into the coil he stands on."""
    p, top, hip_y = _stand_pose(spring, eyes, mouth)
    c = ctx
    w0 = p["tail_w"]
    pts = _helix(p["spring"], p["coils"], p["radius"], w0 - 1.0)
    tx, ty, _, tw = pts[-1]
    _draw_spring(c, pts, False, w0)
    # the tail root, mostly hidden behind him, comes round into the top turn
    root = _smooth([(4, hip_y - 6), (12, hip_y + 5), (tx - 1, ty - 2), (tx, ty)])
    c.part(stroke(root, w0, tw), C("lime"), shade=False)
    for sx, foot in ((-1, (-16, top - 3)), (1, (16, top - 3))):
        hip = (sx * 9, hip_y - 3)
        knee, ankle = limb_points(hip, ("to", foot[0], foot[1], sx), THIGH, SHIN)
        _leg(c, hip, knee, ankle, sx * 62, sx)
    torso = _front_torso(c, hip_y)
    sh_y = hip_y - TORSO
    c.part(capsule((0, sh_y + 4), (0, sh_y - 8), 7.5, 7), C("lime"), shade=False, below=torso)
    _head_front(c.translate(0, sh_y - 8), p)
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        _arm(c, (sx * 10, sh_y + 5), (sx * 40, sx * 10), sx)
    return dict(head=(0, sh_y - 20))


def _front_torso(b, hip_y):
    """The torso of draw() with the pale belly centred and the spots paired."""
    sh = hip_y - TORSO
    shape = [ellipse(0, hip_y - 8, 14, 12), capsule((0, hip_y - 10), (0, sh + 12), 12.5, 12),
             ellipse(0, sh + 9, 12, 11)]
    m = b.part(shape, C("lime"), hi=[ellipse(-7, sh + 8, 3, 8, rot=15)], shade_amt=0.1)
    b.fill([ellipse(0, hip_y - 23, 8, 22)], C("palegreen"), clip=m)
    b.fill([ellipse(2.5, hip_y - 22, 3.2, 20)], C("palegreen_sh"), clip=m)
    b.fill([ellipse(-1, hip_y - 24, 5.5, 19)], C("palegreen"), clip=m)
    for x, y, r in ((-10.5, sh + 13, 2.3), (10.5, sh + 13, 2.3), (-11, hip_y - 12, 2.4), (11, hip_y - 12, 2.4)):
        b.fill(circle(x, y, r), C("orange"), clip=m)
    return m


def _head_front(b, p):
    """The head from the front, the neck at (0, 0): the round crown, the
    snout a broad muzzle coming at us, the goggles side by side on top and
    the crest's spikes standing up behind."""
    hy = -12
    for x, a, ln in ((-6, 196, 17), (6, 164, 17), (0, 180, 25)):
        base = (x, hy - 6)
        tip = add(base, vec(a, ln))
        d = vec(a + 90, 5.2)
        b.part([(base[0] - d[0], base[1] - d[1]), tip, (base[0] + d[0], base[1] + d[1])], C("orange"), shade=False)
    for sx in (-1, 1):
        b.part(circle(sx * 10.5, hy - 13, 8.6 + 2.4), C("lime"), shade=False)
    crown = b.part([ellipse(0, hy, 16.5, 13.5), ellipse(0, hy + 6, 14.5, 8.5)], C("lime"),
                   hi=[ellipse(-8, hy - 6, 5, 3.5, rot=-15)], shade_amt=0.08)
    b.fill(ellipse(0, hy + 11, 10, 4.5), C("palegreen"), clip=crown)
    # the muzzle's tip, nearest us, catches the light
    b.fill(ellipse(0, hy + 3, 8, 4.5), C("lime_hi"), clip=crown)
    for sx in (-1, 1):
        b.fill(ellipse(sx * 3, hy + 3, 1.3, 1.0), C("ink"))
        b.fill(circle(sx * 12.5, hy - 1, 1.9), C("orange"), clip=crown)
    _mouth_front(b, p["mouth"], hy + 8)
    for sx in (-1, 1):
        _eye_turret(b, p, (sx * 10.5, hy - 15), 8.6, sx)


def _mouth_front(b, m, my):
    """A wide lizard grin right across the muzzle, the corners turned up."""
    if m in ("glee", "open", "o"):
        w = 5 if m == "o" else 11
        b.part(ellipse(0, my + 2, w, 4.5 if m != "o" else 4), C("mouth"), ow=1.5, shade=False)
        b.fill(ellipse(0, my + 4.5, w * 0.55, 1.6), C("tongue"))
        return
    pts = [(-13, my - 4), (-10, my - 0.5)] + [(x, my + 1.8 * math.cos(x / 10 * math.pi / 2)) for x in (-6, -2, 2, 6)] \
        + [(10, my - 0.5), (13, my - 4)]
    if m == "grin":
        b.fill(ellipse(0, my + 2.6, 4.5, 1.5), C("tongue"))
    b.line(pts, 2.0, C("ink"))


def draw_side(ctx, spring=40.0, eyes="open", mouth="grin"):
    """In profile facing right: the long snout, one goggle, the crest down
    the back of the head, the tail from the base of his spine into the coil."""
    p, top, hip_y = _stand_pose(spring, eyes, mouth)
    c = ctx
    w0 = p["tail_w"]
    # the coil wound the other way round, so its top turn ends at his back
    pts = [(-x, y, z, w) for x, y, z, w in _helix(p["spring"], p["coils"], p["radius"], w0 - 1.0)]
    tx, ty, _, tw = pts[-1]
    _draw_spring(c, pts, False, w0, tip_dir=1)
    sh_y = hip_y - TORSO
    # far arm and leg first, a step behind the near ones
    _arm(c, (-1, sh_y + 6), (30, 95), 1)
    _side_leg(c, (-3, hip_y - 4), (-3, top - 3))
    # the tail leaves the base of the spine, sweeps back and down into the coil
    root = _smooth([(-6, hip_y - 6), (-14, hip_y - 1), (tx - 3, min(hip_y + 6, ty - 4)), (tx - 2, ty - 1), (tx, ty)])
    c.part(stroke(root, w0, tw), C("lime"), shade=False)
    c.line([(x + 1, y - 2.5) for x, y in root[3:-3]], 1.6, C("lime_hi"))
    torso = _side_torso(c, hip_y)
    _side_leg(c, (1, hip_y - 3), (2, top - 3))
    c.part(capsule((0, sh_y + 4), (1, sh_y - 8), 7.5, 7), C("lime"), shade=False, below=torso)
    _head_side(c.translate(1, sh_y - 8), p)
    _arm(c, (1, sh_y + 5), (18, 75), 1)
    return dict(head=(1, sh_y - 20))


def _side_leg(c, hip, foot):
    """A leg seen from the side: the knee forward, the foot flat, toes ahead."""
    knee, ankle = limb_points(hip, ("to", foot[0], foot[1], 1), THIGH, SHIN)
    _leg(c, hip, knee, ankle, 68, 1)


def _side_torso(b, hip_y):
    """The same long body in profile: the back a gentle curve, the pale
    underside along the front from throat to hips."""
    sh = hip_y - TORSO
    shape = [ellipse(-1, hip_y - 8, 13, 12), capsule((0, hip_y - 10), (1, sh + 12), 12, 11),
             ellipse(1, sh + 9, 11, 11)]
    m = b.part(shape, C("lime"), hi=[ellipse(-6, sh + 10, 2.6, 8, rot=10)], shade_amt=0.1)
    b.fill([ellipse(10, hip_y - 22, 6, 24)], C("palegreen"), clip=m)
    b.fill([ellipse(12, hip_y - 22, 2.6, 22)], C("palegreen_sh"), clip=m)
    for x, y, r in ((-5, sh + 10, 2.3), (-7, hip_y - 26, 2.2), (-4, hip_y - 12, 2.6), (0, sh + 22, 1.9)):
        b.fill(circle(x, y, r), C("orange"), clip=m)
    return m


def _head_side(b, p):
    """The head in profile, the neck at (0, 0): the round crown, the full
    length of the snout, one goggle and the crest down the back."""
    hy = -12
    for i, (x, y, a) in enumerate(((-12, hy + 9, -80), (-15, hy + 1, -104), (-13, hy - 7, -128), (-7, hy - 12, -152))):
        tip = add((x, y), vec(a, 9 + 2 * min(i, 2)))
        d = vec(90 + a, 4.0)
        b.part([(x - d[0], y - d[1]), tip, (x + d[0], y + d[1])], C("orange"), shade=False)
    crown = b.part([ellipse(-3, hy, 14, 13.5), capsule((2, hy + 2), (28, hy + 6), 11.5, 7.5)], C("lime"),
                   hi=[ellipse(-8, hy - 7, 4.5, 3.5, rot=-15), capsule((7, hy - 6), (24, hy - 1), 2, 1.5)],
                   shade_amt=0.08)
    b.fill(capsule((2, hy + 9), (24, hy + 10), 6, 3.5), C("palegreen"), clip=crown)
    b.fill(ellipse(-2, hy + 9, 9, 5), C("palegreen"), clip=crown)
    for x, y, r in ((-9, hy - 1, 2.4), (-4, hy + 6, 1.8), (12, hy - 1, 1.8)):
        b.fill(circle(x, y, r), C("orange"), clip=crown)
    b.fill(ellipse(32, hy + 1.5, 1.5, 1.1), C("ink"))
    _mouth_side(b, p["mouth"], hy)
    _eye_turret(b, p, (4, hy - 15), 8.6, 1)


def _mouth_side(b, m, hy):
    """The mouths of draw(), run along the longer snout."""
    _mouth(b.translate(1, 0).scale(1.15, 1.0), m, hy, 1)


# ---------------------------------------------------------------------------
# The low squat on the wound-down spring: his seat on its top turn, the
# feet set flat on the ground either side of it, the thighs out and the
# knees up, the elbows bent out and the hands resting on the knees, the
# head up on a short neck.  The tail leaves his back low on the left and
# curves down into the spring.

def draw_crouch(ctx, eyes="open", mouth="grin", look=(0.3, -0.6), flat=1.0, turns=2.5, coil_r=23.0, spring=26.0,
                feet=34.0, knee_up=24.0, chest=0.5, widen=1.15, sink=-2.0, tilt=0.0, crest=0.8, elbows=-1,
                arm=(10.0, 9.5), shoulder=13.0, hand_up=6.5):
    c = ctx
    if flat != 1.0:
        c = ctx.squash(flat, 0, 0, sx=1.0 / flat ** 0.25)
    lime = C("lime")
    # the tail wound down into a short spring of round turns, the same
    # coil he stands on as it winds up, its top turn just under his seat
    pts = _helix(spring, turns, coil_r, 5.0, taper=0.92)
    tx, ty, _, tw = pts[-1]
    hip_y = ty - 1.0
    _draw_spring(c, pts, False, 5.0)
    root = _smooth([(-9, hip_y - 10), (-19, hip_y - 6), (tx - 4, ty - 2), (tx, ty)])
    c.part(stroke(root, 6.5, tw), lime, shade=False)
    # the legs, each folded to its own side of him: the thigh out and up
    # from the hip to the knee, the shin straight down to a flat foot
    knees = []
    for sx in (-1, 1):
        hp = (sx * 12.0, hip_y - 4.0)
        kn = (sx * (feet - 3.0), -knee_up)
        ank = (sx * feet, -5.0)
        knees.append(kn)
        c.part(capsule((ank[0] - sx * 3.0, -3.4), (ank[0] + sx * 9.0, -2.8), 3.4, 2.6), lime, shade=False)
        c.part([capsule(hp, kn, 7.0, 6.0), circle(kn[0], kn[1], 6.2, n=20), capsule(kn, ank, 5.4, 4.2),
                circle(ank[0], ank[1], 4.4, n=16)], lime, shade_amt=0.08)
        c.fill(circle(kn[0] + sx * 1.0, kn[1] - 1.5, 1.8, n=10), C("orange"))
    b = c.squash(chest, 0, hip_y, sx=widen)
    torso = _torso(b, hip_y)
    sh_y = hip_y - TORSO
    nb = _unmap(c, b.map((0, sh_y + 6)))
    nk = (nb[0], nb[1] - 8 + sink)
    c.part(capsule(nb, nk, 6.0, 5.6), lime, shade=False, below=torso)
    q = _unmap(ctx, c.map(nk))
    hf = flat ** 0.3
    hc = ctx.translate(q[0], q[1]).squash(hf, 0, 0, sx=1.0 / hf ** 0.5).rotate(tilt, 0, 0)
    _head(hc, dict(DEFAULT, eyes=eyes, mouth=mouth, look=look, crest=crest, lids_apart=True))
    # short arms out from the shoulders, the hands cupped over the knees
    for sx, kn in zip((-1, 1), knees):
        shp = _unmap(c, b.map((sx * 11.0, sh_y + shoulder)))
        hand = (kn[0] - sx * 1.0, kn[1] - hand_up)
        e, h = limb_points(shp, ("to", hand[0], hand[1], elbows * sx), arm[0], arm[1])
        polys = [capsule(shp, e, 3.6, 3.1), circle(e[0], e[1], 3.2, n=14), capsule(e, h, 3.1, 2.6),
                 ellipse(h[0], h[1] + 1.0, 4.6, 3.4)]
        for da in (-1, 0, 1):
            polys.append(circle(h[0] + sx * 0.5 + da * 3.0, h[1] + 3.6, 1.9, n=10))
        c.part(polys, lime, shade=False)
