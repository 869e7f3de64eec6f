"""Brovin: a plump, cheerful periwinkle hippo with tiny ears and a wide grin.
Front view; origin between the feet on the ground.  Sitting puts his
round soles towards the viewer."""

import math

import numpy as np

from artlib import C, capsule, circle, dilate, ellipse, limb_points, limb_polys, rect, rrect, stroke

DEFAULT = dict(arm_l=(-45, -20), arm_r=(45, 20), sit=False, jiggle=0.0, belly_dx=0.0,
               eyes="open", mouth="grin", ears=0.0, toes=0.0, tilt=0.0, lean=0.0,
               legs=True, body_only=False, feet_up=0.0, tears=False, turn=0.0, small=False, bounce=0.0,
               grip=False, shrug=0.0, elbows=False, belly=1.0, throw=False, head_dy=0.0,
               bend=0.0, sag=0.0, shake=0, eye_dy=0.0, lip_teeth=False, thighs=False,
               bulge=0.0, shoulder_dy=0.0, gape=0.0, wobble=0, knee=0)


def mitt(c, wrist, direction, colour):
    """A hippo's stubby hand: a round mitt with a thumb and two creases, so
    it reads as a hand and not the end of a tube."""
    _mitt(c, wrist, direction, colour, None)


def _mitt_geometry(wrist, direction):
    d = math.radians(direction)
    cx, cy = wrist[0] + math.sin(d) * 5, wrist[1] + math.cos(d) * 5
    # the thumb sits on the side facing the body's middle
    side = -1 if wrist[0] > 0 else 1
    px, py = math.cos(d), -math.sin(d)
    th = (cx + side * px * 7 - math.sin(d) * 1, cy + side * py * 7 - math.cos(d) * 1)
    return d, (cx, cy), (px, py), th


def _mitt(c, wrist, direction, colour, arm):
    """The mitt; given the arm's polygons it is drawn in one piece with them,
    so one outline runs from the shoulder round the hand and back."""
    d, (cx, cy), (px, py), th = _mitt_geometry(wrist, direction)
    c.part(ellipse(th[0], th[1], 3.6, 3.6), colour, shade=False)
    hand = ellipse(cx, cy, 8, 8) if arm is None else ellipse(cx, cy, 8.6, 8.2, rot=-direction)
    if arm is None:
        c.part(hand, colour, shade=False, hi=[ellipse(cx - 2, cy - 3, 2.5, 1.8)])
    else:
        c.part(arm + [hand], colour, shade_amt=0.1, hi=[ellipse(cx - 2, cy - 3, 2.5, 1.8)])
    for k in (-1, 1):
        a = (cx + px * k * 2.5 + math.sin(d) * 3, cy + py * k * 2.5 + math.cos(d) * 3)
        b = (cx + px * k * 2.5 + math.sin(d) * 7, cy + py * k * 2.5 + math.cos(d) * 7)
        c.line([a, b], 1.3, C("peri_sh") if arm is None else C("outline"))


def _arm(c, s0, pose, hand_dir=None, elbows=False):
    """A plump arm: a round shoulder tapering through a soft elbow to a
    thin wrist, and the mitt, all one shape.  hand_dir turns the hand at the
    wrist (holding something, the fingers curl over it).  Returns (wrist,
    direction)."""
    e, hnd = limb_points(s0, pose, 16, 14)
    d = math.degrees(math.atan2(hnd[0] - e[0], hnd[1] - e[1]))
    if hand_dir is not None:
        d = hand_dir
    _mitt(c, hnd, d, C("peri"), limb_polys(s0, e, hnd, 11.5, 8.5, 5.5) + [circle(e[0], e[1], 8.6)])
    if elbows:
        _elbow_crease(c, s0, e, hnd)
    return hnd, d


def _elbow_crease(c, s0, e, hnd):
    """A short fold on the inside of a bent elbow, so the arm bends at a
    joint and does not read as one soft tube."""
    u1 = (s0[0] - e[0], s0[1] - e[1])
    u2 = (hnd[0] - e[0], hnd[1] - e[1])
    l1, l2 = math.hypot(*u1), math.hypot(*u2)
    bx, by = u1[0] / l1 + u2[0] / l2, u1[1] / l1 + u2[1] / l2
    lb = math.hypot(bx, by)
    if lb < 0.35:  # all but straight: no fold
        return
    bx, by = bx / lb, by / lb
    cx, cy = e[0] + bx * 5.5, e[1] + by * 5.5
    px, py = -by, bx
    c.line([(cx - px * 3.5 - bx, cy - py * 3.5 - by), (cx, cy), (cx + px * 3.5 - bx, cy + py * 3.5 - by)],
           1.6, C("outline"))


def _grip_arm(c, s0, pose, sx):
    """An arm reaching down to the outer rim of a sole and holding it: the
    arm bends a little at the elbow, and the hand is a mitt of its own, its
    thumb over the top of the rim and its curled fingers over the front."""
    e, hnd = limb_points(s0, pose, 16, 14)
    c.part(limb_polys(s0, e, hnd, 11.5, 8.5, 6.5) + [circle(e[0], e[1], 8.4)], C("peri"), shade_amt=0.1)
    _elbow_crease(c, s0, e, hnd)
    i = -sx  # towards the body's middle
    wx, wy = hnd
    palm = c.part(ellipse(wx + i * 1.5, wy + 2.5, 8, 9.5), C("peri"), shade_amt=0.12,
                  hi=[ellipse(wx + i * 0.5 - 2, wy - 2, 2.4, 1.8)])
    # the fingers curl over the front of the rim as one band following its
    # curve, tips towards the pad, with creases between them; the thumb
    # hooks over the top of the rim, pointing in
    scx, scy, rr = wx + i * 16, wy + 9, 11.5
    arc = [(scx - i * rr * math.cos(math.radians(a)), scy + rr * math.sin(math.radians(a)))
           for a in range(-34, 47, 8)]
    band = c.part(stroke(arc, 4.4), C("peri"), ow=2, shade_amt=0.12,
                  hi=[ellipse(arc[2][0] + i * 0.5, arc[2][1] - 0.5, 1.6, 1.0)])
    for a in (-7, 20):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        c.line([(scx - i * (rr - 3.6) * ca, scy + (rr - 3.6) * sa),
                (scx - i * (rr + 1.2) * ca, scy + (rr + 1.2) * sa)], 1.2, C("outline"), clip=band)
    c.part(ellipse(wx + i * 5.5, wy - 6.5, 5.4, 3.4, rot=-i * 22), C("peri"), ow=1, shade=False,
           hi=[ellipse(wx + i * 5.5 - 1, wy - 7.5, 1.8, 1.0)])
    return palm


def _wrap_arm(up, c, s0, sole, sx, lean, at=65):
    """An arm reaching down to a sole held up in front of him: the elbow
    bends a little out and down, and the mitt, a shape of its own, closes
    over the sole's upper outer rim, clear of the pad and toes, so sole and
    hand each keep their round outline."""
    m0, m1, m2, m3, m4, m5 = up.m
    det = m0 * m4 - m1 * m3

    def wrist_at(deg):
        a = math.radians(deg)
        q = c.map((sole[0] + sx * math.sin(a) * 23, sole[1] - math.cos(a) * 23))
        x, y = q[0] - m2, q[1] - m5
        return ((m4 * x - m1 * y) / det, (-m3 * x + m0 * y) / det)
    # leaning over to one side brings that shoulder nearer its foot: the
    # hand then slides on round the rim, so the elbow never juts out
    while at < 100 and math.hypot(wrist_at(at)[0] - s0[0], wrist_at(at)[1] - s0[1]) < 25.5:
        at += 3
    wrist = wrist_at(at)
    e, hnd = limb_points(s0, ("to", wrist[0], wrist[1], sx), 16, 14)
    up.part(limb_polys(s0, e, hnd, 11.5, 8.5, 6.0) + [circle(e[0], e[1], 8.6)], C("peri"), shade_amt=0.1)
    _elbow_crease(up, s0, e, hnd)
    mitt(up, hnd, -sx * at - lean, C("peri"))


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx
    pb = C("peri")
    sit = p["sit"]
    j = p["jiggle"]
    # legs: sitting, his soles face us in front of the belly (drawn after
    # it); standing, the knees give as he laughs (bounce > 0 sinks him,
    # bounce < 0 lifts him onto his toes)
    def sole_at(sx):
        if p["thighs"]:
            # on short thighs the feet sit further out, beyond the belly
            return sx * (40 + p["toes"] * (1 if sx > 0 else 0.5) * 3), -14 - p["feet_up"] * 12
        return sx * (30 + p["toes"] * (1 if sx > 0 else 0.5) * 3), -13 - p["feet_up"] * 10

    rim = sit and p["grip"] == "rim"

    def soles():
        for sx in (-1, 1):
            if p.get("hold") == sx:
                continue    # this foot is up in his hands, drawn with them
            if p.get("kick"):
                _kicked_leg(c, sx, p["kick"][(sx + 1) // 2], p.get("kick_curl", False))
                continue
            fx, fy = sole_at(sx)
            if rim:
                # rocked back, the legs swing up towards us: a plump leg
                # from the hip to the sole on its end, no knee above it
                c.part([capsule((sx * 22, -16), (fx, fy), 15, 9.5)], C("peri"), shade_amt=0.12,
                       hi=[ellipse((sx * 22 + fx) / 2 - sx * 2, (-16 + fy) / 2 - 9, 5, 2.4, rot=sx * 30)])
            elif p["thighs"]:
                _sit_thigh(c, sx, (fx, fy), p["feet_up"])
            rot = sx * p["toes"] * 18
            f = c.rotate(rot, fx, fy)
            f.part(ellipse(fx, fy, 14, 13), pb)
            f.part(ellipse(fx, fy + 1, 8, 8), C("pink"), ow=1, shade=False)
            for k in (-1, 0, 1):
                f.part(circle(fx + k * 6, fy - 10 + abs(k) * 2, 3), C("pink_hi"), ow=1, shade=False)
    bo = p["bounce"]
    if p["legs"] and not sit:
        for sx in (-1, 1):
            if sx == p["knee"]:
                # the weight off this leg: the knee gives and turns in, the
                # heel lifts and the foot rests on its toes
                c.rotate(-sx * 10, sx * 22, -1).part(
                    [ellipse(sx * (18 + bo * 3), -14 + bo * 3, 12.5 + bo * 2, 14 - bo * 3.5),
                     ellipse(sx * (19 + bo * 4), -4, 14, 6)], pb, shade_amt=0.1)
                continue
            # thigh and foot in one piece, so one outline runs round both
            c.part([ellipse(sx * (19 + bo * 3), -13 + bo * 3, 13 + bo * 2, 15 - bo * 3.5),
                    ellipse(sx * (20 + bo * 4), -3 - max(0.0, -bo) * 2, 15, 6)], pb, shade_amt=0.1)
    up = c.translate(0, bo * 5 if not sit else 0).rotate(p["lean"], 0, -20)
    by = -50 if not sit else -40
    # the whole body squashes (jiggle > 0) and stretches (< 0) over his seat;
    # the head and shoulders ride on its top
    sy = 1.0 - 0.13 * j
    sxx = 1.0 / math.sqrt(sy)
    bdx = p["belly_dx"]
    base = by + 36
    bs = up.squash(sy, bdx, base)

    def on_body(x, y):
        return bdx + (x - bdx) * sxx, base + (y - base) * sy
    u = c.unit()
    upper = up
    flexed = bool(p["bend"] or p["sag"] or p["bulge"])
    if flexed:
        # the body flexes: it bends at the waist over planted hips, the
        # belly squashing on the inside of the bend and stretching on the
        # outside, and it sags into a pear (sag > 0) or rides up into an
        # egg (sag < 0) as the laugh shakes it
        warp, upper = _flex(up, p["bend"], p["sag"], bdx, on_body(0, by)[1], 38 * sy,
                            base - 8, on_body(0, by - 38)[1], on_body)
        if p["bulge"]:
            warp = _bulge(warp, p["bulge"], bdx, by)

        def wp(poly):
            return [warp(q) for q in poly]
        body = up.part(wp(ellipse(bdx, by, 44, 38, n=120)), pb, hi=[wp(ellipse(-22, by - 18, 9, 12, rot=35))])
        bl = p["belly"]
        lag = [(x + bdx * 0.3, y + 3.5 * j) for x, y in ellipse(bdx, by + 8, 30 * bl, 26 * bl, n=100)]
        up.part(wp(lag), C("peri_hi"), ow=1, clip=body, shade=False)

        def on_body(x, y):   # noqa: F811  (the shoulders ride on the flexed body)
            return warp((x, y))
    else:
        body = bs.part(ellipse(bdx, by, 44, 38), pb, hi=[ellipse(-22, by - 18, 9, 12, rot=35)])
    # the belly patch lags behind the body, sagging as it squashes and
    # riding up as it stretches
    wob = bs.translate(bdx * 0.3, 3.5 * j)
    if flexed:
        pass
    elif u >= 0.9:
        # drawn small, the belly's own rim would read as a disc stuck on his chest
        bl = p["belly"]
        wob.part(ellipse(bdx, by + 8, 30 * bl, 26 * bl), C("peri_hi"), ow=1, clip=body, shade=False)
    else:
        wob.fill(ellipse(bdx, by + 10, 32, 26), C("peri_hi"), clip=body)
    top = base + (by - 38 - base) * sy
    # head_dy sinks the head between the shoulders (hunched over a chuckle)
    hy = top - 12 - j * 1.5 + p["head_dy"]
    h = upper.rotate(p["tilt"], 0, hy + 30)
    # tiny ears, wiggling; turned (three-quarter), they slide back and the
    # snout and face swing round past the head's edge
    tn = p["turn"]
    he = h.translate(-tn * 6, 0)
    if p["throw"]:
        # the head flung back, chin to the sky
        head = _thrown_head(he, h, hy, p["ears"], j)
        if p["tears"]:
            _tear_drops(h, hy - 9, p["tilt"] + p["lean"])
    else:
        for sx in (-1, 1):
            ea = sx * (10 + 18 * p["ears"] * (1 if sx > 0 else -1))
            if p["small"] == "mid":
                # drawn small, the outline would eat the ears: a little larger,
                # so as much of each shows as in his full-size drawing
                he.part(ellipse(sx * 21, hy - 27, 8.5, 10.5, rot=ea), pb, shade=False)
                he.fill(ellipse(sx * 21, hy - 27, 4, 5.5, rot=ea), C("pink"))
                continue
            he.part(ellipse(sx * 20, hy - 26, 6, 8, rot=ea), pb, shade=False)
            he.fill(ellipse(sx * 20, hy - 25, 3, 4.5, rot=ea), C("pink"))
        head = _front_head(h, hy, p, tn, j, body, u)
    def shoulder(sx):
        s0 = on_body(sx * 36, by - 14)
        return s0[0], s0[1] - p["shrug"] * 5 + p["shoulder_dy"]
    if rim:
        # holding the soles by their outer rims: the arms run behind the
        # legs, the mitts close over the rims in front
        hands = [_rim_arm(up, c, shoulder(sx), sole_at(sx), sx, p["toes"], p.get("rim_at", 95)) for sx in (-1, 1)]
    if p["legs"] and sit:
        # sitting, the soles come first, so his hands lie on them or hold
        # their rims
        soles()
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        s0 = shoulder(sx)
        if p.get("hold"):
            continue
        if rim:
            f, w, d = hands[(sx + 1) // 2]
            mitt(f, w, d, C("peri"))
        elif sit and p["grip"] == "wrap":
            fx, fy = sole_at(sx)
            _wrap_arm(up, c, s0, (fx, fy), sx, p["lean"], p.get("wrap_at", 65))
        elif sit and p["grip"]:
            _grip_arm(up, s0, p[key], sx)
        else:
            _arm(up, s0, p[key], None, p["elbows"])
            if p["small"] == "mid" and up.canvas is not None:
                _thin_seam_under(up, _arm_mask(up, s0, p[key]), body | head)
    if p.get("hold"):
        _held_foot(up, p["hold"], p.get("hold_at", (4, -40)), p.get("hold_toes", 0.0),
                   [shoulder(-1), shoulder(1)], p.get("hold_bend", 1))
    if p["shake"]:
        _shake_lines(up, on_body, bdx, by, p["shake"])
    if p["wobble"]:
        _wobble_lines(up, on_body, bdx, by, p["wobble"])
    return dict(head=(0, hy))


def _held_foot(c, sx, at, toes, shoulders, bend=1):
    """One foot pulled up in front of his tummy and held in both hands: the
    leg bends out to a knee beside the body and the shin comes back in to
    the sole, which faces us; each arm runs from its shoulder, bending out
    at the elbow, to a big mitt closed over the side of the sole, its
    fingers curled over the front of the rim onto the pink pad and its
    thumb hooked over the top."""
    fx, fy = at
    hip = (sx * 22, -18)
    knee = (fx + sx * 40, fy + 6)
    c.part([capsule(hip, knee, 15, 12.5), circle(knee[0], knee[1], 12.5),
            capsule(knee, (fx, fy), 12, 10.5)], C("peri"), shade_amt=0.12,
           hi=[ellipse(knee[0] - sx * 3, knee[1] - 7, 4, 2.4, rot=sx * 20)])
    f = c.rotate(sx * toes * 16, fx, fy)
    # the sole turned up to us, in its own shade, so the mitts on it stand out
    f.part(ellipse(fx, fy, 19, 18), C("peri_sh"), shade=False, hi=[ellipse(fx - 9, fy - 9, 3, 2, rot=-40)])
    f.part(ellipse(fx, fy + 2.5, 10.5, 10), C("pink"), ow=1, shade=False)
    for k in (-1, 0, 1):
        f.part(circle(fx + k * 8, fy - 11.5 + abs(k) * 2.2, 3.8), C("pink_hi"), ow=1, shade=False)
    for s, s0 in zip((-1, 1), shoulders):
        # the mitt on this side of the sole, and the wrist below and outside it
        mx, my = fx + s * 21.5, fy + 3
        wrist = (mx + s * 4, my + 8)
        e, hnd = limb_points(s0, ("to", wrist[0], wrist[1], s * bend), 16, 14)
        c.part(limb_polys(s0, e, hnd, 11.5, 8.5, 6.5) + [circle(e[0], e[1], 8.6)], C("peri"), shade_amt=0.1)
        _elbow_crease(c, s0, e, hnd)
        m = c.part(ellipse(mx, my, 8.5, 11.5, rot=s * 10), C("peri"), shade_amt=0.12,
                   hi=[ellipse(mx + s * 2.5, my - 6, 2.6, 1.8)])
        # the thumb over the top of the rim, pointing in
        c.part(ellipse(mx - s * 6, my - 12, 5.4, 3.4, rot=s * 38), C("peri"), ow=2, shade=False,
               hi=[ellipse(mx - s * 6, my - 13, 1.8, 1.0)])
        # three curled fingers over the front of the rim, on the pad's edge
        # the creases between the curled fingers
        for dy in (-3.5, 3):
            c.line([(mx - s * 10, my + dy), (mx - s * 3.5, my + dy * 1.1)], 1.8, C("outline"), clip=m)


def _rim_arm(up, c, s0, sole, sx, toes, at):
    """The arm reaching out and down to the outer rim of a raised sole (at
    degrees round from its top): drawn now, before the legs, so it passes
    behind them; returns where its mitt goes, in the sole's own frame, to be
    drawn over the rim afterwards."""
    fx, fy = sole
    f = c.rotate(sx * toes * 18, fx, fy)
    a = math.radians(at)
    wrist = (fx + sx * math.sin(a) * 21, fy - math.cos(a) * 21)
    d = math.degrees(math.atan2(-sx * math.sin(a), math.cos(a)))
    m0, m1, m2, m3, m4, m5 = up.m
    det = m0 * m4 - m1 * m3
    q = f.map(wrist)
    x, y = q[0] - m2, q[1] - m5
    w = ((m4 * x - m1 * y) / det, (-m3 * x + m0 * y) / det)
    e, hnd = limb_points(s0, ("to", w[0], w[1], sx), 16, 14)
    up.part(limb_polys(s0, e, hnd, 11.5, 8.5, 6.0) + [circle(e[0], e[1], 8.6)], C("peri"), shade_amt=0.1)
    _elbow_crease(up, s0, e, hnd)
    return f, wrist, d


def _kicked_leg(c, sx, up, curl=False):
    """Rocked back on his seat, a short leg kicked up and out in front of
    him (up from 0, resting, to 1, high): a plump leg from the hip to the
    sole, which faces us, tipped outwards, its toes spread wide (or curled
    over, curl) and wiggling, with little strokes beside them."""
    hip = (sx * 30, -15)
    fx, fy = sx * (53 + up * 7), -27 - up * 15
    c.part([capsule(hip, (fx, fy), 18, 12.5)], C("peri"), shade_amt=0.14,
           hi=[ellipse((hip[0] + fx) / 2 - sx * 1, (hip[1] + fy) / 2 - 9, 4, 2.0, rot=sx * 35)])
    f = c.rotate(sx * (22 + up * 12), fx, fy)
    f.part(ellipse(fx, fy, 14, 13), C("peri"))
    f.part(ellipse(fx, fy + 1.5, 8, 8), C("pink"), ow=1, shade=False)
    if curl:
        # the toes curled over, pulled down onto the top of the pad
        for k in (-1, 0, 1):
            f.part(ellipse(fx + k * 5.5, fy - 8 + abs(k) * 1.2, 3.2, 2.5), C("pink_hi"), ow=1, shade=False)
    else:
        # the toes spread, fanned out round the top of the sole
        for k in (-1, 0, 1):
            a = math.radians(k * 40)
            f.part(circle(fx + math.sin(a) * 12.5, fy - math.cos(a) * 12.5, 3.4), C("pink_hi"), ow=1, shade=False)
    # wiggle strokes: two short arcs off the toes, on the outer side
    for r in ((19, 24) if not curl else (17, 22)):
        pts = [(fx + sx * math.sin(math.radians(a)) * r, fy - math.cos(math.radians(a)) * r)
               for a in range(-5, 50, 9)]
        f.part(stroke(pts, 1.3), C("peri_hi"), ow=1, shade=False)


def _sit_thigh(c, sx, sole, up):
    """A short, plump thigh running from the hip out to the knee, which
    rises above and behind the sole, the shin hidden behind the foot."""
    hip = (sx * 24, -20)
    knee = (sole[0] + sx * 1, sole[1] - 13 - up * 2)
    c.part([capsule(hip, knee, 15, 12), circle(knee[0], knee[1], 12.5),
            capsule(knee, (sole[0], sole[1]), 12, 11)], C("peri"), shade_amt=0.12,
           hi=[ellipse(knee[0] - sx * 3, knee[1] - 6, 4, 2.4, rot=sx * 20)])


def _bulge(warp, amount, bdx, by, rx=44.0, ry=38.0):
    """The body's map with the belly swung out to one side (amount > 0 to
    the right): the lower half slides that way, and the side it swings to
    bulges further out and sags a little, the far side barely moving."""
    side = 1 if amount > 0 else -1
    a = abs(amount)

    def bulged(q):
        x, y = q
        u = max(-1.0, min(1.0, (x - bdx) / rx))
        v = max(-1.0, min(1.0, (y - by) / ry))
        w = max(0.0, min(1.0, (v + 0.7) / 1.2))
        w = w * w * (3 - 2 * w)
        near = (1 + side * u) / 2
        return warp((x + side * a * w * (0.1 + 0.9 * near), y + a * 0.25 * w * near * max(0.0, 1 - v)))
    return bulged


def _wobble_lines(c, on_body, bdx, by, side):
    """Wobble strokes beside the belly swung out to one side (side -1 or
    1): a long curved stroke hugging its rim and a shorter one further
    out."""
    cx, cy = on_body(bdx, by)
    for sx, offs, span in ((side, (10, 18), (4, 46)),):
        for k, off in enumerate(offs):
            a0, a1 = span if k == 0 else (span[0] + 10, span[1] - 14)
            pts = []
            for a in range(a0, a1 + 1, 6):
                ex, ey = on_body(bdx + sx * 44 * math.cos(math.radians(a)), by + 38 * math.sin(math.radians(a)))
                nx, ny = ex - cx, ey - cy
                ln = math.hypot(nx, ny)
                pts.append((ex + nx / ln * off, ey + ny / ln * off))
            c.part(stroke(pts, 1.4), C("peri_hi"), ow=1, shade=False)


def _shake_lines(c, on_body, bdx, by, sides):
    """Short curved strokes just outside the lower belly on each side
    (sides: 1 one pair each side, 2 a second pair further out), the
    cartoon's sign that the belly is jiggling."""
    cx, cy = on_body(bdx, by)
    for sx in (-1, 1):
        for k in range(int(sides)):
            pts = []
            for a in (14, 32, 50):
                ex, ey = on_body(bdx + sx * 44 * math.cos(math.radians(a)), by + 38 * math.sin(math.radians(a)))
                nx, ny = ex - cx, ey - cy
                ln = math.hypot(nx, ny)
                off = 6 + 7 * k
                pts.append((ex + nx / ln * off, ey + ny / ln * off))
            # pale strokes ringed in the outline, so they show on any ground
            c.part(stroke(pts, 1.4), C("peri_hi"), ow=1, shade=False)


def _flex(up, bend, sag, bdx, cy, ry, pivot, top, on_body):
    """The map of a flexing body, and the context of what rides on its top.
    Below pivot (the hips) nothing moves; from there up to top the body's
    middle line curves through bend degrees (positive leans the top to the
    right), each point keeping its distance from that line, so the inside of
    the bend crowds together and the outside spreads; above top it is all
    turned as one.  sag widens the body below its middle and narrows it
    above (or the other way round when negative)."""
    th = math.radians(bend)
    L = pivot - top

    def bent(x, y):
        s = pivot - y
        if s <= 0 or th == 0:
            return x, y
        R = L / th
        a = th * min(s, L) / L
        cx, cy2 = R * (1 - math.cos(a)), pivot - R * math.sin(a)
        if s > L:
            cx, cy2 = cx + (s - L) * math.sin(th), cy2 - (s - L) * math.cos(th)
        return cx + x * math.cos(a), cy2 + x * math.sin(a)

    def warp(q):
        x, y = on_body(*q)
        v = max(-1.0, min(1.0, (y - cy) / ry))
        x = bdx + (x - bdx) * (1 + sag * 0.11 * v)
        y = y + sag * 2.5 * max(0.0, v) ** 2
        return bent(x, y)
    if th == 0:
        return warp, up
    R = L / th
    ex, ey = R * (1 - math.cos(th)), pivot - R * math.sin(th)
    return warp, up.translate(ex, ey - top).rotate(bend, 0, top)


def _front_head(h, hy, p, tn, j, body, u):
    """The head facing us: the round top, the big snout over its lower half,
    and the face."""
    pb = C("peri")
    hi = ellipse(-12, hy - 18, 7, 4, rot=-15)
    if p["small"] == "mid" and p["eyes"] in ("happy", "closed"):
        # the shut eyes sit where the shine would be: it moves up between them
        hi = ellipse(-3, hy - 23, 6, 2.6, rot=-10)
    head = h.part(ellipse(0, hy - 6, 28, 22), pb, hi=[hi])
    if p["small"] == "mid":
        # the chin's line across his chest kept to one pixel, as inside the face
        _thin_seam_under(h, head, body)
    h = h.translate(tn * 10, 0)
    snout = h.part(ellipse(0, hy + 14, 36, 20), pb, shade_amt=0.12)
    if p["small"] == "mid":
        _thin_seam(h, snout, head, pb)
    if p["small"] == "mid":
        _mid_face(h, hy, p["eyes"], p["mouth"], j, p.get("gaze", (0, 1)))
    elif p["small"] or u < 0.6:
        _small_face(h, hy, p["eyes"], p["mouth"], j)
    else:
        _face(h, hy, p["eyes"], p["mouth"], j, p["eye_dy"], p["lip_teeth"], p["gape"])
    return head


def _thrown_head(he, h, hy, ears, j):
    """The whole head tipped back in a belly laugh, seen a little from
    below: the crown with its ears and squeezed-shut eyes tipped away, the
    upper snout pointing up with the buck teeth hanging from its lip, and
    the lower jaw dropped wide open beneath it, a round lower snout with its
    lip and chin, the chin curving back into a short throat over the chest."""
    pb = C("peri")
    r = hy - 9
    # the throat, stretched as the chin lifts, pale down its front
    # (filled, its sides lined, so it runs down into the chest with no seam)
    nk = [(-17, r + 26), (17, r + 26), (20.5, r + 42), (-20.5, r + 42)]
    h.fill(nk, pb)
    neck = h._mask([nk], record=False) if h.canvas is not None else None
    h.fill(ellipse(0, r + 42, 11, 6), C("peri_hi"), clip=neck)
    for sx in (-1, 1):
        h.line([(sx * 17, r + 28), (sx * 19, r + 35), (sx * 20, r + 39)], 2.0, C("outline"))
    for sx in (-1, 1):
        ea = sx * (18 + 14 * ears * (1 if sx > 0 else -1))
        he.part(ellipse(sx * 19, r - 30, 6, 7.5, rot=ea), pb, shade=False)
        he.fill(ellipse(sx * 19, r - 29.5, 3, 4.2, rot=ea), C("pink"))
    # the crown, round as ever, tipped away from us
    head = h.part(ellipse(0, r - 12, 27, 21), pb, hi=[ellipse(-11, r - 24, 7, 4, rot=-15)])
    # the lower jaw: a round lower snout hanging open, its chin tucked
    # back over the throat
    jaw = h.part(ellipse(0, r + 22, 28, 21 + j * 0.5), pb, shade_amt=0.14)
    # the shadow the chin throws on the throat
    h.fill(ellipse(0, r + 45 + j * 0.5, 13, 3.5), C("peri_sh"), clip=neck & ~jaw if neck is not None and jaw is not None else None)
    # the mouth wide open, the tongue lying in the lower jaw
    mm = h.part(ellipse(0, r + 11, 24, 14 + j * 1.2), C("mouth"), ow=1, outline=C("ink"), shade=False)
    h.fill(ellipse(0, r + 21 + j * 1.2, 14, 5.5), C("tongue"), clip=mm)
    # the lower lip: a fold just under the mouth's lower edge
    lip_pts = [(19 * math.cos(math.radians(a)), r + 11 + (14 + j * 1.2 + 6) * math.sin(math.radians(a)))
               for a in range(40, 141, 10)]
    h.line(lip_pts, 1.6, C("outline"))
    # the upper snout, tipped up: seen from below, the nostrils on its
    # top, as wide as the head so head and jaws read as one
    snout = h.part(ellipse(0, r - 1, 29, 12), pb, shade_amt=0.12)
    for sx in (-1, 1):
        h.fill(ellipse(sx * 10, r - 6, 3.4, 2.0), C("peri_sh"))
    for sx in (-1, 1):
        ex, ey = sx * 10, r - 20
        h.line([(ex - 5, ey + 2), (ex, ey - 3), (ex + 5, ey + 2)], 2.6, C("ink"))
    lip = mm & ~snout if mm is not None and snout is not None else mm
    _buck_teeth(h, lip, 3, 8, 6, ring=True)
    for sx in (-1, 1):
        h.fill(circle(sx * 21, r + 1, 3.6), C("blush"), clip=snout)
    return head


def _arm_mask(c, s0, pose):
    """The pixels one of _arm's arms covers, mitt included."""
    e, hnd = limb_points(s0, pose, 16, 14)
    d = math.degrees(math.atan2(hnd[0] - e[0], hnd[1] - e[1]))
    _, (cx, cy), _, _ = _mitt_geometry(hnd, d)
    return c._mask(limb_polys(s0, e, hnd, 11.5, 8.5, 5.5) + [circle(e[0], e[1], 8.6),
                   ellipse(cx, cy, 8.6, 8.2, rot=-d)], record=False)


def _thin_seam_under(c, over, under):
    """Like _thin_seam, but the outer pixel of the ring takes the colour of
    the part beneath just beyond it (its shade, belly or rim alike), so the
    line across it is one pixel and the part below keeps its own colours."""
    if c.canvas is None or over is None or under is None:
        return
    idx = c.canvas.idx
    ring = dilate(over, 2) & ~dilate(over, 1) & under
    beyond = under & ~dilate(over, 2)
    H, W = idx.shape
    ys, xs = np.nonzero(ring)
    for y, x in zip(ys, xs):
        for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0), (1, 1), (1, -1), (-1, 1), (-1, -1)):
            yy, xx = y + dy, x + dx
            if 0 <= yy < H and 0 <= xx < W and beyond[yy, xx]:
                idx[y, x] = idx[yy, xx]
                break


def _face(h, hy, eyes, mouth, j, eye_dy=0.0, lip_teeth=False, gape=0.0):
    """eye_dy raises (negative) or lowers the eyes; lip_teeth hangs the
    laughing mouth's teeth from its lip in the head's own frame, so they
    tip with a steeply tilted head instead of standing upright on the grid."""
    for sx in (-1, 1):
        h.fill(circle(sx * 12, hy + 6, 3.2 if h.unit() >= 0.9 else 3.8, n=12), C("peri_sh"))
    for sx in (-1, 1):
        ex, ey = sx * 12, hy - 12 + eye_dy
        if eyes in ("happy", "closed"):
            h.line([(ex - 5, ey + 2), (ex, ey - 3), (ex + 5, ey + 2)], 2.6, C("ink"))
            continue
        h.part(ellipse(ex, ey, 5.5, 6.5), C("offwhite"), ow=1, shade=False)
        h.fill(ellipse(ex + sx * 0.5, ey + 1, 3, 3.6), C("ink"))
        h.fill(circle(ex - 1, ey - 0.5, 1.1, n=8), C("glint"))
    m = mouth
    my = hy + 17
    if m == "laugh":
        # gape opens it wider and deeper, its lip rising a little, so
        # the snout's rim still shows below it
        lip = my + 2 - gape * 0.5
        mm = h.part(ellipse(0, lip, 25 + gape, 10 + j * 2 + gape * 0.5, a0=0, a1=180), C("mouth"), ow=1,
                    shade=False)
        if lip_teeth:
            h.fill(ellipse(0, my + 9 + j * 1.5, 12 + gape, 4), C("tongue"), clip=mm)
            _lip_teeth(h, mm, lip)
        else:
            h.fill(ellipse(0, my + 8 + j, 11, 3.5), C("tongue"))
            # the teeth hang from the mouth's top edge, centred on it
            _buck_teeth(h, mm, 3, 8, 6, ring=True)
    elif m == "grin":
        mm = h.part(ellipse(0, my, 25, 7, a0=0, a1=180), C("mouth"), ow=1, shade=False)
        _buck_teeth(h, mm, 3, 8, 6, ring=True)
    else:  # smile
        h.line([(-24, my - 2), (-12, my + 4), (0, my + 5), (12, my + 4), (24, my - 2)], 2.2, C("ink"))
    for sx in (-1, 1):
        h.fill(circle(sx * 29, my - 4, 4), C("blush"))


def _lip_teeth(h, mouth, lip):
    """Two buck teeth hung from the lip line (y = lip, the mouth's straight
    top edge) either side of the middle, drawn in the head's frame so their
    tops stay on the lip however far the head tips, each ringed in ink and
    kept inside the mouth."""
    if mouth is None:
        return
    for x0, x1 in ((-10.5, -2.5), (2.5, 10.5)):
        tooth = [(x0, lip - 2), (x1, lip - 2), (x1, lip + 5), (x1 - 1.5, lip + 6.8),
                 (x0 + 1.5, lip + 6.8), (x0, lip + 5)]
        h.part(tooth, C("offwhite"), ow=1, outline=C("ink"), shade=False, clip=mouth)


def _small_face(h, hy, eyes, mouth, j):
    """The face for a Brovin drawn a few dozen pixels tall: bead eyes, dot
    nostrils and a plain open mouth, each big enough to survive the pixels
    (the full face's teeth and eye whites break up at that size)."""
    for sx in (-1, 1):
        h.fill(ellipse(sx * 11, hy + 6, 6, 4), C("peri_sh"))
    # the eyes sit high on the head, clear of the snout's rim
    for sx in (-1, 1):
        ex, ey = sx * 11, hy - 16
        if eyes in ("happy", "closed"):
            h.line([(ex - 7, ey + 3), (ex, ey - 4), (ex + 7, ey + 3)], 5.5, C("ink"))
        else:
            h.fill(ellipse(ex, ey, 5.5, 7.5), C("ink"))
            h.fill(rect(ex - 3, ey - 5, ex, ey - 2), C("glint"))
    my = hy + 15
    if mouth in ("laugh", "grin"):
        d = 15 if mouth == "laugh" else 10
        mm = h.part(ellipse(0, my, 22, d + j * 2, a0=0, a1=180), C("mouth"), ow=1, shade=False)
        h.fill(ellipse(0, my + d + 2, 12, 6), C("tongue"), clip=mm)
        h.fill(rect(-14, my - 1, 14, my + 4.5), C("offwhite"), clip=mm)
    else:
        h.line([(-20, my), (-10, my + 6), (0, my + 7), (10, my + 6), (20, my)], 5, C("ink"))
    for sx in (-1, 1):
        h.fill(circle(sx * 28, my - 5, 5.5), C("blush"))


def _mid_face(h, hy, eyes, mouth, j, gaze=(0, 1)):
    """His face for a Brovin drawn a fraction of his size (in the box): the
    same white eyes, dot nostrils, open mouth and two buck teeth, each kept a
    few clean pixels of its own, with one-pixel detail lines."""
    _pixel_nostrils(h, hy)
    # the eyes sit apart, high on the head and clear of the snout's rim, so
    # the line between snout and head still runs unbroken below them
    for sx in (-1, 1):
        ex, ey = sx * 12.5, hy - 16
        if eyes in ("happy", "closed"):
            # squeezed shut with joy: thin upturned carets, laid on the
            # pixel grid so they stay crisp and dark at this size
            _pixel_arc(h, ex, ey)
            continue
        _pixel_eye(h, ex, ey, gaze)
    my = hy + 14
    dy = 14 + j * 2 if mouth == "laugh" else 10
    mm = h.part(ellipse(0, my, 24, dy, a0=0, a1=180), C("mouth"), ow=1, outline=C("ink"), shade=False)
    # the tongue kept low in the mouth, so the teeth always show against
    # its dark back and never run into it when he leans
    h.fill(ellipse(0, my + dy + 2.5, 12, 6), C("tongue"), clip=mm)
    # two buck teeth hanging from the lip, a gap between them
    _buck_teeth(h, mm, 2.4, 8.1, 7.5)
    for sx in (-1, 1):
        h.fill(circle(sx * 28, my - 4, 4.5), C("blush"))


def _stamp(idx, pattern, x0, y0, colours):
    """Lay a small pixel pattern on the canvas with its top left at (x0, y0):
    each character listed in colours paints that colour, any other leaves the
    pixel as it is."""
    for dy, row in enumerate(pattern):
        for dx, ch in enumerate(row):
            if ch in colours and 0 <= y0 + dy < idx.shape[0] and 0 <= x0 + dx < idx.shape[1]:
                idx[y0 + dy, x0 + dx] = colours[ch]


# an open eye on the pixel grid: a white oval ringed in ink, the same in
# both eyes whatever the rounding; the pupil is laid on it separately
_EYE = ("..ooo..",
        ".owwwo.",
        "owwwwwo",
        "owwwwwo",
        "owwwwwo",
        "owwwwwo",
        ".owwwo.",
        "..ooo..")

# a round pupil with its catch-light up to the left
_PUPIL = ("gpp",
          "ppp",
          "ppp")


def _pixel_eye(h, ex, ey, gaze=(0, 1)):
    """gaze: where he looks, in whole pixels from the eye's middle (x right,
    y down); the pupil stays on the white."""
    if h.canvas is None:
        h.fill(rect(ex - 6, ey - 7, ex + 6, ey + 7), C("ink"))   # bounds only
        return
    px, py = h.map((ex, ey))
    x0, y0 = int(round(px)) - 3, int(round(py)) - 4
    idx = h.canvas.idx
    _stamp(idx, _EYE, x0, y0, dict(o=C("ink"), w=C("offwhite")))
    gx = max(-1, min(1, int(gaze[0])))
    gy = max(-1, min(1, int(gaze[1])))
    _stamp(idx, _PUPIL, x0 + 2 + gx, y0 + 3 + gy, dict(p=C("ink"), g=C("glint")))


_NOSTRIL = (".ss.",
            "sXXs",
            "sXXs",
            ".ss.")


def _pixel_nostrils(h, hy):
    """Two equal 2x2 dots on the snout, each laid on the pixel grid on its
    own, so rounding never makes one bigger than the other."""
    if h.canvas is None:
        h.fill(rect(-12, hy + 3, 12, hy + 7), C("ink"))   # bounds only
        return
    idx = h.canvas.idx
    for sx in (-1, 1):
        px, py = h.map((sx * 10, hy + 5))
        x0, y0 = int(round(px - 1)), int(round(py - 1))
        if 0 <= x0 and x0 + 2 <= idx.shape[1] and 0 <= y0 and y0 + 2 <= idx.shape[0]:
            # a dark dot softened at its corners by the snout's shade, so
            # it reads round rather than square
            _stamp(idx, _NOSTRIL, x0 - 1, y0 - 1, dict(X=C("ink"), s=C("peri_sh")))


def _buck_teeth(h, mouth, gap, width, height, ring=False):
    """Two equal, upright buck teeth hung from the mouth's top edge, either
    side of its middle: gap is each inner edge's distance from the middle,
    width and height its size, all in local units.  They are laid straight onto the
    pixel grid (rounded once, the same in every frame, however the head
    leans), each tooth's top on the first row of the mouth above it; ring
    gives each a one-pixel outline."""
    if h.canvas is None or mouth is None or not mouth.any():
        return
    u = h.unit()
    w = max(2, int(round(width * u)))
    ht = max(2, int(round(height * u)))
    g = max(1, int(round(gap * u)))
    if ring:
        # the outline eats a pixel on each side of the tooth
        w, ht = max(2, w - 1), max(2, ht - 1)
    idx = h.canvas.idx
    H, W = idx.shape
    cols = np.nonzero(mouth.any(axis=0))[0]
    cx = int(round((cols.min() + cols.max() + 1) / 2.0))
    for x0 in (cx - g - w, cx + g):
        mid = min(max(x0 + w // 2, 0), W - 1)
        rows = np.nonzero(mouth[:, mid])[0]
        if not len(rows):
            continue
        top = rows.min()
        t = np.zeros_like(mouth)
        t[top:top + ht, max(0, x0):max(0, x0 + w)] = True
        if ring:
            idx[dilate(t, 1) & ~t] = C("ink")
        else:
            t &= mouth
        idx[t] = C("offwhite")


# an eye squeezed shut with laughter on the pixel grid: a bold arch as wide
# as the open eye, its lashes' ends turned down, laid across the middle of
# where the open eye sits; it is symmetric, so the two eyes mirror each other
_ARC = ("..XXX..",
        ".XX.XX.",
        "XX...XX",
        "X.....X")


def _pixel_arc(h, ex, ey):
    if h.canvas is None:
        h.fill(rect(ex - 4, ey - 3, ex + 4, ey + 3), C("ink"))   # bounds only
        return
    px, py = h.map((ex, ey))
    _stamp(h.canvas.idx, _ARC, int(round(px)) - 3, int(round(py)) - 2, dict(X=C("ink")))


def _thin_seam(c, over, under, colour):
    """Narrow the ring an overlapping part draws across another part down to
    one pixel (at a small size a 2-pixel seam swamps the face); its edge
    against the background keeps its full weight."""
    if c.canvas is None or over is None or under is None:
        return
    outer = dilate(over, 2) & ~dilate(over, 1) & under
    c.canvas.idx[outer] = colour


def _tear_drops(h, r, tilt):
    """Tears of laughter from a thrown-back head: from the outer corner of
    each squeezed-shut eye a few separate teardrops fly out and fall away on
    an arc, round below and pointed above, each with its glint.  The arc is
    laid out square to the ground, whatever the head's tilt."""
    blue, shine = C("pot_hi"), C("offwhite")
    for sx in (-1, 1):
        # the eye's outer corner, on the tipped crown
        ex, ey = sx * 16, r - 19
        g = h.rotate(-tilt, ex, ey)

        def arc(u):
            return ex + sx * (25 + 34 * u), ey - 8 * u + 30 * u * u
        for u, rad in ((0.0, 5.4), (0.46, 4.8), (0.88, 4.1)):
            x, y = arc(u)
            # the point upright, leaning back towards the eye it came from
            ang = math.radians(-90 - sx * 28)
            tip = (x + math.cos(ang) * rad * 1.75, y + math.sin(ang) * rad * 1.75)
            body = [(x + rad * math.cos(math.radians(a)), y + rad * math.sin(math.radians(a)))
                    for a in range(0, 360, 15)]
            m = g.part([tip] + _round_after(body, tip), blue, ow=1, shade=False)
            g.fill(ellipse(x - rad * 0.35, y - rad * 0.3, max(1.0, rad * 0.28), max(1.3, rad * 0.4), rot=20),
                   shine, clip=m)


def _round_after(body, tip):
    """The circle's points ordered round from the one nearest the tip, so the
    tip joins the drop without a crossing."""
    k = min(range(len(body)), key=lambda i: (body[i][0] - tip[0]) ** 2 + (body[i][1] - tip[1]) ** 2)
    return body[k + 1:] + body[:k]


def rrect_tooth(x, y):
    return [(x - 4, y), (x + 4, y), (x + 3.5, y + 6), (x - 3.5, y + 6)]


def draw_side(ctx, eyes="open", mouth="grin"):
    """Side view facing right, on the front view's proportions: the same
    round body, the big square-ended snout, tiny ears at the back."""
    c = ctx
    pb, psh = C("peri"), C("peri_sh")
    for x, col in ((-8, psh), (10, pb)):
        c.part(ellipse(x, -12, 12, 14), col)
        c.part(ellipse(x + 6, -4, 14, 6), col, shade=False)
    c.part(limb_polys((-4, -68), (-10, -50), (-6, -34), 9, 8, 6.5), psh, shade=False)
    body = c.part(ellipse(0, -50, 38, 38), pb, hi=[ellipse(-16, -70, 8, 11, rot=30)])
    c.fill(ellipse(16, -44, 20, 26), C("peri_hi"), clip=body)
    hy = -100
    head = c.part(ellipse(4, hy - 2, 24, 22), pb, hi=[ellipse(-6, hy - 14, 7, 4, rot=-15)])
    c.part(ellipse(-4, hy - 24, 5.5, 7.5, rot=-20), pb, shade=False)
    c.fill(ellipse(-4, hy - 23, 2.8, 4.5, rot=-20), C("pink"))
    c.part(rrect(10, hy - 4, 54, hy + 26, 13), pb, shade_amt=0.1)
    c.fill(ellipse(46, hy + 2, 3.5, 2.5), psh)
    ex, ey = 16, hy - 12
    if eyes in ("happy", "closed"):
        c.line([(ex - 5, ey + 2), (ex, ey - 3), (ex + 5, ey + 2)], 2.6, C("ink"))
    else:
        c.part(ellipse(ex, ey, 5, 6.5), C("offwhite"), ow=1, shade=False)
        c.fill(ellipse(ex + 1.5, ey + 1, 2.6, 3.4), C("ink"))
        c.fill(circle(ex + 0.5, ey - 0.5, 1.0, n=8), C("glint"))
    my = hy + 16
    if mouth in ("grin", "laugh"):
        c.part([(20, my - 4), (52, my - 2), (50, my + 6), (24, my + 4)], C("mouth"), ow=1, shade=False)
        c.part(rrect_tooth(44, my - 2), C("offwhite"), ow=1, shade=False)
    else:
        c.line([(20, my - 4), (36, my), (50, my - 1)], 2.2, C("ink"))
    c.fill(circle(14, my - 6, 4), C("blush"))
    _arm(c, (6, -66), (-6, 28))
    return {}
