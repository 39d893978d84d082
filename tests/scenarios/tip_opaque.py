#!/usr/bin/env python3
"""The floating tip is opaque: drawn offscreen over two different tabs of the main frame (the
adventure and the heroes), the inside of the tip beside its text is the same colour in both.

    tip_opaque.py EMBERLINE SOURCE_DIR OUT_DIR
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


def shot(tab, path):
    script = f"""wait 0.2
type HomeView/userName Header
click HomeView/startBtn
wait 1
click MainView/{tab}
wait 0.3
click MainView/headIcon
wait 0.2
click ChangeHeadIconView/confirmBtn
wait 0.6
expect CommonBayWindowTipsView/tipsLab text 头像更换成功
screenshot {path}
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
    return png.read_png(path)


def patch(image, x0, x1, y0, y1):
    """The pixels of a stage rectangle (720 x 1280 units) in a screenshot of any size."""
    w, h, px = image
    return [px[(y * w + x) * 4 + i] for y in range(int(h * y0 / 1280), int(h * y1 / 1280))
            for x in range(int(w * x0 / 720), int(w * x1 / 720)) for i in range(3)]


os.makedirs(OUT, exist_ok=True)
new = shot("adventureTab", os.path.join(OUT, "tip_over_adventure.png"))
senior = shot("heroTab", os.path.join(OUT, "tip_over_heroes.png"))
# The tip is 560 x 96 in the middle of the stage; its text is short and centred, so both ends
# of its inside are only the tip's own panel.
failures = []
for x0, x1 in ((92, 150), (570, 628)):
    a, b = patch(new, x0, x1, 606, 674), patch(senior, x0, x1, 606, 674)
    worst = max(abs(p - q) for p, q in zip(a, b))
    ok = worst <= 2
    print(("ok   " if ok else "FAIL ") + "inside the tip at x %d..%d the two frames differ by at most %d" % (x0, x1, worst))
    if not ok:
        failures.append(x0)
sys.exit(1 if failures else 0)
