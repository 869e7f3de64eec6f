"""Ostrel: an old olive tortoise in round spectacles, always with a big book.
Front view, sitting; origin on the ground under him."""

import math

from artlib import C, capsule, circle, ellipse, limb_points, limb_polys, rect, stroke

DEFAULT = dict(page=None, hand_r=None, hand_l=None, head=0.0, eyes="down", mouth="smile",
               lean=0.0, book_y=0.0, finger_r=False, turn=0.0)


def paw(c, wrist, direction, point=False):
    """A tortoise's stubby hand: a round palm and three short blunt fingers
    pointing along the forearm (point=True: one finger out, the rest curled)."""
    tan = C("tan")
    d = math.radians(direction)
    palm = (wrist[0] + math.sin(d) * 3, wrist[1] + math.cos(d) * 3)
    if point:
        tip = (palm[0] + math.sin(d) * 10, palm[1] + math.cos(d) * 10)
        c.part(capsule(palm, tip, 2.2, 2.0), tan, ow=2, shade=False)
    else:
        for da in (-28, 0, 28):
            a = d + math.radians(da)
            tip = (palm[0] + math.sin(a) * 7, palm[1] + math.cos(a) * 7)
            c.part(capsule(palm, tip, 2.3, 2.1), tan, ow=2, shade=False)
    c.part(circle(palm[0], palm[1], 4.6), tan, shade=False)


def page_corner(t, book_y=0.0):
    """Where the top corner of a page turned to t sits (his paw holds it)."""
    by = -50 + book_y
    ex = 46 - 92 * t
    lift = 22 * (1 - abs(2 * t - 1)) + 3
    return (ex * 0.9, by - 16 - lift + 3)


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx
    tan = C("tan")
    # shell behind him, with plates
    shell = c.part(ellipse(0, -70, 52, 58), C("olive"), hi=[ellipse(-24, -100, 10, 14, rot=30)])
    for (x, y) in ((-22, -104), (22, -104), (0, -118), (-36, -70), (36, -70)):
        c.line([(x - 9, y), (x, y - 7), (x + 9, y), (x + 6, y + 8), (x - 6, y + 8), (x - 9, y)], 1.8,
               C("olive_sh"), clip=shell)
    # feet
    for sx in (-1, 1):
        c.part(ellipse(sx * 30, -10, 16, 10), tan)
        for k in (-1, 0, 1):
            c.fill(circle(sx * 30 + k * 7, -4, 2), C("offwhite_sh"))
    up = c.rotate(p["lean"], 0, -20)
    body = up.part(ellipse(0, -52, 36, 40), C("tan"))
    up.part(ellipse(0, -48, 26, 32), C("cream"), ow=1, clip=body, shade=False)
    for y in (-66, -52, -38):
        up.line([(-24, y), (24, y)], 1.4, C("cream_sh"), clip=body)
    hd = up.rotate(p["head"], 0, -90)
    hd.part(capsule((0, -86), (0, -106), 11, 12), tan, shade=False)
    # his head bows over the book
    hy = -118
    head = hd.part(ellipse(0, hy, 24, 21), tan, hi=[ellipse(-10, hy - 10, 7, 4, rot=-15)])
    hd = hd.translate(p["turn"] * 7, 0)   # three-quarter: the face swings round
    for sx in (-1, 1):
        hd.line([(sx * 16, hy + 4), (sx * 20, hy + 8)], 1.4, C("tan_sh"))
    # spectacles; reading, his eyes drop to the page and the face tips
    # down with them
    down = p["eyes"] == "down"
    hd = hd.translate(0, 3 if down else 0)
    ey = hy - 2
    for sx in (-1, 1):
        ex = sx * 10
        if p["eyes"] == "closed":
            hd.line([(ex - 4, ey + 1), (ex, ey + 3), (ex + 4, ey + 1)], 1.8, C("ink"))
        else:
            hd.fill(ellipse(ex, ey, 5.6, 5.6), C("offwhite"))
            hd.fill(circle(ex, ey + (2.6 if down else 0.5), 2.7), C("ink"))
            hd.fill(circle(ex - 1, ey + (1.6 if down else -0.6), 0.9, n=8), C("glint"))
            if down:
                hd.fill(ellipse(ex, ey - 5.2, 6.4, 2.6), C("tan_sh"))
        hd.line(ellipse(ex, ey, 8, 8)[:] + [ellipse(ex, ey, 8, 8)[0]], 2.2, C("gold_sh"))
        hd.line([(sx * 18, ey - 1), (sx * 23, ey - 3)], 1.8, C("gold_sh"))
    hd.line([(-2, ey - 1), (2, ey - 1)], 2, C("gold_sh"))
    for sx in (-1, 1):
        hd.line([(sx * 5, hy - 16), (sx * 15, hy - 14)], 1.6, C("tan_sh"))
    if p["mouth"] == "open":
        hd.part(ellipse(0, hy + 12, 5, 3.5), C("mouth"), ow=1, shade=False)
        hd.fill(ellipse(2, hy + 14, 3, 2.4), C("tongue"))
    else:
        hd.line([(-8, hy + 10), (0, hy + 13), (8, hy + 10)], 1.8, C("ink"))
    # the big book, open on his lap, tilted towards us
    b = up.translate(0, p["book_y"])
    by = -50
    b.part([(-50, by - 14), (0, by - 8), (50, by - 14), (52, by + 20), (0, by + 26), (-52, by + 20)],
           C("bookcover"), shade=False)
    b.part([(-46, by - 18), (-2, by - 11), (-2, by + 20), (-47, by + 14)], C("offwhite"), ow=1, shade=False)
    right = [(2, by - 11), (46, by - 18), (47, by + 14), (2, by + 20)]
    b.part(right, C("offwhite"), ow=1, shade=False)
    for i in range(4):
        yy = by - 8 + i * 6
        b.line([(-40, yy - 3), (-8, yy + 1)], 1.2, C("offwhite_sh"))
        b.line([(8, yy + 1), (40, yy - 3)], 1.2, C("offwhite_sh"))
    if p["page"] is not None:
        # a turning page: its free edge sweeps from right (0) to left (1)
        t = p["page"]
        ex = 46 - 92 * t
        lift = 22 * (1 - abs(2 * t - 1)) + 3
        pg = [(0, by - 10), (ex * 0.9, by - 16 - lift), (ex, by + 14 - lift * 0.8), (0, by + 20)]
        b.part(pg, C("offwhite"), ow=1, shade=False)
        b.line([(0, by - 10), (ex * 0.5, by - 12 - lift * 0.6)], 1.2, C("offwhite_sh"))
    b.line([(0, by - 10), (0, by + 20)], 1.4, C("offwhite_sh"))
    # arms: hands hold the book edges unless a pose moves them
    for sx, key, default in ((-1, "hand_l", (-44, by + 2)), (1, "hand_r", (44, by + 2))):
        target = p[key] or default
        s0 = (sx * 30, -72)
        e, h = limb_points(s0, ("to", target[0], target[1], -sx), 19, 19)
        arm = up.part(limb_polys(s0, e, h, 8, 5.5, 4), tan, shade=False)
        # scaly skin: a few plates on the upper arm and a crease at the elbow
        for f in (0.3, 0.6):
            q = (s0[0] + (e[0] - s0[0]) * f, s0[1] + (e[1] - s0[1]) * f)
            up.fill(circle(q[0], q[1], 1.6, n=10), C("tan_sh"), clip=arm)
        dx, dy = e[0] - s0[0], e[1] - s0[1]
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        up.line([(e[0] + nx * 3.5, e[1] + ny * 3.5), (e[0] - nx * 1.5, e[1] - ny * 1.5)], 1.2, C("tan_sh"),
                clip=arm)
        paw(up, h, math.degrees(math.atan2(h[0] - e[0], h[1] - e[1])), point=(sx > 0 and p["finger_r"]))
    return {}


def draw_side(ctx):
    """Side view facing right, sitting: the high domed shell behind him, the
    book held up before his bowed, spectacled face."""
    c = ctx
    tan = C("tan")
    shell = c.part(ellipse(-12, -68, 40, 56), C("olive"), hi=[ellipse(-28, -96, 9, 14, rot=30)])
    for (x, y) in ((-22, -96), (-10, -70), (-28, -52), (-4, -108)):
        c.line([(x - 9, y), (x, y - 7), (x + 9, y), (x + 6, y + 8), (x - 6, y + 8), (x - 9, y)], 1.8,
               C("olive_sh"), clip=shell)
    c.part(ellipse(6, -10, 22, 10), tan)
    body = c.part(ellipse(10, -52, 22, 38), tan)
    c.fill(ellipse(20, -48, 12, 30), C("cream"), clip=body)
    c.part(capsule((18, -84), (26, -104), 10, 11), tan, shade=False)
    hy = -116
    c.part(ellipse(28, hy, 22, 19), tan, hi=[ellipse(20, hy - 10, 7, 4, rot=-15)])
    c.fill(ellipse(38, hy + 1, 3, 2.6), C("ink"))
    hd = c
    hd.line(ellipse(38, hy - 2, 7, 7) + [ellipse(38, hy - 2, 7, 7)[0]], 2.2, C("gold_sh"))
    hd.line([(31, hy - 3), (14, hy - 6)], 1.8, C("gold_sh"))
    hd.line([(42, hy + 11), (48, hy + 9)], 1.8, C("ink"))
    # the book held open in front
    c.part([(36, -82), (56, -76), (50, -34), (30, -40)], C("bookcover"), shade=False)
    c.part([(38, -80), (54, -75), (48, -38), (33, -42)], C("offwhite"), ow=1, shade=False)
    e, h = limb_points((12, -70), ("to", 38, -52, -1), 19, 19)
    c.part(limb_polys((12, -70), e, h, 7, 5.5, 4), tan, shade=False)
    paw(c, h, 60)
    return {}
