"""Pelvin: a grey badger in a black bowler hat, leaning on a walking stick;
he raises a finger to give advice.  Front view, standing, origin between
the feet; about 150 units tall with his hat.

A badger's face: a pale cream head, a black band on each side from beside
the nose up over the eye to the ear, a broad white stripe between them up
the forehead, light grey jowls, a black button nose at the tip of the
snout.  The head sits down into the shoulders, the chin over a pale
throat; the body is one grey pear, sloping shoulders running into a broad
round belly; dark limbs drawn over it, each arm and leg one tapering shape
bent at its elbow or knee.
"""

import math

from artlib import WHITE, C, capsule, circle, dilate, ellipse, limb_points, rect, rrect, stroke

# the old badger as every frame shows him: a short neck and a chest, bushy
# brows, heavy lids and a slight stoop
# how he is always drawn: an old badger with a short stick close at his
# side, the arm hanging down onto its crook at his hip
LOOK = dict(neck=2, chest=True, bushy=True, eyes="lidded", stoop=3.0,
            stick_lean=6, stick_drop=24, cane_over=True, cane_bow=4.0, planted=True)

DEFAULT = dict(
    arm_r=(30, 20),    # the advising arm (upper, lower angle; 0 = down) or ("to", x, y[, sign])
    finger=False,      # the hand makes a pointing index finger
    finger_a=180.0,    # direction of the finger (180 = straight up)
    lean=0.0,          # upper body tilt about the hips
    tilt=0.0,          # head tilt
    mouth="smile",     # smile, open, wide, o
    eyes="open",       # open, closed
    brow=0.0,          # brows raised
    stick_lean=0.0,    # the stick moved sideways
    stick_tilt=0.0,    # the stick tipped about its tip (+: top to the right)
    both_hands=False,  # both paws resting on the crook
    turn=0.0,          # three-quarter: the face markings swing round
    hip=0.0,           # weight shifted onto one foot (the other heel lifts)
    rise=0.0,          # up on his toes, both heels lifted
    belly=0.0,         # chest and belly pushed out, shoulders back
    shrug=0.0,         # shoulders hunched up, the head sunk between them
    lean_in=0.0,       # head and shoulders brought forward, towards the viewer
    fore=1.0,          # forearm length as seen (short: pointing at the viewer)
    hand_k=1.0,        # size of the advising hand (larger: nearer the viewer)
    reach=1.0,         # length of the finger as seen (short: pointed at the viewer)
    press=0.0,         # weight put down onto the stick through its shoulder
    taps=False,        # little strokes round the fingertip: tapping the air
    wag=False,         # the finger wagged from side to side (motion arcs)
    slide=0.0,         # the stick paw slid down the shaft from the crook
    crouch=0.0,        # hips sunk, both knees bending out
    stretch=1.0,       # torso height (taller rising to a point, squatter hunched)
    step=(0.0, 0.0),   # (left, right) foot brought forward, towards the viewer
    toes=(0.0, 0.0),   # (left, right) toes lifted, the weight back on the heel
    aim=False,         # the advising paw a fist with the index finger held out along finger_a
    near=1.0,          # the forearm's width at the wrist (wider: the paw comes towards us)
    arm_len=(20, 20),  # upper and lower arm of the advising arm
    hat_tip=(0.0, 0.0),  # the hat lifted off his head by its brim: (lift, tilt)
    stick_lift=0.0,    # the stick raised off the ground (tapping it down)
    chin_x=17.5,       # where along the jaw the paw sits under his chin
    chin=None,         # the advising paw at his chin: the upper arm's angle (the elbow down at his side)
    twist=0.0,         # shoulders and head turned over the hips (+: to the viewer's right)
    cane_arm=(19, -20),  # the forearm on the stick: length, lean (+: in under the shoulder)
    cane_bow=None,     # the stick arm hangs in a soft curve instead: how far its elbow bows out
    stick_drop=0.0,    # a shorter stick: the crook this much lower
    cane_over=False,
    planted=False,     # the feet keep their spots as the weight goes from leg to leg   # the stick arm hangs down over his side with its own outline
    neck=0.0,          # the head held up this much on a short neck
    tip_elbow=None,    # tipping the hat: the elbow's place from the shoulder (out and up)
    arm_over=False,    # the advising arm drawn over the body with its own outline (lying across his side)
    brim_hold=False,   # tipping the hat: the paw comes down onto the brim from above, fingers over it
    chest=False,       # the line of the chest drawn above the belly
    bushy=False,       # thick, shaggy old brows over the eyes, their outer ends drooping
    stoop=0.0,         # an old man's stoop: the shoulders rounded, the head carried low
    explain=False,     # the advising paw open and held out, palm up, explaining
)

LIMB = "grey_sh"
LEGS = 3.0          # how much longer the legs are than the hips sit deep in the belly


def _pear(shapes):
    """The convex hull round a few shapes: one smooth outline with no waist
    or notch between them."""
    pts = sorted(set((round(x, 3), round(y, 3)) for sh in shapes for x, y in sh))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lo, hi = [], []
    for q in pts:
        while len(lo) >= 2 and cross(lo[-2], lo[-1], q) <= 0:
            lo.pop()
        lo.append(q)
    for q in reversed(pts):
        while len(hi) >= 2 and cross(hi[-2], hi[-1], q) <= 0:
            hi.pop()
        hi.append(q)
    return lo[:-1] + hi[:-1]


def _arm(c, s, e, w, below=None, near=1.0):
    """An arm from the shoulder s through the elbow e to the wrist w, one
    shape under one outline: the upper arm tapering a little to a rounded
    elbow, the forearm swelling just below it and narrowing to the wrist.
    below: the body it grows out of (the arm is painted beneath it, so it
    comes out of the shoulder's round with no seam)."""
    fa = (e[0] + (w[0] - e[0]) * 0.3, e[1] + (w[1] - e[1]) * 0.3)
    m = c.part([circle(s[0], s[1], 7.0), capsule(s, e, 6.9, 4.3), circle(e[0], e[1], 4.4),
                capsule(e, fa, 4.4, 5.1 * near), capsule(fa, w, 5.1 * near, 3.3 * near)], C(LIMB), shade_amt=0.08,
               below=below)
    # a crease in the crook of a bent elbow
    ax, ay = s[0] - e[0], s[1] - e[1]
    bx, by = w[0] - e[0], w[1] - e[1]
    la, lb = math.hypot(ax, ay) or 1.0, math.hypot(bx, by) or 1.0
    ax, ay, bx, by = ax / la, ay / la, bx / lb, by / lb
    if m is not None and ax * bx + ay * by > -0.85:
        nx, ny = ax + bx, ay + by
        ln = math.hypot(nx, ny) or 1.0
        nx, ny = nx / ln, ny / ln
        px, py = e[0] + nx * 2.6, e[1] + ny * 2.6
        c.line([(px - ny * 1.8 - nx * 0.6, py + nx * 1.8 - ny * 0.6), (px, py),
                (px + ny * 1.8 - nx * 0.6, py - nx * 1.8 - ny * 0.6)], 1.1, C("outline"), clip=m)
    return m


def _arm_path(s, e, w, step=1.5):
    """Points along the arm's line from shoulder to wrist, the corner at
    the elbow rounded off into a soft bend.  Each point comes with how far
    along it lies: 0..1 down the upper arm, 1..2 down the forearm."""
    l1 = math.hypot(e[0] - s[0], e[1] - s[1]) or 1.0
    l2 = math.hypot(w[0] - e[0], w[1] - e[1]) or 1.0
    u1 = ((s[0] - e[0]) / l1, (s[1] - e[1]) / l1)
    u2 = ((w[0] - e[0]) / l2, (w[1] - e[1]) / l2)
    bend = 1.0 - max(-1.0, min(1.0, -(u1[0] * u2[0] + u1[1] * u2[1])))   # 0 straight .. 2 folded
    rf = min(l1, l2) * min(0.38, 0.16 + 0.16 * bend)
    a = (e[0] + u1[0] * rf, e[1] + u1[1] * rf)
    b = (e[0] + u2[0] * rf, e[1] + u2[1] * rf)
    pts = []
    n = max(2, int((l1 - rf) / step))
    for i in range(n):
        t = i / n
        pts.append(((s[0] + (a[0] - s[0]) * t, s[1] + (a[1] - s[1]) * t), t * (l1 - rf) / l1))
    n = max(3, int(2 * rf / step))
    for i in range(n):
        t = i / n
        q = ((1 - t) ** 2 * a[0] + 2 * t * (1 - t) * e[0] + t * t * b[0],
             (1 - t) ** 2 * a[1] + 2 * t * (1 - t) * e[1] + t * t * b[1])
        pts.append((q, (l1 - rf + 2 * rf * t) / l1 if t < 0.5 else 1.0 + (2 * rf * t - rf) / l2))
    n = max(2, int((l2 - rf) / step))
    for i in range(n + 1):
        t = i / n
        pts.append(((b[0] + (w[0] - b[0]) * t, b[1] + (w[1] - b[1]) * t), 1.0 + (rf + (l2 - rf) * t) / l2))
    return pts, bend


def _arm_width(u, near=1.0):
    """Half-width of the arm at u (0 shoulder, 1 elbow, 2 wrist): a full
    upper arm narrowing to the elbow, the forearm swelling just below it and
    tapering to a slim wrist."""
    if u <= 1.0:
        # the round of the shoulder, then a gentle taper to the elbow
        return 7.6 - 1.2 * u - 1.3 * u * u
    t = u - 1.0
    top = 5.1 + (5.5 * near - 5.1) * min(1.0, t / 0.3)
    if t < 0.3:
        return top
    k = (t - 0.3) / 0.7
    return 5.5 * near + (3.4 * near - 5.5 * near) * (k * k * 0.4 + k * 0.6)


def _soft_arm(c, s, e, w, below=None, near=1.0):
    """An arm from the shoulder s through the elbow e to the wrist w as one
    soft shape under one outline: full at the shoulder, narrowing to the
    elbow, the forearm swelling a little below it and tapering to the
    wrist, the bend at the elbow rounded and the point of the elbow showing
    on its outside.  A lighter run of fur down its lit side gives it body.
    below: the body it grows out of (painted beneath it, no seam)."""
    pts, bend = _arm_path(s, e, w)
    polys = [circle(s[0], s[1], _arm_width(0.0), n=24)]
    for (q0, u0), (q1, u1) in zip(pts, pts[1:]):
        polys.append(capsule(q0, q1, _arm_width(u0, near), _arm_width(u1, near), n=8))
    if bend > 0.35:
        # the point of the elbow, on the outside of the bend
        l1 = math.hypot(e[0] - s[0], e[1] - s[1]) or 1.0
        l2 = math.hypot(w[0] - e[0], w[1] - e[1]) or 1.0
        ox = (s[0] - e[0]) / l1 + (w[0] - e[0]) / l2
        oy = (s[1] - e[1]) / l1 + (w[1] - e[1]) / l2
        lo = math.hypot(ox, oy) or 1.0
        polys.append(circle(e[0] - ox / lo * 1.6, e[1] - oy / lo * 1.6, 4.6, n=16))
    m = c.part(polys, C(LIMB), shade=False, below=below)
    _arm_light(c, m, pts, near, below)
    return m


def _arm_light(c, m, pts, near=1.0, below=None, u_min=0.12):
    """The light from the upper left along the near side of the arm."""
    if m is not None:
        # the light from the upper left catches the near side of the arm
        hi = []
        for (q0, u0), (q1, u1) in zip(pts, pts[1:]):
            if u_min < u0 < 1.85:
                r0, r1 = _arm_width(u0, near), _arm_width(u1, near)
                hi.append(capsule((q0[0] - r0 * 0.42, q0[1] - r0 * 0.42), (q1[0] - r1 * 0.42, q1[1] - r1 * 0.42),
                                  r0 * 0.3, r1 * 0.3, n=8))
        if hi:
            c.fill(hi, C("grey"), clip=m & ~dilate(~m, 2) if below is None else m & ~below & ~dilate(~m, 2))


def _forearm_over(c, s, e, w, whole, near=1.0):
    """The forearm of an arm folded back on itself, drawn again over the
    upper arm and the body with its own full outline, so it stands clear of
    what it lies across.  whole: the whole arm's shape; round the elbow,
    where the forearm runs on into the upper arm, no line is drawn."""
    pts, bend = _arm_path(s, e, w)
    fore = [(q, u) for q, u in pts if u >= 0.9]
    polys = [capsule(q0, q1, _arm_width(u0, near), _arm_width(u1, near), n=8)
             for (q0, u0), (q1, u1) in zip(fore, fore[1:])]
    m = c.part(polys, C(LIMB), shade=False)
    if m is not None and whole is not None:
        idx = c.canvas.idx
        at = c._mask([circle(e[0], e[1], 8.0)], record=False)
        if at is not None:
            idx[(idx == C("outline")) & at & whole & ~m] = C(LIMB)
    _arm_light(c, m, fore, near, u_min=1.0)
    return m


def _blend_shoulder(c, body, arm, s, r=11.0):
    """Rub out the line where the top of the arm meets the body, so the
    arm grows out of a sloping shoulder instead of sitting on it like a
    doll's: outline pixels near the shoulder with body on one side and arm
    on the other (never those on the outer silhouette) take the arm's fur."""
    if body is None or arm is None or c.canvas is None:
        return
    idx = c.canvas.idx
    near = c._mask([circle(s[0], s[1], r)], record=False)
    if near is None:
        return
    seam = (idx == C("outline")) & near & dilate(body, 2) & dilate(arm, 2) & ~dilate(idx == WHITE, 3)
    idx[seam] = C(LIMB)


def _cane_elbow(s, w, fore):
    """The elbow of the arm that leans on the stick: the forearm (length,
    lean in degrees: + towards the body) rises from the fist on the handle
    to the elbow, which stands out from his side; the upper arm slopes
    down to it from the shoulder.  The further the forearm leans in under
    the shoulder, the more weight is on the stick and the sharper the bend."""
    ln, a = fore
    a = math.radians(a)
    e = (w[0] + math.sin(a) * ln, w[1] - math.cos(a) * ln)
    # never folded up against the shoulder: the upper arm keeps a length
    dx, dy = e[0] - s[0], e[1] - s[1]
    d = math.hypot(dx, dy) or 1.0
    if d < 13.0:
        e = (s[0] + dx / d * 13.0, s[1] + dy / d * 13.0)
    return e


def _cane_bend(s, w, bow):
    """The elbow of the stick arm hanging in a soft curve: the upper arm
    slopes down and out from the shoulder, the elbow bows out away from
    the body by `bow`, and the forearm comes down to the fist on the
    handle."""
    dx, dy = w[0] - s[0], w[1] - s[1]
    d = math.hypot(dx, dy) or 1.0
    # out and a little up, square to the line from shoulder to fist
    nx, ny = dy / d, -dx / d
    if nx > 0:
        nx, ny = -nx, -ny
    t = 0.45
    return (s[0] + dx * t + nx * bow, s[1] + dy * t + ny * bow)


def _shoulder(c, body, s, e):
    """The top of the arm where it grows out of the body: the arm goes
    beneath the body's outline there, so the shoulder is the body's own
    round and the arm comes out of it with no cap of its own."""
    if body is None:
        return None
    ln = math.hypot(e[0] - s[0], e[1] - s[1]) or 1.0
    q = (s[0] + (e[0] - s[0]) / ln * 2.0, s[1] + (e[1] - s[1]) / ln * 2.0)
    m = c._mask([circle(q[0], q[1], 8.5)], record=False)
    return None if m is None else (body & m)


def pointing_hand(c, wrist, direction, finger_a, outer=1, reach=1.0):
    """A raised mitt, palm towards the viewer: the index finger standing up
    on the thumb's side, the other three fingers folded down onto the palm
    and the thumb laid across them -- "now, one moment".  outer is the side
    (+1: viewer's right) the thumb and index finger are on; reach < 1
    shortens the finger, pointed out towards the viewer."""
    col = C(LIMB)
    d = math.radians(direction)
    cx, cy = wrist[0] + math.sin(d) * 5, wrist[1] + math.cos(d) * 5
    u = c.rotate(finger_a - 180, cx, cy).translate(cx, cy).scale(outer, 1)
    # the index finger: a sturdy, rounded finger with a knuckle crease
    ty = -4 - 15 * reach
    u.part(capsule((3.6, -4), (4.2, ty), 2.7, 2.2 + (1 - reach) * 1.6), col, shade=False)
    u.fill(ellipse(4.0, ty + 2.0, 1.1 + (1 - reach) * 0.8, 1.5), C("grey"))
    u.line([(2.5, -4 - 7 * reach), (5.2, -4.3 - 7 * reach)], 1.0, C("outline"))
    # the palm, squarish and soft
    u.part(ellipse(0, 0, 7.2, 7.4), col, shade=False)
    u.fill(ellipse(-0.6, 2.4, 4.4, 3.4), C("grey"))
    # the middle, ring and little fingers curled over: their knuckles make
    # the top of the fist, their tips rest on the palm
    for x in (-4.6, -1.4, 1.6):
        u.part(ellipse(x, -4.6, 1.9, 2.8), col, ow=1, shade=False)
        u.fill(ellipse(x, -3.6, 1.0, 1.2), C("grey"))
    # the thumb folded across the curled fingers, its tip on them
    u.part(capsule((6.2, 3.4), (-2.6, -0.6), 2.8, 2.4), col, ow=1, shade=False)
    u.fill(ellipse(-2.2, -0.8, 1.5, 1.2), C("grey"))
    return u.map((4.2, ty - 2))


def explain_hand(c, wrist, direction):
    """An open paw held up and out, palm up and turned to the viewer, the
    four fingers together and fanning a little, the thumb out to the side:
    "you see, it is like this".  direction: the forearm's, wrist-wards."""
    col = C(LIMB)
    d = math.radians(direction)
    cx, cy = wrist[0] + math.sin(d) * 5.5, wrist[1] + math.cos(d) * 5.5
    # the palm faces up and out; the fingers point up and away from the body
    u = c.translate(cx, cy)
    fingers = [(-14, 15.5), (-4, 17.5), (6, 17.0), (16, 14.5)]
    tilt = 62
    # the thumb, up and out on the far side of the palm
    u.part(capsule((1.0, -2.0), (0.5, -13.0), 3.0, 2.5, n=12), col, ow=1, shade=False)
    polys = [ellipse(1.0, 0.8, 7.4, 5.8, rot=tilt - 90)]
    dirs = []
    for ang, ln in fingers:
        a = math.radians(ang + tilt)
        dirs.append((math.sin(a), -math.cos(a), ln))
        polys.append(capsule((math.sin(a) * 3.0, -math.cos(a) * 3.0), (math.sin(a) * ln, -math.cos(a) * ln), 2.8, 2.4))
    m = u.part(polys, col, shade=False)
    # the palm turned up to the light, the fingers' tips lit
    u.fill(ellipse(2.0, -0.6, 5.0, 3.0, rot=tilt - 90), C("grey"), clip=m)
    for (dx, dy, ln) in dirs:
        u.fill(ellipse(dx * (ln - 2.0), dy * (ln - 2.0) - 0.8, 1.4, 1.1), C("grey"), clip=m)
    # the clefts between the fingers, from their tips back towards the palm
    for (ax_, ay_, la), (bx_, by_, lb) in zip(dirs, dirs[1:]):
        mx, my_ = (ax_ + bx_) / 2, (ay_ + by_) / 2
        ln = min(la, lb)
        u.line([(mx * 8.5, my_ * 8.5), (mx * (ln - 0.5), my_ * (ln - 0.5))], 1.0, C("outline"), clip=m)


def aiming_hand(c, wrist, finger_a, outer=1):
    """A fist seen from the thumb's side with the index finger held straight
    out along finger_a: "you, yes, you".  The three other fingers are curled
    into the palm, their knuckles stacked down the front of the fist, and
    the thumb lies along the top of them.  outer flips the thumb to the
    other side of the finger.  Returns the fingertip."""
    col = C(LIMB)
    d = math.radians(finger_a)
    cx, cy = wrist[0] + math.sin(d) * 5, wrist[1] + math.cos(d) * 5
    # along +x is out along the finger, -y the thumb's side
    u = c.translate(cx, cy).rotate(90 - finger_a).scale(1, outer)
    u.part(capsule((3.5, -2.6), (17.5, -3.2), 3.0, 2.4), col, shade=False)
    u.fill(ellipse(15.8, -4.0, 1.8, 0.9), C("grey"))                              # the light on the tip
    u.line([(10.5, -5.4), (10.9, -0.9)], 1.0, C("outline"))                       # the middle knuckle
    u.part(ellipse(0, 0.6, 7.2, 7.0), col, shade=False)
    u.fill(ellipse(-1.5, -2.0, 4.2, 2.4), C("grey"))
    # the curled fingers: three rounded knuckles down the front of the fist
    for y, rx in ((1.0, 3.4), (3.9, 3.2), (6.6, 2.8)):
        u.part(ellipse(5.0 - (y - 1.0) * 0.25, y, rx, 1.9), col, ow=1, shade=False)
    # the thumb, laid along the top of the curled fingers
    u.part(capsule((-3.0, -4.6), (6.2, -1.2), 2.6, 2.2), col, ow=1, shade=False)
    u.fill(ellipse(1.0, -4.4, 2.4, 0.8, rot=20), C("grey"))
    return u.map((20.0, -3.2))


def brim_grip(c, at, outer=1):
    """Finger and thumb pinching the brim of the hat at `at` (the brim's
    edge): the fingers curled over the top of the brim, the back of the paw
    outside it."""
    col = C(LIMB)
    u = c.translate(*at).scale(outer, 1)
    u.part(ellipse(-2.6, 5.6, 2.6, 2.2), col, ow=1, shade=False)                  # the thumb, under the brim
    u.part(ellipse(1.8, 1.6, 5.6, 6.2, rot=-15), col, shade=False)
    u.fill(ellipse(2.8, -0.4, 3.0, 2.2), C("grey"))
    for k in range(3):
        u.part(ellipse(-2.0 - k * 2.7, -1.2 + k * 0.5, 1.7, 2.6, rot=-10), col, ow=1, shade=False)


def brim_hold(c, at, outer=1):
    """A paw come down onto the hat from above and outside, holding the
    brim at `at` (the brim's edge, in the hat's own coordinates): the back
    of the paw on top of the brim against the crown, the four fingers
    curled down over the front of the brim, the thumb's tip under its edge
    on the outside.  Returns where the wrist joins it."""
    col = C(LIMB)
    u = c.translate(*at).scale(outer, 1)
    # the back of the paw, tipped down towards the face, above the brim
    back = u.part(ellipse(-3.0, -5.2, 6.6, 5.0, rot=-18), col, shade=False)
    u.fill(ellipse(-1.6, -7.0, 3.6, 1.6, rot=-18), C("grey"), clip=back)
    # the thumb's tip, tucked under the brim's edge
    u.part(ellipse(2.6, 3.4, 2.3, 2.0), col, ow=1, shade=False)
    # the fingers, their tips curled down over the brim's front
    for k in range(4):
        fx = -9.0 + k * 3.3
        u.part(ellipse(fx, 0.6 - k * 0.5, 1.8, 3.0, rot=-8), col, ow=1, shade=False)
        u.fill(ellipse(fx - 0.3, -0.6 - k * 0.5, 0.8, 0.9), C("grey"))
    return u.map((2.5, -8.0))


def chin_paw(c, wrist, direction):
    """A paw set under the chin, thinking: the back of the paw to the
    viewer, the curled fingers' knuckles along the top against the jaw and
    the thumb tucked under them on the inside."""
    col = C(LIMB)
    d = math.radians(direction)
    cx, cy = wrist[0] + math.sin(d) * 4.5, wrist[1] + math.cos(d) * 4.5
    u = c.translate(cx, cy).rotate(180 - direction)
    # -y is up the forearm's line, -x towards his face
    u.part(ellipse(-5.2, 2.4, 2.6, 3.0, rot=-20), col, ow=1, shade=False)      # the thumb, on the inside
    u.part(ellipse(0, 0.6, 6.8, 6.4), col, shade=False)
    u.fill(ellipse(1.2, 1.6, 3.6, 2.6), C("grey"))
    for k, x in enumerate((-4.2, -0.6, 3.0)):
        u.part(ellipse(x, -5.6 + k * 0.6, 2.4, 3.0), col, ow=1, shade=False)
        u.fill(ellipse(x + 0.3, -6.2 + k * 0.6, 1.0, 1.1), C("grey"))


def _fist(c, wrist, direction):
    """A closed paw: a round mitt with the finger creases and the thumb
    tucked on the body's side (a paw set on the hip)."""
    col = C(LIMB)
    d = math.radians(direction)
    cx, cy = wrist[0] + math.sin(d) * 4.5, wrist[1] + math.cos(d) * 4.5
    c.part(ellipse(cx, cy, 7, 6.5), col, shade=False)
    c.fill(ellipse(cx - 1.5, cy - 1.5, 3.2, 2.4), C("grey"))
    for k in (-1, 0, 1):
        a = d + math.radians(k * 30)
        c.line([(cx + math.sin(a) * 3, cy + math.cos(a) * 3), (cx + math.sin(a) * 6.8, cy + math.cos(a) * 6.8)],
               1.1, C("outline"))


def _paw(c, wrist, direction):
    """A hanging paw: a round mitt with its thumb towards the body."""
    col = C(LIMB)
    d = math.radians(direction)
    cx, cy = wrist[0] + math.sin(d) * 4, wrist[1] + math.cos(d) * 4
    c.part(ellipse(cx - 5, cy - 1, 2.8, 3.4, rot=30), col, ow=1, shade=False)
    c.part(ellipse(cx, cy + 1, 6.5, 6.5), col, shade=False)
    for dx in (-2.2, 1.2):
        c.line([(cx + dx, cy + 3), (cx + dx + 0.4, cy + 7)], 1.1, C("outline"))


def _grip(c, at):
    """A paw closed round the top of the stick's crook: the back of the paw
    on top, four fingers curled down over the front of the handle (which
    shows on both sides of the fist), the thumb's tip under it."""
    col = C(LIMB)
    x, y = at
    c.part(ellipse(x - 6.8, y + 3.6, 2.6, 2.4), col, ow=1, shade=False)         # the thumb's tip
    c.part(rrect(x - 7.5, y - 6.5, x + 7.5, y + 5.5, 5), col, shade=False)
    c.fill(ellipse(x - 1.5, y - 4, 5, 1.8), C("grey"))
    for k in range(4):
        fx = x - 5.4 + k * 3.6
        c.part(ellipse(fx, y + 3.2, 1.9, 3.0), col, ow=1, shade=False)
    return (x, y - 5)


def _leg(c, sx, hip, free, rise, step=0.0, toes=0.0, bow=0.0, planted=False):
    """A short, sturdy leg: a thick thigh from under the belly, a knee, a
    shin narrowing to the ankle, in a round black shoe whose toe turns out.
    free (0..1) takes the weight off it: the heel lifts, the knee bends and
    comes in over the other foot; rise lifts both heels."""
    lift = free * 4.5 + rise * 0.7
    kin = -sx * free * 5 - sx * step * 2 + sx * bow * 0.5
    if planted:
        # the shoe stays on its spot; only the heel comes up and the knee bends
        kin = 0.0
    # a foot brought forward comes down lower in the picture and a little larger
    dn = step * 3.5
    sc = c.translate(sx * 18 + kin, dn - 5.5).scale(1 + step * 0.1).translate(-(sx * 18 + kin), 5.5)
    # the shoe: toe out to the side; lifting the heel it pivots on the toe,
    # lifting the toes it rocks back on the heel
    if toes > 0:
        tx, ty = sx * 12 + kin, -2.0 + dn
        ang = -sx * toes * 26
    else:
        tx, ty = sx * 27 + kin, -2.0 + dn
        ang = sx * (free * 14 + rise * 3)
    sh = sc.rotate(ang, tx, ty - dn)
    fx, fy = sx * 18 + kin, -5.5
    r = math.radians(ang)

    def on_shoe(q):
        x, y = q[0] - tx, q[1] - ty
        return (tx + math.cos(r) * x - math.sin(r) * y, ty + math.sin(r) * x + math.cos(r) * y)
    ankle = on_shoe((sx * 15 + kin, -9.5 + dn))
    ankle = (ankle[0], ankle[1] - lift * 0.3)
    # the knee: half way down, pushed out (standing square, a little bowed)
    # or in (the knee of the leg at ease)
    lt, ls = 13.5 + LEGS * 0.55, 12.5 + LEGS * 0.45
    dx, dy = ankle[0] - hip[0], ankle[1] - hip[1]
    d = math.hypot(dx, dy) or 1.0
    d2 = min(d, lt + ls - 0.5)
    a = (lt * lt - ls * ls + d2 * d2) / (2 * d2)
    hgt = math.sqrt(max(0.0, lt * lt - a * a))
    ux, uy = dx / d, dy / d
    side = sx * (-1.0 if free < 0.3 else 1.0)
    bend = hgt if free >= 0.3 else min(hgt, 2.0 + bow)
    knee = (hip[0] + ux * a - uy * side * bend, hip[1] + uy * a + ux * side * bend)
    c.part([capsule(hip, knee, 8.0, 6.2), circle(knee[0], knee[1], 6.0), capsule(knee, ankle, 6.0, 4.6)],
           C(LIMB), shade_amt=0.09)
    # a round toe cap turned out to the side, a narrower heel under the ankle
    sh.part([ellipse(fx + sx * 3, fy, 9, 5.8), ellipse(fx - sx * 4, fy + 0.6, 6.5, 4.8)], C("black"), shade=False,
            hi=[ellipse(fx + sx * 4.5, fy - 3.4, 4.5, 1.6)])
    return knee


def draw(ctx, **pose):
    p = dict(DEFAULT)
    p.update(pose)
    c = ctx
    g = C("grey")
    rise = p["rise"]
    hp = p["hip"]
    cr = p["crouch"]
    st_k = p["stretch"]
    # the legs are a little longer than the hips' old height: all above
    # them, the stick's crook with it, stands this much higher
    lg = LEGS
    up = c.translate(hp * 4.5, -rise + cr - lg).rotate(p["lean"], 0, -30)

    def sy(y):
        # heights on the torso, squashed or stretched about the hips
        return -31 + (y + 31) * st_k
    # the walking stick on the viewer's left, its crook at his hip's height
    sx0 = -44 + p["stick_lean"]
    lift = p["stick_lift"]
    ct = -48 - lift - lg + p["stick_drop"]
    # the stick pivots on its tip: leaning away from it he draws its top in
    foot = (sx0 - 3, -2 - lift)
    if lift:
        # raised to be tapped down: two little ticks where it strikes
        for sd in (-1, 1):
            c.part(stroke([(foot[0] + sd * 5, -0.5), (foot[0] + sd * 8.5, -2.5)], 1.0), C("offwhite_sh"), ow=1,
                   shade=False)
    st = c.rotate(p["stick_tilt"], *foot)
    r = math.radians(p["stick_tilt"])
    # the paw takes the stick at the top of its shaft, right under the
    # handle's bend, so the hook arches over the fist
    kx, ky = sx0 + 0.5 - foot[0], ct - 9.5 - foot[1]
    crook = (foot[0] + math.cos(r) * kx - math.sin(r) * ky, foot[1] + math.sin(r) * kx + math.cos(r) * ky)
    st.part(stroke([foot, (sx0, ct - 8)], 3.2), C("wood"), shade=False)
    hook = [(sx0 - 6.5 + 6.5 * math.cos(a), ct - 12 - 6.5 * math.sin(a))
            for a in (i * math.pi / 10 for i in range(11))]

    def draw_crook():
        st.part(stroke([(sx0, ct - 8)] + hook + [(sx0 - 13, ct - 8)], 3.4), C("wood"), shade=False)
    draw_crook()

    # the legs, under the belly
    for sx in (-1, 1):
        free = max(0.0, -sx * hp)
        i = 0 if sx < 0 else 1
        _leg(c, sx, (sx * 12 + hp * 4.5, -31 - rise + cr - lg), free, rise, p["step"][i], p["toes"][i], cr * 1.2,
             p["planted"])

    # the body: one pear-shaped torso, the shoulders sloping straight down
    # into a broad round belly; no neck to speak of, the head sits down
    # into the shoulders
    bl = p["belly"]
    sh = p["shrug"]

    # the shoulders: each rides up with its arm
    def raised(pose_, base):
        if pose_[0] == "to":
            # reaching up to the hat, the shoulder rides up as with a raised arm
            return base + (3.5 if any(p["hat_tip"]) else 0.0)
        return base + min(1.0, max(0.0, (pose_[0] - 45) / 55.0)) * 3.5
    tw_x = p["twist"]
    s0 = (-21 - bl * 0.5 + p["press"] * 0.4 + tw_x * (1.4 if tw_x > 0 else 0.6), sy(-80) - sh + p["press"])
    s1 = (21 + bl * 0.5 + tw_x * (0.6 if tw_x > 0 else 1.4), sy(-80) - raised(p["arm_r"], sh))
    torso = _pear([ellipse(0, sy(-49) + bl * 0.6, (32 + bl * 1.2) / st_k ** 0.5, (20 + bl * 0.8) * st_k, n=48),
                   ellipse(tw_x, sy(-83) - sh * 0.6 - p["stoop"] * 0.8, 16 + sh * 0.4 + p["stoop"] * 1.6,
                           10 + sh * 0.3 + p["stoop"] * 0.8, n=32),
                   circle(s0[0] + 2.5, s0[1] + 1, 6.5), circle(s1[0] - 2.5, s1[1] + 1, 6.5)])
    body = up.part(torso, g, shade_amt=0.14)
    # the fur darkens down the flanks, round the sides of the belly
    for sx in (-1, 1):
        up.fill(ellipse(sx * (33 + bl) / st_k ** 0.5, sy(-47) + bl * 0.6, 9, 20 * st_k, rot=-sx * 8), C(LIMB),
                clip=body)

    if p["chest"]:
        # the chest above the round of the belly: a soft curve under the
        # chest and a lighter breast between the shoulders
        up.fill(ellipse(tw_x * 0.7, sy(-76), 17, 9), C("grey_hi"), clip=body)
        up.fill(ellipse(tw_x * 0.7, sy(-72), 19, 8), g, clip=body)
        up.line([(tw_x * 0.5 - 17, sy(-70)), (tw_x * 0.5 - 8, sy(-65.5)), (tw_x * 0.5, sy(-64.5)),
                 (tw_x * 0.5 + 8, sy(-65.5)), (tw_x * 0.5 + 17, sy(-70))], 1.3, C(LIMB), clip=body)
    nck = p["neck"]
    hy = sy(-113) + sh * 0.3 - nck
    nk = (0, hy + 22)
    # shrugging, the head sinks between the shoulders; leaning in, it comes
    # down and forward; chest out, it goes back and up.  It keeps its size
    sink = p["shrug"] * 0.7 + max(0.0, p["lean_in"]) * 1.0 - bl * 0.3 + p["stoop"] * 2.2
    h = up.translate(tw_x, sink).rotate(p["tilt"], *nk)
    if nck:
        # a short, thick neck between the chin and the shoulders
        up.part(rrect(tw_x - 10, hy + 18 + sink, tw_x + 10, hy + 30 + nck + sink, 4), g, shade=False, below=body)
    # a pale throat patch under the chin, where the head meets the chest
    up.fill(ellipse(tw_x, hy + 26 + sink, 11, 6.5), C("grey_hi"), clip=body)
    up.line([(tw_x - 7, hy + 31.5 + sink), (tw_x, hy + 33 + sink), (tw_x + 7, hy + 31.5 + sink)], 1.2, C(LIMB),
            clip=body)
    # small round ears at the sides of the head, black with pale rims
    for sx in (-1, 1):
        h.part(ellipse(sx * 18.5, hy - 12, 5.4, 5.6), C("offwhite_sh"), shade=False)
        h.fill(ellipse(sx * 18.8, hy - 11.5, 3.0, 3.2), C("black"))
    # the head: a broad crown tapering through full jowls to the snout
    tw = p["turn"] * 6
    face = h.part([ellipse(0, hy - 4, 18.5, 16.5), ellipse(0, hy + 6, 16, 11.5),
                   ellipse(tw * 0.5, hy + 13, 9, 8.5), ellipse(tw * 0.5, hy + 18.5, 8.5, 9)],
                  C("offwhite_sh"), shade=False)
    h = h.translate(tw, 0)
    # pale grey cheeks and jowls below the bands
    for sx in (-1, 1):
        h.fill(ellipse(sx * 12.5, hy + 9, 7.5, 8), C("grey_hi"), clip=face)
    # the broad white stripe from the nose up the forehead
    h.fill([(-3.5, hy + 13), (-5.5, hy + 2), (-7.5, hy - 12), (-8, hy - 24), (8, hy - 24), (7.5, hy - 12),
            (5.5, hy + 2), (3.5, hy + 13)], C("offwhite"), clip=face)
    # the two black bands, from beside the nose up over each eye to the ear
    for sx in (-1, 1):
        band = [(sx * 3.2, hy + 12), (sx * 5.0, hy + 3), (sx * 5.8, hy - 6), (sx * 7.0, hy - 16),
                (sx * 8.5, hy - 24), (sx * 16, hy - 20), (sx * 17.5, hy - 13), (sx * 16.5, hy - 6),
                (sx * 14, hy + 1), (sx * 9.5, hy + 8), (sx * 6.0, hy + 13)]
        h.fill(band, C("black"), clip=face)
    # the nose, black and shiny, at the tip of the snout
    h.fill(ellipse(0, hy + 12.5, 4.6, 3.4), C("ink"))
    h.fill(ellipse(-1.4, hy + 11.4, 1.6, 1.0), C("black_hi"))
    for sx in (-1, 1):
        ex, ey = sx * 10.5, hy - 4
        if p["eyes"] == "up":
            # looking up and aside, thinking it over
            h.fill(circle(ex, ey, 3.3), C("offwhite"))
            h.fill(circle(ex + 0.9, ey - 1.1, 2.0), C("ink"))
            h.fill(circle(ex + 0.2, ey - 1.9, 0.8, n=8), C("glint"))
        elif p["eyes"] == "lidded":
            # heavy old lids drawn half down over big, soft pupils
            h.fill(circle(ex, ey + 0.3, 3.6), C("offwhite"))
            h.fill(circle(ex - sx * 0.2, ey + 0.9, 2.5), C("ink"))
            h.fill(circle(ex - 0.7, ey + 0.1, 0.8, n=8), C("glint"))
            h.fill(ellipse(ex, ey + 0.3, 4.2, 4.2, a0=180, a1=360), C("grey_sh"))
            h.fill(ellipse(ex, ey - 1.9, 3.6, 1.5), C("grey"))
            h.line([(ex - 4.0, ey + 0.4), (ex, ey - 0.2), (ex + 4.0, ey + 0.4)], 1.3, C("ink"))
        elif p["eyes"] == "closed":
            h.line([(ex - 3.2, ey), (ex, ey + 1.8), (ex + 3.2, ey)], 1.8, C("offwhite_sh"))
        else:
            h.fill(circle(ex, ey, 3.3), C("offwhite"))
            h.fill(circle(ex - sx * 0.3 + 0.2, ey + 0.4, 2.0), C("ink"))
            h.fill(circle(ex - 0.5, ey - 0.8, 0.8, n=8), C("glint"))
        b = p["brow"]
        if p["bushy"]:
            # a shaggy tuft of pale brow: thick over the eye, the outer end
            # drooping down past the eye's corner, kindly
            by = ey - 5.5 - b * 0.6
            h.part([ellipse(ex - sx * 2.6, by - 0.6, 3.4, 2.6, rot=sx * 10),
                    ellipse(ex + sx * 1.2, by - 0.2, 3.8, 2.8, rot=sx * 18),
                    ellipse(ex + sx * 4.6, by + 1.6, 3.2, 2.3, rot=sx * 35),
                    ellipse(ex + sx * 6.6, by + 3.6, 2.0, 1.6, rot=sx * 45)], C("grey_hi"), ow=1, shade=False)
            h.line([(ex - sx * 2.0, by - 0.8), (ex + sx * 1.5, by - 0.4), (ex + sx * 4.5, by + 1.4)], 0.9, C("grey"))
        else:
            h.line([(ex - sx * 3, ey - 6.5 - b), (ex + sx * 3.5, ey - 5.5 - b * 0.4)], 2.0, C("grey_hi"))
    m = p["mouth"]
    my = hy + 19.5
    if m.startswith("talk"):
        # talking with a smile: the corners turned up, the lower lip a
        # round bowl, the tongue in the bottom of it
        w, hh, up_ = {"talk": (5.4, 3.4, 1.4), "talk_wide": (6.4, 4.6, 1.6), "talk_small": (4.4, 2.4, 1.2)}[m]
        top = [(-w, my - up_), (-w * 0.5, my + 0.1), (0, my + 0.5), (w * 0.5, my + 0.1), (w, my - up_)]
        bowl = [(w * math.cos(math.radians(a)), my + 0.3 + hh * math.sin(math.radians(a))) for a in range(15, 170, 12)]
        mo = h.part(top + bowl, C("dark"), ow=1, shade=False)
        h.fill(ellipse(0, my + 0.4 + hh * 0.75, w * 0.6, hh * 0.45), C("tongue"), clip=mo)
        for sx in (-1, 1):
            h.line([(sx * (w + 0.2), my - up_ - 0.3), (sx * (w + 1.6), my - up_ - 1.2)], 1.1, C("ink"))
    elif m in ("open", "wide", "o"):
        # the mouth open on the muzzle, under the nose and clear of the
        # chin: a dark inside, the tongue in the bottom of it
        w, hh = {"open": (5.0, 3.4), "wide": (5.8, 3.9), "o": (3.8, 3.8)}[m]
        mo = h.part(ellipse(0, my + 1, w, hh), C("dark"), ow=1, shade=False)
        h.fill(ellipse(0, my + 1 - hh * 0.35, w * 0.7, hh * 0.4), C("mouth"), clip=mo)
        h.fill(ellipse(0, my + 1 + hh * 0.6, w * 0.75, hh * 0.55), C("tongue"), clip=mo)
    else:
        h.line([(-4.5, my - 0.5), (0, my + 1.2), (4.5, my - 0.5)], 1.6, C("ink"))
    h = h.translate(-tw, 0)
    # the bowler hat, set square on his head; the felt catches the light
    # along the brim and the crown's edge.  Tipped, it is lifted by the
    # near edge of its brim and pivots up off the far side of his head
    tl, ta = p["hat_tip"]
    hat = h.translate(0, -tl).rotate(ta, -13, hy - 23) if (tl or ta) else h
    brim = hat.part(ellipse(0, hy - 21, 23, 4.8), C("black"), shade=False)
    hat.fill(ellipse(0, hy - 23.5, 21, 2.4), C("black_hi"), clip=brim)
    crown = hat.part(ellipse(0, hy - 25, 14.5, 13.5, a0=180, a1=360), C("black"), shade=False)
    hat.fill(ellipse(-3, hy - 28, 13.5, 11.5, a0=180, a1=360), C("black_hi"), clip=crown)
    hat.fill(ellipse(0.5, hy - 26, 13, 11, a0=180, a1=360), C("black"), clip=crown)
    hat.fill(ellipse(-7, hy - 33, 3, 2.2), C("grey"), clip=crown)
    hat.fill(rect(-14.5, hy - 28, 14.5, hy - 24), C("bookcover"))

    # the left paw closes round the crook.  The crook is fixed to the
    # ground and the shoulders lean with the body, so the arm reaches for
    # the crook as seen from the leaning body and the paw always holds it;
    # the elbow bows out away from the body
    def on_body(q):
        r = math.radians(p["lean"])
        x, y = q[0] - hp * 3, q[1] + 30 + rise + lg
        return (math.cos(r) * x + math.sin(r) * y, -math.sin(r) * x + math.cos(r) * y - 30)
    ln = math.hypot(foot[0] - crook[0], foot[1] - crook[1]) or 1.0
    grip0 = (crook[0] + (foot[0] - crook[0]) / ln * p["slide"], crook[1] + (foot[1] - crook[1]) / ln * p["slide"])
    hnd = on_body((grip0[0] + 1, grip0[1] - 5))
    if p["cane_bow"] is None:
        e = _cane_elbow(s0, hnd, p["cane_arm"])
    else:
        e = _cane_bend(s0, hnd, p["cane_bow"])
    if p["cane_over"]:
        # hanging down his side in front of the body, outlined against it,
        # growing out of the round of the shoulder
        _blend_shoulder(up, body, _soft_arm(up, s0, e, hnd), s0, r=7.0)
    else:
        # the upper arm comes out from under the body's outline
        _blend_shoulder(up, body, _soft_arm(up, s0, e, hnd, below=body), s0)
    # the forearm comes down in front of the crook to the fist
    _grip(c, grip0)
    arm_r = p["arm_r"]
    brim_at = (21.5, hy - 20.5)
    if hat is not h:
        # the paw goes to the hat's brim wherever the hat has got to
        a, b, cc, dd, ee, f = up.m
        x, y = hat.map(brim_at)
        x, y = x - cc, y - f
        det = a * ee - b * dd
        if p["brim_hold"]:
            # the wrist above the brim's edge, where the paw comes down onto it
            x, y = hat.map((brim_at[0] + 1.0, brim_at[1] - 8.0))
            x, y = x - cc, y - f
        arm_r = ("to", (ee * x - b * y) / det, (a * y - dd * x) / det + (0.0 if p["brim_hold"] else 5.5), 1)
    l1, l2 = p["arm_len"]
    if p["chin"] is not None:
        # the elbow hangs at his side and the forearm comes up across the
        # chest to the paw under his chin
        a, b, cc, dd, ee, f = up.m
        x, y = h.map((p["chin_x"], hy + 23))
        x, y = x - cc, y - f
        det = a * ee - b * dd
        cw = ((ee * x - b * y) / det, (a * y - dd * x) / det)
        e = (s1[0] + math.sin(math.radians(p["chin"])) * l1, s1[1] + math.cos(math.radians(p["chin"])) * l1)
        whole = _soft_arm(up, s1, e, cw, below=_shoulder(up, body, s1, e), near=1.15)
        _blend_shoulder(up, body, whole, s1)
        _forearm_over(up, s1, e, cw, whole, near=1.15)
        chin_paw(up.translate(*cw).scale(1.12).translate(-cw[0], -cw[1]), cw,
                 math.degrees(math.atan2(cw[0] - e[0], cw[1] - e[1])))
        return {}
    e, hnd = limb_points(s1, arm_r, l1, l2 * p["fore"])
    if hat is not h and p["tip_elbow"] is not None:
        # the elbow stands out and up at his side and the forearm bends
        # back in over the top to the brim
        hnd = (arm_r[1], arm_r[2])
        e = (s1[0] + p["tip_elbow"][0], s1[1] + p["tip_elbow"][1])
    # a paw resting on the belly comes in front of it, the arm out of the shoulder
    under = _shoulder(up, body, s1, e) if (p["both_hands"] or p["arm_over"]) else body
    whole = _soft_arm(up, s1, e, hnd, below=under, near=p["near"])
    _blend_shoulder(up, body, whole, s1)
    if p["arm_over"]:
        # the forearm folded up in front of the upper arm and the chest
        # keeps its own outline against them
        _forearm_over(up, s1, e, hnd, whole, near=p["near"])
    d = math.degrees(math.atan2(hnd[0] - e[0], hnd[1] - e[1]))
    if hat is not h and p["brim_hold"]:
        brim_hold(hat, (brim_at[0] - 1.5, brim_at[1] - 0.5))
    elif hat is not h:
        brim_grip(hat, brim_at)
    elif p["aim"]:
        hk = p["hand_k"]
        aiming_hand(up.translate(*hnd).scale(hk).translate(-hnd[0], -hnd[1]), hnd, p["finger_a"])
    elif p["finger"]:
        hk = p["hand_k"]
        tip = pointing_hand(up.translate(*hnd).scale(hk).translate(-hnd[0], -hnd[1]), hnd, d, p["finger_a"],
                             reach=p["reach"])
        if p["taps"]:
            # three short strokes fanning out above the fingertip (in frame pixels)
            r = c.root
            k = c.unit()
            for a in (-50, 0, 50):
                v = math.radians(p["finger_a"] + a)
                q0 = (tip[0] + math.sin(v) * 6 * k, tip[1] + math.cos(v) * 6 * k)
                q1 = (tip[0] + math.sin(v) * 11 * k, tip[1] + math.cos(v) * 11 * k)
                r.part(stroke([q0, q1], 1.2 * k), C("offwhite_sh"), ow=1, shade=False)
        if p["wag"]:
            # a short arc either side of the fingertip, on the path it
            # swings along as it wags to and fro about the paw
            r = c.root
            k = c.unit()
            v = math.radians(p["finger_a"])
            rad = 19 * p["hand_k"] * k
            o = (tip[0] - math.sin(v) * rad, tip[1] - math.cos(v) * rad)
            for sd in (-1, 1):
                arc = []
                for t in range(6):
                    a = v + sd * math.radians(17 + t * 4)
                    arc.append((o[0] + math.sin(a) * (rad + 1.5 * k), o[1] + math.cos(a) * (rad + 1.5 * k)))
                r.part(stroke(arc, 1.1 * k), C("offwhite_sh"), ow=1, shade=False)
    elif p["explain"]:
        hk = p["hand_k"]
        explain_hand(up.translate(*hnd).scale(hk).translate(-hnd[0], -hnd[1]), hnd, d)
    elif p["both_hands"]:
        _paw(up, hnd, d)
    else:
        _fist(up, hnd, d)
    return {}


def draw_side(ctx):
    """Side view facing right: the stocky body, the tapering striped snout
    with the black nose at its tip, the bowler hat, the stick in front."""
    c = ctx
    g = C("grey")
    for x, col in ((-6, C(LIMB)), (8, C(LIMB))):
        c.part(ellipse(x, -13, 10, 14), col)
        c.part(ellipse(x + 5, -4, 12, 6), C("black"), shade=False)
    c.part(ellipse(-26, -40, 8, 5, rot=-30), g, shade=False)            # a short tail
    body = c.part(ellipse(0, -52, 27, 36), g, hi=[ellipse(-12, -68, 6, 10, rot=25)])
    c.fill(ellipse(14, -70, 10, 10), C("grey_hi"), clip=body)
    hy = -102
    c.part([(-9, -84), (11, -84), (12, hy + 14), (-8, hy + 12)], g, shade=False)       # the neck
    head = c.part(ellipse(2, hy, 20, 19), C("offwhite_sh"), shade=False)
    snout = c.part(capsule((10, hy + 2), (34, hy + 10), 11, 5), C("offwhite_sh"), shade=False, below=head)
    face = head | snout if head is not None else None
    c.fill(ellipse(4, hy + 10, 12, 8), C("grey_hi"), clip=face)                   # the jowl
    c.fill([(-6, hy - 18), (8, hy - 16), (36, hy + 6), (34, hy + 11), (16, hy + 6), (-4, hy - 4)], C("black"),
           clip=face)
    c.fill([(-4, hy - 20), (10, hy - 18), (38, hy + 4), (36, hy + 6), (8, hy - 14)], C("offwhite"), clip=face)
    c.fill(ellipse(37, hy + 8, 3.6, 3.2), C("ink"))
    c.fill(circle(16, hy - 4, 2.6), C("offwhite"))
    c.fill(circle(16.8, hy - 3.6, 1.6), C("ink"))
    c.line([(28, hy + 14), (22, hy + 14)], 1.6, C("ink"))
    c.part(circle(-8, hy - 14, 6), C("offwhite_sh"), shade=False)
    c.fill(circle(-8, hy - 13.5, 3.4), C("black"))
    c.part(ellipse(2, hy - 19, 22, 4.5), C("black"), shade=False)
    c.part(ellipse(0, hy - 23, 14, 13, a0=180, a1=360), C("black"), hi=[ellipse(-6, hy - 31, 4, 3)])
    c.fill(rect(-14, hy - 26, 14, hy - 22), C("bookcover"))
    c.part(stroke([(42, -2), (38, -46)], 3.2), C("wood"), shade=False)
    c.part(stroke([(38, -46), (37, -54), (31, -58), (25, -55), (24, -48)], 3.2), C("wood"), shade=False)
    e, h = limb_points((4, -74), ("to", 34, -60, 1), 18, 18)
    _arm(c, (4, -74), e, h)
    _grip(c, (33, -55))
    return {}
