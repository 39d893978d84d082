#!/usr/bin/env python3
"""The battle in full light: drawn offscreen, the field under the battle's controls is as bright
as the stage's meadow itself (its middle band within 10 % of its known colour), while the
retreat question, a window, still dims what lies beside it to about a fifth.

    battle_light.py EMBERLINE SOURCE_DIR OUT_DIR
"""
import importlib.machinery
import importlib.util
import json
import os
import subprocess
import sys
import tempfile

EXE, SRC, OUT = sys.argv[1], sys.argv[2], sys.argv[3]
loader = importlib.machinery.SourceFileLoader("compare_png", os.path.join(SRC, "scripts", "compare-png"))
module_spec = importlib.util.spec_from_loader("compare_png", loader)
png = importlib.util.module_from_spec(module_spec)
loader.exec_module(png)

# Stage 1's meadow as drawn with nothing over it.
MEADOW = (169, 199, 154)
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def band(path, x0, x1):
    """The mean colour of the rows between 40 % and 60 % of the height, columns x0..x1 (shares)."""
    w, h, px = png.read_png(path)
    sums, n = [0, 0, 0], 0
    for y in range(int(h * 0.4), int(h * 0.6)):
        for x in range(int(w * x0), int(w * x1)):
            for i in range(3):
                sums[i] += px[(y * w + x) * 4 + i]
            n += 1
    return tuple(round(s / n) for s in sums)


def near(got, want, share):
    return all(abs(g - t) <= share * t for g, t in zip(got, want))


os.makedirs(OUT, exist_ok=True)
hud, ask = os.path.join(OUT, "battle_hud.png"), os.path.join(OUT, "battle_retreat_question.png")
script = f"""wait 0.2
type HomeView/userName Aria
click HomeView/startBtn
wait 1
click MainView/adventure/battleBtn
wait 0.2
click BattleMainView/startChangeBtn
wait 1
expect WarHudView visible true
screenshot {hud}
key Escape
wait 0.1
expect ConfirmView visible true
screenshot {ask}
"""
with tempfile.TemporaryDirectory() as tmp:
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(tmp, "state"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="",
               LC_MESSAGES="", SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    r = subprocess.run([EXE, "--store", os.path.join(tmp, "prefs.sqlite"), "--clock", "1767225600", "--seed", "11",
                        "--script", "-"], input=script, env=env, capture_output=True, text=True, timeout=120)
answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
bad = [a for a in answers if not a.get("ok")]
if r.returncode != 0 or bad:
    print(r.stdout, r.stderr)
    sys.exit("the script failed: %s" % (bad[0].get("error") if bad else r.returncode))

lit = band(hud, 0.0, 1.0)
check(near(lit, MEADOW, 0.10), "the field under the controls %s is within 10 %% of the meadow %s" % (lit, MEADOW))
# Beside the question's window (its middle third), the field is dimmed as under any window.
for x0, x1 in ((0.0, 0.12), (0.88, 1.0)):
    bright, dim = band(hud, x0, x1), band(ask, x0, x1)
    ratio = sum(dim) / max(1, sum(bright))
    check(0.1 <= ratio <= 0.3, "beside the question the field is dimmed to %.2f of its light (%s, then %s)"
          % (ratio, bright, dim))
sys.exit(1 if failures else 0)
