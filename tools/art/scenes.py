"""What every frame shows: one pose per frame, drawn by the shared character
routines.  Each set is a function returning, for frame k (1-based), the draw
callable and the placement options for artlib.render."""

import math

from artlib import C, Canvas, bezier, capsule, circle, ellipse, measure, rect, render, rrect, stroke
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


# --- Wobbin ---------------------------------------------------------------

@frameset(3000)
def wobbin_dance(k):
    # arms up, kick, twirl, sway -- an eight-count that reads while moving right
    P = {
        1: dict(arm_l=(-150, -170), arm_r=(150, 170), leg_l=(-8, 0), leg_r=(8, 0), mouth="grin",
                eyes="happy", scarf=-30),
        2: dict(arm_l=(-120, -150), arm_r=(60, 20), leg_l=(-4, 0), leg_r=(70, 20), lean=-8,
                mouth="open", scarf=-50),
        3: dict(arm_l=(-130, -100), arm_r=(130, 100), leg_l=(-10, 0), leg_r=(10, 0), tilt=10,
                mouth="grin", scarf=-70),
        4: dict(arm_l=(-160, -175), arm_r=(110, 140), leg_l=(-40, -10), leg_r=(40, 10), squash=0.95,
                mouth="open", eyes="wide", scarf=-90),
        5: dict(arm_l=(-175, 170), arm_r=(165, 150), leg_l=(-4, 0), leg_r=(4, 0), lean=10, tilt=-6,
                mouth="grin", eyes="happy", scarf=40),
        6: dict(arm_l=(-60, -20), arm_r=(150, 165), leg_l=(-70, -20), leg_r=(4, 0), lean=8,
                mouth="open", scarf=-40),
        7: dict(arm_l=(-100, -110), arm_r=(100, 110), leg_l=(-25, 0), leg_r=(25, 0), lean=-12,
                tilt=-8, mouth="grin", eyes="happy", scarf=-100),
        8: dict(arm_l=(-140, -120), arm_r=(-20, 20), leg_l=(-12, 0), leg_r=(30, 60), lean=-4,
                mouth="smile", eyes="happy", squash=0.96, scarf=-60),
    }[k]
    return pose(wobbin.draw, **P), dict(scale=1.6, anchor=(0.5, 1.0))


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
    if k == 1:
        P = dict(arm_r=("to", 4, -62, -1), arm_l=(-20, 20), eyes="up", look=(-1, 0), mouth="flat",
                 tilt=-4)
    else:
        P = dict(arm_r=("to", 14, -106, -1), arm_l=(-20, 20), eyes="up", look=(1, -0.5), mouth="o",
                 tilt=5)
    return pose(wobbin.draw, **P), dict(scale=1.05)


@frameset(11000)
def wobbin_exercise(k):
    # side on, so the bend reads: up on "Hup!", down to his toes on "Two!"
    P = {
        1: dict(arm_n=(8, 2), arm_f=(-6, -2)),
        2: dict(arm_n=(200, 188), arm_f=(192, 182), reach=1.25, mouth="open", look=(0.5, -1.5),
                tilt=-8, leg_n=(4, 0), leg_f=(-4, 0), scarf=-20),
        3: dict(bend=40, arm_n=(40, 20), arm_f=(30, 10), tilt=8, mouth="o", scarf=-20),
        4: dict(bend=72, leg_n=(6, 0), leg_f=(0, 0), arm_n_to=(17, -3), arm_f_to=(11, -3),
                reach=1.4, tilt=12, mouth="o", look=(0.5, 1.5), scarf=-10),
        5: dict(bend=88, leg_n=(12, -2), leg_f=(6, -4), arm_n_to=(28, 0), arm_f_to=(22, 0),
                reach=1.45, tilt=8, mouth="puff", eyes="closed", scarf=-5),
    }[k]
    return pose(wobbin.draw_side, **P), dict(scale=1.38, at=(42, 208))


def _pot_front(dripping=False, lifted=0):
    def f(u):
        wobbin.honey_pot(u, 0, -38 - lifted, 1.05, dripping=dripping)
    return f


@frameset(13000)
def wobbin_honey_standing(k):
    pot = _pot_front()
    if k == 1:
        P = dict(arm_l=("to", -18, -36), arm_r=("to", 18, -36, -1), front=pot, eyes="happy")
    elif k == 2:
        P = dict(arm_l=("to", -18, -36), arm_r=("to", 3, -57, -1), front=pot, look=(0, 1.5),
                 mouth="o")
    elif k == 3:
        P = dict(arm_l=("to", -18, -36), arm_r=("to", 14, -92, -1), front=pot, look=(1, -1),
                 mouth="open", top=_honey_paw(14, -92))
    elif k == 4:
        P = dict(arm_l=("to", -18, -36), arm_r=("to", 17, -66, -1), front=pot, eyes="closed",
                 mouth="lick", top=_honey_paw(17, -66))
    else:
        P = dict(arm_l=("to", -18, -36), arm_r=("to", 18, -54, -1), front=pot, eyes="happy",
                 mouth="chew", tilt=-4)
    return pose(wobbin.draw, **P), dict(scale=1.45)


def _honey_paw(x, y):
    def f(u):
        u.part(ellipse(x, y - 2, 5.5, 3.5), C("honey"), ow=1, shade=False)
        u.part([(x - 2, y), (x + 2, y), (x + 1, y + 7), (x - 1, y + 7)], C("honey"), ow=1, shade=False)
    return f


@frameset(15000)
def wobbin_honey_sitting(k):
    def pot(u, dripping=False):
        wobbin.honey_pot(u, 0, -28, 1.0, dripping=dripping)
    base = dict(sit=True, front=pot)
    P = {
        1: dict(arm_l=("to", -15, -30), arm_r=("to", 15, -30, -1), eyes="happy"),
        2: dict(arm_l=("to", -15, -30), arm_r=("to", 3, -42, -1), look=(0, 1.5), mouth="o"),
        3: dict(arm_l=("to", -15, -30), arm_r=("to", 8, -60, -1), eyes="closed", mouth="lick",
                top=_honey_paw(8, -60)),
        4: dict(arm_l=("to", -15, -30), arm_r=("to", 16, -40, -1), eyes="happy", mouth="chew",
                tilt=-5),
        5: dict(arm_l=("to", -15, -30), arm_r=("to", 12, -38, -1), eyes="happy", mouth="grin",
                lean=-3),
        6: dict(arm_l=("to", -15, -30), arm_r=("to", 15, -30, -1), eyes="closed", mouth="smile",
                tilt=6),
    }[k]
    if k == 5:
        # patting his tummy: the pot sits beside him on the ground
        P["front"] = None
        P["behind"] = lambda u: wobbin.honey_pot(u, -42, -14, 0.85)
        P["arm_l"] = ("to", -30, -18)
        P["arm_r"] = ("to", 6, -38, -1)
    base.update(P)
    return pose(wobbin.draw, **base), dict(scale=1.25)


# --- Zindle -------------------------------------------------------------

ZINDLE_SCALE = 0.84


def _fit_spring(w, h, P, scale=ZINDLE_SCALE, margin=2):
    """Spring length that makes the pose exactly as tall as its frame: the
    frame heights are the jump's squash and stretch, carried by the tail."""
    lo, hi = 20.0, 420.0
    want = h - 2 * margin - 4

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


@frameset(1000)
def zindle_jump(k):
    # one scale throughout: a crouch is a pose with the spring wound tight,
    # a stretch is the tail uncoiling, never the drawing squeezed
    P = {
        1: dict(coils=2.5, radius=26, knees=3.2, body=0.5, sink=66, arm_l=(-55, -20), arm_r=(55, 20),
                mouth="grin", eyes="happy", crest=0.4),
        2: dict(coils=3, radius=24, knees=2.4, body=0.62, sink=24, arm_l=(-45, -15), arm_r=(45, 15),
                mouth="grin", look=(0, -1), crest=0.7),
        3: dict(coils=4, knees=1.3, body=0.9, arm_l=(-110, -130), arm_r=(110, 130), mouth="glee",
                look=(0, -1)),
        4: dict(coils=4, knees=0.9, body=1.0, arm_l=(-140, -160), arm_r=(140, 160), mouth="glee",
                look=(0, -1.2)),
        5: dict(coils=4, knees=0.5, body=1.06, arm_l=(-160, -172), arm_r=(160, 172), mouth="glee",
                eyes="wide", look=(0, -1.5)),
        6: dict(coils=4.5, knees=0.2, body=1.12, arm_l=(-170, -178), arm_r=(170, 178), mouth="glee",
                eyes="wide", look=(0, -1.5)),
        7: dict(tuck=True, mouth="glee", look=(0, -1)),
        8: dict(coils=4, knees=0.3, body=1.08, arm_l=(-120, -150), arm_r=(120, 150), mouth="grin",
                eyes="wide", look=(0, 1.5)),
        9: dict(coils=4, knees=0.7, body=1.0, arm_l=(-100, -115), arm_r=(100, 115), mouth="grin",
                look=(0, 1)),
        10: dict(coils=4, radius=20, knees=1.5, body=0.82, sink=4, arm_l=(-80, -60), arm_r=(80, 60),
                 mouth="o", look=(0, 1)),
        11: dict(coils=2.5, radius=26, knees=3.0, body=0.52, sink=50, arm_l=(-80, -100), arm_r=(80, 100),
                 mouth="grin", eyes="closed", crest=0.5),
    }[k]
    w, h = catalogue._SIZES[1000][k - 1]
    if k == 7:
        return pose(zindle.draw, **P), dict(scale=ZINDLE_SCALE, anchor=(0.5, 0.35), fit=False)
    P["spring"] = _fit_spring(w, h, P)
    if P["spring"] <= 20.0:
        raise ValueError("zindle pose %d does not fit its frame" % k)
    return pose(zindle.draw, **P), dict(scale=ZINDLE_SCALE, anchor=(0.5, 1.0), margin=2, fit=False)


@frameset(1100)
def zindle_bounce(k):
    P = {
        1: dict(spring=22, coils=1.2, radius=22, knees=1.0, arm_l=(-30, -10), arm_r=(60, 120),
                look=(0.6, 0.8), mouth="smile"),
        2: dict(spring=30, coils=2.6, knees=1.1, arm_l=(-40, -10), arm_r=(40, 10), look=(0, 1),
                mouth="grin"),
        3: dict(spring=10, coils=4, body=0.82, knees=1.8, arm_l=(-70, -40), arm_r=(70, 40),
                mouth="grin", eyes="happy", radius=21),
        4: dict(spring=80, coils=4, body=1.06, knees=0.5, arm_l=(-150, -165), arm_r=(150, 165),
                mouth="glee", look=(0, -1), lift=14),
        5: dict(spring=62, coils=4, body=1.0, knees=0.6, arm_l=(-130, -100), arm_r=(130, 100),
                mouth="glee", eyes="happy", lift=50),
        6: dict(spring=74, coils=4, body=1.02, knees=0.4, arm_l=(-110, -150), arm_r=(110, 150),
                mouth="grin", look=(0, 1), lift=28),
        7: dict(spring=34, coils=4, body=0.95, knees=1.2, arm_l=(-50, -20), arm_r=(50, 20),
                mouth="grin"),
        8: dict(spring=40, coils=4, body=1.0, knees=1.0, arm_l=("to", -22, -88), arm_r=("to", 22, -88, -1),
                mouth="grin", eyes="happy"),
    }[k]
    return pose(zindle.draw, **P), dict(scale=1.0, at=(60, 245))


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
    if k == 1:
        P = dict(mouth="grin", arm_l=(-30, -10), arm_r=(30, 10))
    else:
        ph = (k - 2) / 7.0 * 2 * math.pi
        j = math.sin(ph * 2)
        P = dict(mouth="laugh", eyes="happy", jiggle=j, belly_dx=4 * math.sin(ph),
                 arm_l=(-60 - 25 * abs(j), -110 + 30 * j), arm_r=(60 + 25 * abs(j), 110 + 30 * j),
                 tilt=6 * math.sin(ph), lean=3 * math.sin(ph))
        if k == 5:  # the biggest guffaw: arms flung wide
            P.update(arm_l=(-110, -130), arm_r=(110, 130), jiggle=1.0)
    return pose(brovin.draw, **P), dict(scale=1.3)


@frameset(2100)
def brovin_giggle(k):
    if k == 1:
        P = dict(sit=True, mouth="smile", arm_l=("to", -40, -14), arm_r=("to", 40, -14, -1))
    else:
        ph = (k - 2) / 7.0 * 2 * math.pi
        P = dict(sit=True, mouth="grin" if k % 2 else "laugh", eyes="happy", ears=math.sin(ph * 2),
                 toes=math.sin(ph * 2 + 1), jiggle=0.5 * math.sin(ph * 2), tilt=5 * math.sin(ph),
                 arm_l=("to", -30, -34 - 4 * math.sin(ph * 2)), arm_r=("to", 30, -34 + 4 * math.sin(ph * 2), -1))
    return pose(brovin.draw, **P), dict(scale=1.05)


@frameset(17000)
def brovin_box(k):
    lid_open = {1: 0, 2: 0, 3: 40, 4: 80, 5: 95, 6: 100, 7: 97, 8: 95, 9: 100}[k]
    rise = {1: 0, 2: 0, 3: 10, 4: 30, 5: 52, 6: 62, 7: 58, 8: 50, 9: 62}[k]
    tremble = 4 if k == 2 else 0

    def draw(c):
        bw, bt = 24, -44
        if rise:
            # the spring and Brovin's top half
            n = 5
            pts = []
            for i in range(n * 12 + 1):
                t = i / 12 * 2 * math.pi
                pts.append((7 * math.sin(t), bt + 6 - (rise * 0.55) * i / (n * 12)))
            c.part(stroke(pts, 1.8), C("steel"), shade=False)
            b = c.translate(0, bt - rise * 0.55 + 30).scale(0.42)
            brovin.draw(b, legs=False, mouth="laugh" if k >= 5 else "grin", eyes="happy" if k % 2 else "open",
                        arm_l=(-130, -150) if k >= 5 else (-70, -90), arm_r=(130, 150) if k >= 5 else (70, 90),
                        jiggle=0.6 if k in (8, 9) else 0)
        c.part(rect(-bw, bt, bw, 0), C("box"), hi=[rect(-bw + 3, bt + 3, -bw + 7, -4)])
        c.fill(rect(-bw + 1, bt + 12, bw - 1, bt + 17), C("yellow"))
        c.part(circle(0, bt + 26, 5), C("yellow"), ow=1, shade=False)
        # the lid is hinged at the box's back-left corner
        lid = c.rotate(-lid_open - tremble, -bw, bt) if lid_open or tremble else c
        lid.part(rect(-bw - 2, bt - 6, bw + 2, bt), C("box_sh"), shade=False)
        if tremble:
            c.line([(-bw - 6, bt - 10), (-bw - 3, bt - 6)], 1.4)
            c.line([(bw + 6, bt - 12), (bw + 3, bt - 7)], 1.4)
    return draw, dict(scale=1.0, at=(30, 100), fit=False)


# --- Kibby -------------------------------------------------------------------

@frameset(4000)
def kibby_bounce(k):
    P = {
        1: dict(mouth="smile"),
        2: dict(crouch=0.8, stretch=0.86, knee_w=0.72, arm_l=(-10, 10), arm_r=(10, -10), mouth="grin"),
        3: dict(stretch=1.18, legs="air", arm_l=(-150, -170), arm_r=(150, 170), mouth="open"),
        4: dict(arm_l=(-120, -100), arm_r=(120, 100), mouth="grin", eyes="open"),
        5: dict(crouch=1.0, stretch=0.85, arm_l=(-70, -40), arm_r=(70, 40), mouth="o"),
    }[k]
    anchor = (0.5, 0.0) if k == 4 else (0.5, 1.0)
    return pose(kibby.draw, **P), dict(scale=1.55, anchor=anchor)


# --- Querrin -----------------------------------------------------------------

@frameset(5000)
def querrin_walk(k):
    ph = (k - 1) / 8.0 * 2 * math.pi
    s = math.sin(ph)
    thigh_n, thigh_f = 28 * s, -28 * s
    knee_n = max(0.0, -math.cos(ph)) * 30
    knee_f = max(0.0, math.cos(ph)) * 30
    P = dict(leg_n=(thigh_n, thigh_n - knee_n), leg_f=(thigh_f, thigh_f - knee_f),
             arm_n=(-24 * s, -24 * s + 20), arm_f=(24 * s, 24 * s + 20), bob=3 * abs(math.cos(ph)),
             tail=8 * s, lean=4, head=-2 * s, mouth="closed")
    return pose(querrin.draw, **P), dict(scale=0.98, anchor=(0.5, 0.0), box=(170, 220))


@frameset(16000)
def querrin_shout(k):
    if k == 1:
        P = dict(chest=1.25, lean=-8, head=-14, eyes="closed", mouth="closed",
                 arm_n=(-40, -10), arm_f=(30, 10), leg_n=(8, 0), leg_f=(-8, 0), tail=-6)
    else:
        P = dict(chest=1.0, lean=10, head=8, eyes="wide", mouth="shout",
                 arm_n=(-60, -100), arm_f=(80, 120), leg_n=(18, 0), leg_f=(-12, 0), tail=10)

    def draw(c):
        querrin.draw(c, **P)
        if k == 2:  # the shout itself
            for a, r0 in ((-20, 0), (0, 0), (20, 0)):
                d = (math.cos(math.radians(a)), math.sin(math.radians(a)))
                p0 = (64 + d[0] * 8, -172 + d[1] * 10)
                c.line([p0, (p0[0] + d[0] * 22, p0[1] + d[1] * 22)], 3, C("outline"))
    return draw, dict(scale=1.22)


# --- Snibbet -------------------------------------------------------------------

@frameset(6000)
def snibbet_greet(k):
    step = {1: 0.86, 2: 0.9, 3: 0.95, 4: 1.0}.get(k, 1.0)
    wave = {5: (110, 150), 6: (130, 185), 7: (95, 125)}
    P = dict(mouth="smile")
    if k <= 4:
        P.update(leg_l=(-6 + (k % 2) * 14, 0), leg_r=(6 - (k % 2) * 14, 0),
                 arm_r=(20 + 30 * (k - 1), 10 + 45 * (k - 1)))
    elif k <= 7:
        P.update(arm_r=wave[k], mouth="open", eyes="open", tail=6 * (k - 6))
    else:
        P.update(arm_r={8: (70, 60), 9: (30, 10), 10: (-10, -30)}[k],
                 arm_l={8: (-20, -10), 9: (-10, 20), 10: (10, 60)}[k],
                 bow={8: 0, 9: -12, 10: -26}[k], eyes="closed" if k > 8 else "open")

    def draw(c):
        snibbet.draw(c.scale(step), **P)
    return draw, dict(scale=1.2, at=(52, 143))


# --- Ostrel -------------------------------------------------------------------

@frameset(7000)
def ostrel_read(k):
    by = -50
    P = {
        1: dict(eyes="down"),
        2: dict(hand_r=(12, -110), mouth="open", eyes="down"),
        3: dict(hand_r=(44, by - 22), page=0.05, eyes="down"),
        4: dict(hand_r=(20, by - 52), page=0.4),
        5: dict(hand_r=(-22, by - 40), page=0.75),
        6: dict(hand_r=(-40, by - 16), page=1.0, eyes="down"),
        7: dict(eyes="down", lean=-3, head=-3),
    }[k]
    return pose(ostrel.draw, **P), dict(scale=1.2)


# --- Pelvin -------------------------------------------------------------------

@frameset(8000)
def pelvin_advice(k):
    if k == 1:
        P = dict(lean=-6, stick_lean=4, arm_r=(30, 20))
    else:
        talk = ["open", "wide", "smile", "wide", "open"][k - 2]
        P = dict(arm_r=("to", 34, -116 - (k % 2) * 4, -1), finger=True, mouth=talk, brow=2 * (k % 2),
                 tilt=3 if k % 2 else -2)
    return pose(pelvin.draw, **P), dict(scale=1.4)


# --- Mordle --------------------------------------------------------------------

@frameset(12000)
def mordle_pop(k):
    P = {1: dict(out=0), 2: dict(out=0.3), 3: dict(out=0.6), 4: dict(out=1.0, look=-1),
         5: dict(out=1.0, look=1), 6: dict(out=1.0, eyes="closed")}[k]
    return pose(mordle.draw, **P), dict(scale=1.0, at=(56, 114), fit=False)


# --- Butterflies -----------------------------------------------------------------

@frameset(14000)
def butterflies_flap(k):
    return pose(butterflies.draw, up=(k == 1)), dict(scale=1.1, anchor=(0.5, 0.5))


# --- Pulling Wobbin out of Querrin's burrow -------------------------------------------

@frameset(9000)
def pulling(k):
    def draw(c):
        from artlib import ellipse as E
        hx, hy = 410, 118
        # the burrow: a grassy hill with a round door
        c.part(E(420, 200, 120, 150), C("grass"), hi=[E(380, 80, 20, 8)])
        door_pulled = k >= 5
        c.part(circle(hx, hy, 40), C("door"), shade=False)
        hole = c.part(circle(hx, hy, 32), C("hole"), shade=False, outline=False)
        lean = {1: -4, 2: -10, 3: -15, 4: -20}.get(k, 0)
        if k <= 4:
            stretch = 1.0 + 0.04 * (k - 1)

            def wob(cc):
                wobbin.draw(cc.translate(hx, hy + 30).scale(0.85).squash(1 / stretch, 0, -40, sx=stretch),
                            arm_l=(-95, -92), arm_r=(-95, -92), eyes="closed" if k > 1 else "wide",
                            mouth="o", lean=-10)
            above = c.mask([(hx - 60, 0), (hx + 60, 0), (hx + 60, hy - 4), (hx - 60, hy - 4)])
            layer(c, wob, clip=(hole | above) if c.canvas is not None else None)
            c.part(stroke(ellipse(hx, hy, 36, 36, a0=-10, a1=190)[::-1], 4.5), C("door"), shade=False)
            hands_x = hx - 70
            xs = [hands_x - 40, hands_x - 130, hands_x - 205, hands_x - 265]
            layer(c, lambda cc: brovin.draw(cc.translate(xs[0], 160).scale(0.8).rotate(lean, 0, 0),
                                            arm_l=(-80, -100), arm_r=(-80 + lean, -90 + lean), eyes="closed",
                                            mouth="grin"))
            kibby.draw(c.translate(xs[1], 160).scale(0.95).rotate(lean, 0, 0), arm_l=(-60, -80),
                       arm_r=(-70, -80), eyes="closed", mouth="grin")
            snibbet.draw(c.translate(xs[2], 160).scale(1.05).rotate(lean, 0, 0), arm_l=(-60, -70),
                         arm_r=(-70, -90), eyes="closed", mouth="open")
            zindle.draw(c.translate(xs[3], 160).scale(0.62).rotate(lean, 0, 0), spring=20, arm_l=(-60, -80),
                        arm_r=(-70, -90), eyes="happy", mouth="grin")
        elif k == 5:
            c.part(stroke(ellipse(hx, hy, 36, 36, a0=-10, a1=190)[::-1], 4.5), C("door"), shade=False)
            # pop! a burst at the door and Wobbin flying out
            star = []
            for i in range(16):
                a = math.radians(i * 22.5)
                r = 30 if i % 2 else 14
                star.append((hx - 40 + r * math.cos(a), hy - 30 + r * math.sin(a)))
            c.part(star, C("yellow"), shade=False)
            wobbin.draw(c.translate(300, 90).scale(0.8).rotate(-60, 0, -50), arm_l=(-150, -170),
                        arm_r=(150, 170), leg_l=(-40, -20), leg_r=(40, 20), eyes="wide", mouth="open")
            brovin.draw(c.translate(250, 160).scale(0.75).rotate(-35, 0, 0), arm_l=(-150, -160),
                        arm_r=(150, 160), eyes="wide", mouth="laugh")
            kibby.draw(c.translate(175, 160).scale(0.9).rotate(-50, 0, 0), legs="air", arm_l=(-150, -170),
                       arm_r=(150, 170), mouth="open")
            snibbet.draw(c.translate(125, 160).scale(1.0).rotate(-60, 0, 0), arm_l=(-150, -160),
                         arm_r=(150, 160), mouth="open")
            zindle.draw(c.translate(80, 162).scale(0.58).rotate(-70, 0, 0), spring=16, eyes="wide",
                        mouth="open", arm_l=(-150, -170), arm_r=(150, 170))
        else:
            c.part(stroke(ellipse(hx, hy, 36, 36, a0=-10, a1=190)[::-1], 4.5), C("door"), shade=False)
            # everyone in a heap; in the last frame they sit up, dazed but happy
            up = k == 7
            zindle.draw(c.translate(40 if up else 100, 164).scale(0.6).rotate(0 if up else -80, 0, 0), spring=12,
                        eyes="happy" if up else "closed", mouth="grin")
            snibbet.draw(c.translate(95 if up else 150, 164).scale(1.0).rotate(0 if up else -85, 0, 0), eyes="closed",
                         mouth="smile" if up else "open")
            kibby.draw(c.translate(160 if up else 215, 164).scale(0.9).rotate(0 if up else -90, 0, 0), crouch=1.0,
                       eyes="closed" if not up else "open", mouth="grin")
            brovin.draw(c.translate(250, 164).scale(0.78).rotate(0 if up else -15, 0, 0), sit=True,
                        eyes="happy", mouth="laugh" if up else "grin",
                        arm_l=(-60, -40), arm_r=(60, 40))
            wobbin.draw(c.translate(262 if up else 300, 106 if up else 164).scale(0.72).rotate(0 if up else 70, 0, 0),
                        sit=up, eyes="happy", mouth="grin" if up else "o",
                        arm_l=(-150, -170) if up else (-60, -40), arm_r=(150, 170) if up else (60, 40))
            if not up:
                for x, y in ((210, 40), (260, 30), (320, 50)):
                    st = []
                    for i in range(10):
                        a = math.radians(i * 36 - 90)
                        r = 8 if i % 2 == 0 else 3.5
                        st.append((x + r * math.cos(a), y + r * math.sin(a)))
                    c.part(st, C("yellow"), ow=1, shade=False)
    return draw, dict(scale=1.0, at=(0, 0), fit=False, margin=0)


def _placeholder(k):
    return pose(lambda ctx: ctx.part(ellipse(0, -40, 30, 40), C("grey"))), dict(scale=1.0)


for _b in catalogue.SETS:
    SETS.setdefault(_b, _placeholder)
