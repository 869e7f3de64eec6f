#!/usr/bin/env python3
"""Checks the sound clips in resources/clips against the catalogue.

    python3 tools/sound/check_clips.py            # the committed files
    python3 tools/sound/check_clips.py --regen    # also regenerate and compare bytes
    python3 tools/sound/check_clips.py --dir DIR  # another folder

Exit status 0 when every clip passes; otherwise each fault is listed.
The catalogue is written out here again on purpose, so a slip in the
generator's table shows up as a failure instead of being copied.
"""

import argparse
import math
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

SR = 11025
ROOT = Path(__file__).resolve().parents[2]
CLIP_DIR = ROOT / "resources" / "clips"

CATALOGUE = {
    101: 1.30, 102: 1.28, 103: 5.57, 104: 1.21, 105: 0.43, 106: 1.99, 107: 1.20,
    108: 0.50, 109: 3.57, 110: 2.07, 111: 0.98, 112: 1.49, 113: 1.21, 114: 1.27,
    115: 0.53, 116: 0.44, 117: 0.81, 118: 1.16, 119: 1.46, 120: 1.03, 121: 1.43,
}
LOOPING = {103}

LENGTH_TOLERANCE = 0.010   # seconds
EDGE = 2                   # first/last sample at most this far from 128
EDGE_RAMP = 11             # 1 ms: the fade must keep these samples close to silence...
EDGE_RAMP_LIMIT = 24       # ...within this distance of 128
PEAK_MIN = 80              # quieter than this and the clip is lost under the others
PEAK_MAX = 126             # 0 and 255 are clipped samples
RMS_MIN = 0.04             # of full scale, over the whole clip
SEAM_STEP = 3              # largest step between neighbours next to the loop point


def header_faults(data):
    if len(data) < 44:
        return [f"only {len(data)} bytes, shorter than a header"]
    riff, riff_size, wave = struct.unpack_from("<4sI4s", data, 0)
    fmt, fmt_size, tag, channels, rate, byte_rate, align, bits = struct.unpack_from("<4sIHHIIHH", data, 12)
    chunk, data_size = struct.unpack_from("<4sI", data, 36)
    want = [
        ("RIFF id", riff, b"RIFF"), ("RIFF size", riff_size, len(data) - 8), ("WAVE id", wave, b"WAVE"),
        ("fmt id", fmt, b"fmt "), ("fmt size", fmt_size, 16), ("format", tag, 1), ("channels", channels, 1),
        ("sample rate", rate, SR), ("byte rate", byte_rate, SR), ("block align", align, 1),
        ("bits per sample", bits, 8), ("data id", chunk, b"data"), ("data size", data_size, len(data) - 44),
    ]
    return [f"{name} is {got!r}, expected {exp!r}" for name, got, exp in want if got != exp]


def level_faults(pcm):
    faults = []
    if len(pcm) < 2 * EDGE_RAMP:
        return ["too short to measure"]
    for name, v in (("first", pcm[0]), ("last", pcm[-1])):
        if abs(v - 128) > EDGE:
            faults.append(f"{name} sample is {v}, not silence")
    for name, part in (("start", pcm[:EDGE_RAMP]), ("end", pcm[-EDGE_RAMP:])):
        worst = max(abs(v - 128) for v in part)
        if worst > EDGE_RAMP_LIMIT:
            faults.append(f"no fade at the {name}: {worst} from silence within 1 ms")
    pk = max(abs(v - 128) for v in pcm)
    if pk < PEAK_MIN:
        faults.append(f"peak {pk} is too quiet (want at least {PEAK_MIN})")
    if pk > PEAK_MAX:
        faults.append(f"peak {pk} clips")
    rms = math.sqrt(sum((v - 128) ** 2 for v in pcm) / len(pcm)) / 128.0
    if rms < RMS_MIN:
        faults.append(f"RMS {rms:.3f} of full scale is too quiet")
    return faults


def seam_faults(pcm):
    """Played in a loop, the end runs straight into the start: that join must be smooth.

    Both edges sit at silence (checked above), so what is left is the slope: the
    steps into, across and out of the join must all be small, or the loop ticks.
    """
    faults = []
    if abs(pcm[-1] - pcm[0]) > EDGE:
        faults.append(f"loop seam jumps from {pcm[-1]} to {pcm[0]}")
    around = [pcm[-3], pcm[-2], pcm[-1], pcm[0], pcm[1], pcm[2]]
    steps = [abs(b - a) for a, b in zip(around, around[1:])]
    if max(steps) > SEAM_STEP:
        faults.append(f"step of {max(steps)} at the loop seam ({around})")
    return faults


def clip_faults(clip_id, data):
    faults = header_faults(data)
    if faults:
        return faults
    pcm = data[44:]
    seconds = len(pcm) / SR
    want = CATALOGUE[clip_id]
    if abs(seconds - want) > LENGTH_TOLERANCE:
        faults.append(f"plays {seconds:.3f} s, catalogue says {want:.2f} s")
    faults += level_faults(pcm)
    if clip_id in LOOPING:
        faults += seam_faults(pcm)
    return faults


def regen_faults(clip_dir):
    """Regenerates everything elsewhere; any byte that differs is a fault."""
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, str(Path(__file__).with_name("make_clips.py")), "--out", tmp],
                       check=True, stdout=subprocess.DEVNULL)
        return [f"{i}.wav: regenerated file differs" for i in sorted(CATALOGUE)
                if (Path(tmp) / f"{i}.wav").read_bytes() != (clip_dir / f"{i}.wav").read_bytes()]


def describe(data):
    pcm = data[44:]
    pk = max(abs(v - 128) for v in pcm)
    rms = math.sqrt(sum((v - 128) ** 2 for v in pcm) / len(pcm)) / 128.0
    return f"{len(pcm) / SR:.3f} s  peak {pk / 128:.2f}  rms {rms:.3f}"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--dir", type=Path, default=CLIP_DIR)
    ap.add_argument("--regen", action="store_true", help="regenerate and require identical bytes")
    args = ap.parse_args(argv)
    bad = 0
    for i in sorted(CATALOGUE):
        path = args.dir / f"{i}.wav"
        if not path.exists():
            print(f"{i}.wav  MISSING")
            bad += 1
            continue
        data = path.read_bytes()
        faults = clip_faults(i, data)
        print(f"{i}.wav  {'ok  ' + describe(data) if not faults else 'FAIL'}")
        for f in faults:
            print(f"    {f}")
        bad += bool(faults)
    if args.regen and not bad:
        for f in regen_faults(args.dir):
            print(f)
            bad += 1
    print("all clips pass" if not bad else f"{bad} problem(s)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
