#!/usr/bin/env python3
"""Account export and import through the real program.

A new account plays a little (a stage battle with its drops, an idle collection, a market
refresh), is exported, and imported into a fresh store under another name: every record is
equal, row ids and account number aside, and the imported account plays. Documents cut short,
with an edited record or of a newer version are refused in one line and leave the store as it
was; an existing name is refused without --replace and replaced with it. Names longer than
the account field holds, records out of range and an export over an existing file are refused
in one line.

    account_transfer.py EMBERLINE
"""
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
ENV = dict(os.environ, XDG_STATE_HOME=os.path.join(TMP, "state"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="",
           LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
CLOCK = ["--clock", "1767225600", "--seed", "7"]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def run(*args):
    return subprocess.run([EXE, *args], env=ENV, capture_output=True, text=True, timeout=120)


def play(store, script):
    r = subprocess.run([EXE, "--headless", "--store", store, *CLOCK, "--script", "-"], input=script, env=ENV,
                       capture_output=True, text=True, timeout=120)
    answers = [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]
    if r.returncode != 0 or any(not a.get("ok") for a in answers):
        print(r.stdout, r.stderr)
        sys.exit("the game's script failed")
    return answers


def state(store, name):
    answers = play(store, "wait 0.2\ntype HomeView/userName %s\nclick HomeView/startBtn\nwait 1\ndump state\n" % name)
    return [a for a in answers if "state" in a][-1]["state"]


def entries(store):
    db = sqlite3.connect(store)
    rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    db.close()
    return rows


def without_ids(s):
    out = dict(s)
    out.pop("account")
    for kind in ("Hero", "EquipItem", "UserThingItem", "MarketItem"):
        out[kind] = [{k: v for k, v in row.items() if k != "id"} for row in s[kind]]
    # Looking at an account starts it, and a start is counted: the start's own marks aside.
    stats = dict(s["PlayStats"])
    stats.pop("lastStart")
    stats["totals"] = {k: v for k, v in stats["totals"].items() if k not in ("starts", "longestAbsence")}
    out["PlayStats"] = stats
    return out


store_a = os.path.join(TMP, "a.sqlite")
play(store_a, """wait 0.2
type HomeView/userName Aria
click HomeView/startBtn
wait 1
click MainView/adventure/battleBtn
wait 0.2
click BattleMainView/startChangeBtn
wait 60
click SummarySuccessView/closeBtn
wait 0.2
jump 7200
click MainView/adventure/gainBtn
click OnHookBenefitView/comfirmBtn
wait 0.5
key Escape
wait 0.2
click MainView/marketTab
wait 0.5
""")
before = state(store_a, "Aria")
check(before["User"]["currentLesson"] != "" and len(before["UserThingItem"]) > 0 and len(before["MarketItem"]) > 0,
      "the played account has progress, items and market offers")

doc_path = os.path.join(TMP, "aria.json")
r = run("--store", store_a, "--export-account", "Aria", doc_path)
check(r.returncode == 0 and doc_path in r.stdout, "export says where it wrote: " + r.stdout.strip())
doc = json.load(open(doc_path, encoding="utf-8"))
check(doc["format"] == "emberline-account" and doc["version"] == 1 and doc["name"] == "Aria"
      and isinstance(doc["exportedAt"], int), "the document names its format, version, time and account")
r = run("--store", store_a, "--export-account", "Nobody", os.path.join(TMP, "x.json"))
check(r.returncode == 1 and "no account named 'Nobody'" in r.stderr and not os.path.exists(os.path.join(TMP, "x.json")),
      "an unknown account is refused and writes no file")

# Into a fresh store, under another name: the same records, the account plays on.
store_b = os.path.join(TMP, "b.sqlite")
play(store_b, "wait 0.2\ntype HomeView/userName Other\nclick HomeView/startBtn\nwait 1\n")
r = run("--store", store_b, "--import-account", doc_path, "--as", "Bea")
check(r.returncode == 0 and "imported the account 'Bea'" in r.stdout, "import: " + r.stdout.strip() + r.stderr.strip())
after = state(store_b, "Bea")
expected = without_ids(before)
expected["User"] = dict(expected["User"], name="Bea")
check(without_ids(after) == expected, "every record equal after the import (ids and account number aside)")
check(after["PlayStats"]["totals"]["starts"] == before["PlayStats"]["totals"]["starts"] + 1,
      "the lifetime totals came along, with the start that looked at them")
b = entries(store_b)
number = after["account"]
for kind in ("Hero", "EquipItem", "UserThingItem", "MarketItem"):
    ids = json.loads(b.get("data%d:%s:list" % (number, kind), "[]"))
    check(all(("data%d:%s:%d" % (number, kind, i)) in b for i in ids)
          and b.get("data%d:%s:sequence" % (number, kind), 0) >= max(ids, default=0),
          "%s: every listed id has its row, and the sequence continues after them" % kind)
# A new row after the import takes an id above every imported one.
answers = play(store_b, """wait 0.2
type HomeView/userName Bea
click HomeView/startBtn
wait 1
jump 7200
click MainView/adventure/gainBtn
click OnHookBenefitView/comfirmBtn
wait 0.5
dump state
""")
grown = [a for a in answers if "state" in a][-1]["state"]
hero_ids = [h["id"] for h in grown["Hero"]]
check(len(set(hero_ids)) == len(hero_ids) and grown["User"]["money"] > after["User"]["money"],
      "the imported account plays on with unique ids")

# Refused documents change nothing.
text = open(doc_path, encoding="utf-8").read()
edited = json.loads(text)
edited["records"]["User"]["diamond"] += 1000
newer = json.loads(text)
newer["version"] = 2
deep = "[" * 100000 + "]" * 100000
bad = {
    "cut.json": (text[: len(text) // 2], "not complete JSON"),
    "edited.json": (json.dumps(edited), "do not match their checksum"),
    "newer.json": (json.dumps(newer), "newer Emberline (format version 2"),
    "other.json": (json.dumps({"format": "something-else", "version": 1}), "its format is not"),
    "deep.json": (deep, "not an exported account"),
}
before_b = entries(store_b)
for name, (content, said) in bad.items():
    path = os.path.join(TMP, name)
    open(path, "w", encoding="utf-8").write(content)
    r = run("--store", store_b, "--import-account", path, "--as", "Cleo")
    lines = r.stderr.strip().splitlines()
    check(r.returncode == 1 and len(lines) == 1 and said in lines[-1] and "nothing was changed" in lines[-1],
          "%s refused: %s" % (name, lines[-1] if lines else r.stderr))
    check(entries(store_b) == before_b, "%s: the store is unchanged" % name)

# An existing name: refused without --replace, replaced with it (the old records go).
r = run("--store", store_b, "--import-account", doc_path, "--as", "Bea")
check(r.returncode == 1 and "exists already" in r.stderr and entries(store_b) == before_b,
      "an existing name is refused without --replace: " + r.stderr.strip())
r = run("--store", store_b, "--import-account", doc_path, "--as", "Bea", "--replace")
replaced = entries(store_b)
check(r.returncode == 0 and not any(k.startswith("data%d:" % number) for k in replaced)
      and replaced["user_name:Bea"] != str(number), "--replace imports anew and removes the old records")
check(without_ids(state(store_b, "Bea")) == expected, "the replaced account holds the document's records")
r = run("--store", store_b, "--import-account", doc_path, "--as", "bad\nname")
check(r.returncode == 1 and "control character" in r.stderr, "a name with a control character is refused")
r = run("--store", store_b, "--replace")
check(r.returncode == 2, "--replace without --import-account or --export-account is a usage error")

# Names: what the account field holds, 16 characters (of up to 4 bytes), and no more.
for name, ok in (("Q" * 16, True), ("冒" * 16, True), ("\U00020000" * 16, True), ("Q" * 17, False),
                 ("冒" * 17, False)):
    before_names = entries(store_b)
    r = run("--store", store_b, "--import-account", doc_path, "--as", name)
    lines = r.stderr.strip().splitlines()
    if ok:
        check(r.returncode == 0 and ("user_name:" + name) in entries(store_b), "--as of %d characters imports"
              % len(name))
    else:
        check(r.returncode == 1 and len(lines) == 1 and "longer than 16 characters" in lines[0]
              and entries(store_b) == before_names, "--as of %d characters is refused: %s" % (len(name), lines))

# An explicit FILE is the user's: an existing one is kept unless --replace says otherwise.
mine = os.path.join(TMP, "mine.json")
open(mine, "w").write("keep me")
r = run("--store", store_a, "--export-account", "Aria", mine)
lines = r.stderr.strip().splitlines()
check(r.returncode == 1 and len(lines) == 1 and "exists already" in lines[0] and open(mine).read() == "keep me",
      "an export over an existing file is refused and the file kept: %s" % lines)
r = run("--store", store_a, "--export-account", "Aria", mine, "--replace")
check(r.returncode == 0 and json.load(open(mine, encoding="utf-8"))["name"] == "Aria", "--replace overwrites FILE")
check(not [f for f in os.listdir(TMP) if ".part-" in f], "no part file is left beside the exports")

# Out of range: an id the sequence cannot grow past, a level past the table's top.
store_c = os.path.join(TMP, "c.sqlite")
shutil.copy(store_a, store_c)
db = sqlite3.connect(store_c)
number_a = int(db.execute("SELECT value FROM prefs WHERE key = 'user_name:Aria'").fetchone()[0])
hero_ids = json.loads(db.execute("SELECT value FROM prefs WHERE key = ?", ("data%d:Hero:list" % number_a,)).fetchone()[0])
row = json.loads(db.execute("SELECT value FROM prefs WHERE key = ?", ("data%d:Hero:%d" % (number_a, hero_ids[0]),))
                 .fetchone()[0])
db.close()
for what, change, said in (("id", {"id": 2147483647}, "the Hero row 2147483647's id is out of range"),
                           ("level", {"level": 14316558}, "the Hero row %d's level is out of range" % hero_ids[0])):
    db = sqlite3.connect(store_c)
    changed = dict(row, **change)
    db.execute("REPLACE INTO prefs (key, value) VALUES (?, ?)",
               ("data%d:Hero:%d" % (number_a, changed["id"]), json.dumps(changed)))
    db.execute("REPLACE INTO prefs (key, value) VALUES (?, ?)",
               ("data%d:Hero:list" % number_a, json.dumps([changed["id"]] + hero_ids[1:])))
    db.commit()
    db.close()
    out = os.path.join(TMP, "range-%s.json" % what)
    r = run("--store", store_c, "--export-account", "Aria", out)
    before_b = entries(store_b)
    r = run("--store", store_b, "--import-account", out, "--as", "Dora")
    lines = r.stderr.strip().splitlines()
    check(r.returncode == 1 and len(lines) == 1 and said in lines[0] and "nothing was changed" in lines[0]
          and entries(store_b) == before_b, "a hero's %s out of range is refused in one line: %s" % (what, lines))

shutil.rmtree(TMP, ignore_errors=True)
sys.exit(1 if failures else 0)
