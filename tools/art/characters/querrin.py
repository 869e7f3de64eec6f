"""Querrin: a tall, lanky orange fox in a green waistcoat with a white-tipped
tail (the tip is off-white).  Side view facing right; origin on the ground
under the hips."""

import math

from artlib import (C, add, bezier, capsule, circle, ellipse, limb_points, limb_polys, stroke,
                    vec)

DEFAULT = dict(leg_n=(10, 0), leg_f=(-10, 0),          # near / far leg (thigh, shin)
               arm_n=(-15, 10), arm_f=(15, -5),         # near / far arm
               bob=0.0, lean=0.0, head=0.0, tail=0.0,
               eyes="open", mouth="closed", chest=1.0,
               tail_rot=0.0, cup=False)                             # the tail swung about its root


def _leg(c, hip, pose, colour):
    k, f = limb_points(hip, pose, 42, 40)
    c.part(limb_polys(hip, k, f, 9.5, 7.5, 5.5), colour, shade=False)
    # dark socks below the knee, like a fox's
    c.part(capsule(add(k, ((f[0] - k[0]) * 0.45, (f[1] - k[1]) * 0.45)), f, 5.5, 5), C("door"),
           shade=False)
    c.part(ellipse(f[0] + 7, f[1] + 2, 11, 5), C("door"), shade=False)


def _arm(c, sh, pose, colour, cap=False):
    e, h = limb_points(sh, pose, 28, 26)
    if cap:
        # the shoulder, rounded where the arm leaves the waistcoat
        c.part(circle(sh[0], sh[1] + 1, 7.5), colour, shade=False)
    c.part(limb_polys(sh, e, h, 6, 5, 4.5, end_r=5.5), colour, shade=False, below=None)
    if cap:
        c.fill(circle(sh[0], sh[1] + 1, 7.5), colour)
        c.fill(capsule(sh, e, 6, 5), colour)
    c.part(circle(h[0], h[1], 5.5), C("door"), shade=False)
    return h


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx.translate(0, -p["bob"])
    o = C("orange")
    hip = (0, -84)
    _leg(c, hip, p["leg_f"], C("orange_sh"))
    up = c.rotate(p["lean"], *hip)
    sh = (4, -145)
    _arm(up, sh, p["arm_f"], C("orange_sh"))
    # bushy tail with an off-white tip
    # it swings about its root as a whole, so it never changes size; the
    # tip bends a little further, trailing the swing
    t = max(-8.0, min(8.0, p["tail"]))
    tr = up.rotate(p["tail_rot"], -8, -92)
    tail = bezier((-8, -92), (-44, -86), (-62, -112), (-54 - t * 0.6, -140 + abs(t) * 0.3), n=20)
    tr.part(stroke(tail, 8, 15), o, shade=False)
    tr.part(stroke(tail[-6:], 12, 14), C("offwhite"), shade=False)
    tr.fill(stroke(tail[8:15], 6), C("orange_hi"))
    # hips and belly below the waistcoat, so the legs grow from a body
    c.part(ellipse(1, -90, 17, 15), o, shade=False)
    # body in the waistcoat: it ends above the hips in two points at the front
    ch = p["chest"]
    body = up.part(ellipse(2, -120, 20 * ch, 34, rot=-6), C("green"), hi=[ellipse(-6, -132, 4, 10)])
    up.part([(4, -96), (20 * ch, -98), (14 * ch, -88)], C("green"), shade=False)
    up.fill(ellipse(12, -148, 12, 12), o, clip=body)
    up.part([(4, -152), (20, -152), (12, -128)], C("offwhite"), ow=1, clip=body, shade=False)
    up.line([(14 * ch + 4, -128), (16 * ch, -92)], 1.3, C("green_sh"), clip=body)
    for y in (-133, -123, -113):
        up.part(circle(17 * ch + 1, y, 2.2), C("gold"), ow=1, shade=False)
    # neck and head
    hp = up.rotate(p["head"], 8, -150)
    hp.part(capsule((6, -146), (12, -170), 9, 10), o, shade=False)
    hy = -178
    hp.part([(-2, hy - 10), (2, hy - 40), (16, hy - 14)], C("orange_sh"), shade=False)
    hp.part([(6, hy - 12), (14, hy - 42), (24, hy - 12)], o, shade=False)
    hp.fill([(11, hy - 14), (14, hy - 34), (19, hy - 14)], C("door"))
    head = hp.part(ellipse(10, hy, 20, 17), o, hi=[ellipse(4, hy - 9, 7, 4, rot=-10)])
    mo = p["mouth"]
    jaw = 14 if mo == "shout" else (5 if mo == "open" else 0)
    # snout pointing right, an off-white chin under it
    hp.part([(14, hy - 8), (52, hy + 1), (52, hy + 6), (18, hy + 9)], o, shade=False)
    if jaw:
        # a cheerful open call: the jaw drops, a tongue, one neat row of
        # teeth along the upper jaw
        hp.part([(18, hy + 5), (50, hy + 5), (44, hy + 7 + jaw * 0.6), (22, hy + 10 + jaw)], C("mouth"),
                ow=1, shade=False)
        hp.fill(ellipse(30, hy + 7 + jaw * 0.7, 8, 3.2), C("tongue"))
        hp.fill([(24, hy + 5.5), (46, hy + 5.5), (45, hy + 8), (25, hy + 8)], C("offwhite"))
        # the dropped lower jaw, pale underneath
        hp.part([(16, hy + 8 + jaw), (44, hy + 7 + jaw * 0.6), (40, hy + 12 + jaw * 0.7), (20, hy + 15 + jaw)],
                C("offwhite"), ow=1, shade=False)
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
    # near leg and arm over the body; the arm hangs from a rounded shoulder
    _leg(c, hip, p["leg_n"], o)
    hand = _arm(up, sh, p["arm_n"], o, cap=True)
    if p["cup"]:
        # the paw held up edge-on beside the muzzle, curled into a cup
        # that opens towards the front
        up.part(ellipse(hand[0] + 1, hand[1] - 3, 5, 7.5, rot=-12), C("door"), shade=False)
        up.line([(hand[0] + 4, hand[1] - 9), (hand[0] + 6.5, hand[1] - 4), (hand[0] + 5, hand[1] + 2)], 1.4,
                C("ink"))
    return dict(hand=hand)


def draw_front(ctx, turn=0.0, mouth="closed"):
    """Front view (turn -1..1 for three-quarter) on the side view's
    proportions: long legs in dark socks, hips below the waistcoat, the
    narrow head with tall ears and an off-white muzzle and cheeks."""
    c = ctx
    o, osh = C("orange"), C("orange_sh")
    # tail curls up behind him on his left
    tail = bezier((-6, -92), (-40, -90), (-54, -120), (-40, -146), n=18)
    c.part(stroke(tail, 8, 14), o, shade=False)
    c.part(stroke(tail[-6:], 11, 13), C("offwhite"), shade=False)
    for sx in (-1, 1):
        hip, knee, foot = (sx * 8, -86), (sx * 10, -44), (sx * 11, -5)
        c.part(limb_polys(hip, knee, foot, 7.5, 6.5, 5), o, shade=False)
        c.part(capsule((sx * 10.5, -26), foot, 5.5, 5), C("door"), shade=False)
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
        c.part(limb_polys(sh, e, h, 6, 5, 4.5, end_r=5.5), o, shade=False)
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
