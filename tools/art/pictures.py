"""The pictures beside the frames: the splash's Brovin, the program icon
(Wobbin's face), the password prompt's padlock and the OK glyph pair."""

import numpy as np

from artlib import C, Canvas, capsule, circle, ellipse, rect, rrect, render as fit, ring_everything, stroke
import catalogue
from characters import brovin, wobbin


def _splash(w, h):
    return fit(w, h, lambda c: brovin.draw(c, sit=True, mouth="grin", arm_l=(-50, 75),
                                           arm_r=(125, 170)), scale=1.0)


def _icon(w, h):
    return fit(w, h, lambda c: wobbin.draw(c, head_only=True, mouth="smile"), scale=1.0, margin=1,
               anchor=(0.5, 0.5))


def _padlock(w, h):
    def draw(c):
        c.part(stroke([(9, 16), (9, 9), (12, 5), (20, 5), (23, 9), (23, 16)], 2.6), C("steel"), ow=2,
               shade=False)
        c.part(rrect(5, 14, 27, 30, 3), C("gold"), ow=2, hi=[rect(8, 16, 10, 27)])
        c.fill(circle(16, 20.5, 2.4), C("dark"))
        c.fill([(15, 21), (17, 21), (17.6, 26), (14.4, 26)], C("dark"))
    cv = Canvas(w, h)
    from artlib import Ctx
    draw(Ctx(cv))
    ring_everything(cv)
    return cv


def _tick(c, x0, colour):
    pts = [(x0 + 2.5, 9.5), (x0 + 6.5, 13.5), (x0 + 15.5, 3.5)]
    c.part(stroke(pts, 2.2), C(colour), ow=1, shade=False)


def _okglyph(w, h):
    from artlib import Ctx
    cv = Canvas(w, h)
    c = Ctx(cv)
    _tick(c, 0, "tick")
    _tick(c, 18, "greyed")
    ring_everything(cv)
    return cv


def render(name):
    w, h = catalogue.PICTURES[name]
    return {"brovin": _splash, "icon": _icon, "padlock": _padlock, "okglyph": _okglyph}[name](w, h)
