"""Wobbin: a small round bear cub, chestnut fur, cream muzzle and tummy,
round ears, a short teal knitted scarf.  About 112 units tall, origin
between the feet on the ground.

The model: his head is as wide as his body (56 units) and sits straight on
it with the scarf between; legs are short (22 units, hip to sole), arms reach
to the middle of his tummy.  draw() is the front and three-quarter view
(turn -1..1 swings the face towards his left or right), draw_side() the side
view facing right, and draw_toe_touch() bent over to touch his toes,
seen from the front, his back bowed over towards us and the head hanging
in front of it.
"""

import math

import numpy as np

from artlib import (C, add, bezier, capsule, dilate, shift, circle, ellipse, limb_points, limb_polys, rect, rrect,
                    stroke, vec)

DEFAULT = dict(
    arm_l=(-28, -12), arm_r=(28, 12),   # upper / lower arm angles, 0 = down
    leg_l=(-6, 0), leg_r=(6, 0),
    lean=0.0,          # upper body tilt (degrees, + = clockwise)
    tilt=0.0,          # extra head tilt
    squash=1.0,        # whole-body squash (< 1) and stretch (> 1) at the feet
    bend=0.0,          # 0 upright .. 1 folded forward (touching toes)
    sit=False,         # sitting, soles towards the viewer
    eyes="open",       # open, closed, happy, up, wide, squeeze
    look=(0.0, 0.0),   # pupil offset
    mouth="smile",     # smile, grin, open, o, lick, chew, flat
    scarf=35.0,        # how far the knot's short end swings out from hanging straight down
    thumb=(1, 1),      # which side of each mitt the thumb sits on (1 = towards his middle)
    front=None,        # callback(ctx) drawn over the body, under the arms
    behind=None,       # callback(ctx) drawn first
    top=None,          # callback(ctx) drawn last
    turn=0.0,          # -1..1: face and tummy swing towards the viewer's left/right
    feet="stand",      # stand (soles on the ground) or dangle (hanging, toes down)
    scarf_len=11.0,    # length of the knot's short end
    reach_r=1.0,       # the right arm stretched (hanging from it) or not
    reach_l=1.0,       # the left arm stretched (being pulled by it) or not
    icon=None,         # head and scarf band for the icons: "full", "small" or "tiny"
    tummy=None,        # None: the usual patch; False: hidden (covered); (x, y, rx, ry): moved
    point_r=False,     # the right paw a fist with one finger out (tapping, pointing)
    brows=None,        # None, or "think": one brow raised, the other drawn down
    hips=(0.0, 0.0),   # hips and all above shifted (x, y; + y = down, bending dance_legs at the knee)
    dance_legs=False,  # tapered legs with round knees; a lifted foot tips with its shin
    soles=(False, False),  # (left, right): a kicked foot turns its sole and pads to the viewer ("plain": one oval pad)
    knee_up=(False, False),  # (left, right): the leg lifted towards the viewer, over his tummy
    held_l=None,       # the left arm held out and pulled on: None, or how much it bends (0 straight);
                       # it runs from the side of his shoulder to arm_l ("to", x, y, sign) at full
                       # thickness, however far that is, and lies over the scarf's knot
    neck_scarf=False,  # the scarf wrapped snug round his neck: a band curving under the chin that
                       # turns with the head, the knot and its short end at his right
    sh_r=None,         # None, or (x, y): the right shoulder moved (lower on his side, reaching across)
    elbow_r=None,      # None, or (x, y): the right elbow placed there, the paw at arm_r's ("to", x, y) mark;
                       # the arm is drawn as an upper arm and a forearm over it, each outlined
    elbow_l=None,      # the same for the left arm and arm_l
    soft_r=False,      # with elbow_r: the arm one round limb bending softly through the elbow, one outline;
                       # True, or a list of points the forearm passes through on its way to the wrist
    soft_l=False,      # the same for the left arm
    up_squash=1.0,     # the upper body squashed (< 1, a bob down onto the hips) or drawn up (> 1)
    nod=0.0,           # the face slid down on the head, looking down towards his lap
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
    elif sit == "wide":
        # sat down on his bottom, legs out in front and apart, the round
        # soles and their toe pads turned to the viewer
        for sx in (-1, 1):
            fx = sx * 31
            c.part(capsule((sx * 9, -17), (fx - sx * 3, -12), 12.5, 10.5), fur)
            sole = c.part(ellipse(fx, -13, 11.5, 12.5, rot=sx * 12), fur)
            c.part(ellipse(fx + sx * 0.5, -10.5, 7, 7.2, rot=sx * 12), C("cream"), ow=1, shade=False)
            for tx, ty in ((-5, -19.5), (0, -21.5), (5, -19.5)):
                c.fill(circle(fx + tx + sx * 1, ty, 2.3, n=12), C("cream"), clip=sole)
    elif sit:
        for sx in (-1, 1):
            fx = sx * 22
            c.part(capsule((sx * 10, -16), (fx, -8), 11, 10), fur)
            c.part(ellipse(fx, -9, 10, 11), fur)
            c.part(ellipse(fx, -8, 6, 6.5), C("cream"), ow=1, shade=False)
            for tx in (-4, 0, 4):
                c.fill(circle(fx + tx, -16, 2), C("cream"))
    elif p["dance_legs"]:
        hx, hy = p["hips"]
        front_legs = []
        for i, (sx, key) in enumerate(((-1, "leg_l"), (1, "leg_r"))):
            h0 = (sx * 12 + hx, hip_y + hy)
            k, f = limb_points(h0, p[key], 11, 11)
            if p["knee_up"][i]:
                front_legs.append((h0, k, f, sx, p["soles"][i]))
            else:
                _dance_leg(c, h0, k, f, sx, fur, p["soles"][i])
    else:
        for sx, key in ((-1, "leg_l"), (1, "leg_r")):
            h0 = (sx * 12, hip_y)
            k, f = limb_points(h0, p[key], 11, 11)
            c.part(limb_polys(h0, k, f, 10, 9.5, 9), fur)
            if p["feet"] == "dangle":
                # hanging feet point their toes down and show their pads
                a = p[key][1] if p[key][0] != "to" else 0
                fc = add(f, vec(a, 5))
                c.part(ellipse(fc[0], fc[1], 9, 11.5, rot=-a), fur)
                c.part(ellipse(fc[0] + sx * 1, fc[1] + 2, 5, 6.5, rot=-a), C("cream"), ow=1, shade=False)
            else:
                c.part(ellipse(f[0] + sx * 3, f[1] + 1, 11, 6.5), fur)
                c.part(ellipse(f[0] + sx * 4, f[1] + 1, 5, 3), C("cream"), ow=1, shade=False)

    # upper body: everything above the hips leans and bends together -----
    if p["hips"] != (0.0, 0.0):
        up = c.translate(*p["hips"]).rotate(p["lean"], 0, hip_y)
    else:
        up = c.rotate(p["lean"], 0, hip_y)
    if p["up_squash"] != 1.0:
        up = up.squash(p["up_squash"], 0, hip_y)
    bend = p["bend"]
    by = hip_y - 20 + bend * 6
    body_ry = 27 * (1 - 0.25 * bend)
    body = None if head_only else up.part(ellipse(0, by, 30, body_ry), fur,
                                          hi=[ellipse(-14, by - 12, 7, 9, rot=30)])
    tn = p["turn"]
    tm = p["tummy"]
    if head_only or tm is False:
        pass
    elif tm is None and p["neck_scarf"] and not sit:
        # under the snug scarf a strip of chest shows above the tummy patch
        up.part(ellipse(tn * 7, by + 8 - bend * 6, 18.5 - abs(tn) * 2, 14.5 * (1 - 0.3 * bend)),
                C("cream"), ow=1, clip=body, shade_amt=0.12)
    elif tm is None:
        up.part(ellipse(tn * 7, by + 4 - bend * 6, 19 - abs(tn) * 2, 18 * (1 - 0.3 * bend)),
                C("cream"), ow=1, clip=body, shade_amt=0.12)
    else:
        up.part(ellipse(*tm), C("cream"), ow=1, clip=body, shade_amt=0.12)
    if p["dance_legs"] and not head_only and not sit:
        for h0, k, f, sx, sole in front_legs:
            _dance_leg(c, h0, k, f, sx, fur, sole)

    head_y = -82 + bend * 52
    neck_y = head_y + 25
    sh_y = by - 12 + bend * 10

    def scarf_end(u):
        if p["neck_scarf"]:
            # the knot rides on the band, turning with the head; the end
            # still hangs as it would from an upright head
            t = p["tilt"]
            hu = u.rotate(t, 0, neck_y)
            _scarf_tail(hu, (-18 + p["turn"] * 6, neck_y + 1.5), -abs(p["scarf"]) - t, p["scarf_len"],
                        lo=-110 - t, hi=-10 - t)
            return
        _scarf_tail(u, (-19 + p["turn"] * 8, neck_y + 1), -abs(p["scarf"]), p["scarf_len"])

    def scarf(u):
        if p["neck_scarf"]:
            # a knitted band round the neck, tucked up under the chin: it
            # dips at the front and its ends curve up and back out of sight
            # under the jaw, so it reads as wrapping round him
            hu = u.rotate(p["tilt"], 0, neck_y)
            ox = p["turn"] * 4
            arc = bezier((-22 + ox, neck_y - 7), (-11 + ox, neck_y + 4), (11 + ox, neck_y + 4),
                         (22 + ox, neck_y - 7), n=18)
            band = hu.part(stroke(arc, 4.8), C("teal"), shade_amt=0.25, shade_dir=(0, 1))
            for i in range(1, len(arc) - 1, 2):
                a, b = arc[i - 1], arc[i + 1]
                dx, dy = b[0] - a[0], b[1] - a[1]
                L = math.hypot(dx, dy) or 1.0
                nx, ny = -dy / L, dx / L
                m = arc[i]
                hu.line([(m[0] - nx * 5 - dx / L, m[1] - ny * 5 - dy / L),
                         (m[0] + nx * 5 + dx / L * 0.5, m[1] + ny * 5 + dy / L * 0.5)], 1.5, C("teal_sh"), clip=band)
            return
        band = u.part(ellipse(0, neck_y, 23, 6), C("teal"), shade_amt=0.25, shade_dir=(0, 1))
        for x in range(-20, 24, 6):
            u.line([(x, neck_y - 6), (x + 1.5, neck_y + 6)], 1.5, C("teal_sh"), clip=band)

    def head(u):
        hu = u.rotate(p["tilt"], 0, neck_y)
        tn = p["turn"]
        for sx in (-1, 1):
            # in three-quarter view both ears slide back; the far one shrinks
            far = sx * tn > 0
            ex = sx * 19 - tn * 6 + (sx * -3 if far else 0)
            er = 9.5 - (1.5 * abs(tn) if far else 0)
            hu.part(circle(ex, head_y - 19, er), fur)
            hu.part(circle(ex, head_y - 18, er * 0.53), C("cream"), ow=1, shade=False)
        face = hu.part(ellipse(0, head_y, 28, 25), fur, hi=[ellipse(-12, head_y - 14, 8, 5, rot=-20)])
        fy = head_y + (4 if bend > 0.5 else 0) + p["nod"]
        fu = hu.translate(tn * 13, 0)
        fu.part(ellipse(0, fy + 8, 13 - abs(tn) * 1.5, 9.5), C("cream"), ow=1, clip=face, shade_amt=0.1)
        fu.fill(ellipse(tn * 2, fy + 3, 5.5, 3.8), C("ink"))
        fu.fill(ellipse(tn * 2 - 1.5, fy + 2, 1.8, 1.2), C("chestnut_hi"))
        _eyes(fu, p, fy)
        if p["brows"]:
            _brows(fu, p, fy)
        _mouth(fu, p, fy)
        for sx in (-1, 1):
            far = sx * tn > 0
            fu.fill(ellipse(sx * (17 - (4 if far else 0)), fy + 8, 4.5 - (1 if far else 0), 3.2), C("blush"),
                    clip=face)

    # the scarf and head go over the body, the arms over everything (except
    # when he folds forward and his head comes down in front of them)
    if head_only:
        head(up)
        if p["icon"]:
            # the scarf hugs the chin as a curved band, its knot at his right
            arc = bezier((-25, neck_y - 9), (-12, neck_y + 6), (12, neck_y + 6), (25, neck_y - 9), n=16)
            band = up.part(stroke(arc, 5.2), C("teal"), shade_amt=0.22, shade_dir=(0, 1))
            up.part(circle(-17, neck_y - 1, 5.5), C("teal"), shade=False)
            if p["icon"] == "full":
                for t in range(2, 15, 2):
                    a, b = arc[t], arc[t + 1]
                    up.line([(a[0], a[1] - 4), (b[0], b[1] + 4)], 1.6, C("teal_sh"), clip=band)
        return dict(head=(0, head_y))
    arms = []
    held = p["held_l"]
    for sx, key in ((-1, "arm_l"), (1, "arm_r")):
        s0 = (sx * 23, sh_y)
        if sx > 0 and p["sh_r"] is not None:
            s0 = tuple(p["sh_r"])
        L = 13 * (p["reach_r"] if sx > 0 else p["reach_l"])
        if sx < 0 and held is not None:
            # the shoulder at the side of his body, the arm reaching all the
            # way to the paw's mark, the elbow given a little
            s0 = (-27, sh_y + 5)
            _, tx, ty = p[key][:3]
            L = max(13.0, math.hypot(tx - s0[0], ty - s0[1]) / 2 * (1 + held))
        e, h = limb_points(s0, p[key], L, L)
        elbow = p["elbow_r"] if sx > 0 else (p["elbow_l"] if held is None else None)
        if elbow is not None:
            e, h = tuple(elbow), (p[key][1], p[key][2])
        arms.append((s0, e, h))

    def held_arm():
        s0, e, h = arms[0]
        # a round shoulder and an even, full-thickness arm: stretched, not thinned
        up.part(limb_polys(s0, e, h, 8.6, 7.8, 7.2) + [circle(e[0], e[1], 7.8)], fur, shade_amt=0.1)
        paw(up, e, h, fur, -p["thumb"][0])

    def draw_arms():
        for (s0, e, h), sx in zip(arms, (-1, 1)):
            if sx < 0 and held is not None:
                continue
            if p["elbow_r" if sx > 0 else "elbow_l"] is not None and p["soft_r" if sx > 0 else "soft_l"]:
                soft = p["soft_r" if sx > 0 else "soft_l"]
                e = _soft_arm(up, s0, e, h, fur, () if soft is True else soft)
            elif p["elbow_r" if sx > 0 else "elbow_l"] is not None:
                # a round upper arm to the elbow, the forearm tapering to the
                # wrist laid over it with its own outline at the crook
                up.part([capsule(s0, e, 8.4, 6.9), circle(e[0], e[1], 6.9)], fur, shade_amt=0.1)
                up.part(capsule(e, h, 6.6, 5.4), fur, shade_amt=0.1)
            else:
                up.part(limb_polys(s0, e, h, 8, 7, 6.5), fur, shade_amt=0.1)
            if sx > 0 and p["point_r"]:
                point_paw(up, e, h, fur, sx * p["thumb"][1])
            else:
                paw(up, e, h, fur, sx * p["thumb"][0 if sx < 0 else 1])

    if bend > 0.3:
        # folded forward: the head comes down in front of the arms
        draw_arms()
        scarf(up)
        scarf_end(up)
        head(up)
        if p["front"]:
            p["front"](up)
    else:
        head(up)
        scarf(up)
        if p["front"]:
            p["front"](up)
        draw_arms()
        scarf_end(up)
        if held is not None:
            held_arm()
    drawn = [h for _, _, h in arms]
    if p["top"]:
        p["top"](up)
    return dict(hands=drawn, head=(0, head_y), up=up, arms=arms)


def _soft_arm(u, s0, e, h, fur, via=(), w=1.0):
    """One round limb from the shoulder s0 through the elbow e (and any via
    points) to the wrist h, bending in an easy curve rather than at a hinge,
    tapering as it goes.  Returns a point just back along the forearm, for
    the paw to carry on the way the wrist points."""
    ks = [s0, e] + [tuple(v) for v in via] + [h]
    ext = [(2 * ks[0][0] - ks[1][0], 2 * ks[0][1] - ks[1][1])] + ks + \
          [(2 * ks[-1][0] - ks[-2][0], 2 * ks[-1][1] - ks[-2][1])]
    pts = [ks[0]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for j in range(1, 7):
            t = j / 6
            pts.append(tuple(0.5 * (2 * p1[a] + (-p0[a] + p2[a]) * t + (2 * p0[a] - 5 * p1[a] + 4 * p2[a] - p3[a]) * t * t
                                    + (-p0[a] + 3 * p1[a] - 3 * p2[a] + p3[a]) * t ** 3) for a in (0, 1)))
    u.part(stroke(pts, 8.4 * w, 5.6 * w) + [circle(s0[0], s0[1], 8.4 * w)], fur, shade_amt=0.1)
    return pts[-3]


def _dance_leg(c, h0, k, f, sx, fur, sole=False):
    """A leg with weight in it: a round thigh tapering through the knee to
    the ankle.  A foot on the ground lies flat, toes out; a lifted one tips
    its toes down along the shin, or (sole) shows its pads to the viewer."""
    c.part([capsule(h0, k, 10.5, 8.6), capsule(k, f, 8.6, 7.4), circle(k[0], k[1], 8.9)], fur)
    dx, dy = f[0] - k[0], f[1] - k[1]
    shin = math.degrees(math.atan2(dx, dy))   # 0 = straight down, + = foot out to the right
    lift = -f[1]
    if sole == "plain":
        # the round sole faces the viewer with one plain oval pad, as his
        # standing feet have
        fc = add(f, vec(shin, 4))
        c.part(ellipse(fc[0], fc[1], 10, 11.5, rot=-shin * 0.4), fur)
        c.part(ellipse(fc[0], fc[1] + 0.5, 5.8, 7, rot=-shin * 0.4), C("cream"), ow=1, shade=False)
    elif sole:
        # the round sole faces the viewer: a heel pad and three toe beans
        # across its top
        fc = add(f, vec(shin, 4))
        c.part(ellipse(fc[0], fc[1], 10, 11.5, rot=-shin * 0.4), fur)
        up_dir = vec(180 - shin * 0.3, 1.0)
        side = (-up_dir[1], up_dir[0])
        c.part(ellipse(fc[0] - up_dir[0] * 2.5, fc[1] - up_dir[1] * 2.5, 5.5, 4.8, rot=-shin * 0.3),
               C("cream"), ow=1, shade=False)
        for t in (-4.8, 0.0, 4.8):
            r = 5.8 if t == 0 else 5.0
            q = (fc[0] + up_dir[0] * r + side[0] * t, fc[1] + up_dir[1] * r + side[1] * t)
            c.part(circle(q[0], q[1], 2.0, n=12), C("cream"), ow=1, shade=False)
    elif lift > 3:
        tip = max(-40.0, min(40.0, shin * 0.6 + sx * 12))
        c.part(ellipse(f[0] + sx * 2.5, f[1] + 1.5, 10.5, 7, rot=-tip), fur)
        c.part(ellipse(f[0] + sx * 3.5, f[1] + 2, 5, 3, rot=-tip), C("cream"), ow=1, shade=False)
    else:
        c.part(ellipse(f[0] + sx * 3, f[1] + 1, 11, 6.5), fur)
        c.part(ellipse(f[0] + sx * 4, f[1] + 1, 5, 3), C("cream"), ow=1, shade=False)


def _scarf_tail(u, knot, angle, length, lo=-110.0, hi=-10.0):
    """The knot at the side of the neck and its one short end, swinging
    outwards (angle 0 = straight down, negative = out to his right)."""
    angle = max(lo, min(hi, angle))
    end = add(knot, vec(angle, length))
    u.part(capsule(knot, end, 4.0, 5.2), C("teal"), shade_amt=0.2)
    d = vec(angle, 1.0)
    n = (-d[1], d[0])
    for t in (-3.0, 0.0, 3.0):
        a = (end[0] + n[0] * t + d[0] * 2, end[1] + n[1] * t + d[1] * 2)
        b = (a[0] + d[0] * 4, a[1] + d[1] * 4)
        u.line([a, b], 1.6, C("teal_sh"))
    u.part(circle(knot[0], knot[1], 5.0), C("teal"), shade=False)
    u.fill(circle(knot[0] - 1.5, knot[1] - 1.5, 1.6, n=10), C("teal_hi"))


def _paw_frame(e, h, thumb):
    """Along the forearm from elbow e to wrist h: its direction, the normal
    on the thumb's side, its angle, and the palm's centre just past the wrist."""
    dx, dy = h[0] - e[0], h[1] - e[1]
    L = math.hypot(dx, dy) or 1.0
    d = (dx / L, dy / L)
    n = (-d[1] * thumb, d[0] * thumb)
    return d, n, math.degrees(math.atan2(d[1], d[0])), (h[0] + d[0] * 2.5, h[1] + d[1] * 2.5)


def paw(u, e, h, fur, thumb=1):
    """A mitt at the end of the forearm: a rounded palm with a thumb on one
    side (thumb 1 or -1) and two finger creases at the tip."""
    d, n, ang, c0 = _paw_frame(e, h, thumb)
    tp = (h[0] + n[0] * 7 + d[0] * 0.5, h[1] + n[1] * 7 + d[1] * 0.5)
    u.part(ellipse(tp[0], tp[1], 4.8, 3.6, rot=ang + 35 * thumb), fur, shade=False)
    u.part(ellipse(c0[0], c0[1], 8.8, 7.4, rot=ang), fur, shade_amt=0.1)
    for t in (-2.2, 2.2):
        a = (c0[0] + d[0] * 5.5 - n[0] * t, c0[1] + d[1] * 5.5 - n[1] * t)
        b = (c0[0] + d[0] * 8.6 - n[0] * t * 1.1, c0[1] + d[1] * 8.6 - n[1] * t * 1.1)
        u.line([a, b], 1.3, C("outline"))


def point_paw(u, e, h, fur, thumb=1):
    """A fist at the end of the forearm with one finger held out straight
    along it, its tip the paw's reach."""
    d, n, ang, c0 = _paw_frame(e, h, thumb)
    # the finger comes out of the fist's tip, on the thumb side
    f0 = (c0[0] + d[0] * 3 + n[0] * 2.5, c0[1] + d[1] * 3 + n[1] * 2.5)
    f1 = (f0[0] + d[0] * 12, f0[1] + d[1] * 12)
    u.part(capsule(f0, f1, 3.0, 2.6), fur, shade=False)
    u.part(ellipse(c0[0], c0[1], 7.6, 6.8, rot=ang), fur, shade_amt=0.1)
    # the curled fingers: two creases across the far side of the fist
    for t in (-1.5, -4.5):
        a = (c0[0] + d[0] * 3.5 + n[0] * t, c0[1] + d[1] * 3.5 + n[1] * t)
        b = (c0[0] + d[0] * 6.8 + n[0] * t * 0.9, c0[1] + d[1] * 6.8 + n[1] * t * 0.9)
        u.line([a, b], 1.3, C("outline"))
    return f1


def _brows(u, p, fy):
    # pondering: his left brow (viewer's right) arched up, the other pulled down
    ink = C("ink")
    y = fy - 16
    u.line([(-15, y + 1.5), (-10, y + 2.5), (-5, y + 3.5)], 2.0, ink)
    u.line([(5, y - 1), (10, y - 3.5), (15, y - 2)], 2.0, ink)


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
    tn = p.get("turn", 0.0)
    for sx in (-1, 1):
        far = sx * tn > 0
        ex, ey = sx * (10 - (3 * abs(tn) if far else 0)), fy - 7
        if st == "shut":
            # screwed shut, both lids the same tight arc so they still read
            # as a pair when the head is turned right over
            u.line([(ex - 4.8, ey - 0.6), (ex - 2.6, ey + 1.6), (ex, ey + 2.4), (ex + 2.6, ey + 1.6),
                    (ex + 4.8, ey - 0.6)], 2.4, C("ink"))
            continue
        if st == "squeeze":
            # screwed shut with effort: chevrons pointing at his nose
            u.line([(ex + sx * 4.5, ey - 3.5), (ex - sx * 3, ey), (ex + sx * 4.5, ey + 3.5)], 2.2, C("ink"))
            continue
        if st in ("closed", "happy"):
            if st == "happy":
                u.line([(ex - 4.5, ey + 1.5), (ex, ey - 2.5), (ex + 4.5, ey + 1.5)], 2.2, C("ink"))
            else:
                u.line([(ex - 4.5, ey), (ex, ey + 2.5), (ex + 4.5, ey)], 2.2, C("ink"))
            continue
        r = 6.5 if st == "wide" else 5.5
        u.part(ellipse(ex, ey, (r - 0.8) * (1 - 0.3 * abs(tn) if far else 1), r), C("offwhite"), ow=1,
               shade=False)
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
    elif m == "hmm":
        # pursed and pushed to one side
        u.line([(-1, my + 2), (2, my + 1), (5, my + 1.5), (7, my - 0.5)], 1.8, ink)
    elif m == "chew":
        u.line([(-6, my + 1), (-3, my + 2.5), (0, my), (3, my + 2.5), (6, my + 1)], 1.8, ink)


def honey_pot(u, cx, cy, s=1.0, dripping=False, tilt=0.0, front_only=None, dipped=False):
    """A round glazed honey pot with a plain label band.  front_only, a
    polygon round a paw dipped into the opening, draws just the near wall
    and lip inside it again, over the paw; dipped also brings the honey's
    near half up over the paw's fingers, so they sink into it."""
    t = u.rotate(tilt, cx, cy)
    ry = cy - 13 * s
    cut = None
    if front_only:
        # everything behind the lip's near edge stays as it was: the honey
        # and the paw in it
        cut = t.mask([ellipse(cx, ry, 9 * s, 2.6 * s), rect(cx - 13 * s, ry - 20 * s, cx + 13 * s, ry)])
        if cut is None:
            return
        cut = ~cut & u.mask(front_only)
        # flat: the redrawn patch lies in the pot's plain upper middle
        t.part(ellipse(cx, cy, 17 * s, 15 * s), C("pot"), shade=False, clip=cut)
        t.part(ellipse(cx, ry, 12 * s, 4 * s), C("pot"), shade=False, clip=cut)
        if dipped:
            near = t.mask(ellipse(cx, ry, 9 * s, 2.6 * s)) & ~t.mask(rect(cx - 13 * s, ry - 20 * s, cx + 13 * s,
                                                                          ry - 0.6 * s))
            t.fill(ellipse(cx, ry, 9 * s, 2.6 * s), C("honey"), clip=near & u.mask(front_only))
        t.line(ellipse(cx, ry, 9 * s, 2.6 * s, a0=0, a1=180, n=24), 1.2, C("outline"), clip=u.mask(front_only))
        return
    t.part(ellipse(cx, cy, 17 * s, 15 * s), C("pot"), hi=[ellipse(cx - 8 * s, cy - 5 * s, 3 * s, 5 * s)])
    t.part(ellipse(cx, ry, 12 * s, 4 * s), C("pot"), shade=False)
    t.part(ellipse(cx, ry, 9 * s, 2.6 * s), C("honey"), ow=1, shade=False)
    band = t.mask(ellipse(cx, cy, 17 * s, 15 * s))
    t.fill(rect(cx - 18 * s, cy - 3 * s, cx + 18 * s, cy + 4 * s), C("cream_sh"), clip=band)
    t.fill(ellipse(cx + 2 * s, cy + 0.5 * s, 5 * s, 2.5 * s), C("honey"), clip=band)
    if dripping:
        t.part([(cx - 8 * s, cy - 14 * s), (cx - 3 * s, cy - 14 * s), (cx - 4 * s, cy - 5 * s),
                (cx - 6 * s, cy - 3 * s), (cx - 8 * s, cy - 5 * s)], C("honey"), ow=1, shade=False)


SIDE = dict(
    arm_n=(20, 10), arm_f=(-15, -5),   # near / far arm, angles in the upper body's frame
    leg_n=(8, 0), leg_f=(-8, 0),
    bend=0.0,          # forward bend at the hips, degrees
    tilt=0.0,          # head nod (+ = chin down)
    eyes="open", look=(1.0, 0.0), mouth="smile",
    scarf=-40.0,       # how far the knot's short end swings back from hanging straight down
    arm_n_to=None,     # (x, y) on the ground frame: the near hand reaches there
    arm_f_to=None,
    reach=1.0,         # arms stretched towards what they reach for
    shrug=0.0,         # shoulders lifted (arms up)
    reach_fwd=0.0,     # shoulders rolled forward (reaching out in front)
    pivot=-40.0,       # height the bend turns about (the waist)
    collar=False,      # the scarf an even band round the neck, knot towards the back; a fuller tummy
    stand=0.0,         # longer, straighter legs under high hips (bending, not squatting)
    shaped_foot=False, # the feet drawn with a heel and a rounded toe
    fold=0.0,          # chest pressed down towards the hips when folded over
)


def _rot(pt, deg, about):
    a = math.radians(deg)
    x, y = pt[0] - about[0], pt[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a))


def draw_side(ctx, **pose):
    """Side view facing right, the same cub as draw(): hips at (0, -24)."""
    p = dict(SIDE)
    p.update(pose)
    bend = p["bend"]
    # bending over, his seat goes back to balance him and the legs slope
    # forward from it to the feet; folded right over, his weight comes onto
    # his toes and the seat swings back above his feet
    hs = -8.0 * min(bend, 90) / 90 + 5.0 * max(0.0, min(1.0, (bend - 90) / 30))
    ha = math.degrees(math.atan2(-hs, 22))

    def legpose(key):
        a = p[key]
        return (a[0] + ha, a[1] + ha)

    # folding over he straightens up on his legs, the hips riding high and
    # the thighs coming out from under his seat
    fb = max(0.0, min(1.0, (bend - 30) / 70))
    lift = 10.0 * fb + 5.0 * p["stand"]
    ll = 11 + 7 * fb + 2.5 * p["stand"]
    # the near foot stays planted: bent knees lower the hips, not the feet
    _, f = limb_points((3 + hs, -24 - lift), legpose("leg_n"), ll, ll)
    g = ctx.translate(4.5 - f[0], -2.1 - f[1])
    c = g.translate(hs, -lift)
    fur, fsh = C(FUR), C(FUR + "_sh")
    hip = (0, -24)
    # he bends at the waist, and folded right over his chest presses down
    # onto his thighs (fold slides it along his back towards the hips)
    waist = (0, p["pivot"])
    up = c.rotate(bend, *waist).translate(0, p["fold"])

    def leg(key, colour):
        h0 = (hip[0] + hs + (-3 if key == "leg_f" else 3), hip[1] - lift)
        k, f = limb_points(h0, legpose(key), ll, ll)
        g.part(limb_polys(h0, k, f, 10, 9.5, 9), colour)
        if p["shaped_foot"]:
            # a round heel under the ankle and a fuller toe in front, a
            # crease where the toes bend
            g.part([circle(f[0] - 1.5, f[1] + 1.5, 6.0), ellipse(f[0] + 7.5, f[1] + 2.0, 8.5, 5.5),
                    rect(f[0] - 1.5, f[1] + 1.5, f[0] + 7.5, f[1] + 7.5)], colour)
            g.line([(f[0] + 9, f[1] - 2.5), (f[0] + 10.5, f[1] + 1.0)], 1.3, C("outline"))
        else:
            g.part(ellipse(f[0] + 5, f[1] + 1, 12, 6.5), colour)

    def arm(key, colour):
        # bent over, the shoulders roll forward; arms up, they lift
        s0 = (3 + min(bend, 60) / 10 + p["reach_fwd"], -60 - p["shrug"])
        target = p[key + "_to"]
        L = 13 * p["reach"]
        if target is not None:
            # reach for a point given on the ground frame
            gx, gy = target
            t = _rot((gx - (4.5 - f[0]) - hs, gy - (-2.1 - f[1]) + lift), -bend, waist)
            t = (t[0], t[1] - p["fold"])
            e, h = limb_points(s0, ("to", t[0], t[1], -1), L, L)
        else:
            e, h = limb_points(s0, p[key], L, L)
        # a round shoulder tapering to the elbow and wrist
        up.part(limb_polys(s0, e, h, 8.5, 6.6, 5.6), colour, shade_amt=0.1)
        paw(up, e, h, colour, -1)
        return up.map(h)

    # far limbs first, in shadow
    leg("leg_f", fsh)
    arm("arm_f", fsh)
    if bend <= 60:
        leg("leg_n", fur)
    # bent over, the seat tips up and back over the hips
    sx, sy = -2 * fb, -36 - 7 * fb
    c.part(circle(sx - 22, sy + 6, 5.5), fur, shade=False)  # stubby tail
    seat = c.mask(ellipse(sx, sy, 23, 17))
    # folded over, the tummy presses onto the thighs and the chest rounds
    k = max(0.0, min(1.0, (bend - 60) / 50))
    chest = up.mask(ellipse(0, -53 + 3 * k, 23.5 - 1.5 * k, 21 - 3 * k))
    # the back runs smoothly from the seat round to the shoulders
    cc = _rot((0, -53 + 3 * k + p["fold"]), bend, waist)
    bridge = c.mask(capsule((sx, sy), cc, 15, 17))
    if seat is not None:
        body = seat | chest | bridge
        c.canvas.idx[dilate(body, 2) & ~body] = C("outline")
        c.canvas.idx[body] = fur
        c.canvas.idx[body & ~shift(body, -4, -4)] = C(FUR + "_sh")
        up.fill(ellipse(-9, -62, 6, 8, rot=20), C(FUR + "_hi"), clip=chest)
        # the tummy faces forward; bent over, it turns down towards his legs
        # folded right over, it faces his legs and is hidden
        if bend <= 60:
            # the round of his tummy in front, outlined so it reads as
            # part of him
            if p["collar"]:
                # a round oval on his front, whole, not cut by his outline
                up.part(ellipse(14, -45, 7.5, 11.5, rot=-4), C("cream"), ow=1, clip=dilate(body, 1), shade_amt=0.1)
            else:
                up.part(ellipse(12 + min(bend, 60) / 20, -44, 11, 17), C("cream"), ow=1, clip=body, shade_amt=0.1)
        if bend > 60:
            # folded at the hips: a long round back on top, the tummy a pale
            # curve underneath it, and a crease where it folds onto his legs
            up.fill(ellipse(16, -58, 8, 13), C("cream"), clip=chest)
            up.line([(-19, -40), (-22, -52), (-18, -64), (-10, -71)], 2.6, C(FUR + "_hi"), clip=chest)
            up.line([(20, -36), (14, -32), (8, -31)], 2.0, C("outline"), clip=body)
            # the near leg stands under the hips, drawn over the seat
            leg("leg_n", fur)

    neck = (3, -62)
    hu = up.rotate(p["tilt"], *neck)
    hy = -86
    _side_head(hu, p, hy)
    hand = arm("arm_n", fur)
    # the scarf band round his neck, over head, body and the near shoulder
    if p["collar"]:
        # the band wraps his neck, level under his chin rather than along
        # his tipped back, the knot on the near side as in the front views
        tw = bend * 0.65
        nb = up.rotate(-tw, 3, -61)
        band = nb.part(capsule((-13, -62), (15, -60), 5.4, 5.4), C("teal"), shade_amt=0.25, shade_dir=(0, 1))
        for x in range(-11, 15, 5):
            nb.line([(x, -66), (x + 1, -56)], 1.1, C("teal_sh"), clip=band)
        _scarf_tail(nb, (1, -58), -abs(p["scarf"]) + bend - tw, 9, lo=-110 + bend - tw, hi=10 + bend - tw)
        nb.part(circle(1, -59, 4.4), C("teal"), shade_amt=0.2)
    else:
        band = up.part(ellipse(2, -61, 19, 6.5, rot=-6), C("teal"), shade_amt=0.25, shade_dir=(0, 1))
        for x in range(-16, 20, 6):
            up.line([(x, -67), (x + 1.5, -55)], 1.5, C("teal_sh"), clip=band)
        # the knot sits on his right, the near side here; its short end
        # hangs by its own weight whatever the bend
        _scarf_tail(up, (-2, -59), -abs(p["scarf"]) + bend, 11, lo=-110 + bend, hi=10 + bend)
        up.part(circle(-2, -60, 4.8), C("teal"), shade_amt=0.2)
    return dict(hand=hand, head=hu.map((4, hy)), hip=c.map(hip))


def _side_head(hu, p, hy):
    """The head in profile facing right, centred at (4, hy); returns its mask."""
    fur, fsh = C(FUR), C(FUR + "_sh")
    # the ears sit on top of the head as in the front view, the far one
    # peeping out just in front of the near one
    hu.part(circle(12, hy - 24, 8.5), fsh)                  # far ear
    hu.part(circle(12, hy - 25, 4.4), C("cream_sh"), ow=1, shade=False)
    hu.part(circle(-3, hy - 22, 9.5), fur)                  # near ear
    hu.part(circle(-3, hy - 23, 5), C("cream"), ow=1, shade=False)
    head = hu.part(ellipse(4, hy, 25, 24), fur, hi=[ellipse(-6, hy - 13, 8, 5, rot=-20)])
    hu.fill(ellipse(11, hy + 5, 4.2, 3.2), C("blush"), clip=head)
    hu.part(ellipse(26, hy + 7, 13, 10, rot=-8), C("cream"), ow=2, shade_amt=0.1)
    hu.fill(ellipse(37, hy + 2, 4.5, 3.8), C("ink"))
    hu.fill(ellipse(36, hy + 0.8, 1.6, 1.1), C("chestnut_hi"))
    # eye
    st = p["eyes"]
    ex, ey = 17, hy - 7
    if st == "squeeze":
        # screwed shut with effort: a tight arc, the lid pulled down hard
        hu.line([(ex - 4.8, ey - 0.2), (ex - 2.6, ey + 2.0), (ex, ey + 2.8), (ex + 2.6, ey + 2.0),
                 (ex + 4.8, ey - 0.2)], 2.4, C("ink"))
    elif st in ("closed", "happy"):
        d = -2.5 if st == "happy" else 2.5
        hu.line([(ex - 4, ey), (ex, ey + d), (ex + 4, ey)], 2.2, C("ink"))
    else:
        hu.part(ellipse(ex, ey, 4.2, 5.5), C("offwhite"), ow=1, shade=False)
        lx, ly = p["look"]
        hu.fill(ellipse(ex + 1 + lx, ey + 0.8 + ly, 2.6, 3.4), C("ink"))
        hu.fill(circle(ex + lx, ey - 0.6 + ly, 1.0, n=8), C("glint"))
    m = p["mouth"]
    if m in ("open", "o", "grin"):
        hu.part(ellipse(29, hy + 13, 4 if m == "o" else 5.5, 3.6), C("mouth"), ow=1, shade=False)
    elif m == "puff":
        hu.fill(circle(24, hy + 10, 4.5), C("blush"))
        hu.line([(30, hy + 13), (34, hy + 12.5)], 1.8, C("ink"))
    else:
        hu.line([(35, hy + 11), (31, hy + 14), (26, hy + 13)], 1.8, C("ink"))
    return head


TOE = dict(
    # facing the viewer, bent forward towards us to touch his toes; the
    # ground frame's origin between the feet
    feet=(13.5, -2.1),       # the ankles, where they stand with his arms up
    hips=(12.0, -25.0),      # the tops of his short legs
    knees=(13.5, -13.0),     # the knees, a little out from the straight line
    back=(0.0, -70.0, 27.0, 26.0),   # his round back seen from above, over the head
    chest=None,              # (x, y, rx, ry): his chest and tummy seen under the head
    tummy=None,              # (x, y, rx, ry): the tummy patch on it
    shoulders=((-25.0, -50.0), (25.0, -50.0)),
    elbows=((-33.0, -30.0), (33.0, -30.0)),
    wrists=((-19.0, -13.0), (19.0, -13.0)),
    head=(0.0, -52.0),       # the head's middle, hanging in front of him
    tilt=5.0,                # the head tipped to one side
    tip=1.0,                 # how far the face is tipped down (0 as standing)
    eyes="open", look=(0.0, 1.6), mouth="smile",
    tails=((14.0, 9.0), (4.0, 7.5)),  # the scarf's two ends: (angle, length)
    strain=False,            # a drop of sweat off his brow
    sweat=None,              # (x, y): where the drop flies, beside the head, if not by the brow
    face=None,               # (drop, squash): how far the face slides down and narrows, if not by tip
    knot=(-15.0, 22.0),      # the scarf's knot on the band, about the head's middle
    arm_w=1.0,               # the arms' thickness
)


_EARS = ((-21.0, -19.5), (21.0, -19.5))


def _toe_leg(ctx, h0, k, f, sx, fur):
    """A short standing leg seen from the front, as thick as when he stands,
    the foot flat on the ground."""
    ctx.part([capsule(h0, k, 10.4, 9.8), capsule(k, f, 9.8, 9.2), circle(k[0], k[1], 9.9)], fur, shade_amt=0.1)
    ctx.part(ellipse(f[0] + sx * 3, f[1] + 1, 11, 6.5), fur)
    ctx.part(ellipse(f[0] + sx * 4, f[1] + 1, 5, 3), C("cream"), ow=1, shade=False)


def _tipped_head(u, p):
    """His head hanging forward and down towards the floor, drawn about its
    middle: we look more at the crown and forehead, the round ears standing
    whole at its top corners, and the face slides down the head and narrows
    from top to bottom as it turns under."""
    tip = p["tip"]
    fur = C(FUR)
    # tipped further than a bow, the crown turns towards us and carries the
    # ears down and in with it
    # tipped further than a bow, the crown turns towards us: the face slides
    # lower and the crown's shine comes down with it
    drop = max(0.0, tip - 1.0)
    for ex, ey in _EARS:
        u.part(circle(ex, ey, 9.5), fur)
        u.part(circle(ex, ey + 0.5, 5.0), C("cream"), ow=1, shade=False)
    ry = 25 - min(tip, 1.0) * 2
    face = u.part(ellipse(0, 0, 28, ry), fur, hi=[ellipse(-10, -15 + min(tip, 1.0) * 2 + drop * 6, 10, 6, rot=-15)])
    fy, sq = p["face"] or (tip * 9, 1 - 0.3 * tip)
    fu = u.translate(0, fy).squash(sq, 0, 0, sx=1.0)
    fu.part(ellipse(0, 8, 13, 9.5), C("cream"), ow=1, clip=face, shade_amt=0.1)
    fu.fill(ellipse(0, 3, 5.5, 3.8), C("ink"))
    fu.fill(ellipse(-1.5, 2, 1.8, 1.2), C("chestnut_hi"))
    q = dict(eyes=p["eyes"], look=p["look"], mouth=p["mouth"], turn=0.0)
    _eyes(fu, q, 0)
    if p["mouth"] == "set":
        # setting his mind to it: the brows drawn down towards the nose and
        # the mouth pressed into a short firm line
        for sx in (-1, 1):
            fu.line([(sx * 14.5, -15.5), (sx * 10, -15), (sx * 5.5, -12.5)], 2.0, C("ink"))
        fu.line([(-4.5, 12.6), (-3, 11.6), (3, 11.6), (4.5, 12.6)], 1.8, C("ink"))
    else:
        _mouth(fu, q, 0)
    for sx in (-1, 1):
        fu.fill(ellipse(sx * 17, 8, 4.5, 3.2), C("blush"), clip=face)
    if p["strain"] and not p["sweat"]:
        # a drop of sweat flying off his brow
        u.part([circle(33, -3, 3.2, n=14), [(30.6, -5.2), (36.5, -11.5), (35.4, -2.2)]], C("pot_hi"), ow=1,
               shade=False)
    return face


def draw_toe_touch(ctx, **pose):
    """Touching his toes, facing the viewer as he stands: the feet where they
    stand, his short legs straight under him, his round back bowed over
    towards us with the head hanging in front of it, and the arms coming down
    from beside the head to the feet."""
    p = dict(TOE)
    p.update(pose)
    fur = C(FUR)
    fx, fy = p["feet"]
    hx, hy = p["hips"]
    kx, ky = p["knees"]
    legs = C(FUR + "_sh")  # in shadow under him, behind the arms
    for sx in (-1, 1):
        _toe_leg(ctx, (sx * hx, hy), (sx * kx, ky), (sx * fx, fy), sx, legs)
    bx, by, bw, bh = p["back"]
    body = [ellipse(bx, by, bw, bh)]
    if p["chest"]:
        body.append(ellipse(*p["chest"]))
    back = ctx.part(body, fur, shade_amt=0.12, hi=[ellipse(bx - 11, by - bh * 0.55, 9, 5, rot=-15)])
    if p["tummy"]:
        # the top of his tummy still showing under the bowed head
        ctx.part(ellipse(*p["tummy"]), C("cream"), ow=1, clip=back, shade_amt=0.12)
    hc = p["head"]
    hu = ctx.translate(*hc).rotate(p["tilt"])
    # the head's shadow on his back, so the ears and crown stand clear of it
    shadow = [ellipse(0, 0, 31, 27)] + [circle(ex, ey, 12.5) for ex, ey in _EARS]
    hu.fill(shadow, C(FUR + "_sh"), clip=back)
    for i, sx in enumerate((-1, 1)):
        s0, e, h = p["shoulders"][i], p["elbows"][i], p["wrists"][i]
        # the arm's shadow on his back, so it reads as hanging in front of it
        w = p["arm_w"]
        ctx.fill([capsule(s0, e, 11.5 * w, 10.0 * w), capsule(e, h, 10.0 * w, 8.5 * w)], C(FUR + "_sh"), clip=back)
        e2 = _soft_arm(ctx, s0, e, h, fur, w=w)
        paw(ctx, e2, h, fur, sx)
    # the scarf: a band under his chin, wrapping up behind the jaw, the knot
    # at one side and its two ends hanging towards the floor
    arc = bezier((-23, 8), (-13, 27), (13, 27), (23, 8), n=18)
    band = hu.part(stroke(arc, 4.6), C("teal"), shade_amt=0.25, shade_dir=(0, 1))
    for i in range(1, len(arc) - 1, 2):
        a, b, m = arc[i - 1], arc[i + 1], arc[i]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / L, dx / L
        hu.line([(m[0] - nx * 5, m[1] - ny * 5), (m[0] + nx * 5, m[1] + ny * 5)], 1.5, C("teal_sh"), clip=band)
    def knot():
        # the knot stays put on the band; its ends hang straight down to
        # the floor whatever the head does, swinging as he bends
        r = math.radians(p["tilt"])
        ox, oy = p["knot"]
        kn = (hc[0] + ox * math.cos(r) - oy * math.sin(r), hc[1] + ox * math.sin(r) + oy * math.cos(r))
        (a0, l0), (a1, l1) = p["tails"]
        _scarf_tail(ctx, (kn[0] + 2, kn[1]), a0, l0, lo=-30, hi=40)
        _scarf_tail(ctx, kn, a1, l1, lo=-30, hi=40)
    if p["tip"] > 1.0:
        # folded right over, the chin and the knot are tucked under the
        # head: only the scarf's ends hang out below it
        knot()
        _tipped_head(hu, p)
    else:
        _tipped_head(hu, p)
        knot()
    if p["strain"] and p["sweat"]:
        # the drop flying off him out beside the head, clear of his outline
        sx, sy = p["sweat"]
        ctx.part([circle(sx, sy, 3.4, n=14), [(sx - 2.6, sy - 2.2), (sx - 5.5, sy - 9.5), (sx + 2.2, sy - 2.6)]],
                 C("pot_hi"), ow=1, shade=False)
    _close_pinholes(ctx)
    return dict(head=hc)




def _close_pinholes(ctx):
    """Where two outlines all but meet (an elbow against a leg) they can
    leave a speck of background shut in between them: ink it over."""
    cv = ctx.canvas
    if cv is None:
        return
    idx = cv.idx
    bg = idx == 0
    # the background reachable from the frame's edge, grown one step at a time
    out = np.zeros_like(bg)
    out[0, :], out[-1, :], out[:, 0], out[:, -1] = bg[0, :], bg[-1, :], bg[:, 0], bg[:, -1]
    while True:
        grown = out.copy()
        grown[1:, :] |= out[:-1, :]
        grown[:-1, :] |= out[1:, :]
        grown[:, 1:] |= out[:, :-1]
        grown[:, :-1] |= out[:, 1:]
        grown &= bg
        if (grown == out).all():
            break
        out = grown
    shut = bg & ~out
    # only the specks: a real gap shut in by the limbs stays open
    big = dilate(~dilate(~shut, 2), 2)
    idx[shut & ~big] = C("outline")
