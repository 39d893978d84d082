#!/usr/bin/env python3
"""The settings window, played through the driver.

Its controls do what they say and are kept across a restart: the sliders set the volumes the
mixer is given, mute silences it, the speed is the next battle's speed; its buttons open the
language, colour and head-icon windows, while F1 and the head icon still open theirs. Its
export writes the account into the documents folder and says where; its import adds the
account, asks before replacing an existing one, refuses to replace the one being played and
refuses a damaged file, changing nothing.

    settings_window.py EMBERLINE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
DOCS = os.path.join(TMP, "docs")
STORE = os.path.join(TMP, "prefs.sqlite")
ENV = dict(os.environ, XDG_STATE_HOME=os.path.join(TMP, "state"), XDG_DOCUMENTS_DIR=DOCS, LANG="C.UTF-8",
           LANGUAGE="", LC_ALL="", LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def play(script):
    r = subprocess.run([EXE, "--headless", "--store", STORE, "--clock", "1767225600", "--seed", "7", "--script", "-"],
                       input=script, env=ENV, capture_output=True, text=True, timeout=120)
    answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
    bad = [a for a in answers if not a.get("ok")]
    if r.returncode != 0 or bad:
        print(r.stdout, r.stderr)
        sys.exit("the script failed: %s" % (bad[0]["error"] if bad else r.returncode))
    return answers


def replies(answers, key):
    return [a[key] for a in answers if key in a]


def top(answers):
    return [a["stack"][-1] if a["stack"] else None for a in answers if "stack" in a]


# --- the controls, on the account screen, then after a restart on the main frame ------------
answers = play("""wait 0.2
click HomeView/settingsBtn
expect SettingsView/musicNum text 80
expect SettingsView/soundNum text 80
expect SettingsView/speedBtn text ×1
expect SettingsView/versionLab text 版本 0.1.0
click SettingsView/headBtn
expect ConfirmView/tips text 开始游戏后即可更换头像
click ConfirmView/okBtn
click SettingsView/languageBtn
dump views
key Escape
click SettingsView/colorBtn
dump views
key Escape
drag SettingsView/musicSlider/grip SettingsView/musicLab
expect SettingsView/musicNum text 0
dump audio
drag SettingsView/soundSlider/grip SettingsView/soundNum
expect SettingsView/soundNum text 100
drag SettingsView/musicSlider/grip SettingsView/soundSlider
dump ui SettingsView/musicNum
dump audio
click SettingsView/muteBtn
expect SettingsView/muteBtn page.button selected
dump audio
click SettingsView/speedBtn
expect SettingsView/speedBtn text ×2
click SettingsView/closeBtn
key F1
dump views
key Escape
restart
wait 0.2
click HomeView/startBtn
wait 1
dump audio
click MainView/settingsBtn
expect SettingsView/muteBtn page.button selected
expect SettingsView/speedBtn text ×2
dump ui SettingsView/musicNum
click SettingsView/muteBtn
dump audio
click SettingsView/headBtn
dump views
key Escape
click SettingsView/closeBtn
click MainView/headIcon
dump views
key Escape
click MainView/adventure/battleBtn
wait 0.2
click BattleMainView/startChangeBtn
wait 0.1
expect WarHudView/speedBtn text ×2
dump battle
""")
stacks = top(answers)
check(stacks[:3] == ["SelectLanguageView", "SetColorView", "SetColorView"],
      "the language and colour buttons open their windows, and F1 still opens the colour window: %s" % stacks[:3])
check(stacks[3:] == ["ChangeHeadIconView", "ChangeHeadIconView"],
      "the head button and the main frame's head icon open the head-icon window: %s" % stacks[3:])
audio = replies(answers, "audio")
check(audio[0]["musicVolume"] == 0 and audio[0]["musicDevice"] == 0, "the music slider at its left end: %s" % audio[0])
middle = int(replies(answers, "ui")[0]["text"])
check(40 <= middle <= 60 and audio[1]["musicVolume"] == middle and audio[1]["musicDevice"] == round(middle * 128 / 100)
      and audio[1]["soundDevice"] == 128, "dragged to the middle, the music plays at %d: %s" % (middle, audio[1]))
check(audio[2]["muted"] and audio[2]["musicDevice"] == 0 and audio[2]["soundDevice"] == 0,
      "mute silences the music and the sounds: %s" % audio[2])
check(audio[3]["muted"] and audio[3]["musicDevice"] == 0 and audio[3]["music"] == "Music/bgm_main"
      and audio[3]["musicVolume"] == middle, "after a restart the music starts muted, its volume kept: %s" % audio[3])
check(int(replies(answers, "ui")[1]["text"]) == middle, "the slider shows the kept volume after the restart")
check(not audio[4]["muted"] and audio[4]["musicDevice"] == round(middle * 128 / 100), "unmuted, the music is heard again")
check(replies(answers, "current")[-1]["speed"] == 2, "the next battle runs at the speed set in the window")

# --- export from the window -----------------------------------------------------------------
answers = play("""wait 0.2
type HomeView/userName Aria
click HomeView/startBtn
wait 1
click MainView/settingsBtn
click SettingsView/exportBtn
dump ui ConfirmView/tips
click ConfirmView/okBtn
""")
files = sorted(os.listdir(DOCS)) if os.path.isdir(DOCS) else []
said = replies(answers, "ui")[0]["text"]
check(len(files) == 1 and files[0].startswith("emberline-Aria-") and os.path.join(DOCS, files[0]) in said,
      "the export went into the documents folder and the window says where: %s" % said)
exported = os.path.join(DOCS, files[0]) if files else ""
doc = json.load(open(exported, encoding="utf-8")) if exported else {}
check(doc.get("format") == "emberline-account" and doc.get("name") == "Aria", "the exported file is the account")
edited = os.path.join(TMP, "edited.json")
doc["records"]["User"]["money"] = 999999
json.dump(doc, open(edited, "w", encoding="utf-8"))


def store_of(answers):
    return [a["store"] for a in answers if "store" in a]


# --- import from the window -----------------------------------------------------------------
answers = play("""wait 0.2
click HomeView/startBtn
wait 1
click MainView/settingsBtn
click SettingsView/importBtn
expect ImportAccountView/pathInput text %(docs)s/
type ImportAccountView/pathInput %(file)s
type ImportAccountView/nameInput Bea
click ImportAccountView/okBtn
dump ui ConfirmView/tips
click ConfirmView/okBtn
dump store
click SettingsView/importBtn
type ImportAccountView/pathInput %(file)s
type ImportAccountView/nameInput Bea
click ImportAccountView/okBtn
dump ui ConfirmView/tips
click ConfirmView/closeBtn
dump store
click ImportAccountView/okBtn
click ConfirmView/okBtn
dump views
dump store
click ConfirmView/okBtn
click SettingsView/importBtn
type ImportAccountView/pathInput %(file)s
type ImportAccountView/nameInput Aria
click ImportAccountView/okBtn
dump ui ConfirmView/tips
click ConfirmView/okBtn
type ImportAccountView/pathInput %(edited)s
type ImportAccountView/nameInput Cleo
click ImportAccountView/okBtn
dump ui ConfirmView/tips
click ConfirmView/okBtn
dump store
""" % {"docs": DOCS, "file": exported, "edited": edited})
tips = [u["text"] for u in replies(answers, "ui")]
stores = store_of(answers)
check("已导入账号“Bea”" in tips[0] and stores[0].get("user_name:Bea"), "the window imports the account: %s" % tips[0])
check("已有名为“Bea”的账号" in tips[1] and stores[1] == stores[0], "an existing name is asked about; no keeps it: %s" % tips[1])
check(stores[2]["user_name:Bea"] != stores[0]["user_name:Bea"]
      and not any(k.startswith("data%s:" % stores[0]["user_name:Bea"]) for k in stores[2]),
      "yes replaces it with a fresh account number, the old records gone")
check(top(answers)[0] == "ConfirmView" and "ImportAccountView" not in [a for a in answers if "stack" in a][0]["stack"],
      "the import window closes and the tip says it is done")
check("正在游玩的账号“Aria”不能被覆盖" in tips[2], "the account being played is never replaced: %s" % tips[2])
check("校验值不符" in tips[3] and stores[3] == stores[2], "a damaged file is refused and changes nothing: %s" % tips[3])

shutil.rmtree(TMP, ignore_errors=True)
sys.exit(1 if failures else 0)
