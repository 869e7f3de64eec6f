"""Mordle: a charcoal, velvety mole with a pink nose and a tiny yellow miner's
lamp; he pops out of the ground.  Origin at the bottom centre of his mound.

The mound is the same drawing in every pose: a hole opens in its top and he
rises out of it, the hole's front lip always in front of him.
"""

import math

from artlib import C, Ctx, capsule, circle, ellipse, rect

MW, MH = 52, 28          # the mound's half width and height
HOLE_Y = -MH + 6         # centre of the hole in the mound's top


def _mound(c, hole):
    c.part(ellipse(0, 0, MW, MH, a0=180, a1=360), C("earth"), hi=[ellipse(-22, -MH * 0.62, 9, 4, rot=-12)])
    for x, y in ((-34, -7), (-18, -12), (20, -10), (34, -6), (-4, -6), (8, -15)):
        c.fill(circle(x, y, 2.1), C("earth_sh"))
    if hole:
        c.fill(ellipse(0, HOLE_Y, 24, 6.5), C("hole"))


def _lip(c):
    """The front rim of the hole, drawn over him."""
    m = c.mask(ellipse(0, 0, MW, MH, a0=180, a1=360))
    c.fill(ellipse(0, HOLE_Y + 9, 27, 9), C("earth"), clip=m)
    c.line(ellipse(0, HOLE_Y + 1, 24, 6.5, a0=10, a1=170), 1.8, C("earth_sh"))
    for x in (-16, -2, 12):
        c.fill(circle(x, HOLE_Y + 8, 1.8), C("earth_sh"), clip=m)


def _paw(c, px, py, sx, grip):
    """A broad pink digging paw, three stubby fingers and pale claws.
    grip: 1 pressed flat on the rim, fingers spread and the claws dug in
    over its edge; 0 resting; -1 lifted off it, tipped, the fingers
    drooping and the claws curled."""
    lift = max(0.0, -grip)
    press = max(0.0, grip)
    rx, ry = 8.5 + 1.5 * press - 1 * lift, 5.5 - 1 * press + 0.5 * lift
    p = c.translate(px, py - 7 * lift + 1 * press).rotate(sx * (8 - 4 * press) - sx * 24 * lift)
    spread = 3.8 + 1.2 * press - 0.6 * lift
    fingers = [circle(k * spread, ry - 0.5, 2.8 - 0.3 * lift, n=12) for k in (-1, 0, 1)]
    p.part([ellipse(0, 0, rx, ry)] + fingers, C("pink"), shade=False,
           hi=[ellipse(-2, -2, rx * 0.45, ry * 0.35)])
    for k in (-1, 0, 1):
        x0 = k * spread
        if lift:
            # curled under the raised paw
            p.line([(x0, ry + 1.5), (x0 + k * 0.5 + sx * 0.8, ry + 3.8), (x0 + sx * 2, ry + 4.5)], 1.6,
                   C("offwhite_sh"))
        else:
            p.line([(x0, ry + 1.5), (x0 + k * (0.8 + press), ry + 6 + 2 * press)], 1.7, C("offwhite_sh"))


def draw(ctx, out=0.0, look=0.0, eyes="open", mouth="smile", lean=0.0, sniff=0.0,
         stretch=1.0, grip=(0.0, 0.0), blush=False):
    """out: 0 = only the mound; about 0.4 the crown with its lamp, the eyes
    and the nose just over the rim; 0.65 head and shoulders, paws on the
    rim; 1 out to the waist.  look: -1 left .. 1 right, a three-quarter
    turn of the head: the face, snout and lamp go round to that side and the
    far eye slips behind the curve of the head; the body follows a little.
    lean tips the body over the hole; stretch (> 1 taller, < 1 squashed)
    acts on the body about the rim.  grip: the left and right paw, 1 pressed
    down on the rim .. -1 lifted.  sniff tips the snout up.  blush: rosy
    cheeks, pleased with himself."""
    c = ctx
    ch = C("charcoal")
    _mound(c, out > 0)
    if out <= 0:
        # something stirs under the mound: a crack and a few crumbs on top
        c.line([(-10, HOLE_Y - 3), (-3, HOLE_Y - 1), (2, HOLE_Y - 4), (9, HOLE_Y - 2)], 1.6, C("earth_sh"))
        for x, y in ((-7, -6), (6, -7)):
            c.part(circle(x, HOLE_Y + y, 1.7), C("earth"), ow=1, shade=False)
        _lip(c)
        return {}
    above = c.mask(rect(-80, -400, 80, HOLE_Y + 2))
    t = look
    at = abs(t)
    # the body stretches and squashes about the rim, and leans over it
    # (only its height: he is the same width, the same mole, in every pose)
    b = c.rotate(lean, 0, HOLE_Y + 4).squash(stretch, 0, HOLE_Y + 4, sx=1.0)
    hy = HOLE_Y + 16 - out * 62            # head centre
    R, RY = 17.5, 15.5
    # the body: a plump pear, narrower at the shoulders, turning a little
    bt = t * 0.35
    body = b.part([ellipse(bt * 4, hy + 41, 23, 30), ellipse(bt * 3, hy + 22, 19, 14)], ch, clip=above,
                  hi=[ellipse(-17 + bt * 6, hy + 24, 2.5, 5, rot=15)])
    b.fill(ellipse(bt * 10, hy + 46, 10 - 2 * at, 14), C("charcoal_hi"), clip=body)
    # the head sits on the shoulders, a round velvet ball; it turns ahead of
    # the body and tips a little that way
    # the head rides on top of the body's stretch without stretching itself
    hx = t * 5
    ride = (hy + RY - (HOLE_Y + 4)) * (stretch - 1.0)
    h = c.rotate(lean, 0, HOLE_Y + 4).translate(0, ride).rotate(t * 5, hx, hy + RY).translate(hx, -sniff * 1.5)
    phi = math.radians(t * 48)             # where the face points
    sn, cs = math.sin(phi), math.cos(phi)
    # the snout comes out of the face at eye level: seen from the front a
    # short round muzzle, turned a tapering snout pointing the way he looks
    root = (R * 0.5 * sn, 0.5)
    reach = 5 + 15 * at
    tip = (root[0] + sn * reach, 3.5 - 1.5 * at - sniff * (2.5 * at + 1.2 * (1 - at)))
    hpolys = [ellipse(0, hy, R, RY)]
    # the cheeks round out the lower head, the chin line sitting over the body
    hpolys.append(ellipse(-t * 3, hy + 6, R - 2, RY - 6))
    snout = capsule((root[0], hy + root[1]), (tip[0], hy + tip[1]), 9.5, 5.5)
    hpolys.append(snout)
    head = h.part(hpolys, ch, clip=above, shade_dir=(1, 1.2),
                  hi=[ellipse(-7 - t * 5, hy - 9, 6.5 - 2 * at, 3.5, rot=-15)])
    # a paler muzzle round the nose, and the line of the snout's root
    h.fill(ellipse(tip[0] - sn * 2.5, hy + tip[1] + 0.5, 7 - 1.5 * at, 5), C("charcoal_hi"), clip=head)
    # the pink nose at the tip, pointing forward
    nx, ny = tip[0] + sn * 3.5, hy + tip[1] - 0.5
    nrx = 6 - 2 * at
    h.part(ellipse(nx, ny, nrx, 4.8, rot=t * 12), C("pink"), ow=1.2, shade=False, clip=above)
    h.fill(ellipse(nx - 1.5 - sn, ny - 1.5, 2, 1.2), C("pink_hi"), clip=above)
    for k in ((-1, 1) if at < 0.3 else (1,)):
        h.fill(ellipse(nx + k * 2 * (1 - at) + sn * 2.2, ny + 1.5, 0.9, 0.9, n=6), C("pink_sh"), clip=above)
    # whiskers: two a side, rooted on the muzzle just behind the nose and
    # fanning out over the cheeks; turned, the far ones are hidden behind
    # the snout and the near ones sweep back along it
    for sx in (-1, 1):
        far = max(0.0, sx * t)
        if far > 0.5:
            continue
        near_side = max(0.0, -sx * t)
        wl = (9 + 3 * near_side) * (1 - far)
        ox = nx + sx * (nrx + 1.6)
        for dy, a in ((1.0, -0.1), (3.6, 0.22)):
            h.line([(ox, ny + dy), (ox + sx * wl, ny + dy + a * wl)], 1.0, C("grey"), clip=head)
    # mouth: a small smile under the snout
    mx, my = tip[0] - sn * 3, hy + tip[1] + 6.5
    if mouth == "smile":
        w = 4 - 1.5 * at
        h.line([(mx - w, my - 1), (mx, my + 0.8), (mx + w, my - 1)], 1.4, C("ink"), clip=head)
    # the eyes sit on the head's curve either side of the face: the far
    # one narrows and slides to the edge, the near one comes round to the
    # front
    for sx in (-1, 1):
        lon = phi + sx * math.radians(32)
        far = max(0.0, sx * t)
        ex = R * (0.92 - 0.2 * far) * math.sin(lon)
        # the far eye peeps over the bridge of the snout
        ey = hy - 3.5 - 0.5 * at - 1.8 * far
        w = max(0.5, math.cos(lon))
        if blush:
            h.fill(ellipse(ex + sx * 4.5 * w, ey + 3.5, 2.8 * w, 1.6), C("blush"), clip=head)
        if eyes == "closed":
            # content: lids shut in little upward curves
            h.line([(ex - 3 * w, ey + 0.8), (ex, ey - 1.0), (ex + 3 * w, ey + 0.8)], 1.8, C("ink"), clip=head)
        else:
            h.fill(ellipse(ex, ey, 2.5 * w, 2.9), C("ink"), clip=head)
            h.fill(circle(ex - 0.6 * w + sn * 0.4, ey - 0.9, 0.8, n=6), C("glint"), clip=head)
    # the headband round the crown and the lamp on it, facing the way he
    # looks: turned, the lamp's box shows a side and the lens narrows
    band = h.mask(ellipse(0, hy, R, RY))
    h.fill(ellipse(0, hy - RY + 5, R + 2, 4, a0=180, a1=360), C("wood"), clip=band)
    h.fill(rect(-R - 2, hy - RY + 4, R + 2, hy - RY + 7), C("wood"), clip=band)
    lx, ly = R * 0.7 * sn, hy - RY + 0.5
    lr = h.rotate(t * 14, lx, ly + 6)
    bw = 6 - 1.8 * at
    if at > 0.1:
        sd = -1 if t > 0 else 1
        x0, x1 = lx + sd * bw, lx + sd * (bw + 4 * at)
        lr.part(rect(min(x0, x1), ly - 6, max(x0, x1), ly + 4), C("steel_sh"), shade=False, clip=above)
    lr.part(rect(lx - bw, ly - 7, lx + bw, ly + 4), C("steel"), shade=False, clip=above)
    lr.part(ellipse(lx + t * 1.5, ly - 1.5, 4.5 * (1 - 0.35 * at), 4.5), C("yellow"), ow=1, shade=False,
            clip=above)
    lr.fill(circle(lx + t * 1.5 - 1, ly - 2.5, 1.5, n=8), C("yellow_hi"), clip=above)
    _lip(c)
    if out < 0.5:
        # just surfacing: a few crumbs of earth thrown up
        for x, y in ((-30, -4), (29, -3), (-35, -10), (34, -9)):
            c.part(circle(x, HOLE_Y + y, 1.8), C("earth"), ow=1, shade=False)
        return {}
    # forearms from the shoulders down over the rim to the paws; a paw
    # pressed down reaches wider, a lifted one comes in
    # the body's lean and stretch, in the mound's own coordinates
    bl = Ctx(None).rotate(lean, 0, HOLE_Y + 4).squash(stretch, 0, HOLE_Y + 4, sx=1.0)
    for i, sx in enumerate((-1, 1)):
        g = grip[i]
        px = sx * (23 + 3 * max(0.0, g) - 3 * max(0.0, -g)) + t * 2
        sh = bl.map((sx * 15.5 + bt * 3, hy + 23))
        py = HOLE_Y + 2
        ey = py - 7 * max(0.0, -g) + 1
        wr = (px - sx * 3, ey - 1)
        # the elbow bows out: nearly straight on a paw pushing down, bent
        # on one that lifts
        bend = 3 - 2 * max(0.0, g) + 3 * max(0.0, -g)
        el = ((sh[0] + wr[0]) / 2 + sx * bend, (sh[1] + wr[1]) / 2 - 1.5 * max(0.0, -g))
        c.part([capsule(sh, el, 6.8, 6.0), capsule(el, wr, 6.0, 5.2)], ch, shade=False, clip=above)
        _paw(c, px, py, sx, g)
    return {}
