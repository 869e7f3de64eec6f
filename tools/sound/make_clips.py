#!/usr/bin/env python3
"""Regenerates the screen saver's sound clips, resources/clips/101.wav .. 121.wav.

Voices are spoken by espeak-ng and resampled by sox; every effect is synthesised
here. All noise comes from seeded generators and both programs are run without
dither, so a regeneration writes byte-identical files.

    python3 tools/sound/make_clips.py              # all clips
    python3 tools/sound/make_clips.py 103 110      # just these
    python3 tools/sound/make_clips.py --out DIR    # somewhere else
"""

import argparse
import array
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

SR = 11025
ROOT = Path(__file__).resolve().parents[2]
CLIP_DIR = ROOT / "resources" / "clips"
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- basics

def ns(seconds):
    return int(round(seconds * SR))


def zeros(n):
    return [0.0] * n


def mix(dst, src, at=0, gain=1.0):
    """Adds src into dst starting at sample `at`; whatever falls outside is dropped."""
    start = max(0, at)
    end = min(len(dst), at + len(src))
    for j in range(start, end):
        dst[j] += gain * src[j - at]
    return dst


def scale(x, g):
    return [v * g for v in x]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def fade(x, fade_in, fade_out):
    """Raised-cosine fades; the first and last samples come out exactly zero."""
    n = len(x)
    a = min(ns(fade_in), n // 2)
    b = min(ns(fade_out), n // 2)
    for i in range(a):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return x


def envelope(n, points):
    """Piecewise-linear gain through (seconds, gain) points, flat past the ends."""
    out = zeros(n)
    pts = [(ns(t), g) for t, g in points]
    k = 0
    for i in range(n):
        while k + 1 < len(pts) and pts[k + 1][0] <= i:
            k += 1
        if k + 1 >= len(pts) or i < pts[0][0]:
            out[i] = pts[k][1] if i >= pts[0][0] else pts[0][1]
        else:
            (i0, g0), (i1, g1) = pts[k], pts[k + 1]
            out[i] = g0 + (g1 - g0) * (i - i0) / max(1, i1 - i0)
    return out


def decay(n, attack, tau):
    """Fast linear attack, exponential decay: the shape of a struck or plucked thing."""
    a = max(1, ns(attack))
    return [(i / a) if i < a else math.exp(-(i - a) / (tau * SR)) for i in range(n)]


def multiply(x, g):
    return [a * b for a, b in zip(x, g)]


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass1(x, fc):
    a = 1.0 - math.exp(-TAU * fc / SR)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def svf(x, fc, q=0.707, mode="band"):
    """Trapezoidal state-variable filter; fc may be a number or a per-sample list.

    Stays stable up to Nyquist, which the simple Chamberlin form does not at 11 kHz.
    """
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = []
    const = not isinstance(fc, list)
    if const:
        g = math.tan(math.pi * min(fc, 0.49 * SR) / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
    for i, v0 in enumerate(x):
        if not const:
            g = math.tan(math.pi * min(fc[i], 0.49 * SR) / SR)
            a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "band":
            out.append(v1)
        elif mode == "low":
            out.append(v2)
        else:
            out.append(v0 - k * v1 - v2)
    return out


def partials(freqs, amps, phase=0.0):
    """Additive tone following a per-sample frequency track.

    Harmonics that would pass 5 kHz are left out so nothing folds back.
    amps[k] is the level of harmonic k+1; a (ratio, level) tuple adds an
    inharmonic partial instead.
    """
    out = []
    ph = phase
    for f in freqs:
        s = 0.0
        for k, a in enumerate(amps):
            if isinstance(a, tuple):
                ratio, a = a
            else:
                ratio = k + 1
            if f * ratio < 5000.0:
                s += a * math.sin(TAU * ph * ratio)
        out.append(s)
        ph += f / SR
        ph -= math.floor(ph)
    return out


def glide(n, f0, f1, t0, t1, curve=1.0):
    """Exponential pitch glide from f0 to f1 between t0 and t1 (curve bends the timing)."""
    out = []
    i0, i1 = ns(t0), ns(t1)
    for i in range(n):
        u = min(1.0, max(0.0, (i - i0) / max(1, i1 - i0))) ** curve
        out.append(f0 * (f1 / f0) ** u)
    return out


def vibrato(freqs, rate, depth, depth_growth=0.0):
    n = len(freqs)
    return [f * (1.0 + (depth + depth_growth * i / n) * math.sin(TAU * rate * i / SR))
            for i, f in enumerate(freqs)]


def smooth(track, tau):
    """One-pole smoothing of a control track; portamento for pitches, de-clicking for gains."""
    a = 1.0 - math.exp(-1.0 / (tau * SR))
    y = track[0]
    out = []
    for v in track:
        y += a * (v - y)
        out.append(y)
    return out


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------- voices

@dataclass(frozen=True)
class Voice:
    variant: str          # espeak-ng voice+variant
    pitch: int            # espeak-ng -p, 0..99
    speed: int            # preferred words per minute
    shift: float = 1.0    # sox speed factor: >1 raises pitch and formants (smaller creature)
    amplitude: int = 100
    lowpass: float = 0.0  # softens the voice when set
    min_speed: int = 80   # slowest this character ever talks, however much room there is


# Each character keeps one voice everywhere.
ZINDLE = Voice("en-us+Andy", pitch=72, speed=190, shift=1.12, min_speed=160)
SNIBBET = Voice("en-gb+f4", pitch=80, speed=150, shift=1.38, min_speed=110)
PELVIN = Voice("en-gb+grandpa", pitch=18, speed=120, shift=0.94, min_speed=100)
WOBBIN = Voice("en-gb+m7", pitch=62, speed=140, shift=1.12, lowpass=2800, min_speed=105)
QUERRIN = Voice("en-us+m3", pitch=38, speed=180, amplitude=200, min_speed=150)
BROVIN = Voice("en-us+quincy", pitch=30, speed=170, shift=0.9, min_speed=130)
MORDLE = Voice("en-us+Tweaky", pitch=99, speed=200, shift=1.65, min_speed=110)

_speech_cache = {}


def espeak(text, voice, speed, pitch=None, stretch=1.0):
    """Speech at SR as floats, trimmed of the silence espeak-ng puts around it.

    stretch > 1 draws the sound out at the same pitch, for cries longer than any
    speaking speed makes them.
    """
    pitch = voice.pitch if pitch is None else pitch
    key = (text, voice, int(speed), pitch, stretch)
    if key in _speech_cache:
        return list(_speech_cache[key])
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        subprocess.run(["espeak-ng", "-v", voice.variant, "-p", str(pitch), "-s", str(int(speed)),
                        "-a", str(voice.amplitude), "-w", wav, text], check=True)
        effects = []
        if voice.shift != 1.0:
            effects += ["speed", repr(voice.shift)]
        if stretch != 1.0:
            effects += ["tempo", "-s", repr(round(1.0 / stretch, 4))]
        effects += ["rate", "-v", str(SR)]
        if voice.lowpass:
            effects += ["lowpass", str(voice.lowpass)]
        # -D: no dither, so the output does not depend on a random generator.
        raw = subprocess.run(["sox", "-D", wav, "-t", "raw", "-e", "floating-point", "-b", "32",
                              "-c", "1", "-r", str(SR), "-"] + effects,
                             check=True, capture_output=True).stdout
    x = array.array("f")
    x.frombytes(raw)
    if sys.byteorder != "little":
        x.byteswap()
    x = trim(list(x))
    _speech_cache[key] = tuple(x)
    return x


def trim(x, threshold=0.015):
    p = peak(x)
    if p == 0.0:
        return []
    lim = threshold * p
    first = next(i for i, v in enumerate(x) if abs(v) > lim)
    last = len(x) - 1 - next(i for i, v in enumerate(reversed(x)) if abs(v) > lim)
    # Keep a little of the onset and the decay; the fades below finish them off.
    first = max(0, first - ns(0.004))
    last = min(len(x), last + ns(0.012))
    seg = x[first:last]
    return fade(seg, 0.003, 0.005)


def squeeze_pauses(x, longest):
    """Shortens every silence inside the speech to at most `longest` seconds."""
    # Far below even a quiet "th", so only true gaps count as silence.
    lim = 0.004 * (peak(x) or 1.0)
    keep = ns(longest)
    out, run = [], []
    for v in x:
        if abs(v) <= lim:
            run.append(v)
            continue
        if len(run) > keep:
            # Cut from the middle of the gap so both word edges stay whole.
            run = run[:keep // 2] + run[len(run) - (keep - keep // 2):]
        out.extend(run)
        run = []
        out.append(v)
    out.extend(run)
    return out


def say(text, voice, max_len, fill=0.85, pitch=None, pause=0.12, stretch=1.0):
    """Speaks text at the character's own pace, changed only as far as the clip needs.

    Speech longer than max_len first loses the slack in its pauses (down to `pause`
    seconds each), then speaks faster. Speech shorter than `fill` of the room is
    slowed, but never below the character's slowest pace; the caller pads the rest.
    The result never exceeds max_len seconds.
    """
    room = ns(max_len)
    want = fill * room
    speed = voice.speed

    def render(spd):
        y = espeak(text, voice, spd, pitch, stretch)
        return squeeze_pauses(y, pause) if len(y) > room else y

    x = render(speed)
    for _ in range(12):
        if len(x) > room:
            if speed >= 450:
                break
            speed = int(min(450, max(speed + 5, speed * len(x) / (0.97 * room))))
        elif len(x) < 0.8 * want and speed > voice.min_speed:
            speed = int(max(voice.min_speed, speed * len(x) / want))
        else:
            break
        x = render(speed)
    if len(x) > room:
        raise SystemExit(f"'{text}' does not fit in {max_len:.2f} s even at the fastest speed")
    return x


def varispeed(x, r0, r1):
    """Plays x with a playback rate sliding from r0 to r1, like a tape speeding up."""
    out = []
    pos = 0.0
    n = len(x)
    while pos < n - 1:
        i = int(pos)
        f = pos - i
        out.append(x[i] * (1.0 - f) + x[i + 1] * f)
        pos += r0 + (r1 - r0) * pos / n
    return fade(out, 0.0, 0.005)


# ---------------------------------------------------------------- effects

def boing(seconds, f_start=170.0, f_top=300.0, wobble=15.0, seed=0):
    """A spring: a quick pitch bend up, then a decaying wobble as it shakes out."""
    n = ns(seconds)
    freqs = []
    for i in range(n):
        t = i / SR
        base = f_start + (f_top - f_start) * (1.0 - math.exp(-t / 0.04))
        wob = 1.0 + 0.16 * math.exp(-t / 0.2) * math.sin(TAU * wobble * t)
        freqs.append(base * wob)
    tone = partials(freqs, [1.0, 0.45, 0.25, 0.12, (2.76, 0.18), (5.4, 0.07)])
    env = decay(n, 0.004, seconds * 0.35)
    return fade(multiply(tone, env), 0.0, 0.03)


def spring_uncoil(seconds):
    """A coiled spring letting go: a rising twang with a rattle that speeds up."""
    n = ns(seconds)
    freqs = []
    for i in range(n):
        t = i / SR
        base = 110.0 * (520.0 / 110.0) ** min(1.0, t / (0.7 * seconds))
        freqs.append(base * (1.0 + 0.09 * math.sin(TAU * 19.0 * t)))
    tone = partials(freqs, [1.0, 0.5, 0.3, 0.15, (2.76, 0.22), (4.1, 0.1)])
    env = envelope(n, [(0.0, 0.0), (0.01, 1.0), (0.5 * seconds, 0.7), (seconds, 0.0)])
    # The coils slapping past one another: short ticks, closer and closer together.
    rattle = zeros(n)
    rng = random.Random(101)
    t = 0.02
    gap = 0.06
    while t < 0.8 * seconds:
        tick = multiply(noise(ns(0.012), rng.randrange(1 << 30)), decay(ns(0.012), 0.0005, 0.003))
        mix(rattle, tick, ns(t), rng.uniform(0.5, 1.0))
        t += gap
        gap = max(0.018, gap * 0.88)
    rattle = svf(rattle, 2600.0, q=2.0)
    return [a * e + 0.5 * r for a, e, r in zip(tone, env, rattle)]


def whistle(freqs, amps, seed, breath=0.12):
    """A lip whistle: nearly a pure tone, with a little breath noise riding on its pitch."""
    tone = partials(freqs, [1.0, 0.05, 0.02])
    air = svf(noise(len(freqs), seed), freqs, q=6.0)
    a = peak(air) or 1.0
    return [(t + breath * v / a) * g for t, v, g in zip(tone, air, amps)]


def melody_tracks(n, notes, gap=0.02, porta=0.015):
    """Frequency and gain tracks for a whistled line of (hz, start, length) notes."""
    f = zeros(n)
    g = zeros(n)
    cur = notes[0][0]
    for i in range(n):
        t = i / SR
        on = 0.0
        for hz, start, length in notes:
            if start <= t < start + length - gap:
                cur, on = hz, 1.0
        f[i], g[i] = cur, on
    return smooth(f, porta), smooth(g, 0.012)


def wind(n, seed, level=1.0):
    """Gusty wind: noise through a slowly wandering band-pass, swelling and easing."""
    rng = random.Random(seed)
    p1, p2, p3 = (rng.uniform(0, TAU) for _ in range(3))
    centre = [520.0 + 220.0 * math.sin(TAU * 0.37 * i / SR + p1) + 120.0 * math.sin(TAU * 1.1 * i / SR + p2)
              for i in range(n)]
    band = svf(noise(n, seed), centre, q=1.6)
    low = lowpass1(noise(n, seed + 1), 250.0)
    gust = [0.65 + 0.35 * math.sin(TAU * 0.8 * i / SR + p3) for i in range(n)]
    x = [(b + 1.5 * l) * g for b, l, g in zip(band, low, gust)]
    p = peak(x) or 1.0
    return [level * v / p for v in x]


def thump(seconds, seed, body=85.0):
    """A footstep: a soft low knock and a short scuff of the toe."""
    n = ns(seconds)
    knock = lowpass1(lowpass1(noise(n, seed), 450.0), 450.0)
    knock = multiply(knock, decay(n, 0.002, 0.03))
    k = peak(knock) or 1.0
    boom = multiply([math.sin(TAU * body * i / SR) for i in range(n)], decay(n, 0.002, 0.05))
    scuff = multiply(svf(noise(n, seed + 7), 1300.0, q=1.2), decay(n, 0.001, 0.015))
    s = peak(scuff) or 1.0
    x = [a / k + 0.6 * b for a, b in zip(knock, boom)]
    mix(x, [v / s for v in scuff], ns(0.045), 0.25)
    return fade(x, 0.0, 0.01)


def creak(seconds, seed):
    """Wood under strain: stick-slip pulses ringing a few wooden resonances."""
    n = ns(seconds)
    rng = random.Random(seed)
    pulses = zeros(n)
    t = 0.0
    while t < seconds:
        u = t / seconds
        rate = 45.0 + 70.0 * math.sin(math.pi * u) ** 2 + 15.0 * math.sin(TAU * 3.1 * t)
        i = ns(t)
        if i < n:
            pulses[i] = rng.uniform(0.6, 1.0) * (1 if rng.random() < 0.8 else -1)
        t += rng.uniform(0.85, 1.15) / rate
    wood = zeros(n)
    for fc, q, g in ((430.0, 9.0, 1.0), (910.0, 11.0, 0.7), (1720.0, 12.0, 0.45), (2650.0, 10.0, 0.2)):
        mix(wood, svf(pulses, fc, q=q), 0, g)
    env = envelope(n, [(0.0, 0.0), (0.06, 0.8), (0.35 * seconds, 1.0), (0.8 * seconds, 0.7), (seconds, 0.0)])
    return multiply(wood, env)


def crinkle(n, seed, density):
    """Paper crinkle: sparse crackles at a density (per second) that may vary over time."""
    rng = random.Random(seed)
    x = zeros(n)
    for i in range(n):
        d = density[i] if isinstance(density, list) else density
        if rng.random() < d / SR:
            amp = rng.uniform(0.3, 1.0)
            for j in range(min(ns(0.004), n - i)):
                x[i + j] += amp * rng.uniform(-1, 1) * math.exp(-j / (0.0012 * SR))
    return svf(x, 3000.0, q=0.9)


def sniff(seconds, seed):
    """A quick nasal in-breath: band-passed noise rising in pitch as the breath goes in."""
    n = ns(seconds)
    centre = glide(n, 1400.0, 2600.0, 0.0, seconds)
    x = svf(noise(n, seed), centre, q=2.5)
    env = envelope(n, [(0.0, 0.0), (0.3 * seconds, 1.0), (seconds, 0.0)])
    return multiply(x, env)


def breath_in(seconds, seed):
    n = ns(seconds)
    x = svf(noise(n, seed), glide(n, 900.0, 1600.0, 0.0, seconds), q=1.2)
    p = peak(x) or 1.0
    env = envelope(n, [(0.0, 0.0), (0.6 * seconds, 1.0), (seconds, 0.0)])
    return [v / p * e for v, e in zip(x, env)]


# ---------------------------------------------------------------- the clips

def clip_101(n):
    x = zeros(n)
    mix(x, spring_uncoil(0.95), 0, 0.55)
    # The "whee" climbs as he shoots up: play it faster and faster.
    whee = varispeed(say("[[w'i::]]!", ZINDLE, 1.05, fill=0.9, pitch=80, stretch=2.0), 0.9, 1.3)
    mix(x, whee, ns(0.3), 1.0)
    return x


def clip_102(n):
    freqs = vibrato(glide(n, 1900.0, 380.0, 0.04, 1.18, curve=0.8), 6.0, 0.012)
    amps = envelope(n, [(0.0, 0.0), (0.04, 1.0), (1.0, 0.9), (1.22, 0.0)])
    return whistle(freqs, amps, seed=102)


def clip_103(n):
    """Oom-pah dance in C: eight bars of 2/4, four eighths a bar, made to loop.

    Every note's envelope closes before its slot ends and the last eighth is a
    rest, so the end meets the start at silence with nothing hanging over.
    """
    eighths = 32
    at = [int(round(e * n / eighths)) for e in range(eighths + 1)]
    slot = n / eighths
    melody = [76, 79, 76, 72, 74, 76, 72, None,
              71, 74, 79, 74, 77, 76, 74, None,
              76, 79, 84, 79, 81, 77, 81, 84,
              83, 79, 77, 74, 72, 79, 72, None]
    chords = [(48, 55, (60, 64, 67)), (48, 55, (60, 64, 67)), (43, 50, (59, 62, 67)), (43, 50, (59, 62, 65)),
              (48, 55, (60, 64, 67)), (41, 48, (60, 65, 69)), (43, 50, (59, 62, 65)), (48, 55, (60, 64, 67))]
    x = zeros(n)

    def note(hz, length, amps, attack, tau, gain, start):
        m = int(length)
        tone = partials([hz] * m, amps)
        env = decay(m, attack, tau)
        fade(env, 0.0, 0.02)
        mix(x, multiply(tone, env), start, gain)

    for e, nn in enumerate(melody):
        if nn is not None:
            note(midi(nn), 0.8 * slot, [1.0, 0.35, 0.3, 0.1, 0.12, 0.04], 0.004, 0.09, 0.42, at[e])
    for bar, (root, fifth, chord) in enumerate(chords):
        e = 4 * bar
        note(midi(root), 1.7 * slot, [1.0, 0.0, 0.11, 0.0, 0.04], 0.004, 0.12, 0.55, at[e])
        note(midi(fifth), 1.7 * slot, [1.0, 0.0, 0.11, 0.0, 0.04], 0.004, 0.12, 0.45, at[e + 2])
        for c in chord:
            note(midi(c), 0.55 * slot, [1.0, 0.0, 0.3, 0.0, 0.15], 0.003, 0.05, 0.13, at[e + 1])
            note(midi(c), 0.55 * slot, [1.0, 0.0, 0.3, 0.0, 0.15], 0.003, 0.05, 0.13, at[e + 3])
    # A light tick on the off-beats, except the very last, which stays a rest.
    for e in range(1, eighths - 1, 2):
        m = ns(0.03)
        tick = svf(noise(m, 1030 + e), 3800.0, q=0.8, mode="high")
        mix(x, fade(multiply(tick, decay(m, 0.001, 0.008)), 0.0, 0.005), at[e], 0.12)
    return x


def laugh(n, plan, voice, jiggle=0.0):
    """Lays out (seconds, syllable, pitch, gain) one by one for a laugh's rhythm."""
    x = zeros(n)
    for t, syl, p, g in plan:
        if syl == "breath":
            mix(x, breath_in(p, seed=int(t * 1000)), ns(t), g)
            continue
        s = say(syl, voice, 0.16, fill=0.8, pitch=p)
        s = scale(s, 1.0 / (peak(s) or 1.0))
        mix(x, s, ns(t), g)
    if jiggle:
        x = [v * (1.0 - jiggle + jiggle * math.cos(TAU * 9.0 * i / SR)) for i, v in enumerate(x)]
    return x


def clip_104(n):
    plan = [(0.05 + 0.16 * k, "[[h'i:]]", p, g) for k, (p, g) in
            enumerate([(70, 0.8), (78, 1.0), (74, 0.95), (70, 0.9), (66, 0.8), (60, 0.65)])]
    return laugh(n, plan, Voice(BROVIN.variant, pitch=70, speed=300, shift=1.18, min_speed=200))


def clip_109(n):
    brovin = Voice(BROVIN.variant, BROVIN.pitch, speed=300, shift=BROVIN.shift, min_speed=180)
    plan = [(0.04, "[[h'A:]]", 62, 1.0)]
    plan += [(0.30 + 0.19 * k, "[[h'A:]]", p, 0.9 - 0.05 * k) for k, p in enumerate([54, 48, 43, 38])]
    plan += [(1.12, "breath", 0.3, 0.35)]
    plan += [(1.48 + 0.18 * k, "[[h'oU]]", p, 1.0 - 0.06 * k) for k, p in enumerate([60, 55, 50, 45, 40, 35])]
    plan += [(2.62, "breath", 0.26, 0.3)]
    plan += [(2.93, "[[h'A:]]", 40, 0.7), (3.2, "[[h'A:]]", 30, 0.55)]
    return laugh(n, plan, brovin, jiggle=0.2)


def clip_105(n):
    return boing(n / SR)


def clip_106(n):
    freqs = vibrato(glide(n, 520.0, 1900.0, 0.15, 1.8, curve=1.3), 5.5, 0.004, depth_growth=0.014)
    amps = envelope(n, [(0.0, 0.0), (0.3, 0.9), (1.5, 1.0), (1.92, 0.0)])
    x = whistle(freqs, amps, seed=106)
    w = multiply(wind(n, seed=1060, level=0.5),
                 envelope(n, [(0.0, 0.0), (0.25, 1.0), (1.7, 1.0), (1.98, 0.0)]))
    return [a + b for a, b in zip(x, w)]


def clip_107(n):
    x = zeros(n)
    for k, t in enumerate((0.03, 0.31, 0.59, 0.87)):
        mix(x, thump(0.25, seed=1070 + k, body=80.0 + 6 * (k % 2)), ns(t), 0.85 if k % 2 == 0 else 0.75)
    tune = [(midi(79), 0.12, 0.17), (midi(76), 0.29, 0.14), (midi(79), 0.43, 0.14),
            (midi(84), 0.57, 0.24), (midi(81), 0.81, 0.33)]
    f, g = melody_tracks(n, tune)
    f = vibrato(f, 6.0, 0.01)
    mix(x, whistle(f, g, seed=107), 0, 0.5)
    return x


def clip_108(n):
    x = zeros(n)
    return mix(x, say("Bye-bye!", SNIBBET, n / SR - 0.05, fill=0.95), ns(0.02))


def clip_110(n):
    x = zeros(n)
    # A polite, unhurried greeting: stretched back to a calm pace after the
    # squeak-up that makes him small.
    return mix(x, say("Hello there!", SNIBBET, n / SR - 0.2, fill=0.75, stretch=1.35), ns(0.1))


def clip_111(n):
    # Lift the corner (crinkle), swish it over (a sweeping band of noise), let it settle.
    density = envelope(n, [(0.0, 60.0), (0.2, 300.0), (0.45, 120.0), (0.7, 400.0), (0.85, 40.0), (0.98, 0.0)])
    c = crinkle(n, 1110, density)
    c = scale(c, 1.0 / (peak(c) or 1.0))
    centre = envelope(n, [(0.0, 900.0), (0.25, 1200.0), (0.5, 2600.0), (0.75, 1000.0)])
    swish = svf(noise(n, 1111), centre, q=0.9)
    swish = multiply(swish, envelope(n, [(0.0, 0.0), (0.22, 0.1), (0.45, 1.0), (0.72, 0.15), (0.9, 0.0)]))
    swish = scale(swish, 1.0 / (peak(swish) or 1.0))
    flap = thump(0.12, seed=1112, body=140.0)
    x = [0.55 * a + 0.8 * b for a, b in zip(c, swish)]
    mix(x, flap, ns(0.72), 0.35)
    return x


def clip_112(n):
    x = zeros(n)
    return mix(x, say("Now, listen here...", PELVIN, n / SR - 0.06, fill=0.95), ns(0.03))


def clip_113(n):
    x = zeros(n)
    # Everyone on the rope at once, a little out of step.
    for k, (v, g) in enumerate(((ZINDLE, 0.8), (BROVIN, 0.9), (SNIBBET, 0.6))):
        s = say("Heave!", v, 0.5, fill=0.9)
        mix(x, scale(s, 1.0 / (peak(s) or 1.0)), ns(0.02 + 0.018 * k), g)
    mix(x, creak(0.62, seed=113), ns(0.55), 0.9)
    return x


def speech_clip(text, voice, lead=0.04, tail=0.05, fill=0.85):
    def build(n):
        x = zeros(n)
        return mix(x, say(text, voice, n / SR - lead - tail, fill=fill), ns(lead))
    return build


def clip_115(n):
    x = zeros(n)
    return mix(x, say("Hup!", Voice(WOBBIN.variant, 64, 190, WOBBIN.shift, lowpass=WOBBIN.lowpass),
                      n / SR - 0.06, fill=0.7), ns(0.02))


def clip_116(n):
    x = zeros(n)
    return mix(x, say("Two!", Voice(WOBBIN.variant, 64, 200, WOBBIN.shift, lowpass=WOBBIN.lowpass),
                      n / SR - 0.05, fill=0.85), ns(0.02))


def clip_117(n):
    x = zeros(n)
    for k, t in enumerate((0.03, 0.14, 0.25)):
        mix(x, sniff(0.08, seed=1170 + k), ns(t), 0.5 + 0.1 * k)
    s = say("[['i:k]]", MORDLE, 0.4, fill=0.7)
    mix(x, scale(s, 1.0 / (peak(s) or 1.0)), ns(0.4), 0.9)
    return x


def clip_118(n):
    x = zeros(n)
    # A long "hoo": a shout, not a word.
    return mix(x, say("[[j'ahu::]]!", ZINDLE, n / SR - 0.08, fill=0.9), ns(0.03))


CLIPS = {
    101: (1.30, clip_101),
    102: (1.28, clip_102),
    103: (5.57, clip_103),
    104: (1.21, clip_104),
    105: (0.43, clip_105),
    106: (1.99, clip_106),
    107: (1.20, clip_107),
    108: (0.50, clip_108),
    109: (3.57, clip_109),
    110: (2.07, clip_110),
    111: (0.98, clip_111),
    112: (1.49, clip_112),
    113: (1.21, clip_113),
    114: (1.27, speech_clip("Think, think...", WOBBIN, fill=0.9)),
    115: (0.53, clip_115),
    116: (0.44, clip_116),
    117: (0.81, clip_117),
    118: (1.16, clip_118),
    119: (1.46, speech_clip("[[m'm:::]], honey", WOBBIN, fill=0.9)),
    120: (1.03, speech_clip("Yum yum", WOBBIN, fill=0.85)),
    121: (1.43, speech_clip("Hey! Who's there?", QUERRIN, lead=0.03, tail=0.04, fill=0.95)),
}

# Peak levels: all comfortably loud, Querrin louder and pressed harder, Wobbin gentler.
# The whistles are nearly pure tones held for their whole length, so the same peak
# sounds far louder than speech; they sit lower.
LEVEL = {121: 0.96, 114: 0.82, 119: 0.82, 120: 0.82, 115: 0.85, 116: 0.85, 103: 0.85,
         102: 0.66, 106: 0.7}
DRIVE = {121: 2.5, 110: 1.4, 108: 1.4, 112: 1.4, 118: 1.4, 113: 1.2, 109: 1.2, 104: 1.2,
         114: 1.8, 115: 1.8, 116: 1.8, 119: 1.8, 120: 1.8}


# ---------------------------------------------------------------- output

def finish(x, clip_id):
    """Level, fades and 8-bit conversion shared by every clip."""
    drive = DRIVE.get(clip_id)
    p = peak(x) or 1.0
    if drive:
        # Gentle saturation lifts the quiet parts of speech without a hard clip.
        x = [math.tanh(drive * v / p) for v in x]
    p = peak(x) or 1.0
    level = LEVEL.get(clip_id, 0.9)
    x = [level * v / p for v in x]
    # The tune's notes are already closed at both ends; a long fade would dent the loop.
    f = 0.002 if clip_id == 103 else 0.008
    fade(x, f, f)
    out = bytearray(128 + int(math.floor(127.0 * v + 0.5)) for v in x)
    out[0] = out[-1] = 128
    return bytes(out)


def wav_bytes(pcm):
    header = b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, SR, SR, 1, 8)
    header += b"data" + struct.pack("<I", len(pcm))
    assert len(header) == 44
    return header + pcm


def render(clip_id):
    seconds, build = CLIPS[clip_id]
    n = ns(seconds)
    x = build(n)
    if len(x) != n:
        raise SystemExit(f"clip {clip_id}: built {len(x)} samples, wanted {n}")
    return wav_bytes(finish(x, clip_id))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("ids", nargs="*", type=int, help="clip ids to make (default: all)")
    ap.add_argument("--out", type=Path, default=CLIP_DIR, help="output folder")
    args = ap.parse_args(argv)
    ids = args.ids or sorted(CLIPS)
    unknown = [i for i in ids if i not in CLIPS]
    if unknown:
        ap.error(f"no such clip: {unknown}")
    args.out.mkdir(parents=True, exist_ok=True)
    for i in ids:
        data = render(i)
        (args.out / f"{i}.wav").write_bytes(data)
        print(f"{i}.wav  {(len(data) - 44) / SR:.3f} s")


if __name__ == "__main__":
    main()
