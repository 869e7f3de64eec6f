"""What every frame shows: one pose per frame, drawn by the shared character
routines.  Each set is a function returning, for frame k (1-based), the draw
callable and the placement options for artlib.render."""

import math

from artlib import C, Canvas, bezier, capsule, circle, ellipse, limb_points, measure, rect, render, rrect, stroke
import catalogue
from characters import (brovin, butterflies, kibby, mordle, ostrel, pelvin, querrin, snibbet,
                        wobbin, zindle)

SETS = {}


def frameset(base):
    def reg(fn):
        SETS[base] = fn
        return fn
    return reg


def render_frame(base, fid, w, h):
    k = fid - base
    draw, opts = SETS[base](k)
    opts = dict(opts)
    opts.setdefault("box", catalogue.BOX[base])
    return render(w, h, draw, **opts)


def pose(fn, **kw):
    return lambda ctx: fn(ctx, **kw)


def strip_ground(base, margin, ks=None):
    """The ground line of a set whose frames a scene draws from one top
    line along a strip: as far below the top as the shortest of the
    standing frames (ks, default all) allows, so the feet stay on one
    line on the screen from frame to frame."""
    sizes = catalogue._SIZES[base]
    return min(sizes[k - 1][1] for k in (ks or range(1, len(sizes) + 1))) - margin


# --- Wobbin ---------------------------------------------------------------

@frameset(3000)
def wobbin_dance(k):
    # an eight-count: arms up, kick, twirl, a leap, sway; one scale
    # throughout, each pose shaped to its frame's width, the lower foot on
    # the frame's bottom centre.  The frames hang from the top of the strip,
    # so the short ones (4, 5, 8) show him higher up: those are the leap and
    # the kick, in the air with both feet off the ground (toes pointed), and
    # the kick in 2 is a hop inside its frame.  Every count moves the whole
    # body: the knees give under the weight, the hips swing over the
    # standing foot and the free foot steps, lifts or kicks.
    G = dict(dance_legs=True, eyes="happy", neck_scarf=True)
    P = {
        # arms up: a bounce on the left foot, the right one stepping out on its toes
        1: dict(arm_l=(-130, -170), arm_r=(135, 172), hips=(-3, 3), leg_l=(-28, 8), leg_r=(48, 18),
                lean=3, tilt=-6, mouth="grin", scarf=40),
        # kick: a hop off the left foot, the right leg kicked out to the side
        2: dict(arm_l=(-125, -165), arm_r=(60, 105), hips=(-3, 0), leg_l=(-25, 20), leg_r=(75, 55),
                lean=-6, tilt=-6, mouth="grin", scarf=60, hop=14),
        # twirl: up on the toes of his left foot, the right knee drawn up
        # across him
        3: dict(arm_l=(-120, -165), arm_r=(95, 40), hips=(4, -2), leg_l=(18, -6),
                leg_r=(72, -25), knee_up=(False, True), turn=0.6, lean=-5, tilt=8, mouth="open",
                scarf=90),
        # ... and out of it into a leap: knees flung out to the sides, paws up
        4: dict(arm_l=(-115, -170), arm_r=(115, 170), hips=(0, -6), leg_l=(-85, -25),
                leg_r=(85, 25), turn=-0.5, tilt=-8, mouth="open", scarf=100),
        # sway on the way down: hips swung out, the right toe reaching for
        # the ground, the left foot flicked up behind
        5: dict(arm_l=(-115, -150), arm_r=(125, 160), hips=(6, -6), leg_l=(-62, -40),
                leg_r=(18, 4), lean=-10, tilt=-8, mouth="grin", scarf=20),
        # landed on the right foot, the left knee coming up
        6: dict(arm_l=(-120, -160), arm_r=(135, 170), hips=(3, 0), leg_l=(-75, 15), leg_r=(4, -8),
                knee_up=(True, False), lean=6, tilt=6, mouth="open", scarf=85),
        # the big step: the right leg swung out, leaning away from it
        7: dict(arm_l=(-140, -175), arm_r=(95, 130), hips=(-4, 3), leg_l=(-25, 5),
                leg_r=(65, 95), turn=-0.3, lean=-10, tilt=-8, mouth="grin", scarf=22),
        # a hop with a kick to the front, the sole to the viewer, paw on hip
        8: dict(arm_l=(-120, -160), arm_r=("to", 32, -38, -1), hips=(-3, -5), leg_l=(-30, 15),
                leg_r=(40, 70), soles=(False, "plain"), lean=-7, tilt=-8, mouth="grin", scarf=60),
    }[k]
    P = dict(G, **P)
    if k == 3:
        # the spin: a swish sweeping round his right side under the knee
        # he draws up, and a shorter one outside it
        P["behind"] = _swishes(((2, -30, 46, 30, -35, 58), (2, -30, 55, 35, -15, 45)))
    w, h = catalogue._SIZES[3000][k - 1]
    hop = P.pop("hop", 0)
    # centre the pose's own width in the frame, so a reach to one side
    # shifts him a little rather than cutting the paw off
    x0, _, x1, _ = measure(lambda c: wobbin.draw(c, **P))
    sc = 0.97
    # the lower foot stands on the ground line (bent knees lift the feet
    # off his origin)
    hx, hy = P.get("hips", (0, 0))
    foot = max(limb_points((sx * 12 + hx, -24 + hy), P[key], 11, 11)[1][1]
               for sx, key in ((-1, "leg_l"), (1, "leg_r")))
    y = h - 13 - hop - foot * sc
    return pose(wobbin.draw, **P), dict(scale=sc, at=(w / 2 - (x0 + x1) / 2 * sc, y), fit=False)


def _swishes(arcs):
    def f(u):
        # speed lines: smooth arcs of one even width, drawn behind him so
        # they come out from round his body
        for cx, cy, rx, ry, a0, a1 in arcs:
            pts = [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
                   for a in range(int(a0), int(a1) + 1, 2)]
            u.part(stroke(pts, 1.4), C("offwhite"), ow=1, shade=False)
    return f


@frameset(3100)
def wobbin_balloon(k):
    def draw(ctx):
        # he hangs by his raised right paw, his weight swinging him in under
        # the grip; the string runs from the paw up to the balloon's knot
        hand = (42, -94)
        hang = ctx.rotate(-22, *hand)
        knot = (22, -196)
        bx, by = 20, -252
        ctx.part(stroke(bezier(hand, (24, -124), (34, -160), knot, n=20), 0.9), C("offwhite_sh"), ow=1,
                 shade=False)
        tail = [hang.map(q) for q in ((42, -94), (46, -82), (42, -74), (46, -66))]
        ctx.part(stroke(tail, 0.8), C("offwhite_sh"), ow=1, shade=False)
        ctx.part(ellipse(bx, by, 47, 55), C("red"), hi=[ellipse(bx - 20, by - 24, 9, 16, rot=25)])
        ctx.fill(ellipse(bx - 28, by - 2, 3, 5, rot=20), C("red_hi"))
        ctx.part([(knot[0] - 6, knot[1] + 2), (knot[0] + 6, knot[1] + 2), (knot[0] + 2, knot[1] - 7),
                  (knot[0] - 2, knot[1] - 7)], C("red_sh"), shade=False)
        wobbin.draw(hang, arm_r=("to", hand[0], hand[1], 1), arm_l=(-75, -115), leg_l=(-10, 4),
                    leg_r=(28, -6), feet="dangle", eyes="happy", mouth="grin", scarf=50, tilt=8,
                    squash=1.04, reach_r=1.45)
    return draw, dict(scale=1.08, anchor=(0.5, 0.0), margin=2)


@frameset(10000)
def wobbin_thinking(k):
    # 1: chin propped on one paw, the other paw on his hip, elbow out;
    # 2: he taps a finger on his temple, eyes rolled up to where the
    # thought is, the free arm hanging loose at his side
    if k == 1:
        P = dict(arm_r=("to", 7, -55, 1), reach_r=1.2, arm_l=("to", -29, -31, -1), reach_l=1.15,
                 eyes="up", look=(-1.2, 0), mouth="hmm", brows="think", tilt=-6, lean=-2,
                 leg_l=(-5, 0), leg_r=(8, 2), scarf=22, scarf_len=10)
        top = None
    else:
        # the whole of him puzzles it over: the head tipped towards the
        # paw scratching the side of it, the other paw rubbing his tummy,
        # his weight rocked over onto the right foot, the left heel up
        e, h = (36, -64), (32, -81)
        P = dict(arm_r=("to",) + h, elbow_r=e, arm_l=("to", -12, -40), elbow_l=(-30, -45), soft_l=True,
                 eyes="up", look=(1.2, -0.2), mouth="hmm", brows="think", tilt=12, lean=-3,
                 dance_legs=True, hips=(3, 2), leg_l=("to", -11, -8, -1), leg_r=("to", 14, -2, 1),
                 scarf=22, scarf_len=10)
        top = _scratch_paw(e, h, _scratch_marks(41, -87))
    P["top"] = top
    return pose(wobbin.draw, **P), dict(scale=1.05)


def _scratch_paw(e, h, then=None):
    """Over the mitt of a forearm running from e to h: the paw curled on
    his head, the backs of three bent fingers across its tip, each with
    its own line, and the thumb tucked under."""
    def f(u):
        dx, dy = h[0] - e[0], h[1] - e[1]
        L = math.hypot(dx, dy) or 1.0
        d = (dx / L, dy / L)
        n = (-d[1], d[0])
        ang = math.degrees(math.atan2(d[1], d[0]))
        fur = C("chestnut")
        c0 = (h[0] + d[0] * 2.5, h[1] + d[1] * 2.5)
        u.part(ellipse(c0[0] + n[0] * 5.5, c0[1] + n[1] * 5.5, 4.2, 3.4, rot=ang + 30), fur, shade=False)
        u.part(ellipse(c0[0], c0[1], 8.2, 7.6, rot=ang), fur, shade_amt=0.1)
        for t in (4.6, 0.0, -4.6):
            q = (c0[0] + d[0] * 6.2 + n[0] * t, c0[1] + d[1] * 6.2 + n[1] * t)
            u.part(circle(q[0], q[1], 3.6, n=14), fur, ow=1, shade=False)
        if then:
            then(u)
    return f


def _scratch_marks(x, y):
    def f(u):
        # two little curved strokes by the fingers: scratch, scratch
        for dx, dy in ((0, -5), (1, 4)):
            arc = bezier((x + dx - 1, y + dy - 3), (x + dx + 2, y + dy - 1), (x + dx + 2, y + dy + 2.5), n=6)
            u.part(stroke(arc, 1.3), C("offwhite"), shade=False)
    return f


@frameset(11000)
def wobbin_exercise(k):
    # he stands ready and throws his arms up ("Hup!"), then folds down to
    # his toes ("Two!"), all from the same quarter
    if k in (1, 2):
        F = dict(turn=0.85, tilt=-6, scarf=20)
        if k == 1:
            F.update(arm_l=(-20, 8), arm_r=(20, -8), eyes="open", mouth="smile", turn=0.45)
        else:
            F.update(arm_l=(-146, -166), arm_r=(146, 166), mouth="open", eyes="happy", squash=1.04,
                     reach_l=1.12, reach_r=1.12, leg_l=(-4, 0), leg_r=(4, 0))
        return pose(wobbin.draw, **F), dict(scale=1.2, at=(62, 199.5))
    # the bend, still facing us on the same feet: he bows forward towards
    # us, the head hanging lower each time in front of his round back, the
    # arms coming down either side of it; the head tipped a little to one
    # side and the scarf's ends swinging as he goes
    B = {
        # on the way down: the head bowed to chest height over his tummy,
        # the paws sliding down to his knees
        3: dict(back=(0.0, -82.0, 30.0, 24.0), chest=(0.0, -42.0, 25.0, 20.0), tummy=(0.0, -36.0, 16.0, 11.0),
                shoulders=((-25.0, -56.0), (25.0, -55.0)), elbows=((-31.0, -38.0), (31.0, -37.0)),
                wrists=((-18.0, -23.0), (18.0, -21.0)), head=(0.0, -64.0), tilt=3.0, tip=0.7, look=(0.0, 2.0),
                mouth="set", knees=(14.5, -13.0), tails=((24.0, 9.0), (12.0, 7.5)), arm_w=0.8),
        # touching his toes: the legs straight, the head down over his
        # thighs, the paws on his feet
        4: dict(back=(0.0, -72.0, 41.0, 25.0), shoulders=((-22.0, -60.0), (22.0, -59.0)),
                elbows=((-33.0, -38.0), (33.0, -37.0)), wrists=((-26.0, -17.0), (26.0, -16.0)),
                head=(0.0, -48.0), tilt=4.0, tip=1.3, face=(14.0, 0.58), look=(0.0, 3.0),
                tails=((12.0, 9.0), (0.0, 7.5))),
        # deepest: folded right over at the hips, his bottom the top of him,
        # the head hanging between the arms at his knees, eyes screwed shut
        5: dict(back=(0.0, -70.0, 42.0, 27.0), shoulders=((-22.0, -55.0), (22.0, -54.0)),
                elbows=((-34.0, -34.0), (34.0, -33.0)), wrists=((-27.0, -15.0), (27.0, -14.0)),
                head=(0.0, -39.0), tilt=5.0, tip=1.8, face=(12.0, 0.62), eyes="squeeze", mouth="flat",
                strain=True, sweat=(48.0, -47.0), knot=(-7.0, 21.0), tails=((22.0, 14.0), (10.0, 12.0))),
    }[k]
    return pose(wobbin.draw_toe_touch, **B), dict(scale=1.2, at=(62, 199.5))


def _pot_front(cx, cy, s):
    def f(u):
        # a soft shadow on his fur under the pot, so it reads as hugged
        # against him, not set into him
        u.fill(ellipse(cx + 3, cy + 2, 19 * s, 15 * s), C("chestnut_sh"))
        wobbin.honey_pot(u, cx, cy, s)
    return f


def _pot_lip(cx, cy, s, paw, dipped=False):
    def f(u):
        # the near wall of the pot again, round the paw dipped into it
        wobbin.honey_pot(u, cx, cy, s, front_only=circle(paw[0], paw[1] + 4, 10), dipped=dipped)
    return f


def _honey_paw(x, y, drip=1.0):
    def f(u):
        # honey over the tips of the paw held up at (x, y), a drop of it
        # running down the outside of the paw
        u.part(ellipse(x - 0.5, y - 9.5, 7.5, 4.2, rot=-10), C("honey"), ow=1, shade=False,
               hi=[ellipse(x - 3, y - 11, 2.5, 1.2)])
        if drip > 0:
            d = 6 * drip
            u.part(capsule((x + 5.5, y - 8), (x + 6.5, y - 8 + d), 1.6, 1.6), C("honey"), ow=1, shade=False)
            u.part(circle(x + 6.5, y - 7 + d, 2.3, n=12), C("honey"), ow=1, shade=False)
    return f


def _honey_smear_at(e, h):
    """What the lick left on a paw whose forearm runs from e to h: a thin
    smear of honey across the tips of the fingers, no drip."""
    def f(u):
        dx, dy = h[0] - e[0], h[1] - e[1]
        L = math.hypot(dx, dy) or 1.0
        d = (dx / L, dy / L)
        rot = math.degrees(math.atan2(d[1], d[0])) + 90
        c0 = (h[0] + d[0] * 8.5, h[1] + d[1] * 8.5)
        u.part(ellipse(c0[0], c0[1], 4.2, 1.6, rot=rot), C("honey"), ow=1, shade=False)
    return f


# the pot hugged at his chest when he stands, sat in his lap when he sits
STAND_POT = (0, -36, 1.1)
SIT_POT = (0, -17.5, 1.1)


@frameset(13000)
def wobbin_honey_standing(k):
    # on his feet, the pot hugged to his chest; the right paw dips, lifts
    # the honey to his mouth, and he licks and chews, his weight rocking
    # from foot to foot
    cx, cy, s = STAND_POT
    # the hugging arms round at the elbow
    hug_r = dict(arm_r=("to", 24, -35), elbow_r=(31, -46))
    rim = cy - 13 * s
    # the legs reach for their spots on the ground from wherever the hips
    # have swayed to, so the standing knee gives and the free heel lifts
    P = {
        1: dict(hug_r, eyes="happy", mouth="grin", hips=(0, 1), legs=((-12, -2), (12, -2)), tilt=-4),
        # leaning over the pot to dip: his weight swung onto the left foot,
        # that leg straight, the right knee giving and its heel up
        2: dict(arm_r=("to", 12, rim - 1), elbow_r=(29, -46), soft_r=[(20, -55)], look=(-0.4, 1.6), mouth="o",
                tilt=-4, lean=3,
                hips=(-6, 2), legs=((-17, -2), (8, -11)), top=_pot_lip(cx, cy, s, (3, rim))),
        # the paw lifted at his side, elbow down: the hips swung over onto
        # the right foot, the left heel up
        3: dict(arm_r=("to", 21, -62), elbow_r=(28, -46), sh_r=(26, -56), look=(1.6, 0.4), mouth="open",
                top=_honey_paw(20, -64, 1.6), tilt=4, lean=-2, hips=(4, 2), legs=((-9, -11), (16, -2))),
        # settling back into the lick: both knees giving, the weight low
        4: dict(arm_r=("to", 15, -61), elbow_r=(26, -47), sh_r=(26, -56), eyes="closed", mouth="lick",
                top=_honey_paw(12, -64, 0.8),
                tilt=-7, lean=-4, hips=(1, 6), legs=((-15, -2), (16, -2))),
        # chewing, hips rocked back to the left, the right heel easing up
        5: dict(hug_r, eyes="happy", mouth="chew", tilt=6, lean=3, hips=(-5, 2),
                legs=((-16, -2), (9, -10))),
    }[k]
    (lx, ly), (rx, ry) = P.pop("legs")
    P.update(dance_legs=True, leg_l=("to", lx, ly, -1), leg_r=("to", rx, ry, 1))
    P.update(arm_l=("to", -24, -35), elbow_l=(-31, -46), tummy=False, front=_pot_front(cx, cy, s))
    return pose(wobbin.draw, **P), dict(scale=1.28, at=(62.5, 181 - 13), fit=False)


def _sit_still(lean, sq=1.0, hip_y=-14.0):
    """For a sitting pose whose upper body leans (and bobs) about the hips:
    a function taking a point fixed on the ground (on the pot in his lap)
    into the leaning body's own coordinates, and a wrapper that draws a
    callback back in the ground's coordinates, so the pot stays put."""
    r = math.radians(-lean)
    c, s = math.cos(r), math.sin(r)

    def pt(x, y):
        dx, dy = x, y - hip_y
        x, y = c * dx - s * dy, s * dx + c * dy
        return x * math.sqrt(sq), hip_y + y / sq

    def still(f):
        if f is None:
            return None
        return lambda u: f(u.squash(1.0 / sq, 0, hip_y, sx=math.sqrt(sq)).rotate(-lean, 0, hip_y))
    return pt, still


@frameset(15000)
def wobbin_honey_sitting(k):
    # sat on the ground, legs out in front, the pot in his lap between
    # them; his tummy shows above it.  The pot and the paws on it stay put
    # while the body above the hips leans and bobs over it
    cx, cy, s = SIT_POT
    rim = cy - 13 * s
    P = {
        1: dict(look=(0.3, 1.4), mouth="smile", tilt=-3),
        # leaning over towards the pot, the head tipped down to it, the
        # elbow out at his side and the forearm reaching in over the rim
        2: dict(arm_r=(13, -33), elbow_r=(30, -37), soft_r=[(20, -38)], look=(-0.4, 1.8), mouth="o",
                tilt=7, lean=5, nod=2.5, up_squash=0.97, fixed_r=True,
                top=_pot_lip(cx, cy, s, (7, rim), dipped=True)),
        # leaning into the lick, the head tipped to the paw
        3: dict(arm_r=("to", 15, -56), elbow_r=(26, -39), sh_r=(25, -47), eyes="closed", mouth="lick",
                top=_honey_paw(13, -59), tilt=-8, lean=4),
        # the paw brought back down by his chin, elbow tucked at his side;
        # he bobs down on his seat as he chews
        4: dict(arm_r=("to", 21, -55), elbow_r=(28, -38), sh_r=(25, -47), eyes="happy", mouth="chew", tilt=-6,
                lean=-2, up_squash=0.94, top=_honey_smear_at((28, -38), (21, -55))),
        # sitting back, patting his full tummy above the pot, which stays in his lap
        5: dict(arm_r=("to", 13, -40), elbow_r=(29, -35), soft_r=True, eyes="happy", mouth="grin", lean=-5,
                tilt=-4, up_squash=1.01, nod=-2, tummy=(0, -40, 17, 12)),
        # the head tipped contentedly the other way
        6: dict(eyes="closed", mouth="smile", tilt=10, lean=3, fixed_r=True),
    }[k]
    if k in (1, 6):
        P["arm_r"] = (24, -22)
    lean, sq = P.get("lean", 0.0), P.get("up_squash", 1.0)
    pt, still = _sit_still(lean, sq)
    # the paws on the pot are held where the pot is
    P["arm_l"] = ("to",) + pt(-24, -22) + (-1,)
    if P.pop("fixed_r", False) or k in (1, 6):
        P["arm_r"] = ("to",) + pt(*P["arm_r"]) + ((1,) if k in (1, 6) else ())
        if "elbow_r" in P:
            P["elbow_r"] = pt(*P["elbow_r"])
            P["soft_r"] = [pt(*v) for v in P["soft_r"]]
        if k == 2:
            P["top"] = still(P["top"])
    P.setdefault("tummy", (0, -41, 15, 10))
    P.update(sit="wide", front=still(_pot_front(cx, cy, s)), neck_scarf=True)
    return pose(wobbin.draw, **P), dict(scale=1.18, at=(67.5, 146 - 5), fit=False)


# --- Zindle -------------------------------------------------------------

ZINDLE_SCALE = 0.9


def _fit_spring(w, h, P, scale=ZINDLE_SCALE, margin=2, gap=0):
    """Spring length that makes the pose exactly as tall as its frame (less
    a gap under it while he is in the air): the frame heights are the jump's
    squash and stretch, carried by the tail."""
    lo, hi = 20.0, 420.0
    want = h - 2 * margin - 4 - gap

    def tall(L):
        x0, y0, x1, y1 = measure(lambda c: zindle.draw(c, **dict(P, spring=L)))
        return (y1 - y0) * scale
    if tall(lo) > want:
        return lo
    for _ in range(30):
        mid = (lo + hi) / 2
        if tall(mid) > want:
            hi = mid
        else:
            lo = mid
    return lo


def _fit_flat(w, h, P, scale=ZINDLE_SCALE, margin=2):
    """How far the whole figure squashes to be exactly as tall as its frame."""
    want = h - 2 * margin - 4
    lo, hi = 0.3, 1.0
    for _ in range(30):
        mid = (lo + hi) / 2
        x0, y0, x1, y1 = measure(lambda c: zindle.draw(c, **dict(P, flat=mid)))
        if (y1 - y0) * scale > want:
            hi = mid
        else:
            lo = mid
    return lo


def _dust(c, x, y, s):
    """Little puffs kicked up where the spring leaves or meets the ground."""
    for dx, r in ((-1, 5), (1, 4.5)):
        for j in range(2):
            c.part(circle(x + dx * (20 + j * 9) * s, y - 4 - j * 2, r - j), C("offwhite_sh"), ow=1, shade=False)


_ZINDLE_TAIL = 104.0


def _zindle_squat(w, h, scale=ZINDLE_SCALE, draw=zindle.draw_crouch, tall=None, **kw):
    """The low squat, flattened just enough to be as tall as its frame (or
    as tall pixels, when he crouches lower than the frame is high)."""
    want = (h if tall is None else tall) - 2 * 2 - 4
    lo, hi = 0.4, 1.0
    for _ in range(30):
        mid = (lo + hi) / 2
        x0, y0, x1, y1 = measure(lambda c: draw(c, flat=mid, **kw))
        if (y1 - y0) * scale > want:
            hi = mid
        else:
            lo = mid
    kw["flat"] = lo
    x0, y0, x1, y1 = measure(lambda c: draw(c, **kw))
    if (x1 - x0) * scale > w - 8:
        raise ValueError("zindle squat does not fit its frame (%.0f wide)" % ((x1 - x0) * scale))
    return (lambda c: draw(c, **kw)), dict(scale=scale, anchor=(0.5, 1.0), margin=2, fit=False)


@frameset(1000)
def zindle_jump(k):
    # one scale throughout: a crouch is a pose with the spring wound tight
    # and the body squashed, a stretch is the tail uncoiling and the body
    # drawn out long.  Wound up he squats low on his wound-down tail,
    # hands on his knees, and lands back on it; he flings
    # his arms up as the spring lets go, pushes off with straight legs and
    # pointed toes, lets the legs trail, tucks at the top, then reaches
    # down for the ground with spread toes and soaks up the landing
    P = {
        2: dict(coils=3, radius=22, knees=1.6, body=0.8, widen=1.12, sink=3, look=(0.3, -1), crest=0.8,
                arm_l=(-25, 20), arm_r=(25, -20), mouth="grin", lean=-3),
        # the spring lets go: up on straight legs, arms flung up and out
        3: dict(coils=4, radius=17, knees=0.0, hips=25, body=1.14, arm_l=(-118, -150), arm_r=(98, 112),
                mouth="glee", eyes="wide", look=(0.4, -1.2), tilt=-10, taper=0.8),
        # the launch: stretched out long, both arms thrown up in a wide V
        # behind his head, clear of the snout and the crest, the legs
        # trailing nearly straight below, toes pointed
        4: dict(coils=2, radius=24, curl=0.3, body=1.2, hips=14, leg_l=(-36, 12), leg_r=(34, -12), foot_l=-14, foot_r=10,
                arm_l=(-112, -150), arm_r=(102, 156), arm_reach=1.55, arms_behind=True, sink=5, mouth="glee", eyes="wide",
                look=(0.3, -1.4), lean=6, tilt=-8, taper=0.4, trail=-30, swing=1.5, airborne=True, tube=True,
                soft=True, leg_len=1.2),
        # rising: he starts to gather up, the knees coming up and out in
        # front of him, the arms swinging out wide to the sides
        5: dict(coils=2, radius=24, curl=0.45, body=1.06, hips=14, leg_l=(-74, 6), leg_r=(70, -4), foot_l=-24,
                foot_r=22, arm_l=(-100, -122), arm_r=(96, 118), mouth="glee",
                eyes="wide", look=(0.6, -1), lean=4, tilt=-2, taper=0.3, trail=-20, swing=1.3, airborne=True, tube=True),
        # nearly at the top: arms thrown wide, one knee kicked up and out
        6: dict(coils=2, radius=22, curl=0.5, body=1.06, hips=14, leg_l=(-16, 4), leg_r=(110, 30), foot_l=-10,
                foot_r=60, arm_l=(-96, -128), arm_r=(90, 60), mouth="glee", eyes="happy", lean=-4,
                tilt=4, taper=0.3, trail=-12, swing=1.3, airborne=True, tube=True),
        # tucked at the top: knees drawn up and out, paws on the knees,
        # the feet hanging below and the tail trailing loose
        7: dict(tuck=True, mouth="glee", eyes="wide", look=(0.5, 0.5), tube=True, coils=2, radius=22, curl=0.45,
                taper=0.6, trail=-20, swing=2.0, tail_root=(-12, -12), limbs_plain=True, fold=True, body=0.62, widen=1.18,
                leg_l=(-125, 10), leg_r=(125, -10), foot_l=-20, foot_r=20,
                arm_l=(-105, -150), arm_r=(105, 150)),
        8: dict(coils=1.2, radius=10, curl=0.6, body=1.06, hips=14, leg_l=(-42, 2), leg_r=(40, -2), foot_l=-36, foot_r=36,
                arm_l=(-80, -135), arm_r=(80, 135), mouth="o", eyes="wide", look=(0, 1.4), lean=-2,
                tilt=6, taper=0.5, trail=-44, swing=1.3, airborne=True, tube=True, soft=True, leg_len=1.15),
        9: dict(coils=2.0, radius=19, taper=0.85, knees=0.3, hips=24, body=1.05, tail_drop=16, arm_l=(-115, -150),
                arm_r=(115, 150), mouth="grin", eyes="wide", look=(0, 1), tilt=4),
        # the landing: the coil hits the ground and squashes shorter than it
        # was at take-off, spreading wide, his knees folding into it and his
        # arms flung up and out with the jolt
        10: dict(spring=24.0, coils=3, radius=24, knees=2.0, body=0.86, widen=1.12, sink=4, arm_l=(-122, -150),
                 arm_r=(118, 146), arms_behind=True, mouth="open", look=(0, 1)),
    }.get(k)
    if P is not None:
        P["lids_apart"] = True
    gap = {4: 4, 5: 22, 6: 34, 7: 44, 8: 20}.get(k, 0)
    w, h = catalogue._SIZES[1000][k - 1]
    if k in (1, 11):
        # the landing squat is a little wider, the feet further apart
        return _zindle_squat(w, h, **{1: dict(eyes="open", look=(0.5, -1.0), scale=0.82, chest=0.5, knee_up=24.0, sink=8.0, coil_r=15.0, spring=30.0,
                                                shoulder=9.0, hand_up=8.0, feet=36.0),
                                      11: dict(eyes="closed", scale=0.82, tall=60, feet=39.0, coil_r=17.0, knee_up=19.0,
                                                chest=0.5, sink=8.0, spring=24.0, turns=2.0, arm=(11.0, 10.5))}[k])
    if P.get("tube"):
        # the tail pulled out of its coil is one length all the way up and
        # down; the taller frames only leave more air under it
        P.update(spring=60.0, tail_len=_ZINDLE_TAIL)
        x0, y0, x1, y1 = measure(lambda c: zindle.draw(c, **P))
        if (y1 - y0) * ZINDLE_SCALE > h - 8 - gap or (x1 - x0) * ZINDLE_SCALE > w - 4:
            raise ValueError("zindle pose %d does not fit its frame (%.0f x %.0f)" % (k, (x1 - x0) * ZINDLE_SCALE, (y1 - y0) * ZINDLE_SCALE))
    elif "spring" not in P:
        P["spring"] = _fit_spring(w, h, P, gap=gap)
    if k == 2 and P["spring"] <= 24.0:
        # wound tight on the ground: the spring is as short as it goes and
        # the whole of him squashes down to the frame
        P["spring"] = 26.0
        P["flat"] = _fit_flat(w, h, P)
    elif P["spring"] <= 20.0 and not P.get("tube"):
        raise ValueError("zindle pose %d does not fit its frame" % k)

    def draw(c):
        zindle.draw(c, **P)
        if k in (3, 10):
            _dust(c, 0, -5, 1.0)
    if k in (3, 10):
        P_d = dict(P)
        x0, y0, x1, y1 = measure(lambda c: zindle.draw(c, **P_d))
        return draw, dict(scale=ZINDLE_SCALE, fit=False,
                          at=(w / 2 - (x0 + x1) / 2 * ZINDLE_SCALE, h - 2 - 2 - y1 * ZINDLE_SCALE))
    return draw, dict(scale=ZINDLE_SCALE, anchor=(0.5, 0.0 if gap else 1.0), margin=2, fit=False)


def _impact(c, x, y, half):
    """Short strokes fanning out from where the coil hits the ground."""
    for sx in (-1, 1):
        for ang, ln in ((6, 8), (38, 7), (70, 6)):
            a = math.radians(ang)
            x0, y0 = x + sx * half, y - 2
            p0 = (x0 + sx * math.cos(a) * 6, y0 - math.sin(a) * 6)
            p1 = (x0 + sx * math.cos(a) * (6 + ln), y0 - math.sin(a) * (6 + ln))
            c.part(stroke([p0, p1], 1.5, 1.0), C("offwhite_sh"), ow=1, shade=False)


@frameset(1100)
def zindle_bounce(k):
    # he winds his tail into a spring and stands on it.  The spring squashes
    # flat as it hits the ground with his knees folding and his body
    # squashed, shoots long only as it throws him up, and hangs loose under
    # him in the air while his legs kick and then reach for the landing
    P = {
        1: dict(spring=16, coils=1.0, radius=26, knees=0.3, hips=21, arm_l=(-25, 10), arm_r=("to", 30, -26, -1),
                look=(0.4, 1.2), mouth="smile", tilt=8),
        # bent over the coil he is winding, paws down on the top turn
        2: dict(spring=30, coils=2.5, radius=19, knees=1.2, hips=16, body=0.92, arm_l=("to", -20, -42, -1),
                arm_r=("to", 22, -40, 1), look=(0.2, 1.5), mouth="smile", tilt=16, lean=4, sink=3),
        3: dict(spring=20, coils=3, radius=24, knees=2.0, hips=7, body=0.74, widen=1.18, sink=4,
                arm_l=(-70, -30), arm_r=(70, 30), mouth="glee", eyes="happy", crest=0.6),
        4: dict(spring=72, coils=3, radius=13, knees=0.0, hips=25, body=1.14, arm_l=(-118, -150),
                arm_r=(96, 110), mouth="glee", look=(0.3, -1.2), tilt=-5, lift=6,
                airborne=True),
        # at the top the spring has let go of his feet: the tail sweeps out
        # from his hip and down into a loose, open coil hanging under him
        5: dict(spring=36 + 58, tail_drop=30, coils=2.5, radius=14, taper=0.8, hips=16, body=1.02, leg_l=(-40, 5),
                leg_r=(60, -12), foot_l=0, foot_r=30, arm_l=(-100, -132), arm_r=(94, 112),
                mouth="glee", eyes="happy", lift=96 - 62, tilt=4, airborne=True, trail=-6),
        6: dict(spring=44 + 34, tail_drop=22, coils=2.5, radius=14, taper=0.8, hips=17, body=1.06, leg_l=(-20, -4),
                leg_r=(22, 6), foot_l=-45, foot_r=45, arm_l=(-100, -148), arm_r=(106, 152),
                mouth="o", eyes="wide", look=(0, 1.3), lift=46 - 34, tilt=-3, airborne=True, trail=6),
        7: dict(spring=28, coils=3.5, radius=20, knees=1.4, body=0.9, widen=1.08, arm_l=(-55, -20),
                arm_r=(55, 20), mouth="grin"),
        # proud of himself: chest out, chin up, hands on his hips
        8: dict(spring=34, coils=4, radius=18, knees=0.3, hips=23, body=1.08, arm_l=("to", -17, -80, -1),
                arm_r=("to", 17, -80, 1), mouth="grin", eyes="happy", tilt=-16, lean=-5, look=(0.3, -0.8)),
    }[k]
    P["lids_apart"] = True

    def draw(c):
        zindle.draw(c, **P)
        if k == 3:
            _impact(c, 0, 0, P["radius"] + 2)
    return draw, dict(scale=1.0, at=(60, 245))


# --- helpers for group frames ------------------------------------------------

def layer(ctx, draw, clip=None):
    """Draw into a scratch canvas and paste it, optionally through a mask."""
    if ctx.canvas is None:
        draw(ctx)
        return
    sub = Canvas(ctx.canvas.w, ctx.canvas.h)
    from artlib import Ctx
    sc = Ctx(sub, ctx.m)
    draw(sc)
    m = sub.idx != 0
    if clip is not None:
        m &= clip
    ctx.canvas.idx[m] = sub.idx[m]


# --- Brovin ---------------------------------------------------------------

@frameset(2000)
def brovin_laugh(k):
    # the laugh shakes him: the body squashes (jiggle > 0) with the knees
    # giving, then stretches up onto his toes, the belly wobbling behind
    P = {
        # a grin, hands resting on his hips, elbows easy
        1: dict(mouth="grin", arm_l=(-16, 38), arm_r=(16, -38)),
        # the first chuckle: hunched over it, shoulders up, hugging his belly
        2: dict(mouth="laugh", eyes="happy", tilt=3, jiggle=0.9, shrug=0.6, belly=0.9, head_dy=4, sag=1.4, shake=2,
                arm_l=(-38, 74), arm_r=(38, -74)),
        # the head thrown back, chin to the sky, arching back, paws flung up
        3: dict(mouth="laugh", eyes="happy", throw=True, arm_l=(-110, -150), arm_r=(110, 150), tilt=-30,
                jiggle=-0.5, belly_dx=3, tears=1, shrug=1.0, lean=-4, belly=1.06, sag=-0.9),
        # rocking over to his right with the laugh, upright on both feet,
        # the belly swung out that way, both paws clutching its sides
        4: dict(mouth="laugh", eyes="happy", arm_l=(-46, 66), arm_r=(50, -62), lean=12, tilt=4,
                jiggle=0.4, bulge=7, wobble=1, gape=4, shoulder_dy=6, knee=-1),
        # thrown back the other way, the laugh at its loudest
        5: dict(mouth="laugh", eyes="happy", throw=True, arm_l=(-125, -165), arm_r=(125, 165), jiggle=-0.5,
                tears=1, tilt=32, lean=5, shrug=1.0, belly=1.06, sag=-0.8),
        # rocking back over to his left, one paw pressed on the belly, the
        # other arm flung up with the elbow bent, the paw open
        6: dict(mouth="laugh", eyes="happy", arm_l=(-36, 72), arm_r=(70, 150), lean=-12, tilt=-4,
                jiggle=0.4, bulge=-7, wobble=-1, gape=4, shoulder_dy=6, knee=1),
        # one paw swung up and out, about to slap his tummy again
        7: dict(mouth="laugh", eyes="happy", arm_l=(-70, -150), arm_r=(36, -72), tilt=-6,
                jiggle=-0.5, belly_dx=2, lean=-5, shrug=0.5, sag=-0.6),
        8: dict(mouth="grin", eyes="happy", arm_l=(-36, 74), arm_r=("to", 14, -100, -1), tilt=5,
                jiggle=0.3, sag=0.8, shake=1),
    }[k]
    P["bounce"] = {1: 0.0, 2: 0.8, 3: -0.6, 4: 1.0, 5: -0.5, 6: 0.9, 7: -0.2, 8: 0.3}[k]
    # the resting, slapping and flung arms fold at the elbow
    P["elbows"] = k in (1, 4, 6, 7)
    if k in (4, 6):
        # the teeth tip with the head
        P.update(lip_teeth=True)
    w, h = catalogue._SIZES[2000][k - 1]
    x0, _, x1, y1 = measure(lambda c: brovin.draw(c, **P))
    sc = 1.12
    return pose(brovin.draw, **P), dict(scale=sc, at=(w / 2 - (x0 + x1) / 2 * sc, h - 4 - y1 * sc), fit=False)


@frameset(2100)
def brovin_giggle(k):
    # hands resting on his tummy, elbows out
    rest = dict(arm_l=(-50, 75), arm_r=(50, -75))
    P = {
        1: dict(mouth="smile", tilt=4, **rest),
        2: dict(mouth="grin", eyes="happy", arm_l=(-50, 75), arm_r=("to", 8, -72, -1), ears=1, tilt=-5,
                toes=0.6, jiggle=0.6, shrug=0.6),
        # rocked back on his round seat, both feet kicked up in front of
        # him, soles to us and the toes spread wide and wiggling, paws on
        # his tummy
        3: dict(mouth="laugh", eyes="happy", ears=1, toes=-0.8, jiggle=0.4, tilt=-6,
                arm_l=("to", -15, -35, 1), arm_r=("to", 15, -37, -1), kick=(1.0, 0.4)),
        # rocked the other way, the other foot higher and the toes curled
        # over, the ears flicked back, a paw over his giggling mouth
        4: dict(mouth="laugh", eyes="happy", ears=-0.8, toes=1, jiggle=0.6, tilt=7,
                arm_l=("to", -8, -72, 1), arm_r=("to", 11, -31, -1), kick=(0.0, 1.0), kick_curl=True),
        5: dict(mouth="grin", eyes="happy", arm_l=("to", -8, -74), arm_r=(50, -75), ears=1, tilt=6,
                toes=-0.6, jiggle=-0.5, shrug=0.6),
        # hunched forward, hugging his tummy, shoulders up and the belly
        # squashed
        6: dict(mouth="laugh", eyes="happy", ears=-0.7, toes=0.5, jiggle=1.1, tilt=6,
                arm_l=("to", -12, -33, 1), arm_r=("to", 15, -35, -1), head_dy=7, shrug=0.9),
        # the giggle bursting out: rocking back onto his seat, feet kicked
        # up, both paws pressed to his cheeks
        7: dict(mouth="laugh", eyes="happy", arm_l=("to", -29, -79, 1), arm_r=("to", 29, -79, -1), ears=1,
                tilt=-7, lean=-5, toes=-1, feet_up=1.1, jiggle=-0.8, shrug=0.2),
        # settling, the head tipped the other way and the shoulders up
        8: dict(mouth="grin", eyes="happy", ears=-0.4, toes=0.3, tilt=-8, jiggle=0.4, shrug=0.9, **rest),
    }[k]
    # the whole sitting body rocks on its seat from side to side
    rock = {1: 0, 2: -2, 3: 11, 4: -11, 5: 2, 6: 3, 7: -3, 8: 1}[k]
    P["sit"] = True
    P["thighs"] = True
    P["elbows"] = True

    def draw(c):
        return brovin.draw(c.rotate(rock, 0, -4) if rock else c, **P)
    w, h = catalogue._SIZES[2100][k - 1]
    x0, y0, x1, y1 = measure(draw)
    # rocked back, the kicked-up legs reach lower: a touch smaller, so the
    # ears stay clear of the top
    sc = 0.98 if k not in (3, 4) else min(0.98, (h - 8) / (y1 - y0))
    return draw, dict(scale=sc, at=(w / 2 - (x0 + x1) / 2 * sc, h - 4 - y1 * sc), fit=False)


def _coil_spring(c, x0, y0, x1, y1, turns=4.0, r=8.5, wire=0.75):
    """A steel coil spring from (x0, y0) at the bottom up to (x1, y1), seen
    side on: one helix whose front runs bright across and whose back runs
    dark behind, flat enough that each turn stays a line of its own, so the
    turns open up as it stretches and pile into a tight stack as it squashes."""
    ry = 1.3
    n = int(turns * 24)
    pts = []
    for i in range(n + 1):
        t = turns * 2 * math.pi * i / n
        u = i / float(n)
        pts.append((x0 + (x1 - x0) * u + r * math.cos(t), y0 + (y1 - y0) * u + ry * math.sin(t), math.sin(t) > 0))
    # split the helix into its back and front half turns, each drawn as one stroke
    runs, cur = [], [pts[0]]
    for p in pts[1:]:
        cur.append(p)
        if p[2] != cur[0][2]:
            runs.append(cur)
            cur = [p]
    runs.append(cur)
    for front, col in ((False, C("steel_sh")), (True, C("steel_hi"))):
        for run in runs:
            if run[0][2] is front and len(run) > 1:
                c.part(stroke([(x, y) for x, y, _ in run], wire), col, ow=1, shade=False)


# the bob on the spring after the pop, frames 5-9: (spring showing above
# the rim, spring top's sideways lean, body jiggle, lean, arms, eyes, ears,
# and where he looks)
_BOB = {
    # shot up to the top, stretched tall, arms flung straight up
    5: dict(gap=16, dx=0, jiggle=-0.7, lean=0, arm_l=(-150, -172), arm_r=(150, 172), eyes="open", ears=1,
            gaze=(0, 1)),
    # dropping back onto the spring, elbows up and out like wings
    6: dict(gap=13, dx=0, jiggle=0.4, lean=-3, arm_l=(-100, -36), arm_r=(110, 34), eyes="happy", ears=-1),
    # up again, swaying over to his right, arms up in a V
    7: dict(gap=17, dx=2, jiggle=-0.6, lean=5, arm_l=(-135, -165), arm_r=(142, 168), eyes="open", ears=1,
            gaze=(1, 0)),
    # right down, squashed on a tight spring, fists on his hips
    8: dict(gap=10, dx=0, jiggle=1.0, lean=0, arm_l=(-72, 14), arm_r=(72, -14), eyes="happy", ears=-1),
    # springing back up, swaying the other way, one paw flung up, one out
    9: dict(gap=15, dx=-3, jiggle=-0.4, lean=-6, arm_l=(-160, -178), arm_r=(95, 140), eyes="happy", ears=1),
}


@frameset(17000)
def brovin_box(k):
    lid_open = {1: 0, 2: 7, 3: 70, 4: 80, 5: 88, 6: 90, 7: 86, 8: 87, 9: 89}[k]
    # first only his eyes and ears peek over the rim, then he is out to
    # the waist; after that he bobs on the spring
    rise = {1: 0, 2: 0, 3: 5, 4: 26}.get(k, 0)
    # the box jolts as he shoots out of it, rocking on one corner and back
    rock = {3: -4, 4: 3, 5: -1.5, 6: 1}.get(k, 0)
    bw, bt = 19, -28
    sc = 0.38
    bob = _BOB.get(k)

    def draw(c0):
        if k == 5:
            c0 = c0.translate(1, 0)    # the lid, rocked back, clears the frame's edge
        c = c0.rotate(rock, bw if rock > 0 else -bw, 0) if rock else c0
        # the open box's dark inside, then Brovin and his spring, then the
        # box's front, which hides whatever of him is still inside
        def lid():
            # the lid, hinged at the back-left top corner; its knob sits on
            # the free end, on top while shut and at the tip once it swings up
            ld = c.rotate(-lid_open, -bw - 1, bt) if lid_open else c
            ld.part(rect(-bw - 1, bt - 6, bw + 1, bt), C("box_sh"), hi=[rect(-bw + 2, bt - 5, bw - 2, bt - 4)])
            if lid_open >= 60:
                ld.part(circle(bw + 1, bt - 7, 2.2), C("yellow"), ow=1, shade=False)
            else:
                ld.part(circle(bw - 3, bt - 7, 2.2), C("yellow"), ow=1, shade=False)
        if bob or k == 4:
            # standing open behind him once he is up, so his arms pass in front
            lid()
        if lid_open:
            c.part(rect(-bw, bt - 4, bw, bt + 2), C("hole"), shade=False)
        if bob:
            seat = bt - bob["gap"]
            _coil_spring(c, 0, bt + 1, bob["dx"], seat + 1.5)
            b = c.translate(bob["dx"], seat + 12 * sc).scale(sc)
            brovin.draw(b, legs=False, small="mid", mouth="laugh", eyes=bob["eyes"],
                        arm_l=bob["arm_l"], arm_r=bob["arm_r"], jiggle=bob["jiggle"],
                        lean=bob["lean"], ears=bob["ears"], gaze=bob.get("gaze", (0, 1)))
        elif rise:
            # his seat (the belly's bottom) sits 'rise' above the rim
            seat = bt - rise + 30
            b = c.translate(0, seat + 12 * sc).scale(sc)
            # peeping out over the rim, then looking up as he shoots out
            brovin.draw(b, legs=False, small="mid", mouth="grin", eyes="open", gaze=(-1, 0) if k == 3 else (1, -1),
                        arm_l=(-135, -165) if k == 4 else (0, 0),
                        arm_r=(150, 180) if k == 4 else (0, 0))
        front = c.part(rect(-bw, bt, bw, 0), C("box"), hi=[rect(-bw + 3, bt + 3, -bw + 6, -3)])
        c.fill(rect(-bw, bt + 7, bw, bt + 11), C("yellow"), clip=front)
        c.part(circle(0, bt + 18, 4.5), C("yellow"), ow=1, shade=False)
        if not bob and k != 4:
            lid()
        if k in (2, 3, 4):
            # the box shakes: little strokes at its sides
            for sx in (-1, 1):
                for dy in ((-6, 2) if k == 2 else (4, 12)):
                    c.line([(sx * (bw + 3), bt + dy), (sx * (bw + 6), bt + dy - 3)], 1.6)
    return draw, dict(scale=1.0, at=(31, 99), fit=False)


# --- Kibby -------------------------------------------------------------------

@frameset(4000)
def kibby_bounce(k):
    # the crouch folds her legs, the push-off stretches her long, high in
    # the air they spread; she lands in a squash
    P = {
        # sitting, her hands rest on her knees, her webbed feet flat on the
        # ground in front of her
        1: dict(mouth="smile", sit=True, sit_w=1.0, sit_feet="web", arm_l=(-65, -12), arm_r=(65, 12),
                hand_a=(-10, 10)),
        # the crouch: squashed down and spread out wider than she sits
        2: dict(crouch=1.0, knee_w=0.6, foot_x=13, arm_l=(-10, 10), arm_r=(10, -10), mouth="grin", eyes="closed"),
        # the push-off: stretched tall and tipped into the hop, arms flung
        # up ahead of her, the legs driving down and back, feet pointed as
        # they leave the ground
        3: dict(legs="drive", drive_back=(28, -10), stretch=1.05, arm_l=(-125, -145), arm_r=(158, 168),
                mouth="grin", bow_at=(-1, -3)),
        # floating at the top of the hop: arms up and out in delight, the
        # head sunk a little between the shoulders, the legs spread
        # frog-style below her and the webbed feet fanned out at her lower
        # corners, well below her hands
        4: dict(legs="float", stretch=0.95, tuck=4, hand_size=0.8, arm_l=(-116, -146), arm_r=(124, 152),
                mouth="open"),
        # landing, squashed low and wide on her bent-out knees, her arms
        # reach forward and down for balance, hands spread just off the
        # ground in front of her feet
        5: dict(crouch=1.0, land=True, arm_l=("to", -22, -14, -1), arm_r=("to", 22, -14, 1),
                mouth="grin"),
    }[k]
    P["hands"] = True

    def fig(c):
        if k == 3:
            # tipped forward into the hop, about her middle
            c = c.rotate(24, 0, -50)
        elif k == 5:
            # squashed by the landing, about the ground
            c = c.squash(0.84, 0, 0, sx=1.08)
        elif k == 2:
            # gathering for the hop, squashed down and out about the ground
            c = c.squash(0.86, 0, 0, sx=1.12)
        return kibby.draw(c, **P)

    w, h = catalogue._SIZES[4000][k - 1]
    x0, y0, x1, y1 = measure(fig)
    # (high in the air, seen a little further off, so her spread legs fit the short frame)
    sc = 1.3 if k == 4 else 1.4
    if k == 2:
        # the spread crouch kept clear of the narrow frame's sides
        sc = min(sc, (w - 10) / (x1 - x0))
    # standing, crouched, landing or leaving the ground, her lowest point is on
    # the strip's ground line, the bottom of the short landing frame: the
    # push-off's pointed toes just touch it
    oy = strip_ground(4000, 4, (1, 2, 5)) - y1 * sc
    if k == 4:
        # the short frame: she hangs in its middle, clear of every edge
        oy = round((h - (y0 + y1) * sc) / 2)

    def draw(c):
        fig(c)
        if k == 5:
            # the slap of her feet on the ground
            _impact(c, 0, 0, 46)
    return draw, dict(scale=sc, at=(w / 2 - (x0 + x1) / 2 * sc, oy), fit=False)


# --- Querrin -----------------------------------------------------------------

@frameset(5000)
def querrin_walk(k):
    # keyed walk for the near leg: contact (heel strike), down (the knee
    # takes the weight), passing, up (onto the toes), then toe-off, the
    # knee folding as the foot leaves the ground, the swing forward on a
    # bent knee and the reach into the next step.  The far leg runs half a
    # cycle behind.  (thigh, shin, foot) angles, forward / toes down
    # positive: a shin trailing its thigh is a bent knee.  At the passing
    # frames the standing knee gives a little under the weight, and the
    # swinging leg comes through on a lifted knee, out in front of the
    # standing one, its shin slanting back down to a boot hanging
    # toes-down just off the ground, so the whole leg shows from hip to
    # boot
    legs = [(34, 16, -14), (22, 2, 0), (8, -12, 0), (-12, -30, 22),
            (-24, -58, 44), (-6, -80, 38), (60, -30, 46), (46, 10, -10)]
    # how far forward the near leg is; the arms, hips and shoulders follow it
    fwd = [1.0, 0.7, 0.0, -0.5, -1.0, -0.6, 0.2, 0.8]
    sc = 0.88
    i = k - 1
    ln, lf = legs[i], legs[(i + 4) % 8]
    f = fwd[i]
    hip_n, hip_f = (3 * f, -84), (-2 * f, -84)
    # he rides on whichever foot is on the ground, and that foot stays
    # put on the screen while the strip moves him on 20 pixels a frame
    (xn, yn), (xf, yf) = querrin.foot_contact(ln, hip_n), querrin.foot_contact(lf, hip_f)
    # (snapped to whole pixels, so the head comes out the same in every frame)
    bob = round(max(yn, yf) * sc) / sc
    plant = xn if (i < 4) else xf
    step = 20 / sc
    slide = round((plant - (45 - step * (i % 4))) * sc)
    # the arms swing loose against the legs, a beat behind them, like
    # pendulums: slow at either end of the swing and fastest through the
    # bottom, so by the passing frames the near arm is already well to one
    # side of the waistcoat, never hanging across it.  Keyed (upper arm,
    # forearm) for the near arm: swung right back the arm is nearly
    # straight, the elbow giving a little, the paw well behind the hip;
    # hanging at the passing frames it lies along the back of the
    # waistcoat; forward, the elbow bends and the forearm swings up ahead
    # of the chest.  The far arm runs half a cycle behind on an even swing,
    # a little shorter forward in the narrow frames, and hangs hidden
    # behind him as it passes.  (Angles as seen, upright; the lean is added
    # back below.)
    arms = [(-34, -18), (-30, -14), (-50, -8), (42, 120), (46, 130), (44, 124), (-50, -8), (-26, -10)]
    # (the near shoulder rolls forward with the arm as it swings ahead, so
    # the arm leaves the front of the chest and goes out ahead of the
    # waistcoat rather than across it; swung back it settles onto the top
    # of the body instead of riding up behind the neck)
    sh_n_shift = [(0, 13), (0, 11), (0, 0), (20, -3), (18, -4), (20, -3), (0, 0), (0, 9)][i]
    arms_f = [(-56, -44), (-50, -36), (8, 38), (22, 70), (28, 78), (26, 76), (8, 38), (-42, -30)]
    # (the paw trails the swing at the wrist: flopped back as the arm
    # swings back, dropped relaxed as it comes through)
    wrists = [-14, 8, 14, 10, 6, 0, -12, -16]
    # (upright as the heel lands, tipping forward as he pushes off the toes)
    lean = [11, 12, 13, 15.5, 11, 12, 13, 15.5][i]
    j = (i + 4) % 8
    arm_n, arm_f = tuple(a + lean for a in arms[i]), tuple(a + lean for a in arms_f[j])
    # (the far shoulder sits further forward, so swung back the far arm
    # goes a little further to clear his back and show behind him)
    if arms_f[j][0] < -20:
        arm_f = (arm_f[0] - 12, arm_f[1] - 6)
    # the body drops onto each step and rises over the passing foot: a
    # little more lean as the weight lands, the head and its ears a beat
    # behind
    dip = math.cos(math.pi * i / 2)
    # the head nods down onto each step and comes up over the passing foot,
    # a little differently on each stride
    head = [4, -3, -11, -6, 1, -6, -13, -3][i]
    ears = 7 * math.cos(math.pi * (i - 1) / 2)
    ph = 2 * math.pi * i / 8
    # the tail swings up and down with the steps, the middle a beat behind
    # the root and the tip a beat behind that: lowest as a heel lands,
    # highest over the passing foot
    lag = math.radians(70)
    rise = lambda d: -math.cos(math.pi * i / 2 - d)  # noqa: E731
    tail_rot = -3 * dip
    chain = (-50 + 8 * rise(0), 0 + 16 * rise(lag), 72 + 24 * rise(2 * lag))
    if k == 8:
        # (the root lifted a little, so the near fist, swung back, lies
        # well over the tail rather than on its edge)
        tail_rot += 6
    P = dict(leg_n=ln, leg_f=lf, arm_n=arm_n, arm_f=arm_f, bob=bob, twist=f,
             wrist_n=wrists[i], wrist_f=wrists[j],
             tail_rot=tail_rot, tail_chain=chain, lean=lean, head=head, ears=ears,
             sh_n_shift=sh_n_shift,
             sh_swing=1.8 * f, arm_f_over_tail=True,
             mouth="closed", eyes="open")
    # the strip draws every frame from the same top line, so the planted
    # boot stands the same height below every frame's top: just inside the
    # shortest frame
    w, h = catalogue._SIZES[5000][k - 1]
    ground = strip_ground(5000, 5)
    # the tail, dragged out behind him, would come close to the left edge
    # of 5002, 5003, 5006 and 5007, and 5005's nose, furthest forward in the
    # narrowest frame, to its right one
    nudge = {2: 4, 3: 6, 4: -4, 6: 4, 7: 6, 5: -6}.get(k, 0)
    return pose(querrin.draw, **P), dict(scale=sc, at=(74 + nudge - slide, ground), fit=False)


@frameset(16000)
def querrin_shout(k):
    if k == 1:
        # filling his lungs: he has stopped, feet planted a stride apart and
        # braced, both knees soft.  The chest swells, the head is carried up
        # on the neck and tipped right back with the mouth open on the
        # breath, the snout pointing at the sky, and both arms are flung up
        # and out wide, elbows bent and paws open above his shoulders: the
        # near one out in front past the snout, the far one up behind his
        # head, the tail streaming out behind
        P = dict(chest=1.0, lean=-6, head=-40, lift=19, eyes="wide", mouth="gulp", buttons_hi=True,
                 arm_n=(110, 146), arm_f=(-118, -160), wrist_n=-16, wrist_f=10,
                 paw_n="open", paw_f="open", sh_n_shift=(16, -8), sh_f_shift=(-14, -2),
                 leg_n=(28, 12, 0), leg_f=(-20, -16, 0),
                 tail_chain=(-24, 4, 62), twist=1.2)
    else:
        # the call: he throws his weight forward onto the bent front leg,
        # the rear leg stretched out behind pushing off its toes, the body
        # leaning into it, the head thrust out on the neck with the jaw
        # dropped wide.  The near arm is pulled back, the elbow bent and
        # pointing back with the fist clenched low behind his hip; the far
        # one, from its own shoulder higher up, is flung back with the
        # elbow out behind him at shoulder height and the forearm bent
        # straight up from it, the fist high, and the tail is lifted behind
        # him, curving up toward its tip.  (Arm angles as seen,
        # with the lean added back.)
        P = dict(chest=1.0, lean=16, head=2, neck=7, eyes="wide", mouth="shout", call=True, buttons_hi=True,
                 arm_n=(-60 + 16, -20 + 16), wrist_n=-14, paw_n="mitt",
                 arm_f=(-80 + 16, -160 + 16), wrist_f=-10, paw_f="mitt", arm_f_over_tail=True, sh_f_shift=(-4, -6),
                 leg_n=(50, 6, 0), leg_f=(-38, -46, 44),
                 tail_chain=(-14, 10, 42), twist=0.6)
    tw = P["twist"]
    P["bob"] = max(querrin.foot_low(P["leg_n"], (3 * tw, -84)), querrin.foot_low(P["leg_f"], (-2 * tw, -84)))
    w, h = catalogue._SIZES[16000][k - 1]
    return pose(querrin.draw, **P), dict(scale=0.88, at=(w / 2 - (4 if k == 1 else 16), h - 6), fit=False)


# --- Snibbet -------------------------------------------------------------------

@frameset(6000)
def snibbet_greet(k):
    # he stands at ease, his weight on one foot, a fist on his hip with the
    # elbow out and the other arm hanging loose, then steps up, a knee
    # coming up, while the right arm swings out and up until the elbow is
    # out by his cheek and the forearm stands up beside his ear.  The wave
    # swings the forearm about that elbow, in by his cheek and out wide,
    # the paw spread open and trailing the swing, his body leaning in and
    # his head and ears answering it.  Then the arm comes down to his hip,
    # the other goes behind his back, he turns, and he bows, a little and
    # then deeply, bending at the waist with the near arm sweeping down in
    # front of him to an open paw by his knee, his nose pointing down the
    # way he bends
    if k >= 9:
        # the bow itself, still turned to our right: a shallow bow, then a
        # deep one, the near arm sweeping down and forward in front of him,
        # the far one behind his back; centred on its own width
        # the shallow bow lets the near arm hang with its elbow soft; the
        # deep one folds at the hips over long legs, the seat pushed back
        P = {9: dict(tip=30, arm=(4, 42), head_nod=0.8, hip_up=4, bend_at=5),
             10: dict(tip=68, arm=(28, 66), head_nod=0.9, hip_up=12, paw_turn=-40, bend_at=1, bend_span=7,
                      leg=13.4, hip_back=3, tail_in=2)}[k]
        draw = pose(snibbet.draw_bow_stage, **P)
        x0, _, x1, _ = measure(draw)
        sc = 1.06
        return draw, dict(scale=sc, at=(117 / 2 - (x0 + x1) / 2 * sc, 137), fit=False)
    P = {
        1: dict(tail_sway=0, tail_curl=0, hip=4, lean=-5, tilt=11, ears=4, rest_l=1.0, arm_l=(-26, -10),
                arm_r=("to", 17, -31, 1), hand_l="relaxed", hand_r="grip",
                wrist_r=-10, leg_r=("to", 5, -1, 1), tail=-4),
        # a step forward onto his left foot, the right knee coming up; the
        # waving arm swings out to the side, the paw opening
        2: dict(tail_sway=-14, tail_curl=20, hip=-4, lean=6, tilt=-6, ears=6, lift_r=15, arm_l=(-40, -24),
                arm_r=(48, 74), wrist_r=14, hand_l="relaxed", hand_r="spread", leg_l=("to", -7, -1, -1),
                bob=1.5, squash=1.03, tail=4),
        # the arm comes up, the elbow rising to his ear and the forearm
        # straightening up beside it
        3: dict(tail_sway=12, tail_curl=-15, hip=4, lean=1, tilt=-3, ears=-6, rest_l=0.7, turn=0.1, arm_l=(-26, 8),
                hand_l="relaxed", arm_r=(80, 146), wrist_r=8, hand_r="spread", mouth="open",
                leg_r=("to", 6, -1, 1), squash=1.02, tail=-6),
        4: dict(tail_sway=20, tail_curl=25, hip=-5, lean=7, tilt=-5, ears=8, rest_r=0.8, turn=-0.1, arm_l=(-50, -24),
                hand_l="relaxed", arm_r=(88, 172), wrist_r=4, hand_r="spread", mouth="smile",
                leg_l=("to", -6, -1, -1), bob=1.5, squash=1.03, tail=9, swish=(146, 172)),
        # the wave, about the elbow held out by his cheek: the forearm swings
        # in towards his ear, back up and out wide; his body leans into it,
        # the head cocks away from the paw and the ears swing after it
        5: dict(tail_sway=-10, tail_curl=35, hip=-3, lean=9, tilt=-8, ears=-10, rest_r=1.0, turn=-0.15, arm_l=(-56, -20),
                hand_l="relaxed", arm_r=(102, 200), wrist_r=-30, hand_r="spread", mouth="open",
                leg_l=("to", -6, -1, -1), squash=0.99, tail=9, swish=(128, 200)),
        6: dict(tail_sway=-4, tail_curl=22, hip=5, lean=-3, tilt=6, ears=-6, rest_l=0.8, turn=0.0, arm_l=(-34, -6),
                hand_l="relaxed", arm_r=(98, 146), wrist_r=-6, hand_r="spread", mouth="smile",
                bob=0.5, tail=2),
        7: dict(tail_sway=6, tail_curl=30, hip=-4, lean=6, tilt=5, ears=10, rest_l=0.7, turn=0.15, arm_l=(-46, -16),
                hand_l="relaxed", arm_r=(88, 128), wrist_r=18, hand_r="spread", mouth="open",
                leg_r=("to", 6, -1, 1), bob=1.0, squash=1.02, tail=-8, swish=(166, 128)),
        8: dict(tail_sway=-12, tail_curl=24, hip=2, lean=-2, tilt=2, ears=0, rest_r=0.6, arm_l=("to", -8, -30, 1), behind_l=True,
                arm_r=(60, -20), hand_l="relaxed", hand_r="relaxed", leg_l=("to", -6, -1, -1), dip=0.15,
                tail=2, turn=1.0),
    }[k]
    P = dict(P, soft=True, reach=1.2)
    return pose(snibbet.draw, **P), dict(scale=1.06, at=(54, 137), fit=False)


# --- Ostrel -------------------------------------------------------------------

@frameset(7000)
def ostrel_read(k):
    # a lick of the finger, then the paw takes the page by its edge and
    # lifts it over; the other paw catches it and smooths it down
    P = {
        # nose down close over the left-hand page, the neck curled forward
        # and a finger following the line
        1: dict(dip=5, neck_a=-16, neck_bow=-3, head=-4, pitch=2.5, lean=-2.5, hand_l=(-26, -40), finger_l=40),
        # sitting back, the neck drawn up, "oh!": a finger raised, the
        # elbow out at his side and the forearm straight up
        2: dict(hand_r=(50, -104), reach_r=(21, 22), elbow_r=-1, finger_r=True, finger_dir=182, mouth="open", head=3, lean=2, dip=-1.5,
                neck=8, neck_a=3, neck_bow=-9, pitch=-2.5, shrug_r=3, eyes="open", hand_l=(-39, -34)),
        # the finger up to the tongue, the elbow dropped to his side
        3: dict(lick=True, finger_r=True, finger_dir=200, reach_r=(20, 23), mouth="lick", head=2, lean=3, dip=-2, neck=3,
                neck_a=1, shrug_r=-2, hand_l=(-37, -40)),
        # leaning in over the right-hand page, the neck bent down to it
        4: dict(hand_r=ostrel.page_low(0.4), page=0.4, head=4, lean=6, dip=4, neck_a=14, neck_bow=6, pitch=1.5,
                hand_l=(-31, -38)),
        # the elbow dropped low at his side, the forearm up to pinch the
        # standing page's top corner; the head tipped to watch it
        5: dict(hand_r=(9, -78), reach_r=(19, 21), finger_dir=-118, page=0.52, head=-2, lean=2, dip=2, neck=0,
                neck_a=5, neck_bow=4, pitch=1.0, hand_l=(-40, -36)),
        # the page coming down on the left, the head following it over; the
        # other paw reaches down to lay it flat, the turning arm swept across
        6: dict(hand_r=(-10, -47), reach_r=(24, 25), hand_l=(-45, -35), page=0.9, head=-7, lean=-5, dip=3, neck_a=-16,
                neck_bow=-5, pitch=1.5),
        # settled back in his shell, head up, smiling, eyes half closed
        7: dict(lean=-1, head=5, dip=-1, neck=-5, neck_a=3, neck_bow=4, settle=1.5, mouth="smile", eyes="happy",
                pitch=-1.5,
                hand_l=(-34, -34), hand_r=(34, -34)),
    }[k]
    # one size in every frame: drawn up tall he still fits under the top
    return pose(ostrel.draw, **P), dict(scale=1.06, at=(76, 172), fit=False)


# --- Pelvin -------------------------------------------------------------------

@frameset(8000)
def pelvin_advice(k):
    # he leans his weight on the stick, content; then holds forth, the
    # feet and the stick's tip staying put while the body tilts and turns
    # over the hips and the weight goes from leg to leg: the finger raised,
    # pointed at us, the hat lifted, the palm held out to explain, and the
    # finger wagged with a tap of the stick.  The stick stands close at his
    # side, the arm hanging down onto the crook, its elbow bending more the
    # more he leans on it
    P = {
        # the body tilted from the hips onto the stick, the elbow bent under
        # the weight, the far hip cocked out and the near knee easy; the
        # other paw resting on his belly
        1: dict(cane_bow=7.5, press=5.0, lean=-11, hip=1.1, stick_tilt=2, arm_r=("to", 2, -56, 1),
                arm_len=(21, 21), both_hands=True, mouth="smile", eyes="lidded", tilt=-6, twist=-1.5),
        # "now...": up straight, the finger raised beside his head
        2: dict(cane_bow=3.0, lean=1, stick_tilt=3, arm_r=(38, 192), arm_over=True, finger=True, finger_a=174,
                mouth="talk", brow=1.5, tilt=5),
        # the finger pointed out at us, the weight over onto the far leg
        3: dict(cane_bow=4.5, lean=3, hip=-0.5, stick_tilt=5, arm_r=(54, 140), arm_len=(21, 17), fore=1.0, near=1.1,
                hand_k=1.0, aim=True, finger_a=142, mouth="talk_wide", brow=2.5, tilt=-4, twist=1.0, lean_in=2),
        # a little bow from the waist onto the stick, the hat lifted just
        # off his head by the brim
        4: dict(cane_bow=7.0, press=4.5, lean=-5, hip=0.9, stick_tilt=4, tip_elbow=(20, -13), brim_hold=True,
                arm_len=(22, 20), hat_tip=(3.0, -6), mouth="smile", eyes="closed", brow=1.0, tilt=-9, lean_in=5,
                twist=1.0),
        # the paw held out open, palm up: "you see?", standing square
        5: dict(cane_bow=2.5, lean=-4, twist=-2.0, hip=0.2, stick_tilt=3, arm_r=(55, 145), arm_len=(20, 18),
                hand_k=1.05, explain=True, mouth="talk", brow=3.0, tilt=-5),
        # the finger wagged at us, the stick lifted to tap it down, the
        # weight rocked onto the near leg and the far heel up
        6: dict(cane_bow=5.0, lean=2, hip=-1.0, stick_tilt=4, stick_lift=9, arm_r=(42, 168), hand_k=1.1,
                finger=True, finger_a=182, wag=True, mouth="talk_small", brow=1.0, tilt=7, shrug=2.0),
    }[k]
    # one old badger throughout: the feet and the stick's tip on the same
    # spots, bushy brows, heavy lids and a slight stoop
    base = dict(pelvin.LOOK, press=3.0, hip=0.0)
    P = dict(base, **P)
    return pose(pelvin.draw, **P), dict(scale=1.22, at=(87, 201), fit=False)


# --- Mordle --------------------------------------------------------------------

@frameset(12000)
def mordle_pop(k):
    # he comes up lamp first: the crown, eyes and nose over the rim, then
    # head and shoulders with his paws on the rim, stretching up as he
    # rises; out to the waist he leans and sniffs one way, pressing down on
    # that paw and lifting the other, then the other way, and settles with
    # a contented squash
    P = {1: dict(out=0), 2: dict(out=0.42, sniff=1.0),
         3: dict(out=0.77, look=-0.15, stretch=1.1, sniff=0.8),
         4: dict(out=0.93, look=-1, lean=-7, sniff=1.0, grip=(1.0, -1.0)),
         5: dict(out=0.93, look=1, lean=6, sniff=0.6, grip=(-0.7, 1.0)),
         6: dict(out=0.93, eyes="closed", lean=-1.5, stretch=0.88, grip=(0.2, 0.3), blush=True)}[k]
    return pose(mordle.draw, **P), dict(scale=1.0, at=(56, 113), fit=False)


# --- Butterflies -----------------------------------------------------------------

@frameset(14000)
def butterflies_flap(k):
    # the two beat out of step: one has its wings up while the other's are open
    return pose(butterflies.draw, up=(k == 1), pink_up=(k != 1)), dict(scale=0.98, at=(51, 38), fit=False)


# --- Pulling Wobbin out of Querrin's burrow -------------------------------------------

class _Place:
    """Where a character stands in a group picture: origin, scale and tilt
    (about a pivot in its own coordinates).  local() turns a picture point
    into the character's own coordinates, so a paw can reach for it."""

    def __init__(self, x, y, s, tilt=0.0, pivot=(0, 0)):
        self.x, self.y, self.s, self.tilt, self.pivot = x, y, s, tilt, pivot

    def ctx(self, c):
        return c.translate(self.x, self.y).scale(self.s).rotate(self.tilt, *self.pivot)

    def world(self, q):
        a = math.radians(self.tilt)
        px, py = self.pivot
        x, y = q[0] - px, q[1] - py
        x, y = x * math.cos(a) - y * math.sin(a) + px, x * math.sin(a) + y * math.cos(a) + py
        return (self.x + x * self.s, self.y + y * self.s)

    def local(self, w, sign=1):
        a = math.radians(-self.tilt)
        px, py = self.pivot
        x, y = (w[0] - self.x) / self.s - px, (w[1] - self.y) / self.s - py
        return ("to", x * math.cos(a) - y * math.sin(a) + px, x * math.sin(a) + y * math.cos(a) + py, sign)


def _burrow(c, hx, hy):
    c.part(ellipse(420, 205, 122, 150), C("grass"), hi=[ellipse(372, 84, 22, 8, rot=-20)])
    for x in (318, 338, 506):
        c.line([(x, 158), (x - 3, 150)], 1.6, C("grass_sh"))
    _door_rim(c, hx, hy, full=True)
    return c.part(circle(hx, hy, 36), C("hole"), shade=False, outline=False)


def _stones(c, hx, hy, a0, a1, r0=36.0, r1=47.0):
    """A ring of grey dressed stones round the burrow's door, from angle a0
    to a1 (degrees, clockwise from the right), each its own block."""
    n = max(1, int(round((a1 - a0) / 30.0)))
    step = (a1 - a0) / n
    for i in range(n):
        s0, s1 = a0 + i * step, a0 + (i + 1) * step
        arc0 = ellipse(hx, hy, r1, r1, a0=s0, a1=s1, n=8)
        arc1 = ellipse(hx, hy, r0, r0, a0=s0, a1=s1, n=8)
        mid = math.radians((s0 + s1) / 2)
        c.part(arc0 + arc1[::-1], C("grey"), ow=1.5, shade=False,
               hi=[circle(hx + (r1 - 3) * math.cos(mid) - 2, hy + (r1 - 3) * math.sin(mid) - 2, 3)])


def _door_rim(c, hx, hy, full=False):
    # the whole ring of stones, or only its lower half, which passes in
    # front of whoever is in the doorway
    if full:
        c.part(circle(hx, hy, 48), C("outline"), shade=False, outline=False)
        _stones(c, hx, hy, -195, 165)
    else:
        _stones(c, hx, hy, 15, 165)


def _squeeze_marks(c, hx, hy, pull):
    """Short strain lines where his tummy bulges over the rim at each side."""
    for sx in (-1, 1):
        for i in range(1 + (pull > 1)):
            a = math.radians(90 + sx * (58 + 12 * i))
            r = 50
            q = (hx + r * math.cos(a), hy + r * math.sin(a))
            d = (math.cos(a), math.sin(a))
            c.line([q, (q[0] + 6 * d[0], q[1] + 6 * d[1])], 1.6)


def _sweat(c, at, deg):
    """A bead of sweat, its point trailing back along the way it flies."""
    a = math.radians(deg)
    x, y = at
    tip = (x - 8 * math.sin(a), y - 8 * math.cos(a))
    r = 3.4
    # the round end faces the way it flies, the two sides run back to the tip
    back = math.atan2(tip[1] - y, tip[0] - x)
    bead = [(x + r * math.cos(back + math.radians(t)), y + r * math.sin(back + math.radians(t)))
            for t in range(70, 291, 20)]
    c.part([tip] + bead, C("peri_hi"), ow=1, shade=False)


def _stars(c, pts):
    for x, y in pts:
        st = []
        for i in range(10):
            a = math.radians(i * 36 - 90)
            r = 7 if i % 2 == 0 else 3
            st.append((x + r * math.cos(a), y + r * math.sin(a)))
        c.part(st, C("yellow"), ow=1, shade=False)


def _shake_arcs(c, bro, tilt):
    """A jolt: two short arcs hugging the top of his head on the side away
    from the pull, clear of his ears, arms and the sweat flying off behind."""
    hc = bro.world((0, -100))
    r0 = 47 * bro.s
    base = -48 + bro.tilt + tilt
    for dr, a0, a1 in ((0, -14, 14), (7, -10, 10)):
        r = r0 + dr
        c.line([(hc[0] + r * math.cos(math.radians(base + t)), hc[1] + r * math.sin(math.radians(base + t)))
                for t in range(a0, a1 + 1, 4)], 1.6)


def _brovin_two_hands(c, bro, near, far, **pose):
    """Brovin turned a little towards the door, both mitts round a paw held
    out to him: his near arm reaches it, and the far arm comes round from
    behind his belly so its mitt closes on the wrist beside the other."""
    pb, psh = C("peri"), C("peri_sh")
    u = bro.ctx(c)
    n = bro.local(near)[1:3]
    f = bro.local(far)[1:3]
    # the far arm, behind him: the upper arm hidden by the belly, the
    # forearm out past his side
    root = (22, -66)
    d = math.degrees(math.atan2(f[0] - root[0], f[1] - root[1]))
    # drawn like his near arm, forearm and mitt in one piece
    far_arm = [capsule(root, f, 9, 5.5)]
    if hasattr(brovin, "_mitt"):
        brovin._mitt(u, f, d, pb, far_arm)
    else:
        u.part(far_arm, psh, shade=False)
        brovin.mitt(u, f, d, pb)
    tucked = (-12, -46)

    def front(cc, arm_l):
        brovin.draw(bro.ctx(cc), arm_l=arm_l, arm_r=("to", n[0], n[1], -1), turn=0.6, **pose)
    if c.canvas is None:
        front(c, ("to", tucked[0], tucked[1], 1))
    else:
        layer(c, lambda cc: front(cc, ("to", tucked[0], tucked[1], 1)))
        # paint the belly back over that folded arm: only its shoulder
        # stays, the far shoulder turned away from us
        fold = u.mask(capsule((-29, -58), tucked, 22, 22))
        layer(c, lambda cc: front(cc, (-135, -135)), clip=fold)


def _reaching(target, y, s, tilt, shoulder, reach, bend=0.9):
    """Stand a friend on the ground line y, to the left of target, so that
    the shoulder (in the friend's own coordinates) is bend x the arm's
    reach from it: the arm is all but straight, as it is in a hard pull."""
    pl = _Place(0, y, s, tilt)
    sh = pl.world(shoulder)
    r = bend * reach * s
    dy = target[1] - sh[1]
    dx = math.sqrt(max(r * r - dy * dy, (0.3 * r) ** 2))
    return _Place(target[0] - dx - sh[0], y, s, tilt)


def _reaching_from(target, y, s, tilt, pivot, shoulder, reach, bend=0.92):
    """Like _reaching, for a figure tilted about its hips (pivot) rather
    than its feet."""
    pl = _Place(0, y, s, tilt, pivot)
    sh = pl.world(shoulder)
    r = bend * reach * s
    dy = target[1] - sh[1]
    dx = math.sqrt(max(r * r - dy * dy, (0.3 * r) ** 2))
    return _Place(target[0] - dx - sh[0], y, s, tilt, pivot)


def _at_height(pl, x, wy):
    """The world point at height wy on the upright line x of a placed
    figure's own coordinates."""
    y0, y1 = pl.world((x, 0))[1], pl.world((x, -100))[1]
    return pl.world((x, -100 * (wy - y0) / (y1 - y0)))


def _dug_in(c, x, y, size):
    """A little ridge of earth pushed up in front of a heel dug in."""
    for dx, dy, r in ((0, 0, 1.0), (-0.9, 0.25, 0.7), (0.85, 0.35, 0.6)):
        cx, cy = x + dx * size, y - size * 0.35 + dy * size
        c.part(ellipse(cx, cy, size * r, size * 0.55 * r), C("earth"), ow=1.5, shade=False,
               hi=[ellipse(cx - size * 0.3 * r, cy - size * 0.2 * r, size * 0.45 * r, size * 0.22 * r)])


def _brovin_legs(c, bro, pull, ground, which=(0, 1)):
    """Brovin's legs braced against the pull: knees bent, the back foot
    planted under him and the front one pushed out ahead, heel dug into the
    ground and toes up."""
    s = bro.s
    pb = C("peri")
    L = 12.5 * s
    specs = (
        # hip (his own coordinates), ankle forward of it, foot angle (toes up -)
        ((-15, -24), -24 - 3 * pull, 4),
        ((15, -26), 10 + 11 * pull, -8 - 9 * pull),
    )
    heel = None
    for i, (hip, fwd, rot) in enumerate(specs):
        if i not in which:
            continue
        h0 = bro.world(hip)
        ank = (h0[0] + fwd * s, ground - 6 * s)
        kn, ank = limb_points(h0, ("to", ank[0], ank[1], 1), L + 2 * s, L)
        a = math.radians(rot)
        # the foot: heel at the ankle, toes pointing on ahead of it
        fc = (ank[0] + 9 * s * math.cos(a), ank[1] + 2 * s + 9 * s * math.sin(a))
        foot = ellipse(fc[0], fc[1], 14 * s, 6.5 * s, rot=rot)
        if i and pull:
            # the heel ploughs a ridge of earth up ahead of it, bigger each heave
            heel = (fc[0] + 4 * s, ground)
            _dug_in(c, heel[0] + 12 * s, ground + 1, 2.5 + 2 * pull)
        c.part([capsule(h0, kn, 13 * s, 10.5 * s), capsule(kn, ank, 10.5 * s, 9 * s), foot,
                circle(kn[0], kn[1], 10.5 * s)], pb if i else C("peri_sh"), shade_amt=0.1)
        if i and pull:
            # the sole of the front foot shows, tipped up to us
            tip = (fc[0] + 9 * s * math.cos(a), fc[1] + 9 * s * math.sin(a))
            c.part(ellipse(tip[0] - 2 * s, tip[1], 3.4 * s, 5.5 * s, rot=rot), C("pink"), ow=1, shade=False)
            # and its toe beans, in a row along the tip
            for t in (-1, 0, 1):
                q = (tip[0] + 2.5 * s - abs(t) * 1.5 * s, tip[1] + t * 5 * s)
                c.part(circle(q[0], q[1], 2.2 * s), C("pink_hi"), ow=1, shade=False)


def _brovin_falling_legs(c, bro):
    """Brovin's legs as he goes over backwards: the back foot still down
    under him, the front leg kicked up and out with its sole to us."""
    pb = C("peri")
    u = bro.ctx(c)
    u.part([ellipse(-19, -13, 13, 15), ellipse(-20, -3, 15, 6)], C("peri_sh"), shade_amt=0.1)
    # the front leg: a short stub like the back one, from the hip at the
    # bottom of his body, kicked out in front with the pad of its sole to us
    hip, ank = (10, -6), (26, 6)
    u.part([capsule(hip, ank, 14, 13)], pb, shade_amt=0.1)
    a = math.degrees(math.atan2(ank[1] - hip[1], ank[0] - hip[0]))
    sole = (ank[0] + 4, ank[1] + 3)
    u.part(ellipse(sole[0], sole[1], 11, 13, rot=a), pb, shade=False)
    u.part(ellipse(sole[0] + 1, sole[1], 6.5, 7, rot=a), C("pink"), ow=1, shade=False)
    for k in (-1, 0, 1):
        t = math.radians(a + k * 38)
        q = (sole[0] + 9.5 * math.cos(t), sole[1] + 9.5 * math.sin(t))
        u.part(circle(q[0], q[1], 2.6), C("pink_hi"), ow=1, shade=False)


@frameset(9000)
def pulling(k):
    ground = 153
    hx, hy = 414, 114

    def chain(c):
        # Wobbin stuck in the round door; Brovin has both hands round his
        # paw, and each friend behind holds on to the one in front
        hole = _burrow(c, hx, hy)
        pull = k - 1                       # 0..3: pulling harder
        # wedged at the waist in the doorway: hips and legs inside, the rim
        # of stones across his tummy, his top half leaning out towards the
        # pullers and coming a little further out with each heave
        s = 0.8
        # 9003 is a shake: the line jerks forward a little before the last heave
        out = ((-4, -14), (-7, -17), (-5, -15), (-12, -22))[pull]
        wob = _Place(hx + 5 + out[0], hy + 58 + out[1], s, (-20, -25, -22, -30)[pull], (0, -24))
        brace = (44, -48 - 3 * pull)       # his right paw pushes on the door
        stretch = 1.0 + 0.04 * pull
        sqx = 1.0 - 0.02 * pull
        from artlib import Ctx

        def mine(q):
            # a picture point in his own (squashed) drawing coordinates
            x, y = wob.local(q)[1:3]
            return (x / sqx, (y + 24) / stretch - 24)

        arm = {}

        def wobbin_stuck(cc):
            held = {}
            if arm:
                w = mine(arm["wrist"])
                held = dict(arm_l=("to", w[0], w[1], -1), held_l=0.13)
            else:
                held = dict(arm_l=(-70, -60))
            return wobbin.draw(wob.ctx(cc).squash(stretch, 0, -24, sx=sqx),
                               arm_r=("to", brace[0], (brace[1] + 24) / stretch - 24, -1), reach_r=1.25,
                               eyes="wide" if pull == 0 else ("wide" if pull == 2 else "squeeze"), look=(-1, 0),
                               mouth="open" if pull == 0 else ("o" if pull < 3 else "flat"),
                               leg_l=(-10, 0), leg_r=(10, 0), tilt=(4, 10, 2, 14)[pull], scarf=10,
                               neck_scarf=True, **held)
        # his left arm, pulled out towards Brovin: a real arm's length from
        # the shoulder, the elbow dropped a little below the line of the pull
        dry = wobbin_stuck(Ctx(None, c.m))
        sh = dry["up"].map(dry["arms"][0][0])
        seg = 17.5 * s
        a = math.radians((162, 166, 158, 168)[pull])
        reach = 2 * seg * 0.93
        wr = (sh[0] + reach * math.cos(a), sh[1] - reach * math.sin(a))
        arm.update(wrist=wr)
        got = wobbin_stuck(Ctx(None, c.m))
        _, el, _ = got["arms"][0]
        sh, el = got["up"].map(got["arms"][0][0]), got["up"].map(el)
        nx, ny = -math.sin(a), -math.cos(a)          # below the line
        if ny < 0:
            nx, ny = -nx, -ny
        back = (-math.cos(a), math.sin(a))           # from the wrist towards his elbow
        up_n = (-nx, -ny)
        # Brovin's two mitts close round the wrist, one over it and one under,
        # a little back along the forearm, so the paw shows beyond them
        m_top = (wr[0] + back[0] * 5.0 + up_n[0] * 7.5, wr[1] + back[1] * 5.0 + up_n[1] * 7.5)
        m_low = (wr[0] + back[0] * 6.0 - up_n[0] * 7.0, wr[1] + back[1] * 6.0 - up_n[1] * 7.0)
        if c.canvas is not None:
            inside = c.mask(circle(hx, hy, 46)) | c.mask(rect(0, -60, 480, hy + 24))
            # below the rim he is inside the burrow, out of sight
            layer(c, wobbin_stuck, clip=inside)
            # the lower stones of the ring pass in front of his tummy; above
            # it, his chest, arms and head come out in front of the door
            _stones(c, hx, hy, -5, 185)
            front_clip = inside & wob.ctx(c).mask(rect(-160, -260, 90, -35))
            layer(c, wobbin_stuck, clip=front_clip)
            _squeeze_marks(c, hx, hy, pull)
        else:
            wobbin_stuck(c)
        if pull >= 2:
            # the door frame creaks
            for ang in (30, 50):
                q = (hx + 52 * math.sin(math.radians(ang)), hy - 52 * math.cos(math.radians(ang)))
                c.line([q, (q[0] + 8 * math.sin(math.radians(ang)), q[1] - 8 * math.cos(math.radians(ang)))], 1.6)

        # the biggest and nearest the door; each behind is smaller, leans back
        # further as they heave, and braces a foot forward
        lean = (-3, -13, -22, -32)[pull]
        bs = 0.96
        bro = _reaching_from(m_top, ground + 5 + 2 * pull, bs, lean, (0, -22), (36, -64), 30, 0.95)

        def wrist_for(mc, root):
            # his mitt's centre sits a little past the wrist, along the forearm
            r = bro.world(root)
            dx, dy = mc[0] - r[0], mc[1] - r[1]
            L = math.hypot(dx, dy) or 1.0
            return (mc[0] - 4.8 * dx / L, mc[1] - 4.8 * dy / L)
        near = wrist_for(m_top, (36, -64))
        far = wrist_for(m_low, (22, -66))

        # Zindle holds Brovin round the middle with both hands
        zs = 0.78
        # his shoulders, from the spring's height up through hips and torso
        zkn = (0.9, 1.2, 1.45, 1.6)[pull]
        zsy = -16 - (17 - 5 * (zkn - 0.3)) - zindle.TORSO + 5
        zlean = lean * 0.8
        # his hands hold on a little below his shoulders, however far
        # Brovin leans, so the pull runs level from them and his arms stay
        # clear of his own legs
        zsh_y = _Place(0, ground, zs, zlean).world((10, zsy))[1]
        bx = (-50, -48, -42, -39)[pull]     # his back's edge at that height
        hip = _at_height(bro, bx, zsh_y + 5)
        # his elbows give as he heaves, a different bend each time
        zr = 1.0
        zreach = zindle.UPPER + zindle.FORE
        zin = _reaching(hip, ground, zs, zlean, (10, zsy), zreach, (0.9, 0.9, 0.95, 1.0)[pull])
        # his far hand holds on just under the near one
        hip2 = _at_height(bro, bx, zsh_y + 11)
        # Kibby's hand takes him round the back of the waist, just above
        # where his tail leaves his hips
        zhip = -16 - (17 - 5 * max(0.0, zkn - 0.3))
        zw = zin.world((-21, zhip - 16))

        def zfoot(x):
            # an ankle just above the ground line, x along it from his feet
            return zin.local((zin.world((x, 0))[0], ground - 4), 1)

        def zindle_pulls(cc):
            # braced on two feet, the front one pushed out ahead and the back
            # one planted behind, the tail let out of its coil and lying back
            # along the ground behind him, clear of his legs
            zindle.draw(zin.ctx(cc), spring=16, knees=zkn, arm_l=zin.local(hip2, -1),
                        arm_r=zin.local(hip, -1), eyes="wide", look=(0.8, 0.2),
                        mouth=("grin", "grin", "open", "open")[pull], tilt=8, turn=0.5, reach=zr,
                        tube=True, tail_len=62, swing=-0.3, radius=2, coils=1.0, curl=-0.45, tail_root=(3, -8),
                        soft=True, leg_len=1.2,
                        leg_r=zfoot(30 + 2 * pull), leg_l=zfoot(-24 - 2 * pull),
                        foot_r=100, foot_l=80)
        ks = 0.76
        kcr = 0.2 + 0.6 * pull / 3          # she sinks lower on her haunches
        kby = -40 + 14 * kcr
        kr = 1.35                           # arms pulled out long in the heave
        kib = _reaching(zw, ground, ks, lean * 0.6, (22, kby - 8), 22 * kr, (0.94, 0.97, 1.0, 1.04)[pull])
        # her far arm bent back at her side, the fist by her hip
        kback = (-35 - 5 * pull, 25)
        # Snibbet's paw on her back, at the waist
        kw = kib.world((-30, kby + 4))

        def kibby_pulls(cc):
            kibby.draw(kib.ctx(cc), arm_r=kib.local(zw, -1), arm_l=kback, grip_r=True, reach=kr,
                       eyes="closed" if pull > 1 else "open", mouth="grin" if pull < 2 else "open",
                       crouch=kcr, turn=0.5, bow_up=True, head_tilt=-0.8 * kib.tilt,
                       foot_x=20 + 3 * pull)
        # and tiny Snibbet, last in the line, hangs on to her
        ss = 0.62
        sr = 1.5 + 0.1 * pull               # his arm pulled out long
        sni = _reaching(kw, ground, ss, lean * 0.8, (12, -48), 24 * sr, 1.0)

        def snibbet_pulls(cc):
            snibbet.draw(sni.ctx(cc), arm_r=sni.local(kw, -1), hand_r="grip", reach=sr,
                         arm_l=(-55 - 5 * pull, -25 - 10 * pull),
                         leg_l=(14 + 4 * pull, -4), leg_r=(40 + 8 * pull, 34 + 8 * pull),
                         eyes="closed" if pull else "open", mouth="open" if pull else "smile", tail=10,
                         turn=0.5, ears=-6 - 4 * pull, tilt=-3 * pull)
        # front to back, so each one's gripping hand lies over the friend it holds
        # the far leg behind him, the near one braced out in front of his belly
        _brovin_legs(c, bro, pull, ground, (0,))
        _brovin_two_hands(c, bro, near, far, eyes="closed" if pull != 2 else "wide",
                          mouth="grin", tilt=(0, 2, 6, 8)[pull], legs=False)
        if pull == 2:
            _shake_arcs(c, bro, 6)
        _brovin_legs(c, bro, pull, ground, (1,))
        if c.canvas is not None:
            # Wobbin's forearm and paw lie over Brovin's belly, Brovin's mitts
            # closed round the wrist and the paw's tip showing past them
            zone = c.mask([capsule(sh, el, 9, 8), capsule(el, wr, 8, 8), circle(wr[0], wr[1], 12)])
            mitts = c.mask([circle(m_top[0], m_top[1], 9.6), circle(m_low[0], m_low[1], 9.6)])
            layer(c, wobbin_stuck, clip=zone & ~mitts & (front_clip | ~inside))
        if pull:
            # beads of sweat fly off his brow as he heaves
            for x, y, a in ((-38, -124, -140), (-28, -146, -165), (-46, -152, -150))[:pull]:
                if pull == 3:
                    # leant right back, the beads fly up off the top of his head
                    x, y = x + 14, y - 18
                _sweat(c, bro.world((x, y)), a)
        zindle_pulls(c)
        kibby_pulls(c)
        if c.canvas is not None:
            # below her gripping hand, his back leg and the tail lying out
            # behind him pass in front of her
            low = c.mask(rect(kib.x, zw[1] + 8, zin.x, ground + 12))
            layer(c, zindle_pulls, clip=low)
        snibbet_pulls(c)
        if pull:
            # the little ones' front feet scrape up earth too
            _, toe = limb_points((8, -18), (40 + 8 * pull, 34 + 8 * pull), 8, 8)
            toe = sni.world((toe[0] + 10, toe[1]))
            _dug_in(c, toe[0], ground + 1, 1.5 + 1.2 * pull)
            _dug_in(c, kib.world((40, 0))[0], ground + 1, 2 + 1.5 * pull)
        if pull >= 2:
            # effort lines behind the last puller
            for dy in (-40, -26, -12):
                c.line([(sni.x - 22, ground + dy), (sni.x - 34, ground + dy - 2)], 1.6)

    def pop(c):
        _burrow(c, hx, hy)
        _door_rim(c, hx, hy)
        star = []
        for i in range(16):
            a = math.radians(i * 22.5)
            r = 30 if i % 2 else 13
            star.append((hx - 38 + r * math.cos(a), hy - 22 + r * math.sin(a)))
        c.part(star, C("yellow"), shade=False)
        # everyone goes over backwards, in the order they stood in the line,
        # and Wobbin sails out of the door; arms fling out clear of the faces
        # tiny Snibbet, last in the line, is first down: bowled over on his
        # back, both legs kicked up in the air and his arms flung wide
        sn = _Place(62, 150, 0.62, -80, (0, -18))
        kick = dict(leg_l=(55, 72), leg_r=(118, 138))
        kibby.draw(_Place(104, 140, 0.76, -40, (0, -40)).ctx(c), legs="air", arm_l=(-115, -140),
                   arm_r=(125, 150), mouth="open")
        snibbet.draw(sn.ctx(c), arm_l=(-35, -15), arm_r=(150, 170), mouth="open", tail=-10, tail_sway=-80, ears=8,
                     **kick)
        snibbet.draw_legs_over(sn.ctx(c), length=13, **kick)
        # the pull gives and Brovin goes over backwards on his back heel, arms
        # flung up, the front foot kicked up in the air, mouth wide; Zindle's
        # hand is still on his shoulder, his coil swinging loose below him
        bro = _Place(270, 150, 0.96, -34, (-22, -4))
        _brovin_falling_legs(c, bro)
        brovin.draw(bro.ctx(c), arm_l=(-165, -120), arm_r=(150, 185), eyes="open", mouth="laugh",
                    legs=False, tilt=4)
        # a swish trailing behind his head, the way he tips
        pc = bro.world((-22, -4))
        hd = bro.world((0, -118))
        r0 = math.hypot(hd[0] - pc[0], hd[1] - pc[1])
        a0 = math.degrees(math.atan2(hd[1] - pc[1], hd[0] - pc[0]))
        for dr, da in ((6, 10), (14, 14)):
            pts = [(pc[0] + (r0 + dr) * math.cos(math.radians(t)), pc[1] + (r0 + dr) * math.sin(math.radians(t)))
                   for t in range(int(a0 + da), int(a0 + da + 20), 3)]
            c.line(pts, 1.6)
        zin = _Place(174, 150, 0.78, -18, (0, -60))
        zsh = zin.world((10.5, -22 - 17 - zindle.TORSO + 11))
        zindle.draw(zin.ctx(c), spring=22, coils=2.5, eyes="wide", mouth="o", airborne=True, trail=-10,
                    arm_l=(-100, -130), arm_r=zin.local((zsh[0] + 15, zsh[1] + 6), -1), knees=0.5)
        wobbin.draw(_Place(344, 95, 0.8, -40, (0, -50)).ctx(c), arm_l=(-125, -150), arm_r=(105, 130),
                    leg_l=(-40, -20), leg_r=(40, 60), eyes="wide", mouth="open", tilt=24, feet="dangle", scarf=60,
                    neck_scarf=True)

    def heap(c, up):
        _burrow(c, hx, hy)
        _door_rim(c, hx, hy)
        if not up:
            # bumped down in a heap, dazed: Brovin sat down hard and rocked
            # back, Wobbin landed on his bottom beside him, stars round his head
            snibbet.draw(_Place(32, 155, 0.62, 2, (0, -40)).ctx(c), eyes="closed", mouth="open",
                         arm_l=(-60, -20), arm_r=(100, 130), leg_l=(-50, -20), leg_r=(40, 20))
            # Kibby bumped down sitting, rocked back a little, blinking
            kibby.draw(_Place(90, 155, 0.76, -8, (0, -10)).ctx(c), sit=True, eyes="open",
                       mouth="open", arm_l=(-70, -100), arm_r=(100, 130), bow_up=True)
            zindle.draw(_Place(140, 155, 0.78, -10, (0, -60)).ctx(c), spring=34, coils=3, eyes="closed",
                        mouth="o", arm_l=(-70, -50), arm_r=(45, 25), knees=0.6)
            # his near paw comes up to rub the side of his head, elbow out
            brovin.draw(_Place(236, 155, 0.96, -16, (0, -20)).ctx(c), sit=True, eyes="closed", mouth="grin",
                        arm_l=(-100, -130), arm_r=("to", 39, -82, 1), elbows=True)
            wobbin.draw(_Place(322, 155, 0.8, 12, (0, -20)).ctx(c), sit=True, squash=0.94, eyes="closed",
                        mouth="o", arm_l=(-80, -100), arm_r=(80, 100), tilt=8, scarf=70, neck_scarf=True)
            _stars(c, [(306, 67), (328, 55), (352, 69)])
        else:
            # they sit up, dazed and happy, Wobbin free at last beside Brovin
            snibbet.draw(_Place(34, 155, 0.62).ctx(c), eyes="closed", mouth="smile",
                         arm_l=(-20, -10), arm_r=(120, 160))
            kibby.draw(_Place(84, 155, 0.76).ctx(c), crouch=1.0, eyes="open", mouth="grin")
            zindle.draw(_Place(142, 155, 0.78).ctx(c), spring=30, eyes="open", mouth="glee",
                        arm_l=(-60, -30), arm_r=(60, 30))
            brovin.draw(_Place(236, 155, 0.96).ctx(c), sit=True, eyes="happy", mouth="laugh",
                        arm_l=(-45, -5), arm_r=(120, 150))
            wobbin.draw(_Place(322, 155, 0.8).ctx(c), sit=True, eyes="happy", mouth="grin",
                        arm_l=(-150, -170), arm_r=(150, 170), scarf=20, neck_scarf=True)

    if k <= 4:
        draw = chain
    elif k == 5:
        draw = pop
    else:
        draw = lambda c: heap(c, k == 7)  # noqa: E731
    return draw, dict(scale=1.0, at=(0, 0), fit=False, margin=0)


def _placeholder(k):
    return pose(lambda ctx: ctx.part(ellipse(0, -40, 30, 40), C("grey"))), dict(scale=1.0)


for _b in catalogue.SETS:
    SETS.setdefault(_b, _placeholder)
