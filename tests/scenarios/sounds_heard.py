#!/usr/bin/env python3
"""The sound effects, counted through the driver's "dump audio".

One tap for each button press however deep the finger lands; a won battle's hits, one fall per
fallen enemy and one victory stinger, the music ducked under it and back after it; one card for
a free draw; one refusal sound per refused draw; muted, the sounds still start but the mixer
gives them no volume.

    sounds_heard.py EMBERLINE
"""
import json
import os
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
ENV = dict(os.environ, XDG_STATE_HOME=os.path.join(TMP, "state"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="",
           LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def play(script):
    r = subprocess.run([EXE, "--headless", "--store", os.path.join(TMP, "prefs.sqlite"), "--clock", "1767225600",
                        "--seed", "7", "--script", "-"], input=script, env=ENV, capture_output=True, text=True,
                       timeout=180)
    answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
    bad = [a for a in answers if not a.get("ok")]
    if r.returncode != 0 or bad:
        print(r.stdout, r.stderr)
        sys.exit("the script failed: %s" % (bad[0]["error"] if bad else r.returncode))
    return [a["audio"] for a in answers if "audio" in a]


audio = play("""wait 0.2
type HomeView/userName Aria
click HomeView/startBtn
wait 1
dump audio
click MainView/adventure/battleBtn
wait 0.2
dump audio
click BattleMainView/startChangeBtn
""" + "wait 1\ndump audio\n" * 40 + """click SummarySuccessView/closeBtn
wait 2.5
dump audio
click MainView/summonTab
click MainView/summon/normalSummonBtn
wait 0.3
dump audio
click NormalSummonView/oneBtn
wait 1.5
dump audio
click NormalSummonView/tenBtn
wait 0.3
dump audio
click ConfirmView/okBtn
wait 0.3
click NormalSummonView/tenBtn
wait 0.3
dump audio
""")
start, to_battle = audio[:2]
seconds = audio[2:42]
after, tab, draw, refused, again = audio[42:]
sounds = [name for second in seconds for name in second["sounds"]]
check(start["sounds"] == ["sfx_tap"], "the start button taps once: %s" % start["sounds"])
check(to_battle["sounds"] == ["sfx_tap"], "the battle button taps once: %s" % to_battle["sounds"])
check(sounds[0] == "sfx_tap", "the start of the fight taps")
check(sounds.count("sfx_victory") == 1 and sounds.count("sfx_defeat") == 0, "one victory stinger: %s" % sounds)
check(sounds.count("sfx_hit") + sounds.count("sfx_crit") >= 1, "the blows are heard")
check(sounds.count("sfx_fall") == 1, "one enemy falls, once: %s" % sounds.count("sfx_fall"))
check(sounds.index("sfx_fall") < sounds.index("sfx_victory"), "the fall comes before the stinger")
stinger = next(i for i, second in enumerate(seconds) if "sfx_victory" in second["sounds"])
check(seconds[stinger]["musicDuck"] < 1 and seconds[stinger]["musicDevice"] == 102,
      "the music ducks under the stinger, its volume kept: %s" % seconds[stinger])
check(stinger + 2 < len(seconds) and seconds[stinger + 2]["musicDuck"] == 1,
      "and comes back two seconds later: %s" % seconds[min(stinger + 2, len(seconds) - 1)])
check(after["sounds"] == ["sfx_tap"], "closing the summary taps: %s" % after["sounds"])
check(tab["sounds"] == ["sfx_tap", "sfx_tap"], "the tab and the draw button tap: %s" % tab["sounds"])
check(draw["sounds"] == ["sfx_tap", "sfx_card"], "a free common draw turns one plain card: %s" % draw["sounds"])
check(refused["sounds"] == ["sfx_tap", "sfx_refuse"], "a refused draw sounds its refusal once: %s" % refused["sounds"])
check(again["sounds"] == ["sfx_tap", "sfx_tap", "sfx_refuse"], "and again the next time: %s" % again["sounds"])
check(refused["soundDevice"] == round(80 * 128 / 100), "at the settings' sound volume: %s" % refused["soundDevice"])

# Muted, the sounds start as before and the mixer gives them nothing.
muted = play("""wait 0.2
click HomeView/settingsBtn
click SettingsView/muteBtn
dump audio
""")
check(muted[0]["sounds"][-1] == "sfx_tap" and muted[0]["soundDevice"] == 0, "muted, the tap has no volume: %s" % muted[0])

if failures:
    sys.exit("%d failed" % len(failures))
