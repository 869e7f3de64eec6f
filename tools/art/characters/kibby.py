"""Kibby: a little teal frog with a pale belly and a red bow on her head.
Front view; origin between the feet on the ground."""

import math

from artlib import C, add, bezier, capsule, circle, ellipse, limb_points, limb_polys, stroke, vec

DEFAULT = dict(crouch=0.0, stretch=1.0, arm_l=(-40, -10), arm_r=(40, 10), legs="stand",
               eyes="open", mouth="smile", turn=0.0, hands=False, bow_up=False)


def frog_hand(c, wrist, angle, size=1.0):
    """Her hand: three slim fingers fanning out along the forearm (angle,
    0 = down), each ending in a round pad, like her feet but smaller."""
    g = C("frog")
    palm = add(wrist, vec(angle, 2.5 * size))
    tips = [add(palm, vec(angle + da, 8.5 * size)) for da in (-38, 0, 38)]
    c.part([circle(palm[0], palm[1], 4.2 * size)] + [capsule(palm, t, 2.4 * size, 2.0 * size) for t in tips], g,
           shade=False)
    for t in tips:
        c.part(circle(t[0], t[1], 2.8 * size, n=12), C("frog_hi"), ow=1, shade=False)


def gripping_hand(c, wrist, angle):
    """Her hand closed round something: the palm on it and the three
    fingers curled over, their round pads in a row along the far side."""
    g = C("frog")
    palm = add(wrist, vec(angle, 3.5))
    pads = [add(add(palm, vec(angle, 4.5)), vec(angle + 90, d)) for d in (-5.0, 0.0, 5.0)]
    c.part([ellipse(palm[0], palm[1], 6.0, 6.0)] + [capsule(palm, t, 2.8, 2.6) for t in pads], g, shade=False)
    for t in pads:
        c.part(circle(t[0], t[1], 2.9, n=12), C("frog_hi"), ow=1, shade=False)


def pad_foot(c, ankle, angle):
    """Her foot off the ground: the same long foot with three round toe
    pads as when she stands, pointing along angle (0 = down)."""
    g = C("frog")
    end = add(ankle, vec(angle, 9))
    c.part(capsule(ankle, end, 5, 7), g, shade=False)
    for da in (-34, 0, 34):
        t = add(ankle, vec(angle + da, 13))
        c.part(circle(t[0], t[1], 3.2, n=12), C("frog_hi"), ow=1, shade=False)


def paddle_foot(c, ankle, angle, length=1.0):
    """Her foot in the air: the same flat webbed paddle she stands on, run
    out from the ankle along angle (0 = down), the three toe pads along its
    far end.  length < 1 foreshortens it, the sole turned towards us."""
    g = C("frog")
    rx = 13 * length
    mid = add(ankle, vec(angle, rx - 4))
    c.part(ellipse(mid[0], mid[1], rx, 5.5, rot=90 - angle), g, shade=False)
    for d in (-1, 0.2, 1.2):
        t = add(mid, vec(angle, d * 8 * length))
        c.fill(circle(t[0], t[1], 2.6), C("frog_hi"))


def flat_foot(c, ankle, angle, width=1.0, sole=False):
    """Her big flat webbed foot, the same size and shape as the one she
    stands on, run out from the ankle along angle (0 = down, 90 = right),
    the three toe pads along it.  width widens the foot; sole turns its
    underside to us, the pads spread across the toe end."""
    g = C("frog")
    mid = add(ankle, vec(angle, 8))
    c.part(ellipse(mid[0], mid[1], 13, 5 * width, rot=90 - angle), g, shade=False)
    if sole:
        tip = add(mid, vec(angle, 8))
        pads = [add(tip, vec(angle + 90, d)) for d in (-4.2 * width, 0, 4.2 * width)]
        pads[1] = add(pads[1], vec(angle, 1.5))
        # the webbing between the toes, fanning back to the heel
        for t in (pads[0], pads[2]):
            c.line([add(mid, vec(angle, -6)), t], 1.2, C("frog_sh"))
    else:
        pads = [add(mid, vec(angle, d)) for d in (-8, 0, 8)]
    for t in pads:
        c.fill(circle(t[0], t[1], 2.6), C("frog_hi"))


def _ground_foot(c, x, sx, toe):
    """Her foot flat on the ground line, its heel at x and its middle toe
    pad toe units out to the side sx, the other two pads 8 either side."""
    c.part(ellipse(x + sx * toe, -4, 13, 5), C("frog"), shade=False)
    for dx in (toe - 8, toe, toe + 8):
        c.fill(circle(x + sx * dx, -5, 2.6), C("frog_hi"))


def _air_leg(c, sx, by):
    """One leg in the leap, the push just spent, folded at the knee: the
    thigh running down and out to the knee, the shin swinging back in below
    it and the webbed foot pointed down behind."""
    g = C("frog")
    hip = (sx * 13, by + 14)
    # (the left leg a beat behind the right, still folding)
    lag = 3 if sx < 0 else 0
    knee, ankle = (sx * (25 + lag), by + 31 - lag), (sx * (13 + lag), by + 46 - lag * 1.5)
    # toes pointed down and a little out, the sole turned half to us
    a = sx * (14 + lag * 3)
    flat_foot(c, add(ankle, vec(a, 3)), a, 1.0)
    c.part(capsule(knee, ankle, 7.5, 5.0), g)
    mid = (hip[0] * 0.5 + knee[0] * 0.5, hip[1] * 0.5 + knee[1] * 0.5)
    rot = math.degrees(math.atan2(knee[1] - hip[1], knee[0] - hip[0]))
    c.part([capsule(hip, knee, 11, 8), ellipse(mid[0], mid[1], 15, 10, rot=rot)], g)
    # the crease behind the knee where the shin folds back under the thigh
    c.line([(knee[0] - sx * 2, knee[1] + 6), (knee[0] - sx * 7, knee[1] + 10)], 1.6, C("frog_sh"))


def spread_foot(c, ankle, angle, toe=15.0, spread=28):
    """Her big webbed foot hanging in the air, toes spread: a broad paddle
    fanning out from the heel along angle (0 = down, 90 = right), the web
    stretched between three long toes and dipping between their tips, a
    ridge down each toe and the round pad on its tip, as on the foot she
    stands on."""
    g = C("frog")
    heel = add(ankle, vec(angle, 2))
    fan = (-spread, 0, spread)
    tips = [add(heel, vec(angle + da, toe)) for da in fan]
    web = [heel, add(heel, vec(angle - spread, toe * 0.8)), add(heel, vec(angle - spread / 2, toe * 0.7)),
           add(heel, vec(angle, toe * 0.9)), add(heel, vec(angle + spread / 2, toe * 0.7)),
           add(heel, vec(angle + spread, toe * 0.8))]
    c.part([circle(heel[0], heel[1], 5.0), web] + [capsule(heel, t, 3.4, 3.1) for t in tips], g, shade=False)
    for da, t in zip(fan, tips):
        c.line([add(heel, vec(angle + da, 4)), add(t, vec(angle + da, -3))], 1.2, C("frog_sh"))
        c.fill(circle(t[0], t[1], 2.6), C("frog_hi"))


def _float_leg(c, sx, by):
    """One leg at the top of the hop, frog-spread as seen from in front and a
    little below: the round thigh runs out and down from behind her belly to
    a knee wide at her side, the shin drops from it and the big webbed foot
    fans out down and away from her, toes spread, the sole to us."""
    g = C("frog")
    # (the left leg kicked a touch higher than the right, so the pair
    # is not a mirror)
    up = 2.0 if sx < 0 else 0.0
    hip = (sx * 19, by + 3)
    knee = (sx * 41, by + 11 - up)
    ankle = (sx * 39, by + 22 - up)
    spread_foot(c, ankle, sx * (55 + up * 3), toe=17)
    c.part(capsule(knee, ankle, 6.5, 5.0), g)
    mid = (hip[0] * 0.5 + knee[0] * 0.5, hip[1] * 0.5 + knee[1] * 0.5)
    rot = math.degrees(math.atan2(knee[1] - hip[1], knee[0] - hip[0]))
    c.part([capsule(hip, knee, 9, 6.5), ellipse(mid[0], mid[1], 13, 8.5, rot=rot)], g)
    # the crease under the knee where the shin bends away from the thigh
    c.line([(knee[0] - sx * 3, knee[1] + 6), (knee[0] - sx * 9, knee[1] + 8)], 1.6, C("frog_sh"))


def _tapered(points, radii):
    """One smooth limb along a polyline, its thickness running through radii
    (one per point): overlapping round-ended pieces, drawn as a single shape."""
    polys = []
    for (a, ra), (b, rb) in zip(zip(points, radii), zip(points[1:], radii[1:])):
        polys.append(capsule(a, b, ra, rb, n=10))
    return polys


def _leg_curve(hip, knee, ankle, r_hip, r_knee, r_ankle, n=12):
    """The centre line of a leg from hip to ankle, bending softly through the
    knee, and its thickness: a full thigh narrowing to the knee, the shin
    slimming on to the ankle."""
    # a curve that passes through the knee: its control point set so that
    # halfway along it lands on the knee
    ctl = (2 * knee[0] - (hip[0] + ankle[0]) / 2, 2 * knee[1] - (hip[1] + ankle[1]) / 2)
    pts = bezier(hip, ctl, ankle, n=n)
    radii = []
    for i in range(n + 1):
        t = i / n
        if t < 0.5:
            u = t / 0.5
            # the thigh keeps its fullness most of the way, then narrows
            radii.append(r_hip + (r_knee - r_hip) * u * u)
        else:
            u = (t - 0.5) / 0.5
            radii.append(r_knee + (r_ankle - r_knee) * u)
    return pts, radii


def _push_leg(c, hip, knee, ankle, foot_a, foot_len=19):
    """A leg pushing off: thigh, shin and the long webbed foot in one
    tapering outline, the foot pointed on along foot_a (0 = down) with its
    three toes splayed a little at the tip, as it leaves the ground."""
    g = C("frog")
    pts, radii = _leg_curve(hip, knee, ankle, 11.5, 7.0, 4.8)
    heel = add(ankle, vec(foot_a, 2))
    ball = add(ankle, vec(foot_a, foot_len * 0.45))
    web, toes, tips = _webbed_foot(ball, foot_a, foot_len)
    c.part(_tapered(pts, radii) + [capsule(heel, ball, 4.8, 5.6, n=10), web] + toes, g, shade_amt=0.12)
    _webbed_foot_marks(c, ball, foot_a, foot_len, tips)
    return tips[1]


_FAN = (-30, 0, 30)


def _webbed_foot(ball, foot_a, foot_len):
    """The long webbed foot past its ball, pointed along foot_a: the web
    between the toes (dipping in between their tips), the three toes, and
    the toes' tips."""
    tips = [add(ball, vec(foot_a + da, foot_len * 0.55)) for da in _FAN]
    web = [ball] + [add(ball, vec(foot_a + da, foot_len * (0.5 if da in _FAN else 0.36)))
                    for da in (-30, -15, 0, 15, 30)]
    return web, [capsule(ball, t, 2.9, 2.4, n=8) for t in tips], tips


def _webbed_foot_marks(c, ball, foot_a, foot_len, tips):
    """The web a shade darker than the toes, a ridge down each toe and the
    round pads at their tips."""
    c.fill([add(ball, vec(foot_a + da, foot_len * r)) for da, r in
            ((-24, 0.15), (-22, 0.42), (-15, 0.34), (0, 0.44), (15, 0.34), (22, 0.42), (24, 0.15))],
           C("frog_sh"))
    for da, t in zip(_FAN, tips):
        c.line([add(ball, vec(foot_a + da, 1)), add(t, vec(foot_a + da, -2))], 2.2, C("frog"))
        c.fill(circle(t[0], t[1], 2.5, n=12), C("frog_hi"))


def _drive_leg(c, hip, knee, ankle, foot_a, foot_len=20, sx=-1):
    """A leg driving the push-off: the shin and the long webbed foot first,
    then the big round thigh over the top of the shin, so the knee shows as
    the thigh's rounded end with the shin coming out from under it.  The
    thigh is full at the hip and narrows to the knee, the shin slims to the
    ankle, the foot points on along foot_a (0 = down), toes spread."""
    g = C("frog")
    calf = (knee[0] * 0.55 + ankle[0] * 0.45, knee[1] * 0.55 + ankle[1] * 0.45)
    heel = add(ankle, vec(foot_a, 1))
    ball = add(ankle, vec(foot_a, foot_len * 0.45))
    web, toes, tips = _webbed_foot(ball, foot_a, foot_len)
    shin = [capsule(knee, calf, 7.0, 6.2, n=12), capsule(calf, ankle, 6.2, 4.4, n=12),
            capsule(heel, ball, 4.6, 5.4, n=10), web] + toes
    c.part(shin, g, shade_amt=0.12)
    _webbed_foot_marks(c, ball, foot_a, foot_len, tips)
    # the thigh: a fat teardrop from the hip, its round end the knee
    mid = (hip[0] * 0.45 + knee[0] * 0.55, hip[1] * 0.45 + knee[1] * 0.55)
    ln = math.hypot(knee[0] - hip[0], knee[1] - hip[1])
    rot = math.degrees(math.atan2(knee[1] - hip[1], knee[0] - hip[0]))
    th = c.part([capsule(hip, knee, 11.5, 8.0), ellipse(mid[0], mid[1], ln * 0.5 + 2, 11, rot=rot),
                 circle(knee[0], knee[1], 8.0)], g, shade_amt=0.14)
    c.fill(circle(knee[0] + sx * 1.5, knee[1] - 2.5, 2.4, n=10), C("frog_hi"), clip=th)
    return tips[1]


def _swing(pivot, q, deg):
    """q turned about pivot by deg, towards -x for a point below it."""
    dx, dy = q[0] - pivot[0], q[1] - pivot[1]
    return add(pivot, vec(math.degrees(math.atan2(dx, dy)) - deg, math.hypot(dx, dy)))


def _land_leg(c, sx, by):
    """One leg taking the landing: the thigh swings out and up from her side
    to a knee bent well out, the shin drops from it, thigh and shin one
    tapering shape, to the big foot planted flat in front, splayed out."""
    g = C("frog")
    hip = (sx * 16, by + 11)
    knee = (sx * 38, by - 1)
    ankle = (sx * 29, -7)
    pts, radii = _leg_curve(hip, knee, ankle, 10, 7.5, 5.0)
    c.part(_tapered(pts, radii), g, shade_amt=0.12)
    # the fold inside the knee, where the shin tucks under the thigh
    c.line([(knee[0] - sx * 5, knee[1] + 4), (knee[0] - sx * 8, knee[1] + 11), (knee[0] - sx * 8, knee[1] + 17)],
           1.8, C("outline"))
    # the foot nearest us, over the end of the shin, its pads along the toes
    c.part(ellipse(ankle[0] + sx * 6, -4.5, 13, 5, rot=sx * 4), g, shade=False)
    for dx, dy in ((0, -4.5), (8, -5), (15, -5.5)):
        c.fill(circle(ankle[0] + sx * dx, dy, 2.5), C("frog_hi"))

def _sit_foot(c, ankle, sx):
    """Her webbed foot flat on the ground as she sits, pointing forward at
    us and a little out: the toes fan from the heel under the ankle down to
    the ground line, webbed between them, each with its round pad."""
    heel = (ankle[0] + sx * 2, -14)
    spread_foot(c, heel, sx * 40, toe=13, spread=36)


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    g = C("frog")
    c = ctx.squash(p["stretch"], 0, 0)
    cr = p["crouch"]
    by = -40 + cr * 14
    # legs: frog legs fold out to the sides; in the air they trail straight
    for sx in (-1, 1):
        if p["legs"] == "float":
            _float_leg(c, sx, by)
            continue
        if p["legs"] == "leap":
            _air_leg(c, sx, by)
            continue
        if p["legs"] == "drive":
            # pushing off, fuller: both legs drive down and back behind the
            # hop, bent a little at the knee, feet pointed
            if sx > 0:
                hip, knee, ankle, fa = (11, by + 12), (19, by + 27), (10, by + 40), -14
            else:
                hip, knee, ankle, fa = (-12, by + 12), (-28, by + 25), (-36, by + 40), -40
            back = p.get("drive_back")
            if back:
                # the legs swung further back about the hips (degrees for
                # the right leg, the left one), driving out behind her more
                # than down
                b = back[0 if sx > 0 else 1]
                knee, ankle = (_swing(hip, q, b) for q in (knee, ankle))
                fa -= b
            _drive_leg(c, hip, knee, ankle, fa, 20 if sx > 0 else 23, sx)
            continue
        if p["legs"] == "push":
            # pushing off: both legs run down and back behind the hop, the
            # trailing left one nearly straight, the right still unbending
            # at the knee
            if sx > 0:
                hip, knee, ankle, fa = (12, by + 14), (18, by + 23), (13, by + 31), -8
                lines = ((-4, 3), (3, 4))
            else:
                hip, knee, ankle, fa = (-13, by + 14), (-23, by + 26), (-31, by + 38), -38
                lines = ((-5, 5), (2, 7))
            # (the trailing foot the longer, seen side-on as it stretches out)
            tip = _push_leg(c, hip, knee, ankle, fa, 19 if sx > 0 else 23)
            if p.get("lift"):
                # the air rushing past below her feet as they leave the ground
                for dx, ln in lines:
                    t0 = (tip[0] + dx, tip[1] + 5)
                    c.part(stroke([t0, (t0[0], t0[1] + ln)], 1.2, 0.9), C("offwhite_sh"), ow=1, shade=False)
            continue
        if p.get("land"):
            _land_leg(c, sx, by)
            continue
        if p["legs"] in ("air", "spread"):
            # a leap trails the legs down, kicked back at the knee; high in
            # the air they spread out like a star
            if p["legs"] == "air":
                hip, knee, foot, fa = (sx * 13, by + 14), (sx * 26, by + 26), (sx * 18, by + 38), sx * 20
            else:
                hip, knee, foot, fa = (sx * 14, by + 12), (sx * 32, by + 6), (sx * 42, by + 14), sx * 70
            c.part(limb_polys(hip, knee, foot, 11, 9, 6), g)
            if p.get("paddles"):
                paddle_foot(c, foot, p.get("foot_a", 0) * sx or fa, p.get("foot_len", 1.0))
            else:
                pad_foot(c, foot, fa)
            continue
        hip = (sx * 14, by + 14)
        if p.get("squat"):
            # landed in a squat: the round frog thigh swells out and up to a
            # knee raised beside her belly, the shin folds back down inside
            # it to the foot flat on the ground
            knee = (sx * 40, by - 2)
            foot = (sx * 30, -4)
            c.part(capsule(knee, add(foot, (0, -3)), 7.5, 5.5), g)
            _ground_foot(c, foot[0], sx, 6)
            mid = (hip[0] * 0.45 + knee[0] * 0.55, hip[1] * 0.45 + knee[1] * 0.55 + 2)
            c.part([capsule(hip, knee, 11, 8), ellipse(mid[0], mid[1], 14, 10, rot=-sx * 30)], g)
            # the fold behind the knee, where the shin tucks under the thigh
            c.line([(knee[0] - sx * 1, knee[1] + 8), (knee[0] - sx * 7, knee[1] + 14)], 1.6, C("frog_sh"))
            continue
        if p.get("sit"):
            # sitting like a frog: the round thigh runs out to the side to a
            # knee bent up beside her belly, the shin folds back down and in
            # behind it to the foot, which turns out on the ground
            sw = p.get("sit_w", 1.0)
            knee = (sx * 37 * sw, by + 10)
            ankle = (sx * 27 * sw, -7)
            c.part(capsule(knee, ankle, 7, 5.5), g)
            if p.get("sit_feet") == "web":
                _sit_foot(c, ankle, sx)
            else:
                _ground_foot(c, ankle[0], sx, 6)
            mid = (hip[0] * 0.45 + knee[0] * 0.55, hip[1] * 0.45 + knee[1] * 0.55 + 1)
            c.part([capsule(hip, knee, 11, 8.5), ellipse(mid[0], mid[1], 14, 10, rot=-sx * 20)], g)
            c.line([(knee[0] - sx * 2, knee[1] + 8), (knee[0] - sx * 7, knee[1] + 13)], 1.6, C("frog_sh"))
            continue
        knee = (sx * (32 + cr * 10) * p.get("knee_w", 1.0), by + 14 - cr * 4)
        foot = (sx * p.get("foot_x", 20), -4)
        c.part(limb_polys(hip, knee, foot, 11, 9, 6), g)
        _ground_foot(c, foot[0], sx, 8)
    body = c.part(ellipse(0, by, 27, 25), g, hi=[ellipse(-13, by - 10, 5, 8, rot=25)])
    c.part(ellipse(0, by + 6, 18, 17), C("palegreen"), ow=1, clip=body, shade_amt=0.1)
    # tuck > 0 sinks the head a little between the shoulders
    hy = by - 28 + p.get("tuck", 0)
    trunk = c
    if p.get("head_tilt"):
        # the head held its own way on the neck, against the body's lean
        c = c.rotate(p["head_tilt"], 0, by - 18)
    for sx in (-1, 1):
        c.part(circle(sx * 15, hy - 15, 11), g, shade=False)
    c.part(ellipse(0, hy, 30, 18), g, hi=[ellipse(-16, hy - 6, 6, 3)])
    # turned (three-quarter), the face swings towards the way she faces
    full = c
    c = c.translate(p["turn"] * 8, 0)
    for sx in (-1, 1):
        ex, ey = sx * 15, hy - 16
        if p["eyes"] == "closed":
            c.line([(ex - 6, ey), (ex, ey + 3), (ex + 6, ey)], 2.4, C("ink"))
            continue
        c.part(circle(ex, ey, 8), C("offwhite"), ow=1, shade=False)
        py = 3.0 if p.get("look_down") else 1.0
        c.fill(ellipse(ex, ey + py, 4.5, 5), C("ink"))
        c.fill(circle(ex - 1.5, ey + py - 2, 1.5, n=8), C("glint"))
    m = p["mouth"]
    for sx in (-1, 1):
        c.fill(circle(sx * 22, hy + 5, 5.0 if m == "puff" else 3.5), C("blush"))
    if m == "puff":
        # cheeks blown out, lips pressed together: braced for the landing
        c.line([(-6, hy + 8), (0, hy + 9.5), (6, hy + 8)], 2, C("ink"))
        for sx in (-1, 1):
            c.line([(sx * 6, hy + 8), (sx * 8, hy + 6)], 1.6, C("ink"))
    elif m in ("open", "grin"):
        c.part(ellipse(0, hy + 6, 13, 6, a0=0, a1=180), C("mouth"), ow=1, shade=False)
        c.fill(ellipse(0, hy + 9, 6, 2), C("tongue"))
    elif m == "o":
        c.part(ellipse(0, hy + 8, 5, 5), C("mouth"), ow=1, shade=False)
    else:
        c.line([(-14, hy + 4), (-7, hy + 8), (0, hy + 9), (7, hy + 8), (14, hy + 4)], 2, C("ink"))
    # the red bow sits on the crown of her head, in the dip between the eyes
    bx, bw = 0, hy - 23
    if p.get("bow_at"):
        # nudged along the crown, so a tipped head keeps it clear of the eyes
        bx, bw = bx + p["bow_at"][0], bw + p["bow_at"][1]
    if p["bow_up"]:
        # perched up on the crown between the eye bumps, clear of them
        # however she screws up her eyes: both loops one shape, the knot
        # marked on them
        bw = hy - 29
        c.part([[(bx, bw), (bx + sx * 8.5, bw - 7), (bx + sx * 9, bw + 4)] for sx in (-1, 1)]
               + [circle(bx, bw, 3.2)], C("red"), shade=False)
        c.part(circle(bx, bw, 2.6), C("red_sh"), ow=1, shade=False)
    else:
        for sx in (-1, 1):
            c.part([(bx, bw), (bx + sx * 10, bw - 7), (bx + sx * 11, bw + 5)], C("red"), shade=False)
        c.part(circle(bx, bw, 3.4), C("red"), shade=False)
    c = trunk
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        s0 = (sx * 22, by - 8)
        al = 11 * p.get("reach", 1.0)
        e, h = limb_points(s0, p[key], al, al)
        if p.get("grip_" + key[-1]):
            c.part(limb_polys(s0, e, h, 5.5, 4.4, 3.6), g, shade=False)
            gripping_hand(c, h, math.degrees(math.atan2(h[0] - e[0], h[1] - e[1])))
        elif p["hands"]:
            c.part(limb_polys(s0, e, h, 5.5, 4.6, 4.0), g, shade=False)
            ha = math.degrees(math.atan2(h[0] - e[0], h[1] - e[1]))
            if p.get("hand_a"):
                # the hand turned its own way at the wrist (laid flat on something)
                ha = p["hand_a"][0 if sx < 0 else 1]
            frog_hand(c, h, ha, p.get("hand_size", 1.0))
        else:
            c.part(limb_polys(s0, e, h, 5.5, 5, 4.5, end_r=5.5), g, shade=False)
    return dict(head=(0, hy))


def draw_side(ctx, eyes="open", mouth="smile"):
    """Side view facing right: the frog sits with her big thigh folded at the
    back, a long foot forward, the eye bump on top and the bow on her crown."""
    c = ctx
    g, gs = C("frog"), C("frog_sh")
    c.part(ellipse(-4, -24, 17, 14, rot=-15), gs)                      # far thigh
    body = c.part(ellipse(2, -36, 24, 24, rot=-18), g, hi=[ellipse(-8, -48, 5, 8, rot=25)])
    c.fill(ellipse(14, -28, 12, 18, rot=-18), C("palegreen"), clip=body)
    hy = -60
    head = c.part(ellipse(14, hy, 21, 15), g, hi=[ellipse(6, hy - 6, 6, 3)])
    c.part(circle(12, hy - 14, 9.5), g, shade=False)
    ex, ey = 14, hy - 15
    if eyes == "closed":
        c.line([(ex - 5, ey), (ex, ey + 3), (ex + 5, ey)], 2.4, C("ink"))
    else:
        c.part(circle(ex, ey, 7), C("offwhite"), ow=1, shade=False)
        c.fill(ellipse(ex + 2, ey + 1, 3.8, 4.5), C("ink"))
        c.fill(circle(ex + 1, ey - 1, 1.3, n=8), C("glint"))
    c.line([(18, hy + 5), (28, hy + 6), (33, hy + 2)], 2, C("ink"))
    c.fill(circle(22, hy + 1, 3), C("blush"))
    bx, bw = 2, hy - 22
    for sx in (-1, 1):
        c.part([(bx, bw), (bx + sx * 9, bw - 7), (bx + sx * 10, bw + 4)], C("red"), shade=False)
    c.part(circle(bx, bw, 3.2), C("red"), shade=False)
    # near thigh folded at the back, shin down, the long foot forward
    c.part(ellipse(-6, -20, 16, 12, rot=-15), g)
    c.part(limb_polys((2, -12), (10, -8), (14, -4), 6, 5, 4), g, shade=False)
    c.part(ellipse(22, -4, 14, 4.5), g, shade=False)
    for dx in (14, 22, 30):
        c.fill(circle(dx + 2, -5, 2.4), C("frog_hi"))
    # the arm props her up in front
    c.part(limb_polys((18, -36), (24, -22), (26, -6), 5, 4.5, 4), g, shade=False)
    c.part(ellipse(30, -4, 7, 3.5), g, shade=False)
    return {}
