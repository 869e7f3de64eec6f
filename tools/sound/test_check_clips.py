"""The clip checker must catch the faults that make a clip sound or load wrong.

    python3 -m unittest discover -s tools/sound
"""

import math
import struct
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_clips as cc  # noqa: E402

SR = cc.SR


def wav(pcm, rate=SR, bits=8, channels=1, extra_chunk=b""):
    block = channels * bits // 8
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, channels, rate, rate * block, block, bits)
    body = b"WAVE" + fmt + extra_chunk + struct.pack("<4sI", b"data", len(pcm)) + bytes(pcm)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def tone(seconds, level=0.85, hz=440.0, fade_s=0.008):
    """A well-behaved clip: a faded tone, silent at both ends."""
    n = int(round(seconds * SR))
    f = int(fade_s * SR)
    out = []
    for i in range(n):
        g = min(1.0, i / f, (n - 1 - i) / f)
        out.append(128 + int(round(127 * level * g * math.sin(2 * math.pi * hz * i / SR))))
    return out


def set_at(pcm, i, v):
    pcm = list(pcm)
    pcm[i] = v
    return pcm


class CheckerFindsFaults(unittest.TestCase):
    def test_good_clips_pass(self):
        self.assertEqual(cc.clip_faults(105, wav(tone(0.43))), [])
        # A loop whose last note ends before the seam and whose first starts after it.
        self.assertEqual(cc.clip_faults(103, wav(tone(5.57))), [])

    def test_each_fault_is_reported(self):
        good = tone(0.43)
        cases = [
            ("16-bit samples", wav(good, bits=16), "bits per sample"),
            ("22 kHz header", wav(good, rate=22050), "sample rate"),
            ("stereo header", wav(good, channels=2), "channels"),
            ("chunk before data, header not 44 bytes", wav(good, extra_chunk=b"LIST" + struct.pack("<I", 4) + b"INFO"),
             "data id"),
            ("20 ms short", wav(tone(0.41)), "catalogue says"),
            ("20 ms long", wav(tone(0.45)), "catalogue says"),
            ("starts off silence", wav(set_at(good, 0, 170)), "first sample"),
            ("ends off silence", wav(set_at(good, -1, 90)), "last sample"),
            ("no fade in", wav(tone(0.43, fade_s=0.0001)), "no fade at the start"),
            ("too quiet", wav(tone(0.43, level=0.4)), "too quiet"),
            ("clipped", wav([min(255, max(0, 128 + 2 * (v - 128))) for v in good]), "clips"),
        ]
        for name, data, expect in cases:
            with self.subTest(name):
                faults = cc.clip_faults(105, data)
                self.assertTrue(any(expect in f for f in faults), f"{name}: got {faults}")

    def test_truncated_file_is_a_fault_not_a_crash(self):
        self.assertTrue(cc.clip_faults(105, b"RIFF\0\0"))

    def test_loop_seam(self):
        loop = tone(5.57)
        # Edges at silence but arriving steeply: a tick every time the loop wraps.
        steep_end = set_at(set_at(loop, -2, 150), -3, 170)
        self.assertTrue(any("seam" in f for f in cc.clip_faults(103, wav(steep_end))))
        steep_start = set_at(loop, 1, 120)
        self.assertTrue(any("seam" in f for f in cc.clip_faults(103, wav(steep_start))))
        # The same edges are only a seam fault for the clip that loops.
        self.assertFalse(any("seam" in f for f in cc.clip_faults(105, wav(set_at(tone(0.43), -2, 150)))))


class CommittedClips(unittest.TestCase):
    def test_every_committed_clip_passes(self):
        for i in sorted(cc.CATALOGUE):
            with self.subTest(clip=i):
                path = cc.CLIP_DIR / f"{i}.wav"
                self.assertTrue(path.exists())
                self.assertEqual(cc.clip_faults(i, path.read_bytes()), [])


if __name__ == "__main__":
    unittest.main()
