"""Ostrel: an old olive tortoise in round spectacles, always with a big book.
Front view, sitting; origin on the ground under him."""

import math

from artlib import C, bezier, capsule, circle, ellipse, limb_points, limb_polys, rect, stroke

DEFAULT = dict(page=None, hand_r=None, hand_l=None, head=0.0, eyes="down", mouth="smile",
               lean=0.0, book_y=0.0, finger_r=False, turn=0.0, dip=0.0, elbow_r=1, settle=0.0,
               finger_dir=None, reach_r=None)
# dip: bending forward over the book (the head and shoulders drop towards it)
# settle: the weight sinking into the feet (they spread and flatten)
# elbow_r: which way the right elbow bends (-1: down and out to the side)
# reach_r: (upper arm, forearm) of the right arm, when it reaches up high
# finger_dir: the right paw bent at the wrist to point this way (0 = down, 180 = up)


def paw(c, wrist, direction, point=False):
    """A tortoise's stubby hand: a round palm and three short blunt fingers
    pointing along the forearm (point=True: one finger out, the rest curled)."""
    tan = C("tan")
    d = math.radians(direction)
    palm = (wrist[0] + math.sin(d) * 3, wrist[1] + math.cos(d) * 3)
    if point:
        tip = (palm[0] + math.sin(d) * 11, palm[1] + math.cos(d) * 11)
        c.part(capsule(palm, tip, 2.6, 2.3), tan, ow=2, shade=False)
    else:
        for da in (-28, 0, 28):
            a = d + math.radians(da)
            tip = (palm[0] + math.sin(a) * 7, palm[1] + math.cos(a) * 7)
            c.part(capsule(palm, tip, 2.3, 2.1), tan, ow=2, shade=False)
    c.part(circle(palm[0], palm[1], 4.6), tan, shade=False)


PAGE_LIFT = 36     # how high a page standing on its spine rises on the picture
# the open book lies in his lap tipped up towards his face, seen from above
# at a slant: the far (top) edge shorter than the near one and the pages
# foreshortened
BOOK_Y = -40       # the middle of the book
TW, TOP = 38, -9   # far corners of the pages (half-width, height)
BW, BOT = 49, 10   # near corners
GT, GB = -7, 13    # the gutter's far and near ends
HUMP = 3.5         # the pages arch up from the gutter


def _page_pt(sx, u, v, by):
    """A point on the open page on side sx: u across it (0 at the gutter,
    1 at the outer edge), v down it (0 at the far edge, 1 at the near)."""
    x0, y0 = sx * TW * u, by + GT + (TOP - GT) * u
    x1, y1 = sx * BW * u, by + GB + (BOT - GB) * u
    return (x0 + (x1 - x0) * v, y0 + (y1 - y0) * v - HUMP * math.sin(math.pi * min(1.0, u * 1.4)) * (1 - 0.4 * v))


def _page_edge(t, book_y=0.0, bow=0.0):
    """The free edge of a page turned to t (0 = lying on the right, 1 = on
    the left): its top corner, its middle (where a paw takes it; pulled
    ahead by bow as the paw leads) and its bottom corner."""
    by = BOOK_Y + book_y
    th = math.pi * max(0.0, min(1.0, t))
    c, s = math.cos(th), math.sin(th)
    # standing up, the page shows its full height, no longer foreshortened
    top = ((TW + (BW - TW) * 0.3 * s) * c, by + TOP - PAGE_LIFT * s)
    bot = (BW * c, by + BOT - PAGE_LIFT * 0.55 * s)
    lead = bow * s
    mid = ((top[0] + bot[0]) / 2 - lead * 9, (top[1] + bot[1]) / 2 - lead * 3)
    return top, mid, bot


def page_grip(t, book_y=0.0):
    """Where a paw holding a turning page at its edge sits."""
    return _page_edge(t, book_y, bow=1.0)[1]


def page_push(t, book_y=0.0):
    """Where a paw pushing a standing page over from behind sits: just
    behind its edge, near the top."""
    top, mid, _ = _page_edge(t, book_y, bow=1.0)
    return ((top[0] + mid[0]) / 2 + 10, (top[1] + mid[1]) / 2 + 2)


def page_low(t, book_y=0.0):
    """Where a paw takes a page by its lower outer corner to lift it."""
    _, mid, bot = _page_edge(t, book_y)
    return ((mid[0] + 2 * bot[0]) / 3 + 2, (mid[1] + 2 * bot[1]) / 3)


def page_corner(t, book_y=0.0):
    return _page_edge(t, book_y)[0]


def _turning_page(b, t, by):
    """A page on its way over: hinged on the spine, its free edge swung up
    and across and bowed by the paw that leads it, the sheet curving from
    the spine; the side turned from the light is shaded."""
    top, mid, bot = _page_edge(t, 0.0, bow=1.0)
    st, sb = (0, by + GT), (0, by + GB)
    th = math.pi * t
    rise = math.sin(th)
    # the sheet bellies up between the spine and the free edge
    # (near the spine the sheet still lags behind its edge, so the curve
    # bows back the way the page came: upright it is a curled leaf, never
    # a sliver)
    belly = 28 * rise
    ctop = (top[0] * 0.55 + belly, (st[1] + top[1]) / 2 - 8 * rise)
    cbot = (bot[0] * 0.55 + belly * 0.8, (sb[1] + bot[1]) / 2 - 6 * rise)
    edge = bezier(top, (2 * mid[0] - (top[0] + bot[0]) / 2, 2 * mid[1] - (top[1] + bot[1]) / 2), bot, n=12)
    poly = bezier(st, ctop, top, n=14) + edge[1:] + bezier(bot, cbot, sb, n=14)[1:]
    m = b.part(poly, C("offwhite"), ow=1, shade=False)
    # shade: the half of the sheet curving away from the light
    if 0.05 < t < 0.95:
        f = 0.45 if t < 0.5 else 0.3
        sh = [st] + [(x * f, y) for x, y in bezier(st, ctop, top, n=10)] + \
             [(x * f, y) for x, y in bezier(bot, cbot, sb, n=10)] + [sb]
        if t < 0.5:
            # seen from the front, the shade lies along the lifted edge
            sh = [(x + (top[0] + bot[0]) / 2 * (1 - f), y) for x, y in sh]
        b.fill(sh, C("offwhite_sh"), clip=m)
    # a few lines of print, following the sheet
    for k in range(1, 4):
        u = k / 4.0
        p0 = (st[0], st[1] + (sb[1] - st[1]) * u)
        p1 = (top[0] + (bot[0] - top[0]) * u, top[1] + (bot[1] - top[1]) * u)
        q0 = (p0[0] + (p1[0] - p0[0]) * 0.2, p0[1] + (p1[1] - p0[1]) * 0.2 - 4 * rise)
        q1 = (p0[0] + (p1[0] - p0[0]) * 0.8, p0[1] + (p1[1] - p0[1]) * 0.8 - 4 * rise)
        if abs(q1[0] - q0[0]) > 4:
            b.line([q0, q1], 1.1, C("offwhite_sh"), clip=m)
    return m


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx
    tan = C("tan")
    # the shell rocks a little with his lean
    base = c
    c = base.rotate(p["lean"] * 0.5, 0, -10)
    # shell behind him, with plates
    shell = c.part(ellipse(0, -70, 52, 58), C("olive"), hi=[ellipse(-24, -100, 10, 14, rot=30)])
    for (x, y) in ((-22, -104), (22, -104), (0, -118), (-36, -70), (36, -70)):
        c.line([(x - 9, y), (x, y - 7), (x + 9, y), (x + 6, y + 8), (x - 6, y + 8), (x - 9, y)], 1.8,
               C("olive_sh"), clip=shell)
    # feet: the one he leans towards takes the weight and flattens
    c = base
    for sx in (-1, 1):
        w = p["settle"] + max(0.0, sx * p["lean"]) * 0.4
        fx = sx * (30 + w * 0.6)
        c.part(ellipse(fx, -10 + w * 0.5, 16 + w * 0.7, 10 - w * 0.5), tan)
        for k in (-1, 0, 1):
            c.fill(circle(fx + k * (7 + w * 0.3), -4, 2), C("offwhite_sh"))
    up = c.rotate(p["lean"], 0, -20)
    dip = p["dip"]
    body = up.part(ellipse(0, -52 + dip * 0.4, 36, 40 - dip * 0.4), C("tan"))
    up.part(ellipse(0, -48, 26, 32), C("cream"), ow=1, clip=body, shade=False)
    for y in (-66, -52, -38):
        up.line([(-24, y), (24, y)], 1.4, C("cream_sh"), clip=body)
    # bending over, the head comes down and a touch towards us
    # and he always sits with it bowed a little, his nose to the page
    hd = up.translate(0, 6 + dip * 1.6).rotate(p["head"], 0, -90)
    hd = hd.translate(0, -118).scale(1 + dip * 0.008).translate(0, 118)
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
    hd = hd.translate(0, 5 if down else 0)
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
    elif p["mouth"] == "lick":
        # lips parted at the middle and the tip of the tongue peeping down
        # over the lower lip, where the raised finger comes up to meet it
        hd.part(ellipse(0, hy + 11, 4, 2.6), C("mouth"), ow=1, shade=False)
        hd.part(ellipse(0, hy + 13.6, 2.6, 2.4), C("tongue"), ow=1, shade=False)
    else:
        hd.line([(-8, hy + 10), (0, hy + 13), (8, hy + 10)], 1.8, C("ink"))
    # the big book, lying open in his lap
    b = up.translate(0, p["book_y"])
    by = BOOK_Y
    b.part([(-TW - 3, by + TOP - 1), (0, by + GT - 1), (TW + 3, by + TOP - 1), (BW + 4, by + BOT + 2),
            (BW + 2, by + BOT + 6), (0, by + GB + 7), (-BW - 2, by + BOT + 6), (-BW - 4, by + BOT + 2)],
           C("bookcover"), shade=False)
    # the block of pages: its near edge shows as a band of leaves under
    # the open pages
    b.part([(-BW, by + BOT), (0, by + GB), (BW, by + BOT), (BW, by + BOT + 3.5), (0, by + GB + 4.5),
            (-BW, by + BOT + 3.5)], C("offwhite_sh"), ow=1, shade=False)
    for sx in (-1, 1):
        b.line([(sx * 4, by + GB + 2.6), (sx * (BW - 3), by + BOT + 1.8)], 1.0, C("cream_sh"))
    n = 12
    # the two pages as one sheet meeting in the gutter, so the fold stays a
    # clean line at any lean
    sheet = [_page_pt(-1, i / n, 0.0, by) for i in range(n, -1, -1)] + \
            [_page_pt(1, i / n, 0.0, by) for i in range(1, n + 1)] + \
            [_page_pt(1, i / n, 1.0, by) for i in range(n, -1, -1)] + \
            [_page_pt(-1, i / n, 1.0, by) for i in range(1, n + 1)]
    b.part(sheet, C("offwhite"), ow=1, shade=False)
    # shade down into the gutter
    for sx in (-1, 1):
        b.fill([_page_pt(sx, 0, 0, by), _page_pt(sx, 0.13, 0, by), _page_pt(sx, 0.13, 1, by),
                _page_pt(sx, 0, 1, by)], C("offwhite_sh"))
    # lines of print, closer together towards the far edge
    for v in (0.2, 0.42, 0.62, 0.8):
        for sx in (-1, 1):
            b.line([_page_pt(sx, u / 6, v, by) for u in range(1, 6)], 1.2, C("offwhite_sh"))
    b.line([(0, by + GT), (0, by + GB)], 1.5, C("outline"))
    if p["page"] is not None:
        _turning_page(b, p["page"], by)
    # arms: hands hold the book edges unless a pose moves them
    # (at rest the paws lie flat on the pages, the elbows bent out to the sides)
    for sx, key, default in ((-1, "hand_l", (-BW + 15, by + 2)), (1, "hand_r", (BW - 15, by + 2))):
        target = p[key] or default
        s0 = (sx * 30, -72)
        bend = sx * (p["elbow_r"] if sx > 0 else 1)
        l1, l2 = p["reach_r"] if (sx > 0 and p["reach_r"]) else (19, 19)
        e, h = limb_points(s0, ("to", target[0], target[1], bend), l1, l2)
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
        d = math.degrees(math.atan2(h[0] - e[0], h[1] - e[1]))
        if sx > 0 and p["finger_dir"] is not None:
            d = p["finger_dir"]
        paw(up, h, d, point=(sx > 0 and p["finger_r"]))
    return {}


def draw_side(ctx):
    """Side view facing right, sitting: the high domed shell behind him, the
    book open in his lap under his bowed, spectacled face."""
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
    # the book open in his lap, tipped up towards his face: the cover
    # underneath, the pages arching up from the spine on top
    c.part([(18, -38), (60, -60), (63, -53), (21, -29)], C("bookcover"), shade=False)
    c.part([(20, -42), (30, -52), (46, -58), (60, -63), (61, -56), (22, -34)], C("offwhite"), ow=1,
           shade=False)
    for k in (0.35, 0.65):
        c.line([(21 + k, -38 + 6 * k), (60, -59 + 5 * k)], 1.0, C("offwhite_sh"))
    e, h = limb_points((12, -70), ("to", 44, -52, -1), 19, 19)
    c.part(limb_polys((12, -70), e, h, 7, 5.5, 4), tan, shade=False)
    paw(c, h, 40)
    return {}
