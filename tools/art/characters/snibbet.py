"""Snibbet: a tiny lavender mouse with huge round ears and a pink nose;
polite, he waves with his whole arm.  Front view, origin on the ground."""

import math

from artlib import C, Ctx, add, bezier, capsule, circle, ellipse, ik, limb_points, limb_polys, stroke, vec

DEFAULT = dict(arm_l=(-20, -10), arm_r=(20, 10), leg_l=(-6, 0), leg_r=(6, 0), bow=0.0,
               eyes="open", mouth="smile", tail=0.0, turn=0.0, bob=0.0,
               lean=0.0, dip=0.0, hand_l=None, hand_r=None, behind_l=False, behind_r=False,
               tail_sway=0.0, tail_curl=0.0,
               lift_l=0.0, lift_r=0.0, squash=1.0, wrist_l=0.0, wrist_r=0.0, tilt=0.0, ears=0.0,
               hip=0.0, rest_l=0.0, rest_r=0.0, soft=False, swish=None)


def soft_limb(p0, p1, p2, r0, r1, r2, end_r=None, bend=0.45):
    """One smooth limb from p0 through the joint p1 to p2: the centre line
    runs straight along each segment and rounds off at the joint, and the
    width narrows steadily from r0 at the root through r1 at the joint to
    r2 at the wrist or ankle, so it reads as a single soft shape."""
    def unit(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1e-6
        return dx / d, dy / d, d
    ux, uy, l1 = unit(p0, p1)
    vx, vy, l2 = unit(p1, p2)
    b = bend * min(l1, l2)
    a = (p1[0] - ux * b, p1[1] - uy * b)
    q = (p1[0] + vx * b, p1[1] + vy * b)
    pts = []
    for i in range(6):
        t = i / 6.0
        pts.append((p0[0] + (a[0] - p0[0]) * t, p0[1] + (a[1] - p0[1]) * t))
    for i in range(8):
        t = i / 8.0
        pts.append(((1 - t) ** 2 * a[0] + 2 * t * (1 - t) * p1[0] + t * t * q[0],
                    (1 - t) ** 2 * a[1] + 2 * t * (1 - t) * p1[1] + t * t * q[1]))
    for i in range(7):
        t = i / 6.0
        pts.append((q[0] + (p2[0] - q[0]) * t, q[1] + (p2[1] - q[1]) * t))
    # the width along the limb, by distance travelled
    dist = [0.0]
    for i in range(1, len(pts)):
        dist.append(dist[-1] + math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]))
    tot = dist[-1] or 1e-6
    ue = (l1 - b + b * 0.5) / tot

    def width(u):
        if u <= ue:
            s = u / ue if ue else 1.0
            return r0 + (r1 - r0) * s
        s = (u - ue) / (1 - ue) if ue < 1 else 1.0
        # the forearm or calf swells a touch before it narrows to the end
        return r1 + (r2 - r1) * s + 0.35 * (r1 - r2) * math.sin(math.pi * s)
    polys = []
    for i in range(len(pts) - 1):
        polys.append(capsule(pts[i], pts[i + 1], width(dist[i] / tot), width(dist[i + 1] / tot), n=10))
    if end_r:
        polys.append(circle(p2[0], p2[1], end_r))
    return polys


def _angle(p, q):
    """Direction from p to q in limb terms (0 = down, 90 = right)."""
    return math.degrees(math.atan2(q[0] - p[0], q[1] - p[1]))


def hand(c, wrist, a, kind, side):
    """A paw at the end of the forearm, a = the forearm's direction.

    open: palm out, three fingers spread and the thumb out to one side
    (a wave); relaxed: fingers loosely curled, the thumb along them; flat:
    fingers together, laid against him (on his tummy)."""
    lv = C("lavender")
    palm = add(wrist, vec(a, 3.2))
    if kind == "open":
        palm = add(wrist, vec(a, 3.8))
        polys = [circle(palm[0], palm[1], 5.0)]
        for da in (-32, 0, 32):
            polys.append(capsule(palm, add(palm, vec(a + da, 9.0)), 2.4, 2.0))
        polys.append(capsule(palm, add(palm, vec(a - side * 80, 7.0)), 2.3, 1.9))
    elif kind == "spread":
        # the waving paw wide open: four fingers fanned out and the thumb
        # stuck out to the side
        palm = add(wrist, vec(a, 3.6))
        polys = [ellipse(palm[0], palm[1], 5.2, 5.2)]
        for da in (-48, -16, 16, 48):
            polys.append(capsule(palm, add(palm, vec(a + da * side, 9.5 - abs(da) * 0.03)), 2.3, 1.8))
        polys.append(capsule(palm, add(palm, vec(a - side * 95, 7.0)), 2.3, 1.8))
    elif kind == "flat":
        polys = [ellipse(palm[0], palm[1], 4.8, 4.4)]
        for da in (-18, 0, 18):
            polys.append(capsule(palm, add(palm, vec(a + da, 7.8)), 2.2, 1.9))
        polys.append(capsule(palm, add(palm, vec(a - side * 60, 5.0)), 1.9, 1.6))
    elif kind == "grip":
        # closed round something in front of him: a round fist, the
        # fingers curled over and the thumb tucked along them
        palm = add(wrist, vec(a, 4.0))
        c.part([circle(palm[0], palm[1], 5.4),
                capsule(add(palm, vec(a + side * 90, 3.0)), add(palm, vec(a + side * 40, 5.0)), 2.4, 2.2)],
               lv, shade=False)
        for da in (-1, 1):
            q = add(palm, vec(a + 90, da * 1.8))
            c.line([add(q, vec(a, 0.5)), add(q, vec(a, 4.6))], 1.0, C("lavender_sh"))
        return
    elif kind == "mitt":
        # laid flat on him, seen from the back: one smooth mitten shape with
        # the fingers marked on it, nothing sticking out to tangle
        tip = add(wrist, vec(a, 9.0))
        polys = [capsule(add(wrist, vec(a, 1.5)), tip, 4.4, 3.8),
                 circle(*add(add(wrist, vec(a, 3.5)), vec(a - side * 90, 2.6)), 2.6)]
        c.part(polys, lv, shade=False)
        for da in (-1, 1):
            q = add(tip, vec(a + 90, da * 1.6))
            c.line([add(q, vec(a, -4.2)), add(q, vec(a, 1.5))], 1.0, C("lavender_sh"))
        return
    else:
        polys = [circle(palm[0], palm[1], 4.6),
                 capsule(palm, add(palm, vec(a - side * 40, 5.2)), 2.0, 1.8)]
    c.part(polys, lv, shade=False)
    if kind in ("open", "spread"):
        c.fill(circle(palm[0], palm[1], 2.6, n=10), C("pink_hi"))


def draw(ctx, **pose):
    """Front view.  lean tips his upper body about the hips (degrees, + to
    his left, our right); dip bows him forward (0..1): the body folds down
    over the hips, the head sinks onto the chest and the face turns down.
    lift_l/lift_r raise a foot off the ground, the knee bending out; the
    hands are balls unless hand_l/hand_r name a paw (see hand()); an arm
    with behind_l/behind_r goes behind his back."""
    p = dict(DEFAULT)
    p.update(pose)
    lv = C("lavender")
    c = ctx
    ub = c.translate(0, -p["bob"])
    # tail curls out behind him on his right, away from the arm he waves with
    # it sweeps out low from his seat and curls up at the tip, one piece
    # close to the ground, so whoever stands behind him hides all of it or none
    t = p["tail"]
    hip = p["hip"]
    if hip:
        # his weight settles on one foot: the hips and all above them slide
        # over it, the feet stay where they stand
        ub = ub.translate(hip, 0)
        c = c.translate(hip, 0)
    tp = [(-12, -20), (-30, -4 - t * 0.3), (-44, -6), (-40 - t * 0.3, -26 - t)]
    if p["tail_sway"] or p["tail_curl"]:
        # swinging after the body's rock: the tail pivots at its root and
        # its tip whips round further still, curling in or flicking out
        def turn_about(q, o, deg):
            r = math.radians(deg)
            dx, dy = q[0] - o[0], q[1] - o[1]
            return (o[0] + dx * math.cos(r) - dy * math.sin(r), o[1] + dx * math.sin(r) + dy * math.cos(r))
        sw = p["tail_sway"]
        tp = [tp[0], turn_about(tp[1], tp[0], sw * 0.5), turn_about(tp[2], tp[0], sw),
              turn_about(turn_about(tp[3], tp[0], sw), turn_about(tp[2], tp[0], sw), p["tail_curl"])]
    c.part(stroke(bezier(*tp), 3.5, 2), C("pink"), shade=False)
    if p["soft"]:
        # soft legs: full at the hip, narrowing to the ankle, a gentle knee
        def LP(p0, p1, p2, r0, r1, r2):
            return soft_limb(p0, p1, p2, r0 + 0.3, r1 - 0.6, r2 - 1.2)
    else:
        LP = limb_polys
    for sx, key in ((-1, "leg_l"), (1, "leg_r")):
        h0 = (sx * 8, -18)
        lift = p["lift_" + key[-1]]
        rest = p["rest_" + key[-1]]
        if rest > 0:
            # the free leg at ease: the hip on that side drops a little, the
            # knee bends in towards the other one and the foot rests on its
            # toes, turned out, the heel just off the ground
            h0 = (sx * 8, -18 + 1.5 * rest)
            ft = (sx * (9 + 3 * rest) - hip, -2 - 4 * rest)
            k, f = ik(h0, ft, 8, 8, sign=-sx)
            c.part(LP(h0, k, f, 6, 5.5, 5), lv)
            c.part(ellipse(f[0] + sx * 3.5, f[1] + 1.5, 8.5 - 1.2 * rest, 4.3, rot=sx * 22 * rest), C("pink"),
                   shade=False)
            continue
        if lift > 0:
            # the knee comes up and out, the foot hangs under it toes down
            k, f = ik(h0, (sx * 9, -1 - lift), 8.5, 8.5, sign=sx)
            c.part(LP(h0, k, f, 6, 5, 4.6), lv)
            c.part(ellipse(f[0] + sx * 2.5, f[1] + 2, 7.5, 4.5, rot=-sx * 14), C("pink"), shade=False)
            continue
        k, f = limb_points(h0, p[key], 8, 8)
        c.part(LP(h0, k, f, 6, 5.5, 5), lv)
        c.part(ellipse(f[0] + sx * 4, f[1] + 1, 9, 4.5), C("pink"), shade=False)
    # a bow seen from the front: the upper body dips and tips a little
    bw = abs(p["bow"])
    d = p["dip"]
    base = ub.rotate(p["lean"], 0, -18)
    sy = p["squash"] * (1 - 0.2 * d)
    up = base.rotate(p["bow"] * 0.25, 0, -18).squash(sy * (1 - bw * 0.009), 0, -18, sx=1.0 + 0.05 * d)
    # shoulders ride on the body's top, wherever it folds to
    sh_y = -18 - 30 * sy
    arms = base.rotate(p["bow"] * 0.25, 0, -18)

    def arm(u, sx, key):
        # the arm hangs from a rounded shoulder at the top of the body
        s0 = (sx * 12, sh_y)
        al = 12 * p.get("reach", 1.0)
        e, h = limb_points(s0, p[key], al, al)
        kind = p["hand_" + key[-1]]
        if p["soft"] and kind is not None:
            # one soft arm, full at the shoulder and slim at the wrist, with
            # a gentle bend at the elbow
            u.part(soft_limb(s0, e, h, 5.0, 3.8, 2.8), lv, shade=False)
            a_h = _angle(e, h) + p["wrist_" + key[-1]] * sx
            if kind == "spread":
                # the waving paw is drawn a size up, so it reads at a glance
                hand(u.scale(1.2).translate(h[0] / 1.2 - h[0], h[1] / 1.2 - h[1]), h, a_h, kind, sx)
            else:
                hand(u, h, a_h, kind, sx)
            u.fill(circle(s0[0], s0[1] + 1, 4.0), lv)
            if p["swish"] and key == "arm_r":
                # motion arcs round the elbow: two short strokes out past the
                # fingertips, trailing behind the swinging paw
                a0, a1 = p["swish"]
                d = 1 if a1 > a0 else -1
                span = min(30.0, abs(a1 - a0) - 8)
                for rr, lag in ((al + 18, 6), (al + 22.5, 12)):
                    if span < 6:
                        break
                    pts = [add(e, vec(a1 - d * (lag + span * i / 8.0), rr)) for i in range(9)]
                    u.part(stroke(pts, 0.7), C("lavender_hi"), ow=1, shade=False)
            return
        if kind is None:
            u.part(limb_polys(s0, e, h, 4.5, 4, 3.5, end_r=5), lv, shade=False)
        else:
            u.part(limb_polys(s0, e, h, 4.6, 3.6, 3.0), lv, shade=False)
            # the paw bends at the wrist (degrees, + turns it towards his head)
            hand(u, h, _angle(e, h) + p["wrist_" + key[-1]] * sx, kind, sx)
        u.fill(circle(s0[0], s0[1] + 1, 4.5), lv)

    def flung_up(key):
        a = p[key]
        return not isinstance(a[0], str) and abs(a[0]) > 135
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        if p["behind_" + key[-1]]:
            arm(arms, sx, key)
    body = up.part(ellipse(0, -34, 18, 20), lv, hi=[ellipse(-8, -42, 4, 6, rot=25)])
    up.part(ellipse(0, -30, 11, 13), C("lavender_hi"), ow=1, clip=body, shade=False)
    # arms flung straight up go behind his head and ears, never across his face
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        if flung_up(key) and not p["behind_" + key[-1]]:
            arm(arms, sx, key)
    # bowed, his head comes forward over his chest and throws a soft
    # shadow on it, just under the chin
    if d > 0.3:
        sh = base.translate(0, 30 * (1 - sy) + 3 * d)
        sh.fill(ellipse(0, -68 + 17 + 2 * d, 13 + 3 * d, 3 + 3 * d), C("lavender_sh"), clip=body)
    # bowed, a paw laid on his tummy lies under his lowered chin
    tucked = d > 0
    if tucked:
        for sx, key in ((-1, "arm_l"), (1, "arm_r")):
            if not flung_up(key) and not p["behind_" + key[-1]]:
                arm(arms, sx, key)
    hy = -68
    # bowing, the head sinks with the shoulders and a little further, onto
    # his chest; the ears tip forward (they look shorter) and splay
    hd = base.rotate(p["bow"] * 0.25, 0, -18).squash(1 - bw * 0.009, 0, -18, sx=1.0) \
        .translate(0, 30 * (1 - sy) + 3 * d)
    # tipped towards us the head comes nearer and looks a little bigger
    hd = hd.scale(1 + 0.06 * d).translate(0, hy * 0.06 * d / (1 + 0.06 * d) * -1)
    # tilt cocks the head on his neck against the body's rock; ears swings
    # both ears together from their roots, trailing the head's movement
    if p["tilt"]:
        hd = hd.rotate(p["tilt"], 0, -52)
    for sx in (-1, 1):
        ec = hd.rotate(sx * 24 * d + p["ears"], sx * 10, hy - 6).squash(1 - 0.3 * d, sx * 10, hy - 6, sx=1.0)
        ec.part(circle(sx * 24, hy - 18, 19), lv, shade_amt=0.08)
        ec.part(circle(sx * 24, hy - 17, 12.5), C("pink_hi"), ow=1, shade=False)
    # bowed, the crown faces us and catches the light
    head = hd.part(ellipse(0, hy, 19, 17), lv, hi=[ellipse(-8 + 4 * d, hy - 9 - 2 * d, 5 + 5 * d, 3 + 2 * d,
                                                            rot=-20 + 10 * d)])
    body_up = up
    # three-quarter: the face swings round; bowed, it slides down the head
    up = hd.translate(p["turn"] * 8, 9 * d)
    up.part(ellipse(0, hy + 8, 10, 7), C("lavender_hi"), ow=1, clip=head, shade=False)
    up.part(circle(0, hy + 4, 4.2), C("pink"), ow=1, shade=False)
    for sx in (-1, 1):
        if d > 0.3:
            pass        # the face turned down, his whiskers point at the floor
        else:
            up.line([(sx * 7, hy + 6), (sx * 20, hy + 3)], 1.1, C("lavender_sh"))
            up.line([(sx * 7, hy + 9), (sx * 20, hy + 10)], 1.1, C("lavender_sh"))
        ex, ey = sx * 8, hy - 4
        if p["eyes"] == "closed":
            up.line([(ex - 3.5, ey), (ex, ey + 2), (ex + 3.5, ey)], 1.8, C("ink"))
        else:
            up.fill(ellipse(ex, ey, 3, 3.8), C("ink"))
            up.fill(circle(ex - 1, ey - 1.2, 1.0, n=8), C("glint"))
    my = hy + 11
    if d > 0.6:
        pass                    # bowed low, his mouth is tucked under his chin
    elif p["mouth"] == "open":
        up.part(ellipse(0, my, 4, 3.2), C("mouth"), ow=1, shade=False)
    else:
        up.line([(-4.5, my - 1), (-2, my + 1.2), (0, my), (2, my + 1.2), (4.5, my - 1)], 1.5, C("ink"))
    up = body_up
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        if not flung_up(key) and not p["behind_" + key[-1]] and not tucked:
            arm(arms, sx, key)
    return dict(head=(0, hy))


def draw_side(ctx, eyes="open", mouth="smile"):
    """Side view facing right: the huge round ear at the back of his head, a
    pointed muzzle with the pink nose at its tip, the tail curling behind."""
    c = ctx
    lv, ls = C("lavender"), C("lavender_sh")
    c.part(stroke(bezier((-10, -24), (-40, -22), (-44, -52), (-30, -58)), 3.5, 2), C("pink"), shade=False)
    for x, col in ((-4, ls), (4, lv)):
        c.part(limb_polys((x, -18), (x + 2, -10), (x, -2), 6, 5.5, 5), col)
        c.part(ellipse(x + 5, -1, 9, 4.5), C("pink"), shade=False)
    c.part(limb_polys((0, -46), (-4, -36), (0, -26), 4.5, 4, 3.5), ls, shade=False)
    body = c.part(ellipse(0, -34, 15, 20), lv, hi=[ellipse(-6, -42, 4, 6, rot=25)])
    c.fill(ellipse(8, -30, 7, 13), C("lavender_hi"), clip=body)
    hy = -66
    c.part(circle(-10, hy - 16, 19), lv, shade_amt=0.08)
    c.part(circle(-10, hy - 15, 12.5), C("pink_hi"), ow=1, shade=False)
    head = c.part(ellipse(2, hy, 17, 16), lv, hi=[ellipse(-4, hy - 9, 5, 3, rot=-20)])
    c.part(capsule((10, hy + 3), (28, hy + 5), 8, 4), lv, shade=False, below=head)
    c.part(circle(30, hy + 5, 4), C("pink"), ow=1, shade=False)
    for dy in (-2, 2):
        c.line([(24, hy + 6 + dy), (36, hy + 3 + dy * 2)], 1.0, C("lavender_sh"))
    ex, ey = 12, hy - 4
    if eyes == "closed":
        c.line([(ex - 3, ey), (ex, ey + 2), (ex + 3, ey)], 1.8, C("ink"))
    else:
        c.fill(ellipse(ex, ey, 2.8, 3.6), C("ink"))
        c.fill(circle(ex - 0.8, ey - 1.2, 1.0, n=8), C("glint"))
    c.line([(22, hy + 11), (18, hy + 12), (15, hy + 10)], 1.5, C("ink"))
    c.part(limb_polys((2, -46), (8, -36), (10, -26), 4.5, 4, 3.5, end_r=5), lv, shade=False)
    return {}


def _bow_face(h, head, eyes):
    """The bowed face in three-quarter view, turned to our right: the
    muzzle juts out of the lower right of the head, so with the head bowed
    the pink nose points down and out the way he bends; the near eye is
    full, the far one narrower near the edge of the head."""
    lv, ls = C("lavender"), C("lavender_sh")
    h.part(capsule((8, 4), (19, 8.5), 9, 5.8), lv, shade=False, below=head)
    h.part(ellipse(7, 7, 9, 6.5, rot=15), C("lavender_hi"), ow=1, clip=head, shade=False)
    for dy in (-1.8, 1.8):
        h.line([(15, 8 + dy), (31, 8 + dy * 3.6)], 1.2, ls)
    h.part(circle(21, 9, 4.8), C("pink"), ow=1, shade=False, hi=[circle(19.8, 7.6, 1.5)])
    for ex, ew in ((-2, 3.6), (10, 2.6)):
        ey = -4
        if eyes == "closed":
            h.line([(ex - ew, ey), (ex, ey + 2), (ex + ew, ey)], 1.8, C("ink"))
        else:
            h.fill(ellipse(ex, ey, ew * 0.85, 3.8), C("ink"))
    h.line([(7, 12.5), (10.5, 14.8), (14.5, 13.6)], 1.6, C("ink"))


def draw_bow_stage(ctx, tip=30.0, arm=(20, 60), eyes="closed", paw_turn=-10.0, head_nod=0.8, hip_up=0.0,
                   bend_at=2.0, bend_span=12.0, leg=None, hip_back=0.0, tail_in=0.0):
    """A plain theatrical bow, three-quarter to our right.  The trunk is one
    smooth shape bending forward at the waist by tip degrees, the hips sit
    back and the knees give; the head sits clear at the front end of the
    trunk, over a short neck, with both ears behind it.  Only the near arm
    shows: it hangs from a shoulder at the front of the chest and sweeps
    down and forward (upper arm and forearm angles, 0 = down, + forward),
    the paw open in front of him; the far arm is tucked out of sight behind
    his back.  The tail curls up behind.

    For a deep bow from the hips: bend_span shortens the stretch of spine
    the fold happens over, leg sets the thigh and shin length (the legs
    stand long instead of giving), hip_back pushes the seat back over the
    heels, so the hinge shows; tail_in draws the tail's curl in closer
    behind him."""
    c = ctx
    lv, ls = C("lavender"), C("lavender_sh")
    f = tip / 60.0
    # the hips go back and drop a touch as he folds, the knees give
    hx, hy = -7.0 * f - hip_back, 1.5 * f
    sl = 18.0

    def spine(s):
        x, y, phi = hx, -29.0 + hy - hip_up, 0.0
        t = 0.0
        while t < s:
            d = min(0.5, s - t)
            b = max(0.0, min(1.0, (t - bend_at) / bend_span))
            phi = tip * b * b * (3 - 2 * b)
            x += d * math.sin(math.radians(phi))
            y -= d * math.cos(math.radians(phi))
            t += d
        return (x, y), phi

    def at(s, along, across=0.0):
        (x, y), phi = spine(s)
        r = math.radians(phi)
        return (x + across * math.cos(r) + along * math.sin(r), y + across * math.sin(r) - along * math.cos(r)), phi

    # the tail: out behind from his seat and curling up at the tip
    tb = (hx - 9, -21 + hy - hip_up)
    c.part(stroke(bezier(tb, (tb[0] - 16 + tail_in, tb[1] + 8), (-40 + tail_in, -22), (-33 + tail_in, -40)), 3.5, 2),
           C("pink"), shade=False)
    # the legs, knees soft and bent forward over the feet, the far one shaded
    for dx, col, fx in ((-4, ls, -6 + 2 * f), (4, lv, 6 + 2 * f)):
        h0 = (hx + dx, -20 + hy - hip_up)
        ll = 9.0 + hip_up / 2 if leg is None else leg
        k, ft = ik(h0, (fx, -3), ll, ll, sign=-1)
        c.part(soft_limb(h0, k, ft, 6.3, 4.9, 3.8), col)
        c.part(ellipse(ft[0] + 4.5, ft[1] + 1, 9, 4.5), C("pink"), shade=False)
    # the trunk, one bean of a shape strung along the bending spine
    polys = []
    s = 0.0
    while s <= sl:
        (x, y), _ = spine(s)
        r = 12.5 + 2.4 * math.sin(math.pi * min(1.0, s / sl) * 0.8) - 1.5 * max(0.0, (s - 14) / 4)
        polys.append(circle(x, y, r))
        s += 1.0
    (cx, cy), phi = spine(12.0)
    hi = Ctx().translate(cx, cy).rotate(phi)
    # the short neck behind the chest, showing only between it and the head
    hc, _ = at(sl, 27.0, 2.0)
    nk0, _ = at(sl - 3, 6.0, 1.0)
    c.part(capsule(nk0, hc, 8.0, 8.5), ls, shade=False)
    body = c.part(polys, lv, hi=[[hi.map(q) for q in ellipse(-6, -4, 3.5, 6, rot=25)]])
    # the cream tummy low on the side turned to us, under the arm's sweep
    (tx, ty), tphi = at(5.0, 0.0, 8.0)
    c.translate(tx, ty).rotate(tphi * 0.7).part(ellipse(0, 0, 6.5, 9.5), C("lavender_hi"), ow=1, clip=body,
                                                 shade=False)
    # the head, clear of the chest at the front end of the trunk: a short
    # neck and the outline of the chin between them
    (ex_, ey_), ephi = spine(sl)
    hc, _ = at(sl, 27.0, 2.0)
    hr = ephi * head_nod
    h = c.translate(*hc).rotate(hr)
    # both ears behind the head, up off its crown, the far one smaller
    for ex, ey, r in ((6, -22, 16.0), (-11, -18, 19.0)):
        h.part(circle(ex, ey, r), lv, shade_amt=0.08)
        h.part(circle(ex, ey + 1, r * 0.66), C("pink_hi"), ow=1, shade=False)
    head = h.part(ellipse(0, 0, 18, 16), lv, hi=[ellipse(-7, -8, 6, 3.5, rot=-20)])
    _bow_face(h, head, eyes)
    # a happy smile across the muzzle, turned up under the nose
    h.line([(5, 8.5), (8.5, 11.6), (12.5, 12.0), (16, 10.2)], 1.7, C("ink"))
    # the near arm from the shoulder at the front of his chest
    s0, _ = at(sl - 4, 0.0, 6.5)
    e0 = add(s0, vec(arm[0], 13))
    w0 = add(e0, vec(arm[1], 11))
    c.part(soft_limb(s0, e0, w0, 5.2, 4.0, 3.0), lv, shade_amt=0.1)
    hand(c, w0, arm[1] + paw_turn, "open", 1)
    c.fill(circle(s0[0], s0[1], 4.4), lv)
    return {}


def draw_legs_over(ctx, leg_l=(60, 100), leg_r=(100, 140), length=8.5):
    """Both legs again, over his tummy: kicked up in the air as he goes over
    on his back, each a soft limb bent at the knee, the pink foot turned
    along the shin.  Drawn after draw() with the same ctx and pose."""
    lv = C("lavender")
    for sx, lp in ((-1, leg_l), (1, leg_r)):
        h0 = (sx * 8, -18)
        k, f = limb_points(h0, lp, length, length)
        ctx.part(soft_limb(h0, k, f, 6.0, 4.9, 3.9), lv)
        a = math.degrees(math.atan2(f[1] - k[1], f[0] - k[0]))
        d = ((f[0] - k[0]), (f[1] - k[1]))
        n = math.hypot(*d) or 1.0
        fc = (f[0] + d[0] / n * 3.5, f[1] + d[1] / n * 3.5)
        ctx.part(ellipse(fc[0], fc[1], 8, 4.3, rot=a), C("pink"), shade=False)
