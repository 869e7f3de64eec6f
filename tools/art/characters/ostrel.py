"""Ostrel: an old olive tortoise in round spectacles, always with a big book.
Front view, sitting; origin on the ground under him."""

import math

from artlib import C, bezier, capsule, circle, ellipse, limb_points

DEFAULT = dict(page=None, hand_r=None, hand_l=None, head=0.0, eyes="down", mouth="smile",
               lean=0.0, book_y=0.0, finger_r=False, turn=0.0, dip=0.0, elbow_r=1, settle=0.0, neck=0.0, neck_a=0.0,
               lick=False, lick_gap=0.0, shrug_r=0.0,
               finger_dir=None, reach_r=None, neck_bow=0.0, pitch=0.0, finger_l=False)
# dip: bending forward over the book (the head and shoulders drop towards it)
# settle: the weight sinking into the feet (they spread and flatten)
# elbow_r: which way the right elbow bends (-1: down and out to the side)
# reach_r: (upper arm, forearm) of the right arm, for a long reach
# neck: stretching the neck up (licking, looking up); neck_a: the neck
#   swung towards one side (degrees, + to his left, our right)
# lick: the right forefinger brought up to the tip of the tongue (stopping
#   lick_gap short of it)
# shrug_r: the right shoulder raised
# finger_dir: the right paw bent at the wrist to point this way (0 = down, 180 = up)
# neck_bow: the neck's middle pushed sideways (+ to our right), curving it
# pitch: the head nodded down (+) or tipped back (-)
# finger_l: the left forefinger laid along a line of print, pointing this way
# eyes: "down" (reading), "open", "closed", "half", "happy" (shut, content)


def _arm_line(s0, e, h):
    """The arm's middle line: straight down the upper arm and the forearm,
    rounded off through the elbow. Returns points and, for each, how far
    along the arm it is (0 at the shoulder, 1 at the wrist) and the elbow's
    place on that scale."""
    def towards(a, b, d):
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1.0
        return (a[0] + dx / L * d, a[1] + dy / L * d)
    lu = math.hypot(e[0] - s0[0], e[1] - s0[1])
    lf = math.hypot(h[0] - e[0], h[1] - e[1])
    a = towards(e, s0, min(5.0, lu * 0.35))
    b = towards(e, h, min(5.0, lf * 0.35))
    pts = [(s0[0] + (a[0] - s0[0]) * i / 8, s0[1] + (a[1] - s0[1]) * i / 8) for i in range(8)]
    pts += bezier(a, e, b, n=8)
    pts += [(b[0] + (h[0] - b[0]) * i / 10, b[1] + (h[1] - b[1]) * i / 10) for i in range(1, 11)]
    ds = [0.0]
    for i in range(1, len(pts)):
        ds.append(ds[-1] + math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]))
    tot = ds[-1] or 1.0
    return pts, [d / tot for d in ds], lu / ((lu + lf) or 1.0)


def _arm_width(t, te):
    """Half the arm's thickness at t: a full upper arm narrowing to the
    elbow, the forearm swelling a little below it and tapering to the wrist."""
    if t <= te:
        u = t / (te or 1.0)
        return 5.4 + 3.4 * (1 - u) ** 1.3 + 0.5 * math.sin(math.pi * u)
    v = (t - te) / ((1 - te) or 1.0)
    return 5.0 * (1 - v) + 3.7 * v + 1.3 * math.sin(math.pi * min(1.0, v * 1.25)) ** 1.5


IDEA_K = 1.15    # the raised "oh!" hand, drawn a size up to read from afar


def _idea_knuckles(at):
    """The three curled fingers of the raised hand, the one beside the
    forefinger first, as round knuckles in a row across the top of the
    palm, each tucked a little behind the next one out."""
    k = IDEA_K
    out = []
    for a, b in ((13.4, -1.0), (12.9, -4.3), (11.5, -7.3)):
        q = at(a * k, b * k)
        out.append(circle(q[0], q[1], 2.9 * k))
    return out


def _hand_polys(h, direction, kind, thumb):
    """The hand at the wrist h, its fingers along direction (0 = down), the
    thumb on side thumb (+1: to the left of the fingers, seen on screen
    when they point up). kind: "rest" (the fingers together, laid on the
    page), "pinch" (thumb and fingers closed on a page), "point" (the
    forefinger up, the others curled). Returns (polys, creases)."""
    d = math.radians(direction)
    u = (math.sin(d), math.cos(d))
    n = (u[1] * thumb, -u[0] * thumb)

    def at(a, b):
        return (h[0] + u[0] * a + n[0] * b, h[1] + u[1] * a + n[1] * b)

    polys, creases = [], []
    if kind == "idea":
        # "oh!": the open palm to us, the thumb standing out at the side,
        # the forefinger long and straight up; the other three curl down
        # into the palm (their knuckles are drawn over it, see organic_arm)
        k = IDEA_K
        c = at(7.0 * k, -1.0 * k)
        polys.append(ellipse(c[0], c[1], 7.6 * k, 8.0 * k, rot=-direction))
        polys.append(capsule(at(3.5 * k, 5.6 * k), at(10.5 * k, 11.0 * k), 3.1 * k, 2.6 * k))
        polys.append(capsule(at(9.0 * k, 3.2 * k), at(27.0 * k, 3.0 * k), 3.1 * k, 2.7 * k))
        polys += _idea_knuckles(at)
        creases += [[at(3.4 * k, 3.6 * k), at(8.2 * k, 5.8 * k)]]
        return polys, creases
    if kind == "point":
        # the thumb standing out, the curled fingers a knuckled fist and
        # the forefinger straight out of it
        # (the same size as the raised "oh!" hand)
        k = IDEA_K
        polys.append(capsule(at(3.5 * k, 3.5 * k), at(8.5 * k, 8.5 * k), 2.6 * k, 2.2 * k))
        f = at(5.5 * k, -1.2 * k)
        polys.append(ellipse(f[0], f[1], 5.6 * k, 6.4 * k, rot=-direction))
        polys.append(capsule(at(7.5 * k, 1.8 * k), at(19 * k, 1.8 * k), 2.6 * k, 2.3 * k))
        creases += [[at(9.6 * k, -1.6 * k), at(6.4 * k, -2.2 * k)], [at(8.4 * k, -4.6 * k), at(5.4 * k, -4.4 * k)],
                    [at(9.2 * k, 4.2 * k), at(6.0 * k, 3.6 * k)]]
        return polys, creases
    # the palm, a little broader across than the wrist
    c = at(4.2, 0)
    polys.append(ellipse(c[0], c[1], 5.2, 5.6, rot=-direction))
    spread = 9 if kind == "rest" else 5
    ln = 7.5 if kind == "rest" else 6.0
    for k in (-1, 0, 1):
        a = d + math.radians(k * spread)
        b0 = at(6.0, -k * 2.6 - 0.6)
        tip = (b0[0] + math.sin(a) * ln, b0[1] + math.cos(a) * ln)
        polys.append(capsule(b0, tip, 2.4, 2.1))
    # the creases between the fingers, from the knuckles out
    for k in (-0.5, 0.5):
        creases.append([at(8.0, -k * 5.2 - 0.6), at(11.5 if kind == "rest" else 10.5, -k * 5.6 - 0.6)])
    # the thumb: out from the side of the palm, angled in towards the fingers
    if kind == "pinch":
        polys.append(capsule(at(2.5, 4.4), at(9.5, 3.6), 2.6, 2.2))
    else:
        polys.append(capsule(at(2.0, 4.6), at(7.0, 8.0), 2.6, 2.2))
    creases.append([at(3.0, 2.6), at(6.0, 3.4)])
    return polys, creases


def organic_arm(up, s0, e, h, direction, kind="rest", thumb=1):
    """One soft arm from the shoulder s0 through the elbow e to the wrist h,
    with its hand, under one outline: no joints or seams, only a soft
    point at the elbow and a crease inside its bend."""
    tan, sh = C("tan"), C("tan_sh")
    pts, ts, te = _arm_line(s0, e, h)
    polys = []
    for i in range(len(pts) - 1):
        polys.append(capsule(pts[i], pts[i + 1], _arm_width(ts[i], te), _arm_width(ts[i + 1], te), n=10))
    # the elbow: the outside of the bend comes to a soft point
    ux, uy = e[0] - s0[0], e[1] - s0[1]
    fx, fy = h[0] - e[0], h[1] - e[1]
    du = math.hypot(ux, uy) or 1.0
    df = math.hypot(fx, fy) or 1.0
    bx, by = ux / du - fx / df, uy / du - fy / df
    db = math.hypot(bx, by)
    if db > 0.3:
        bx, by = bx / db, by / db
        polys.append(circle(e[0] + bx * 1.6, e[1] + by * 1.6, 4.6, n=16))
    hp, creases = _hand_polys(h, direction, kind, thumb)
    m = up.part(polys + hp, tan, shade=True, shade_amt=0.07)
    if m is None:
        return None
    # a short crease on the inside of the elbow, where the skin folds
    if db > 0.3:
        ix, iy = e[0] - bx * 3.2, e[1] - by * 3.2
        px, py = -by, bx
        up.line(bezier((ix - px * 2.6, iy - py * 2.6), (ix - bx * 1.2, iy - by * 1.2), (ix + px * 2.6, iy + py * 2.6),
                       n=6), 1.2, sh, clip=m)
    # a few scales on the upper arm
    for f, o in ((0.35, 2.2), (0.6, -1.6)):
        q = (s0[0] + ux * f - uy / du * o, s0[1] + uy * f + ux / du * o)
        up.fill(ellipse(q[0], q[1], 1.8, 1.2, rot=math.degrees(math.atan2(uy, ux))), sh, clip=m)
    # the gaps between the fingers, dark enough to read at a glance
    for cl in creases:
        up.line(cl, 1.2, C("outline"), clip=m)
    if kind == "idea":
        # each curled finger outlined on its own, overlapping the next
        d = math.radians(direction)
        u = (math.sin(d), math.cos(d))
        n = (u[1] * thumb, -u[0] * thumb)

        def at(a, b):
            return (h[0] + u[0] * a + n[0] * b, h[1] + u[1] * a + n[1] * b)
        for kn in _idea_knuckles(at):
            up.part([kn], tan, ow=1, shade=False, clip=m)
    return m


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


def page_low(t, book_y=0.0):
    """Where a paw takes a page by its lower outer corner to lift it."""
    _, mid, bot = _page_edge(t, book_y)
    return ((mid[0] + 2 * bot[0]) / 3 + 2, (mid[1] + 2 * bot[1]) / 3)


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
    # the sheet in the air catches the light: a pale cream, warmer than the
    # pages lying open
    m = b.part(poly, C("cream_hi"), ow=1, shade=False)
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


SHELL = (-58, 58, 54)  # the dome: its middle's height and its radii
NECK_BASE = (0, -84)   # the middle of the shell's front opening
NECK_LEN = 30          # from the opening to where the neck meets the head
HEAD_UP = 15           # from there up to the middle of his head
HY = -118              # the head's own drawing coordinates (its middle)


def _neck_top(p):
    """Where the neck goes into the head: bending forward over the book the
    neck is seen shorter (dip), licking he stretches it up (neck)."""
    a = math.radians(p["neck_a"])
    n = NECK_LEN + p["neck"] - p["dip"] * 2.2
    return (NECK_BASE[0] + math.sin(a) * n, NECK_BASE[1] - math.cos(a) * n)


def _pupil(c, x, y, r):
    """A round pupil with a catch-light up to the left, laid on whole
    pixels: at this size a disc that falls between pixels comes out lumpy,
    so it is centred on the pixel under (x, y) and stamped from a table."""
    cv = c.canvas
    if cv is None:
        c.fill(circle(x, y, r), C("ink"))
        return
    cx, cy = c.map((x, y))
    px, py = int(math.floor(cx)), int(math.floor(cy))
    rd = r * c.unit()
    lim = rd * rd + rd
    n = int(math.ceil(rd)) + 1
    for dy in range(-n, n + 1):
        for dx in range(-n, n + 1):
            if dx * dx + dy * dy <= lim and 0 <= px + dx < cv.w and 0 <= py + dy < cv.h:
                cv.idx[py + dy, px + dx] = C("ink")
    for dx, dy in ((-1, -2), (-2, -1), (-1, -1)):
        if 0 <= px + dx < cv.w and 0 <= py + dy < cv.h:
            cv.idx[py + dy, px + dx] = C("glint")


def _head_ctx(up, p):
    """The head's drawing context: hung on the end of the neck, turned with
    it, and a touch bigger as he leans in over the page."""
    top = _neck_top(p)
    hd = up.translate(top[0], top[1]).rotate(p["neck_a"] * 0.6 + p["head"])
    hd = hd.scale(1 + max(0.0, p["dip"]) * 0.012).translate(0, -HEAD_UP - HY)
    return hd


def tongue_tip(**pose):
    """Where the tip of his tongue is (body coordinates, before the lean),
    for a finger brought up to lick."""
    p = dict(DEFAULT)
    p.update(pose)
    from artlib import Ctx
    hd = _head_ctx(Ctx(None), p)
    return hd.map((p["turn"] * 7, HY + 20.5))


WAIST = (61, -30)      # where the shell's rim comes round his flanks


def _dome_edge(t):
    """The outer edge of the carapace, t from 0 at his left flank (on the
    left of the picture) over the top of the dome to 1 at his right flank:
    the sides rise almost straight from the waist and round over his
    shoulders into a high crown behind his head."""
    wx, wy = WAIST
    if t <= 0.5:
        u = t * 2
        a, b, c, d = (-wx, wy), (-wx - 5, wy - 56), (-44, -124), (0, -124)
    else:
        u = (t - 0.5) * 2
        a, b, c, d = (0, -124), (44, -124), (wx + 5, wy - 56), (wx, wy)
    m = 1 - u
    return (m ** 3 * a[0] + 3 * m * m * u * b[0] + 3 * m * u * u * c[0] + u ** 3 * d[0],
            m ** 3 * a[1] + 3 * m * m * u * b[1] + 3 * m * u * u * c[1] + u ** 3 * d[1])


def _lip_edge(t):
    """The outer edge of the front opening's lip, t as for the dome."""
    m = 1 - t
    a, b, c = (-53, -72), (0, -128), (53, -72)
    return (m * m * a[0] + 2 * m * t * b[0] + t * t * c[0], m * m * a[1] + 2 * m * t * b[1] + t * t * c[1])


def _dome_pt(t, r):
    """A point on the shell between the opening's lip (r = 0) and the outer
    edge (r = 1)."""
    i, o = _lip_edge(t), _dome_edge(t)
    return (i[0] + (o[0] - i[0]) * r, i[1] + (o[1] - i[1]) * r)


def _shell(up, p):
    """His carapace, a high dome he wears on his back: seen from the front
    it rises behind his shoulders and head, lit from the upper left and in
    shadow on the right; big costal plates with growth rings round the
    front opening, a ring of small marginal plates along the rim, and at
    the bottom the rim's underside behind him where he sits on it."""
    ol, olsh, olhi = C("olive"), C("olive_sh"), C("olive_hi")
    wx, wy = WAIST
    # low on his flanks the marginal plates flare out, each a shallow scallop
    edge = []
    for i in range(97):
        t = i / 96.0
        x, y = _dome_edge(t)
        low = max(0.0, 1 - min(t, 1 - t) / 0.3)
        if low > 0:
            ax, ay = _dome_edge(max(0.0, t - 0.01))
            bx, by = _dome_edge(min(1.0, t + 0.01))
            tx, ty = bx - ax, by - ay
            d = math.hypot(tx, ty) or 1.0
            bump = 2.4 * low * abs(math.sin(math.pi * 16 * t))
            x, y = x - ty / d * bump, y + tx / d * bump
        edge.append((x, y))
    # under the waist the rim tucks in round his hips, and behind his feet
    # its lower edge rests on the ground
    under = (bezier((wx, wy), (wx - 1, -16), (46, -9), (30, -7), n=8)[1:] +
             bezier((-30, -7), (-46, -9), (-wx + 1, -16), (-wx, wy), n=8)[:-1])
    poly = edge + under
    dome = up.part(poly, ol, shade=True, shade_dir=(1, 0.45), shade_amt=0.16,
                   hi=[ellipse(-40, -96, 9, 15, rot=28), ellipse(-24, -116, 9, 4, rot=-12)])
    if dome is None:
        return None
    cv = up.canvas
    dark = (cv.idx == olsh) & dome if cv is not None else None
    lit = dome & ~dark if dark is not None else dome

    def groove(pts, w=1.8):
        up.line(pts, w, olsh, clip=lit)
        if dark is not None:
            up.line(pts, w * 0.8, C("outline"), clip=dark)

    # the underside of the rim behind him, in its own shadow
    up.fill([(wx, wy)] + under + [(-wx, wy)] + bezier((-wx + 3, wy + 4), (0, -14), (wx - 3, wy + 4), n=10),
            olsh, clip=dome)
    # the rim: a band of small marginal plates all round the edge, paler
    # where the light catches it
    R = 0.8
    band = [_dome_pt(i / 40.0, R) for i in range(41)] + [_dome_pt(1 - i / 40.0, 1.05) for i in range(41)]
    up.fill(band, olhi, clip=lit)
    up.fill(band, ol, clip=dark)
    ts = [0.0, 0.13, 0.27, 0.41, 0.59, 0.73, 0.87, 1.0]
    groove([_dome_pt(i / 40.0, R) for i in range(41)], 2.0)
    for k in range(1, 16):
        t = k / 16.0
        groove([_dome_pt(t, R), _dome_pt(t, 1.02)], 1.6)
    # the big costal plates: their seams fan out from the lip to the rim,
    # bowed a little with the curve of the dome
    for k in range(1, len(ts) - 1):
        t = ts[k]
        groove([_dome_pt(t, -0.02), _dome_pt(t + (0.012 if t > 0.5 else -0.012), 0.45), _dome_pt(t, R)], 2.0)
    # a growth ring in each of the plates over his shoulders
    for k in (1, 2, 4, 5):
        t0, t1 = ts[k], ts[k + 1]
        ins = [_dome_pt(t0 + (t1 - t0) * 0.25, 0.3), _dome_pt(t1 - (t1 - t0) * 0.25, 0.3),
               _dome_pt(t1 - (t1 - t0) * 0.28, 0.58), _dome_pt(t0 + (t1 - t0) * 0.28, 0.58)]
        groove(ins + [ins[0]], 1.1)
    # the front opening: the shell's front edge arches over his shoulders
    # and neck, and the dark inside shows under it down to the belly
    up.part(bezier((-47, -68), (0, -114), (47, -68), n=20) + bezier((47, -66), (0, -84), (-47, -66), n=20),
            C("hole"), shade=False)
    lip = bezier((-53, -72), (0, -128), (53, -72), n=24) + bezier((47, -68), (0, -114), (-47, -68), n=24)
    m = up.part(lip, olhi, shade=False)
    # the lip turns from the light on the right
    up.fill([(14, -130), (70, -130), (70, -60), (14, -60)], ol, clip=m)
    for k in range(1, 8):
        q0 = bezier((-53, -72), (0, -128), (53, -72), n=8)[k]
        q1 = bezier((-47, -68), (0, -114), (47, -68), n=8)[k]
        up.line([q0, q1], 1.6, olsh, clip=m)
    return dome


def _plastron(up):
    """The pale belly plates: a rounded shield, split down the middle and
    across into pairs of plates."""
    half = [(-80, 10), (-77, 19), (-68, 28), (-56, 31), (-42, 30), (-30, 26), (-20, 19), (-14, 8)]
    poly = [(w, y) for y, w in half] + [(-w, y) for y, w in reversed(half)]
    m = up.part(poly, C("cream"), shade_amt=0.1, hi=[ellipse(-12, -70, 5, 8, rot=10)])
    for y in (-75, -60, -45, -31):
        up.line([(-34, y - 3), (-16, y + 1), (0, y + 2), (16, y + 1), (34, y - 3)], 1.5, C("cream_sh"), clip=m)
    up.line([(0, -94), (0, -12)], 1.5, C("cream_sh"), clip=m)
    return m


def _bridge(up):
    """The shell's rim carried round his flanks: from the ends of the front
    opening's lip it runs down his sides, widening to the shell's outer
    edge at the waist, and curves in over the edges of his plastron to his
    hips, so he sits inside the shell. Pale on the lit side."""
    olsh = C("olive_sh")
    wx, wy = WAIST
    for sx in (-1, 1):
        o = ((sx * 53, -72), (sx * (wx + 1), -50), (sx * (wx - 2), -20), (sx * 38, -15))
        i = ((sx * 27, -22), (sx * 33, -44), (sx * 45, -67))
        outer = bezier(*o, n=20)
        inner = bezier(*i, n=20)
        m = up.part(outer + inner, C("olive_hi") if sx < 0 else C("olive"), shade=False)
        # the marginal plates across it
        oq = bezier(*o, n=6)
        iq = bezier(i[2], i[1], i[0], n=6)
        for k in range(1, 6):
            up.line([oq[k], iq[k]], 1.6, olsh, clip=m)


def _neck_curve(p):
    """The neck's middle line: it leaves the shell straight up and swings
    over to where the head sits, bowed further by neck_bow (+ to our
    right). Bending over the book it curls forward, seen as a fold."""
    b = (NECK_BASE[0], NECK_BASE[1] + 2)
    t = _neck_top(p)
    dx, dy = t[0] - b[0], t[1] - b[1]
    c = (b[0] + dx * 0.2 + p["neck_bow"], b[1] + dy * 0.55)
    return bezier(b, c, t, n=12)


def _neck(up, p):
    """A long wrinkled neck from the shell's opening into the head, flexing
    with him; folds of skin crowd into the inside of its bend."""
    pts = _neck_curve(p)
    r1 = 9.5 + max(0.0, p["dip"]) * 0.5
    polys = []
    n = len(pts) - 1
    for i in range(n):
        w0 = 11 + (r1 - 11) * i / n
        w1 = 11 + (r1 - 11) * (i + 1) / n
        polys.append(capsule(pts[i], pts[i + 1], w0, w1, n=12))
    neck = up.part(polys, C("tan"), shade=True, shade_dir=(-1, 0.3))
    # which way it bends: the side of the chord the middle bows out to
    b, t, mid = pts[0], pts[-1], pts[n // 2]
    cx, cy = t[0] - b[0], t[1] - b[1]
    cd = math.hypot(cx, cy) or 1.0
    bow = ((mid[0] - b[0]) * cy - (mid[1] - b[1]) * cx) / cd
    fold = max(0.0, p["dip"]) * 0.25 + abs(bow) * 0.12
    for i, f in enumerate((0.2, 0.38, 0.56, 0.74, 0.9)):
        k = int(round(f * n))
        k = max(1, min(n - 1, k))
        q = pts[k]
        tx, ty = pts[k + 1][0] - pts[k - 1][0], pts[k + 1][1] - pts[k - 1][1]
        td = math.hypot(tx, ty) or 1.0
        tx, ty = tx / td, ty / td
        nx, ny = -ty, tx
        w = 7.5 - f * 1.5
        sag = 1.5 + fold * 0.6
        up.line(bezier((q[0] - nx * w, q[1] - ny * w), (q[0] + tx * 2.5 + nx * 0, q[1] + ty * 2.5 + sag),
                       (q[0] + nx * w, q[1] + ny * w), n=8), 1.3, C("tan_sh"), clip=neck)
    # a drawn-up or bent neck gathers deep folds at the throat
    if fold > 0.8:
        sx = 1 if bow < 0 else -1
        for f in (0.45, 0.62):
            k = int(round(f * n))
            q = pts[k]
            up.line(bezier((q[0] - 5, q[1] + 1), (q[0], q[1] + 3.5), (q[0] + 5, q[1] + 1), n=6), 1.2,
                    C("tan_sh"), clip=neck)
    up.line([(pts[2][0] - 3, pts[2][1] - 4), (pts[2][0] + 3, pts[2][1] - 4)], 1.0, C("tan_sh"), clip=neck)


def _head_outline(hy, pitch):
    """A tortoise's head seen from the front: a broad flat crown over
    heavy brows, the cheeks drawn in to a blunt beaked snout. Nodding down
    (pitch > 0) the crown shows more and the snout tucks under; looking up
    the jaw and the throat under it come into view."""
    top = hy - 21 - pitch * 1.2
    chin = hy + 24 + pitch * 0.8
    rows = [(top, 9), (top + 2, 16), (hy - 14, 21.5), (hy - 6, 24), (hy + 3, 23.5), (hy + 11, 19),
            (hy + 17, 14.5), (chin - 3, 11.5), (chin, 7)]
    rows = sorted(rows)
    pts = [(-w, y) for y, w in rows] + [(w, y) for y, w in reversed(rows)]
    return pts


def _head(hd, p):
    tan = C("tan")
    hy = HY
    pitch = p["pitch"]
    outline = _head_outline(hy, pitch)
    m = hd.part([outline], tan, hi=[ellipse(-11, hy - 13 - pitch, 7, 3.5, rot=-12)])
    hd = hd.translate(p["turn"] * 7, 0)   # three-quarter: the face swings round
    # the features slide down the face as he nods over the page
    fy = pitch * 2.2
    ey = hy - 2 + fy
    if pitch < 0:
        # chin up: the pale underside of the jaw and the throat below
        hd.fill(ellipse(0, hy + 25 + pitch * 0.2, 13, 6 - pitch * 1.2), C("tan_hi"), clip=m)
        hd.line(bezier((-12, hy + 21), (0, hy + 26 - pitch), (12, hy + 21), n=10), 1.2, C("tan_sh"), clip=m)
    # the snout: a blunt beak, paler, with two nostrils at its tip
    sy = hy + 14 + fy * 0.8
    hd.fill(ellipse(0, sy, 12.5, 8.5), C("tan_hi"), clip=m)
    for sx in (-1, 1):
        hd.fill(ellipse(sx * 3.2, sy - 3.5, 1.3, 1.1), C("ink"), clip=m)
    # a few wrinkles across the crown and at the corners of the eyes
    for k, w in ((0, 7), (1, 5)):
        y = hy - 18 - pitch * 1.1 + k * 3.2
        hd.line([(-w, y + 1), (0, y), (w, y + 1)], 1.1, C("tan_sh"), clip=m)
    for sx in (-1, 1):
        hd.line([(sx * 19, ey + 6), (sx * 22, ey + 9)], 1.2, C("tan_sh"), clip=m)
    # the eyes under the brow; reading, they drop to the page
    down = p["eyes"] == "down"
    for sx in (-1, 1):
        ex = sx * 10
        if p["eyes"] == "happy":
            # shut in contentment: the lids arched up, a crease under each
            hd.fill(ellipse(ex, ey, 5.6, 5.6), tan)
            hd.line([(ex - 4.5, ey + 1.5), (ex - 2, ey - 1.5), (ex + 2, ey - 1.5), (ex + 4.5, ey + 1.5)], 1.9,
                    C("ink"))
            hd.line([(ex - 3, ey + 4), (ex + 3, ey + 4)], 1.0, C("tan_sh"))
        elif p["eyes"] == "closed":
            hd.line([(ex - 4, ey + 1), (ex, ey + 3), (ex + 4, ey + 1)], 1.8, C("ink"))
        else:
            hd.fill(ellipse(ex, ey, 5.6, 5.6), C("offwhite"))
            _pupil(hd, ex, ey + (2.6 if down else (1.6 if p["eyes"] == "half" else 0.5)), 2.7)
            if down:
                hd.fill(ellipse(ex, ey - 5.2, 6.4, 2.6), tan)
            if p["eyes"] == "half":
                # heavy content lids, half down over the eyes
                hd.fill(ellipse(ex, ey - 3.5, 6.6, 4.6), tan)
                hd.line([(ex - 5.5, ey - 0.2), (ex, ey + 1.0), (ex + 5.5, ey - 0.2)], 1.6, C("ink"))
        # round spectacles
        hd.line(ellipse(ex, ey, 8, 8)[:] + [ellipse(ex, ey, 8, 8)[0]], 2.2, C("gold_sh"))
        hd.line([(sx * 18, ey - 1), (sx * 23, ey - 3)], 1.8, C("gold_sh"))
    hd.line([(-2, ey - 1), (2, ey - 1)], 2, C("gold_sh"))
    # the heavy brow ridge over the spectacles, shaded beneath
    lift = 2.0 if p["mouth"] == "open" else 0.0
    for sx in (-1, 1):
        br = [(sx * 3, ey - 9 - lift * 0.5), (sx * 11, ey - 13 - lift), (sx * 20, ey - 11 - lift),
              (sx * 21, ey - 8.5 - lift), (sx * 11, ey - 10 - lift), (sx * 4, ey - 7.5 - lift * 0.5)]
        hd.fill(br, C("tan_sh"), clip=m)
        hd.line([(sx * 3, ey - 9 - lift * 0.5), (sx * 11, ey - 13 - lift), (sx * 20, ey - 11 - lift)], 1.4,
                C("outline"), clip=m)
    # the mouth: the beak's edge runs back along the side of the jaw
    my = hy + 17 + fy * 0.8
    if p["mouth"] == "open":
        hd.part(ellipse(0, my + 2, 6, 4.5), C("mouth"), ow=1, shade=False)
        hd.fill(ellipse(1.5, my + 4, 3.5, 2.4), C("tongue"))
        for sx in (-1, 1):
            hd.line([(sx * 6, my + 1), (sx * 14, my - 2), (sx * 18, my - 5)], 1.4, C("ink"), clip=m)
    elif p["mouth"] == "lick":
        # lips parted at the middle and the tip of the tongue peeping down
        # over the lower lip, where the raised finger comes up to meet it
        hd.part(ellipse(0, hy + 11 + 4, 4, 2.6), C("mouth"), ow=1, shade=False)
        hd.part(ellipse(0, hy + 14.2 + 4, 2.8, 3.0), C("tongue"), ow=1, shade=False)
        for sx in (-1, 1):
            hd.line([(sx * 4, my - 1.5), (sx * 13, my - 3), (sx * 18, my - 6)], 1.4, C("ink"), clip=m)
    else:
        wide = 1.0 if p["mouth"] == "smile" else 0.6
        hd.line([(-19, my - 6 - wide * 2), (-13, my - 1.5), (-4, my + 1), (0, my + 2.2), (4, my + 1), (13, my - 1.5),
                 (19, my - 6 - wide * 2)], 1.7, C("ink"), clip=m)
        # the little hook at the tip of the upper beak
        hd.line([(-1.8, my + 0.6), (0, my + 2.6), (1.8, my + 0.6)], 1.4, C("ink"), clip=m)


def _unlean(q, lean):
    """A point on the book (which does not lean) in his leaning body's
    coordinates, for a paw to reach."""
    a = math.radians(-lean)
    x, y = q[0], q[1] + 12
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a) - 12)


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    base = ctx
    tan = C("tan")
    # he leans from the seat: shell, belly, neck, arms and book together
    up = base.rotate(p["lean"], 0, -12)
    c = base
    _shell(up, p)
    # feet: the one he leans towards takes the weight and flattens
    c = base
    for sx in (-1, 1):
        w = p["settle"] + max(0.0, sx * p["lean"]) * 0.3
        fx = sx * (30 + w * 0.6)
        c.part(ellipse(fx, -10 + w * 0.5, 16 + w * 0.7, 10 - w * 0.5), tan)
        for k in (-1, 0, 1):
            c.fill(circle(fx + k * (7 + w * 0.3), -4, 2), C("offwhite_sh"))
    _neck(up, p)
    _plastron(up)
    _bridge(up)
    hd = _head_ctx(up, p)
    _head(hd, p)
    # the big book, lying open in his lap
    # the book stays lying in his lap, at the same angle, however he leans
    b = base.translate(0, p["book_y"])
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
        target = _unlean(p[key] or default, p["lean"])
        if sx > 0 and p["lick"]:
            # the pointing finger's tip up against the tongue
            tt = tongue_tip(**p)
            fd = math.radians(p["finger_dir"] if p["finger_dir"] is not None else 180)
            g = 21.5 * IDEA_K + p["lick_gap"]
            target = (tt[0] - math.sin(fd) * g, tt[1] - math.cos(fd) * g)
        s0 = (sx * 29, -70 - (p["shrug_r"] if sx > 0 else 0))
        bend = sx * (p["elbow_r"] if sx > 0 else 1)
        l1, l2 = p["reach_r"] if (sx > 0 and p["reach_r"]) else (19, 19)
        e, h = limb_points(s0, ("to", target[0], target[1], bend), l1, l2)
        d = math.degrees(math.atan2(h[0] - e[0], h[1] - e[1]))
        if sx > 0 and p["finger_dir"] is not None:
            d = p["finger_dir"]
        if sx < 0 and p["finger_l"]:
            # a finger following the line he is reading
            organic_arm(up, s0, e, h, p["finger_l"], "point", thumb=-1)
        elif sx > 0 and p["finger_r"] and p["lick"]:
            # licking, the back of the hand is to us and the thumb on the far side
            organic_arm(up, s0, e, h, d, "point", thumb=-1)
        elif sx > 0 and p["finger_r"]:
            organic_arm(up, s0, e, h, d, "idea", thumb=1)
        else:
            kind = "pinch" if (sx > 0 and p["page"] is not None and p[key] is not None) else "rest"
            # the thumb on the inner side of the hand, towards his middle
            r = math.radians(d)
            nx = math.cos(r)
            organic_arm(up, s0, e, h, d, kind, thumb=1 if nx * sx < 0 else -1)
    return {}


def draw_side(ctx):
    """Side view facing right, sitting: the high domed shell behind him, its
    rim coming round in front to the belly plates, the long wrinkled neck,
    the book open in his lap under his bowed, spectacled face."""
    c = ctx
    tan = C("tan")
    olsh = C("olive_sh")
    shell = c.part(ellipse(-12, -68, 40, 56), C("olive"), hi=[ellipse(-28, -96, 9, 14, rot=30)])
    for (x, y) in ((-22, -96), (-10, -70), (-28, -52), (-4, -108)):
        c.line([(x - 9, y), (x, y - 7), (x + 9, y), (x + 6, y + 8), (x - 6, y + 8), (x - 9, y)], 1.8,
               olsh, clip=shell)
    # the rim of marginal plates along the shell's front edge
    outer = ellipse(-12, -68, 40, 56, a0=-100, a1=95, n=50)
    inner = ellipse(-12, -68, 31, 47, a0=95, a1=-100, n=50)
    rim = c.part(outer + inner, C("olive_hi"), shade=False)
    for k in range(1, 10):
        r = math.radians(-100 + 195 * k / 10.0)
        c.line([(-12 + 31 * math.cos(r), -68 + 47 * math.sin(r)), (-12 + 40 * math.cos(r), -68 + 56 * math.sin(r))],
               1.6, olsh, clip=rim)
    c.part(ellipse(6, -10, 22, 10), tan)
    # the neck comes out of the shell's front opening, wrinkled
    nb, nt = (16, -86), (30, -110)
    neck = c.part(capsule(nb, nt, 10, 9), tan, shade=False)
    for f in (0.25, 0.5, 0.75):
        q = (nb[0] + (nt[0] - nb[0]) * f, nb[1] + (nt[1] - nb[1]) * f)
        c.line(bezier((q[0] - 8, q[1] - 4), (q[0] - 1, q[1] + 2), (q[0] + 7, q[1] + 4), n=8), 1.3, C("tan_sh"),
               clip=neck)
    body = c.part(ellipse(10, -52, 22, 38), C("cream"))
    for y in (-76, -60, -44, -28):
        c.line([(-12, y), (34, y + 2)], 1.5, C("cream_sh"), clip=body)
    hy = -122
    # the head in profile: a domed crown over a heavy brow, running forward
    # into a long blunt snout with a beak at its tip
    hm = c.part([ellipse(30, hy - 2, 20, 17), [(24, hy - 12), (50, hy - 8), (58, hy + 2), (57, hy + 9),
                                                (50, hy + 14), (26, hy + 16)]],
                tan, hi=[ellipse(24, hy - 12, 7, 4, rot=-15)])
    c.fill(ellipse(49, hy + 8, 8, 5), C("tan_hi"), clip=hm)
    c.fill(ellipse(55, hy + 1, 1.2, 1.1), C("ink"), clip=hm)
    c.fill(ellipse(43, hy - 1, 3, 2.6), C("ink"))
    hd = c
    hd.line([(35, hy - 10), (43, hy - 12), (50, hy - 9)], 2.2, C("tan_sh"), clip=hm)
    hd.line(ellipse(43, hy - 2, 7, 7) + [ellipse(43, hy - 2, 7, 7)[0]], 2.2, C("gold_sh"))
    hd.line([(36, hy - 3), (20, hy - 6)], 1.8, C("gold_sh"))
    hd.line([(56, hy + 9), (48, hy + 10), (38, hy + 6), (34, hy + 3)], 1.6, C("ink"), clip=hm)
    # the book open in his lap, tipped up towards his face: the cover
    # underneath, the pages arching up from the spine on top
    c.part([(18, -38), (60, -60), (63, -53), (21, -29)], C("bookcover"), shade=False)
    c.part([(20, -42), (30, -52), (46, -58), (60, -63), (61, -56), (22, -34)], C("offwhite"), ow=1,
           shade=False)
    for k in (0.35, 0.65):
        c.line([(21 + k, -38 + 6 * k), (60, -59 + 5 * k)], 1.0, C("offwhite_sh"))
    e, h = limb_points((12, -70), ("to", 44, -52, -1), 19, 19)
    organic_arm(c, (12, -70), e, h, 40, "rest", thumb=1)
    return {}
