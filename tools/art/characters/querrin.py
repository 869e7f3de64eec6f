"""Querrin: a tall, lanky orange fox in a green waistcoat with a white-tipped
tail (the tip is off-white).  Side view facing right; origin on the ground
under the hips."""

import math

from artlib import C, add, bezier, capsule, circle, dilate, ellipse, limb_points, vec

DEFAULT = dict(leg_n=(12, -2, -4), leg_f=(-10, -18, 6),   # near / far leg (thigh, shin, foot)
               arm_n=(-12, 6), arm_f=(12, 28),          # near / far arm (upper arm, forearm)
               bob=0.0, lean=0.0, head=0.0, tail=0.0, twist=0.0,
               eyes="open", mouth="closed", chest=1.0,
               tail_rot=0.0, cup=False, call=False,     # the tail swung about its root
               wrist_n=0.0, wrist_f=0.0,                # paws bent at the wrist, forwards positive
               paw_n="mitt", paw_f="mitt",              # "mitt" (thumb up) or "open" (fingers spread)
               neck=0.0,                                # the head pushed out on a stretched neck
               tail_flex=0.0,                           # the tail's curl: -1 dragged out straight, 1 curled tight
               spread=0.0,                              # the far shoulder drawn apart from the near one
               ears=0.0,                                # the ears tipped about their roots, forwards positive
               sh_swing=0.0,                            # walking: the shoulders swung against the hips
               arm_f_over_tail=False,
               sh_f_shift=None,                         # the far shoulder moved by (dx, dy), so each arm has its own root
               sh_n_shift=None,                         # the near shoulder moved likewise
               tail_chain=None,                         # the tail's bend as three angles, root to tip
               lift=0.0,                                # the head raised on a longer neck
               buttons_hi=False)                        # the waistcoat's buttons set a little higher

HIP = (0, -84)
THIGH, SHIN = 42, 40


def _foot(ankle, toe):
    """The foot, a long narrow paw: heel just behind the ankle, toes in
    front.  toe turns it about the ankle: positive points the toes down
    (heel up, pushing off), negative lifts them (heel strike)."""
    a = math.radians(toe)
    ca, sa = math.cos(a), math.sin(a)
    pts = ellipse(6, 3.5, 11.5, 4.6)
    return [(ankle[0] + x * ca - y * sa, ankle[1] + x * sa + y * ca) for x, y in pts]


def _leg_points(hip, pose):
    th, sh = pose[0], pose[1]
    k = add(hip, vec(th, THIGH))
    return k, add(k, vec(sh, SHIN)), (pose[2] if len(pose) > 2 else 0.0)


def foot_low(pose, hip=HIP):
    """Lowest point of a leg's foot, relative to the ground line, so a scene
    can stand him on whichever foot carries the weight."""
    return foot_contact(pose, hip)[1]


def foot_contact(pose, hip=HIP):
    """Where the foot meets the ground: (x, y) of the middle of its lowest
    edge -- the heel as it strikes, the sole when flat, the toes at push-off."""
    _, a, toe = _leg_points(hip, pose)
    pts = _foot(a, toe)
    y = max(p[1] for p in pts)
    xs = [p[0] for p in pts if p[1] > y - 1.5]
    return sum(xs) / len(xs), y


def _smooth(a, b, t):
    t = max(0.0, min(1.0, t))
    t = t * t * (3 - 2 * t)
    return a + (b - a) * t


def _profile(keys, u):
    """Width at u from keyed (u, back, front) half-widths, eased between keys."""
    if u <= keys[0][0]:
        return keys[0][1], keys[0][2]
    for (u0, b0, f0), (u1, b1, f1) in zip(keys, keys[1:]):
        if u <= u1:
            t = (u - u0) / ((u1 - u0) or 1)
            return _smooth(b0, b1, t), _smooth(f0, f1, t)
    return keys[-1][1], keys[-1][2]


def _bent_line(p0, j, p1, n=14):
    """The centre line of a two-part limb, sampled with its parameter u (0 at
    p0, 1 at the joint, 2 at p1); the joint is rounded off so the limb bends
    there instead of folding."""
    l1, l2 = math.dist(p0, j) or 1e-6, math.dist(j, p1) or 1e-6
    r = min(0.3 * l1, 0.3 * l2, 10.0)
    a = (j[0] + (p0[0] - j[0]) * r / l1, j[1] + (p0[1] - j[1]) * r / l1)
    b = (j[0] + (p1[0] - j[0]) * r / l2, j[1] + (p1[1] - j[1]) * r / l2)
    pts = []
    for i in range(n):
        t = i / n
        pts.append(((p0[0] + (a[0] - p0[0]) * t, p0[1] + (a[1] - p0[1]) * t), t * (1 - r / l1)))
    for i in range(8):
        t = i / 8
        q = ((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * j[0] + t * t * b[0],
             (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * j[1] + t * t * b[1])
        pts.append((q, (1 - r / l1) + t * (r / l1 + r / l2)))
    for i in range(n + 1):
        t = i / n
        pts.append(((b[0] + (p1[0] - b[0]) * t, b[1] + (p1[1] - b[1]) * t), 1 + r / l2 + t * (1 - r / l2)))
    return pts


def _flesh(line, keys, u0=None, u1=None, caps=True):
    """One smooth limb shape around a sampled centre line [(point, u)]: the
    half-widths come from keys, 'back' on the left of the line's direction
    (behind him for a leg hanging down), 'front' on the right.  Returned as a
    strip of quads (a union, so a tight bend cannot fold the outline over)
    with round ends.  u0, u1 cut out just a stretch of it (a sock)."""
    sel = [(p, u) for p, u in line if (u0 is None or u >= u0) and (u1 is None or u <= u1)]
    lefts, rights = [], []
    for i, (p, u) in enumerate(sel):
        q0 = sel[max(0, i - 1)][0]
        q1 = sel[min(len(sel) - 1, i + 1)][0]
        dx, dy = q1[0] - q0[0], q1[1] - q0[1]
        d = math.hypot(dx, dy) or 1e-6
        nx, ny = dy / d, -dx / d
        wb, wf = _profile(keys, u)
        lefts.append((p[0] - nx * wb, p[1] - ny * wb))
        rights.append((p[0] + nx * wf, p[1] + ny * wf))
    polys = [[lefts[i], lefts[i + 1], rights[i + 1], rights[i]] for i in range(len(sel) - 1)]
    if caps:
        for k in (0, -1):
            (p, u) = sel[k]
            wb, wf = _profile(keys, u)
            polys.append(circle(p[0], p[1], (wb + wf) / 2))
    return polys


def _paw(c, h, d, kind="mitt"):
    """A paw on the end of the forearm, d its direction (radians): a mitten
    with a thumb on the forward side, or spread open with three fingers."""
    cd, sd = math.cos(d), math.sin(d)
    nx, ny = -sd, cd
    if nx < -0.05 or (abs(nx) <= 0.05 and ny > 0):
        nx, ny = -nx, -ny
    px, py = h[0] + 4.5 * cd, h[1] + 4.5 * sd
    col = C("door")
    if kind == "open":
        fingers = []
        for k, off in enumerate((-3.2, 0.0, 3.2)):
            ln = 6.5 if k == 1 else 5.5
            fx, fy = px + cd * 3 + nx * off, py + sd * 3 + ny * off
            tx = fx + (cd + nx * off * 0.08) * ln
            ty = fy + (sd + ny * off * 0.08) * ln
            fingers.append(capsule((fx, fy), (tx, ty), 2.2, 1.9))
        thumb = capsule((px + nx * 3, py + ny * 3), (px + nx * 8.5 - cd * 1, py + ny * 8.5 - sd * 1), 2.4, 2.0)
        c.part(fingers + [thumb], col, shade=False)
        c.part(ellipse(px, py, 5.2, 4.8, rot=math.degrees(d)), col, shade=False)
        c.fill(fingers + [thumb], col)
    else:
        thumb = capsule((px + nx * 2.5 - cd * 1.5, py + ny * 2.5 - sd * 1.5),
                        (px + nx * 5.8 + cd * 1.8, py + ny * 5.8 + sd * 1.8), 2.3, 2.0)
        c.part(thumb, col, shade=False)
        c.part(ellipse(px, py, 6.4, 4.4, rot=math.degrees(d)), col, shade=False)
        # the thumb's crease against the palm
        c.line([(px + nx * 2.6 - cd * 2, py + ny * 2.6 - sd * 2), (px + nx * 2.6 + cd * 3, py + ny * 2.6 + sd * 3)],
               1.0, C("ink"))
    return (px, py)


# half-widths along a leg (u: 0 hip, 1 knee, 2 ankle), behind / in front:
# a long thigh, full at the hip and easing in to the knee, the knee a
# little proud in front, a calf swelling behind the upper shin, then a
# slim ankle
LEG = [(0.0, 15.0, 14.5), (0.4, 13.0, 12.4), (0.88, 7.4, 7.6), (1.0, 6.4, 7.6),
       (1.1, 7.2, 6.4), (1.34, 11.4, 6.2), (1.72, 5.6, 4.4), (2.0, 4.3, 4.1)]
SOCK = 1.5


def _leg(c, hip, pose, colour, below=None, boot=None):
    k, a, toe = _leg_points(hip, pose)
    line = _bent_line(hip, k, a)
    c.part(_flesh(line, LEG), colour, shade=False, below=below)
    # dark socks from below the calf, like a fox's
    boot = boot or C("door")
    c.part(_flesh(line, [(u, b + 0.3, f + 0.3) for u, b, f in LEG], u0=SOCK), boot, shade=False)
    c.part(_foot(a, toe), boot, shade=False)
    return k, a


# half-widths along an arm (u: 0 shoulder, 1 elbow, 2 wrist), behind /
# in front: the upper arm a little fuller in the middle, the point of the
# elbow behind, the forearm swelling just below it and tapering to the wrist
ARM = [(0.0, 9.2, 9.2), (0.38, 10.4, 11.0), (0.86, 7.0, 7.0), (1.0, 8.2, 6.6),
       (1.25, 9.0, 8.6), (1.75, 5.6, 5.2), (2.0, 4.2, 4.2)]


def _arm(c, sh, pose, colour, cap=False, wrist=0.0, paw="mitt"):
    e, h = limb_points(sh, pose, 28, 26)
    if cap:
        # the shoulder, rounded where the arm leaves the waistcoat
        c.part(circle(sh[0], sh[1] + 1, 7.5), colour, shade=False)
    arm = _flesh(_bent_line(sh, e, h), ARM)
    c.part(arm, colour, shade=False)
    if cap:
        c.fill(circle(sh[0], sh[1] + 1, 7.5), colour)
        c.fill(arm[:8], colour)
    # the paw carries on the line of the forearm, bent a little at the wrist
    d = math.atan2(h[1] - e[1], h[0] - e[0]) - math.radians(wrist)
    return _paw(c, h, d, paw)


# half-widths along the tail (0 root, 1 tip): slim where it leaves him,
# bushy through the middle, narrowing to a pointed tip
TAIL = [(0.0, 7.0, 7.0), (0.25, 11.5, 11.5), (0.52, 13.5, 13.5), (0.7, 12.5, 12.5), (0.86, 8.5, 8.5), (1.0, 3.0, 3.0)]


def _chain_tail(c, angles, lengths=(28, 28, 32)):
    """The tail bent along three runs from its root, each given by its
    rise above the line straight out behind him (degrees, up positive):
    the root's swing, the middle's and the tip's, so a scene can send a
    swish down it with the tip a beat behind the root."""
    pts = [(-8.0, -92.0)]
    for a, ln in zip(angles, lengths):
        r = math.radians(a)
        x, y = pts[-1]
        pts.append((x - ln * math.cos(r), y - ln * math.sin(r)))
    _brush(c, bezier(*pts, n=40))


def _brush(c, centre):
    """The bushy tail along its centre line (root first), with its off-white
    tip and a lighter lock of fur along its upper side."""
    run = [0.0]
    for a, b in zip(centre, centre[1:]):
        run.append(run[-1] + math.dist(a, b))
    line = [(q, r / run[-1]) for q, r in zip(centre, run)]
    c.part(_flesh(line, TAIL), C("orange"), shade=False)
    c.part(_flesh(line, [(u, b + 0.2, f + 0.2) for u, b, f in TAIL], u0=0.78), C("offwhite"), shade=False)
    c.fill(_flesh([(q, s) for q, s in line if 0.25 <= s <= 0.6], [(0.25, 3, 0), (0.42, 5, 0), (0.6, 3, 0)],
                  caps=False), C("orange_hi"))


def _waistcoat(ch):
    """The waistcoat, hugging him: the back runs straight down from the nape
    with the line of the spine, the chest rounds out in front (more so with
    a breath in), and the hem ends at the waist in a point at the front."""
    back = bezier((-3, -154), (-12, -144), (-14, -118), (-10, -95), n=14)
    front = bezier((18 + ch, -96), (22, -108), (25 * ch, -134), (13, -155), n=16)
    hem = [(-8, -92), (6, -93), (12, -88), (17 + ch, -96)]
    return back + hem + front + [(6, -158)]


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx.translate(0, -p["bob"])
    o = C("orange")
    # hips and shoulders turn against each other: the hip of the leg in front
    # swings forwards, the shoulder on that side back
    tw = p["twist"]
    hip_n, hip_f = (3 * tw, HIP[1]), (-2 * tw, HIP[1])
    _leg(c, hip_f, p["leg_f"], C("orange_sh"), boot=C("door_sh"))
    up = c.rotate(p["lean"], *HIP)
    sh_n, sh_f = (-6 - tw, -145), (5 + tw + p["spread"], -147 - 0.5 * p["spread"])
    if p["sh_swing"]:
        # the shoulder line tips against the hips: the near shoulder goes back
        # and up as its leg reaches forward, the far one forward and down
        sw = p["sh_swing"]
        sh_n = (sh_n[0] - 3 * sw, sh_n[1] - 1.5 * sw)
        sh_f = (sh_f[0] + 3 * sw, sh_f[1] + 1.5 * sw)
    if p["sh_f_shift"]:
        sh_f = (sh_f[0] + p["sh_f_shift"][0], sh_f[1] + p["sh_f_shift"][1])
    if p["sh_n_shift"]:
        sh_n = (sh_n[0] + p["sh_n_shift"][0], sh_n[1] + p["sh_n_shift"][1])
    if not p["arm_f_over_tail"]:
        _arm(up, sh_f, p["arm_f"], C("orange_sh"), wrist=p["wrist_f"], paw=p["paw_f"])
    # bushy tail with an off-white tip
    # it swings about its root as a whole, so it never changes size; the
    # tip bends a little further, trailing the swing
    t = max(-8.0, min(8.0, p["tail"]))
    tr = up.rotate(p["tail_rot"], -8, -92)
    # the curl flexes too: straightened out behind him as it drags, curled
    # over tight as it whips up, about the same length either way
    fl = max(-1.0, min(1.0, p["tail_flex"]))
    shapes = {-1: ((-38, -82), (-56, -92), (-66, -120)), 0: ((-44, -86), (-62, -112), (-54, -140)),
              1: ((-46, -90), (-58, -128), (-34, -146))}
    a0, a1 = shapes[0], shapes[-1 if fl < 0 else 1]
    cp = [(u[0] + (v[0] - u[0]) * abs(fl), u[1] + (v[1] - u[1]) * abs(fl)) for u, v in zip(a0, a1)]
    if p["tail_chain"] is not None:
        _chain_tail(tr, p["tail_chain"])
    else:
        tail = bezier((-8, -92), cp[0], cp[1], (cp[2][0] - t * 0.6, cp[2][1] + abs(t) * 0.3), n=40)
        _brush(tr, tail)
    if p["arm_f_over_tail"]:
        # (swung back past the hip the far arm would be lost behind the
        # brush, so it is drawn over the tail's root, still under the body)
        _arm(up, sh_f, p["arm_f"], C("orange_sh"), wrist=p["wrist_f"], paw=p["paw_f"])
    # hips and seat below the waistcoat, so the legs grow from a body
    seat = c.part(ellipse(1, -89, 15, 13), o, shade=False)
    # body in the waistcoat
    # (the waistcoat keeps its one cut whatever he does; a breath swells
    # the chest out of its neck instead)
    ch = 1.0
    puff = max(0.0, p["chest"] - 1.0)
    body = up.part(_waistcoat(ch), C("green"), hi=[ellipse(-4, -130, 3.5, 12)])
    up.fill(ellipse(13, -150, 11, 11), o, clip=body)
    up.part([(6, -156), (21, -154), (13, -130)], C("offwhite"), ow=1, clip=body, shade=False)
    if puff:
        # the chest pushed up and out over the neck of the waistcoat: the
        # orange ruff of his own fur swelling out in front, the pale
        # shirt-front showing in the waistcoat's neck as it always does
        k = puff / 0.25
        up.part(ellipse(12 + 10 * k, -150 + 1 * k, 10 + 3 * k, 9 + 2 * k, rot=-25), o, shade=False, below=body)
    up.line([(12 + 7 * ch, -136), (11 + 5 * ch, -96)], 1.3, C("green_sh"), clip=body)
    if p["buttons_hi"]:
        for y in (-137, -129, -121):
            up.part(circle(13.5 + 6 * ch + (y + 134) * 0.05, y, 2.2), C("gold"), ow=1, shade=False)
    else:
        for y in (-134, -125, -116):
            up.part(circle(13 + 6 * ch + (y + 134) * 0.05, y, 2.2), C("gold"), ow=1, shade=False)
    # the near armhole, a dark rim round the shoulder, so the arm reads as
    # coming out of the waistcoat and passing in front of it
    # (cupping the call, the shoulder rolls forward a little)
    arm_root = (sh_n[0] + 4, sh_n[1]) if p["cup"] else sh_n
    up.fill(circle(arm_root[0], arm_root[1] + 1, 10), C("green_sh"), clip=body)
    # neck and head
    nk = p["neck"]
    if nk:
        # the neck stretched out forwards, the head carried on it
        up.part(capsule((6, -148), (10 + nk, -166 + nk * 0.2), 9, 9.5), o, shade=False)
    lift = p["lift"]
    if lift:
        # the neck drawn up out of the waistcoat, the head carried higher on it
        # (under the waistcoat, which keeps its full height up to the neck)
        up.part(capsule((6, -147), (8, -152 - lift), 10, 10.5), o, shade=False, below=body)
    # (raised, the head tips about the top of the neck, so it stays up on it)
    hp = up.translate(nk, nk * 0.2 - lift).rotate(p["head"], 8, -150 - min(12.0, lift))
    hp.part(capsule((5, -145), (12, -170), 11, 11.5), o, shade=False, below=body)
    hy = -178
    # (the ears swing about their roots, so they can flop a beat behind the head)
    ea = hp.rotate(p["ears"], 9, hy - 12)
    ea.part([(-2, hy - 10), (2, hy - 40), (16, hy - 14)], C("orange_sh"), shade=False)
    ea.part([(6, hy - 12), (14, hy - 42), (24, hy - 12)], o, shade=False)
    ea.fill([(11, hy - 14), (14, hy - 34), (19, hy - 14)], C("door"))
    head = hp.part(ellipse(10, hy, 20, 17), o, hi=[ellipse(4, hy - 9, 7, 4, rot=-10)])
    mo = p["mouth"]
    jm = None
    # ("gulp": the jaw dropped for a big breath in, the mouth a dark
    # opening with no teeth bared)
    jaw = {"shout": 17, "gulp": 10, "open": 5}.get(mo, 0)
    # snout pointing right, an off-white chin under it
    if not jaw:
        hp.part([(14, hy - 8), (52, hy + 1), (52, hy + 6), (18, hy + 9)], o, shade=False)
    if jaw:
        # the lower jaw swings down about its hinge at the back of the cheek
        # and drops a little with it: a rounded jaw with real thickness, its
        # lip line orange, only its underside pale like the chin.  It is
        # painted under the head, so no seam shows at the hinge
        ang, drop = {17: (22, 5), 10: (13, 3), 5: (6, 1)}[jaw]
        jc = hp.translate(0, drop).rotate(ang, 8, hy + 3)
        top = [(14, hy + 6), (26, hy + 6.5), (38, hy + 6.5), (45, hy + 7)]
        lj = [(6, hy + 3)] + top + ellipse(45, hy + 10.5, 4, 4, a0=-90, a1=90, n=10) + \
            [(40, hy + 14.5), (28, hy + 17), (16, hy + 17), (6, hy + 15)]
        jm = jc.part(lj, o, shade=False, below=head)
        jc.fill([(20, hy + 17), (26, hy + 14), (40, hy + 11.5), (50, hy + 11), (50, hy + 20), (20, hy + 20)],
                C("offwhite"), clip=None if jm is None or head is None else jm & ~head)
        # the snout over the hinge, then the mouth: the dark inside reaching
        # down to the jaw's lip, a tongue lying in the jaw and one neat row
        # of teeth along the upper jaw
        hp.part([(14, hy - 8), (52, hy + 1), (52, hy + 6), (18, hy + 9)], o, shade=False)
        ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        lip = [(8 + (x - 8) * ca - (y - hy - 3) * sa, hy + 3 + drop + (x - 8) * sa + (y - hy - 3) * ca) for x, y in top]
        hp.part([(18, hy + 5), (50, hy + 5)] + lip[::-1][:-1], C("mouth"), ow=1, shade=False)
        jc.fill(ellipse(30, hy + 5, 9, 3), C("tongue"))
        hp.fill(ellipse(9, hy + 7, 9, 6), C("offwhite"), clip=head)
    else:
        # a pale cheek and chin (no rim, so they never read as teeth) and a
        # closed, kindly smile curling up into the cheek
        hp.fill(ellipse(9, hy + 7, 10, 6.5), C("offwhite"), clip=head)
        hp.fill([(18, hy + 9), (44, hy + 6.5), (30, hy + 12), (16, hy + 12)], C("offwhite_sh"))
        hp.line([(47, hy + 5), (34, hy + 6.5), (25, hy + 5.5), (21, hy + 2)], 1.8, C("ink"))
    hp.fill(ellipse(52, hy + 2.5, 4.5, 4), C("ink"))
    if p["eyes"] == "closed":
        hp.line([(16, hy - 4), (21, hy - 1), (26, hy - 4)], 2.2, C("ink"))
    else:
        r = 4.5 if p["eyes"] == "wide" else 3.6
        hp.part(ellipse(21, hy - 4, r, r + 1), C("offwhite"), ow=1, shade=False)
        hp.fill(ellipse(22.5, hy - 3.5, 2.2, 2.8), C("ink"))
        # a soft arched brow, raised: friendly, never a scowl
        hp.line([(16, hy - 12), (21, hy - 15.5), (27, hy - 14)], 1.6, C("door"))
    # near leg and arm over the body; the leg starts under the waistcoat's
    # hem, the arm hangs from a rounded shoulder
    # (the thigh grows out of the seat without a seam)
    cover = seat if body is None else (dilate(body, 2) if seat is None else (dilate(body, 2) | seat))
    _leg(c, hip_n, p["leg_n"], o, below=cover)
    if p["cup"]:
        # the near paw cupped at the side of the open mouth, so the call is
        # sent out through the cup.  The elbow drops in front of his chest
        # and the forearm rises from it to the paw, under the jaw
        hr = math.radians(p["head"])
        hc, hs = math.cos(hr), math.sin(hr)

        def on_head(q):
            x, y = q[0] - 8, q[1] + 150
            return (8 + x * hc - y * hs + nk, -150 + x * hs + y * hc + nk * 0.2)

        sc = arm_root
        # the paw at the open mouth, beside the muzzle: seen edge on, curved
        # round the mouth like the bell of a horn, the fingers reaching
        # forward over the upper lip and the heel under the lower jaw, so
        # the open mouth still shows inside the cup
        cx, cy = 29, hy + 13
        wrist = on_head((cx - 2, cy + 17))
        # (the elbow dropped low in front of his chest, so the forearm shows
        # all the way up from it to the cupped paw)
        e = (sc[0] + 27, sc[1] + 25)
        line = _bent_line(sc, e, wrist)
        up.part([circle(sc[0], sc[1] + 1, 7.5)] + _flesh(line, ARM, u1=1.0), o, shade=False)
        up.part(_flesh(line, [(u, b, max(f, 4.0 if u > 1.5 else f)) for u, b, f in ARM], u0=0.92), o,
                shade=False)
        up.fill(circle(sc[0], sc[1] + 1, 7.5), o)
        col = C("door")
        heel = capsule(on_head((cx - 2, cy + 16)), on_head((cx + 1, cy + 10)), 3.8, 4.4)
        up.part(heel, col, shade=False)
        cup = bezier((cx + 11, cy - 9), (cx - 5, cy - 12), (cx - 6, cy + 10), (cx + 7, cy + 13), n=14)
        ws = [2.4 + 1.6 * math.sin(math.pi * j / 13) for j in range(14)]
        shell = [capsule(q0, q1, w0, w1) for q0, q1, w0, w1 in zip(cup, cup[1:], ws, ws[1:])]
        hp.part(shell, col, shade=False)
        # (the knuckles' creases where the fingers bend forward)
        hp.line([(cx + 1, cy - 8.5), (cx + 3, cy - 5.5)], 1.1, C("ink"))
        hp.line([(cx - 2.5, cy - 5), (cx, cy - 2.5)], 1.1, C("ink"))
        hand = on_head((cx, cy))
    else:
        hand = _arm(up, sh_n, p["arm_n"], o, cap=True, wrist=p["wrist_n"], paw=p["paw_n"])
    if p["call"]:
        # the call bursts out of the open mouth in a fan of strokes ahead
        # of the snout
        o0 = (56, hy + 15)
        for ang, ln in ((-34, 17), (0, 21), (34, 17)):
            d = (math.cos(math.radians(ang)), math.sin(math.radians(ang)))
            hp.line([(o0[0] + d[0] * 9, o0[1] + d[1] * 9), (o0[0] + d[0] * (9 + ln), o0[1] + d[1] * (9 + ln))], 3,
                    C("outline"))
    return dict(hand=hand)


def draw_front(ctx, turn=0.0, mouth="closed"):
    """Front view (turn -1..1 for three-quarter) on the side view's
    proportions: long legs in dark socks, hips below the waistcoat, the
    narrow head with tall ears and an off-white muzzle and cheeks."""
    c = ctx
    o, osh = C("orange"), C("orange_sh")
    # tail curls up behind him on his left
    _brush(c, bezier((-6, -92), (-40, -90), (-54, -120), (-40, -146), n=40))
    # (seen from the front the limbs keep their side-view widths, shared
    # evenly either side)
    even = lambda keys: [(u, (b + f) / 2, (b + f) / 2) for u, b, f in keys]  # noqa: E731
    for sx in (-1, 1):
        hip, knee, foot = (sx * 8, -86), (sx * 10, -44), (sx * 11, -5)
        line = _bent_line(hip, knee, foot)
        c.part(_flesh(line, even(LEG)), o, shade=False)
        c.part(_flesh(line, [(u, w + 0.3, w + 0.3) for u, w, _ in even(LEG)], u0=SOCK), C("door"), shade=False)
        c.part(ellipse(sx * 14, -3, 10, 5), C("door"), shade=False)
    c.part(ellipse(0, -90, 16, 13), o, shade=False)
    body = c.part(ellipse(0, -120, 21, 34), C("green"), hi=[ellipse(-9, -132, 4, 10)])
    for sx in (-1, 1):
        c.part([(sx * 2, -96), (sx * 18, -98), (sx * 10, -86)], C("green"), shade=False)
    c.fill([(-8, -154), (8, -154), (0, -126)], C("offwhite"), clip=body)
    c.line([(0, -126), (0, -92)], 1.3, C("green_sh"), clip=body)
    for y in (-118, -108, -98):
        c.part(circle(3, y, 2.2), C("gold"), ow=1, shade=False)
    for sx in (-1, 1):
        sh = (sx * 18, -146)
        e, h = limb_points(sh, (sx * 10, sx * 4), 28, 26)
        c.part(_flesh(_bent_line(sh, e, h), even(ARM)), o, shade=False)
        c.part(circle(h[0], h[1], 5.5), C("door"), shade=False)
        c.part(circle(sh[0], sh[1] + 1, 7.5), o, shade=False)
    hy = -176
    h = c.translate(turn * 4, 0)
    h.part(capsule((0, -150), (0, -168), 8, 9), o, shade=False)
    for sx in (-1, 1):
        ex = sx * 12 - turn * 4
        h.part([(ex - 7, hy - 8), (ex + sx * 2, hy - 40), (ex + 7, hy - 8)], o, shade=False)
        h.fill([(ex - 3.5, hy - 10), (ex + sx * 1.5, hy - 32), (ex + 3.5, hy - 10)], C("door"))
    head = h.part(ellipse(0, hy, 19, 16), o, hi=[ellipse(-7, hy - 8, 6, 3, rot=-10)])
    f = h.translate(turn * 8, 0)
    f.part([(-17, hy + 2), (0, hy - 2), (17, hy + 2), (0, hy + 22)], C("offwhite"), ow=1, shade=False)
    f.fill(ellipse(0, hy + 19, 4.5, 3.6), C("ink"))
    for sx in (-1, 1):
        f.part(ellipse(sx * 8, hy - 4, 3.6, 4.4), C("offwhite"), ow=1, shade=False)
        f.fill(ellipse(sx * 8 + 0.5, hy - 3.5, 2, 2.6), C("ink"))
        f.line([(sx * 3, hy - 11), (sx * 13, hy - 10)], 2, C("door"))
    f.line([(-5, hy + 24), (0, hy + 26), (5, hy + 24)], 1.6, C("ink"))
    return {}
