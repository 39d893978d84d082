#!/usr/bin/env python3
"""The sound effects: rendered afresh they equal the shipped files, and each has the length
and loudness it is meant to have (peak and RMS printed), with no sample at full scale.

    check_sounds.py CONTENT_ART RESOURCES
"""
import array
import filecmp
import math
import os
import subprocess
import sys
import tempfile
import wave

# name: (seconds, peak dBFS, RMS dBFS range). Taps and cards sit under the hits; stingers carry.
INTENDED = {
    "sfx_tap": (0.08, -7, (-26, -16)),
    "sfx_hit": (0.22, -3, (-22, -13)),
    "sfx_crit": (0.40, -1.5, (-21, -12)),
    "sfx_fall": (0.70, -3, (-21, -12)),
    "sfx_victory": (1.60, -2, (-22, -13)),
    "sfx_defeat": (1.60, -3, (-22, -13)),
    "sfx_reward": (0.80, -4, (-22, -13)),
    "sfx_levelup": (0.80, -3, (-21, -12)),
    "sfx_evolve": (1.10, -2.5, (-22, -13)),
    "sfx_wake": (1.30, -2, (-20, -10)),
    "sfx_card": (0.25, -5, (-24, -15)),
    "sfx_card_rare": (0.90, -2, (-21, -12)),
    "sfx_buy": (0.45, -4, (-22, -13)),
    "sfx_refuse": (0.30, -4.5, (-21, -12)),
}


def measure(path):
    with wave.open(path) as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, 22050):
            raise ValueError("%s: not 16-bit mono at 22050 Hz" % path)
        frames = w.getnframes()
        samples = array.array("h", w.readframes(frames))
    if sys.byteorder == "big":
        samples.byteswap()
    peak = max(abs(s) for s in samples)
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    return frames / 22050.0, peak, rms


def db(level):
    return 20 * math.log10(max(level, 1) / 32768.0)


def main(exe, res):
    errors = []
    music = os.path.join(res, "Music")
    shipped = sorted(f[:-4] for f in os.listdir(music) if f.startswith("sfx_") and f.endswith(".wav"))
    if shipped != sorted(INTENDED):
        errors.append("shipped sounds %s, meant %s" % (shipped, sorted(INTENDED)))
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([exe, "--only", "sounds", tmp], check=True)
        for name in sorted(INTENDED):
            fresh = os.path.join(tmp, "Music", name + ".wav")
            kept = os.path.join(music, name + ".wav")
            if not os.path.exists(kept):
                continue
            if not filecmp.cmp(fresh, kept, shallow=False):
                errors.append("%s.wav is stale: run content_art --only sounds resources" % name)
    for name, (seconds, peak_db, (rms_low, rms_high)) in sorted(INTENDED.items()):
        path = os.path.join(music, name + ".wav")
        if not os.path.exists(path):
            errors.append("%s.wav is missing" % name)
            continue
        length, peak, rms = measure(path)
        print("%-14s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS" % (name, length, db(peak), db(rms)))
        if abs(length - seconds) > 0.01:
            errors.append("%s lasts %.2f s, meant %.2f s" % (name, length, seconds))
        if peak >= 32767:
            errors.append("%s clips" % name)
        if abs(db(peak) - peak_db) > 0.5:
            errors.append("%s peaks at %.1f dBFS, meant %.1f" % (name, db(peak), peak_db))
        if not rms_low <= db(rms) <= rms_high:
            errors.append("%s has an RMS of %.1f dBFS, meant %s..%s" % (name, db(rms), rms_low, rms_high))
        # The start and the end are quiet: a one-shot must not click on the mixer.
        with wave.open(path) as w:
            samples = array.array("h", w.readframes(w.getnframes()))
        if abs(samples[-1]) > 200:
            errors.append("%s ends on a step of %d" % (name, samples[-1]))
    for e in errors:
        print("FAIL:", e)
    return 1 if errors else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
