#!/usr/bin/env python3
"""Backups of the store, through the program as a player starts it: the first start of a day
copies the store into backups/ beside it, a second start that day does not, the eighth day's
start removes the oldest; --list-backups prints them; --restore-backup brings back the records
of that day byte for byte (keeping the store as it was as a backup of its own and leaving the
purchase ledger alone), is refused while a game plays on the store, and refuses a damaged
backup in one line with the store unchanged.

    backups.py EMBERLINE
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

EXE = sys.argv[1]
TMP = tempfile.mkdtemp()
STORE = os.path.join(TMP, "prefs.sqlite")
BACKUPS = os.path.join(TMP, "backups")
ENV = dict(os.environ, XDG_STATE_HOME=os.path.join(TMP, "state"), SDL_AUDIODRIVER="dummy")
DAY1 = 1798934400 + 10 * 3600  # 2027-01-03, ten in the morning
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def day(n):
    return "2027-01-%02d" % (2 + n)


def start(n, script="wait 0.2\nquit\n"):
    r = subprocess.run([EXE, "--headless", "--store", STORE, "--clock", str(DAY1 + (n - 1) * 86400), "--seed", "7",
                        "--script", "-"], input=script, env=ENV, capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        print(r.stdout, r.stderr)
        sys.exit("FAIL the game of day %d ended with status %d" % (n, r.returncode))


def run(*args):
    r = subprocess.run([EXE, "--store", STORE] + list(args), env=ENV, capture_output=True, text=True, timeout=60)
    return r.returncode, r.stdout, r.stderr


def records(path):
    """Every record with its kind, its value as bytes."""
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    rows = db.execute("SELECT key, typeof(value), CAST(value AS BLOB) FROM prefs ORDER BY key").fetchall()
    db.close()
    return rows


def backups():
    return sorted(os.listdir(BACKUPS)) if os.path.isdir(BACKUPS) else []


code, out, _ = run("--list-backups")
check(code == 0 and out.startswith("no backups yet in " + BACKUPS), "an empty list says so: %r" % out)

# Day 1: a new player makes an account; the start made the day's copy.
start(1, "wait 0.2\ntype HomeView/userName Keeper\nclick HomeView/startBtn\nwait 1\nquit\n")
check(backups() == ["prefs-%s.sqlite" % day(1)], "the first start made one: %s" % backups())
first = open(os.path.join(BACKUPS, backups()[0]), "rb").read()
start(1)
check(backups() == ["prefs-%s.sqlite" % day(1)] and open(os.path.join(BACKUPS, backups()[0]), "rb").read() == first,
      "a second start the same day made none")
thatDay = records(STORE)

# Day 2: the start keeps the store as day 1 left it; then an hour's idle reward is collected.
start(2, "wait 0.2\nclick HomeView/startBtn\nwait 1\njump 3600\nclick MainView/adventure/gainBtn\n"
         "click OnHookBenefitView/comfirmBtn\nwait 0.5\nquit\n")
day2 = os.path.join(BACKUPS, "prefs-%s.sqlite" % day(2))
check(os.path.exists(day2) and records(day2) == thatDay, "day 2's backup holds day 1's records")
later = records(STORE)
check(later != thatDay, "day 2's play changed the store")
ledger = STORE + ".purchases"
ledgerBefore = open(ledger, "rb").read() if os.path.exists(ledger) else None

# No restore while a game plays on the store.
game = subprocess.Popen([EXE, "--headless", "--store", STORE, "--script", "-"], stdin=subprocess.PIPE,
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=ENV, text=True)
game.stdin.write("wait 0.2\ndump views\n")
game.stdin.flush()
game.stdout.readline()
game.stdout.readline()
code, out, err = run("--restore-backup", day2)
check(code == 1 and len(err.splitlines()) == 1 and "another running game is using it" in err,
      "refused while a game plays: %r" % err)
game.stdin.write("quit\n")
game.stdin.close()
game.wait(timeout=60)
check(records(STORE) == later, "the refused restore changed nothing")

# A damaged backup is refused in one line, the store unchanged.
damaged = os.path.join(TMP, "damaged.sqlite")
data = bytearray(open(day2, "rb").read())
data[4096:8192] = bytes((i * 37) & 0xFF for i in range(4096))
open(damaged, "wb").write(data)
for bad, what in ((damaged, "a damaged page"), (os.path.join(TMP, "state"), "a folder")):
    code, out, err = run("--restore-backup", bad)
    check(code == 1 and len(err.splitlines()) == 1 and "the store was left as it was" in err,
          "%s is refused: %r" % (what, err.strip()))
check(records(STORE) == later and len(backups()) == 2, "the store and the backups are as they were")

# The restore, by the name the list shows.
code, out, err = run("--clock", str(DAY1 + 86400 + 7200), "--restore-backup", os.path.basename(day2))
check(code == 0 and "restored the preference store" in out, "restored: %r %r" % (out.strip(), err.strip()))
check(records(STORE) == thatDay, "the store has day 1's records again, byte for byte")
kept = [b for b in backups() if b.endswith("-before-restore.sqlite")]
check(len(kept) == 1 and records(os.path.join(BACKUPS, kept[0])) == later, "the store as it was is a backup: %s" % kept)
check((open(ledger, "rb").read() if os.path.exists(ledger) else None) == ledgerBefore, "the purchase ledger untouched")

# The settings window: a damaged backup is refused there and the game goes on; a good one is
# restored, after a yes, as the game ends.
open(os.path.join(BACKUPS, "prefs-2027-01-01.sqlite"), "wb").write(b"x" * 5000)
r = subprocess.run([EXE, "--headless", "--store", STORE, "--clock", str(DAY1 + 86400 + 9000), "--script", "-"],
                   input="wait 0.2\nclick HomeView/settingsBtn\nclick SettingsView/backupsBtn\n"
                         "click BackupsView/backupList/3\ndump views\nkey Escape\n"
                         "click BackupsView/backupList/0\nclick ConfirmView/okBtn\nwait 0.2\ndump views\n",
                   env=ENV, capture_output=True, text=True, timeout=120)
stacks = [line for line in r.stdout.splitlines() if '"stack"' in line]
refused = [line for line in r.stderr.splitlines() if "prefs-2027-01-01.sqlite" in line]
check(r.returncode == 0 and stacks and stacks[0].endswith('"BackupsView","ConfirmView"]}') and len(refused) == 1 and "not an SQLite database" in refused[0],
      "the damaged backup is refused in the window: %s %s" % (stacks[:1], refused))
check("is restored as the game ends" in r.stderr and "restored the preference store" in r.stderr,
      "the window's restore says so: %r" % r.stderr[-400:])
check(records(STORE) == later, "the window restored the copy kept before the last restore")
kept = [b for b in backups() if b.endswith("-before-restore.sqlite")]
check(len(kept) == 2 and records(os.path.join(BACKUPS, kept[-1])) == thatDay, "and kept the store as it was: %s" % kept)
os.remove(os.path.join(BACKUPS, "prefs-2027-01-01.sqlite"))

# Days 3 to 9: the eighth day's copy removes the oldest; a restore's copy is not counted.
for n in range(3, 10):
    start(n)
daily = [b for b in backups() if not b.endswith("-before-restore.sqlite")]
check(daily == ["prefs-%s.sqlite" % day(n) for n in range(3, 10)], "the last seven days kept: %s" % daily)
code, out, _ = run("--list-backups")
lines = out.splitlines()
check(code == 0 and len(lines) == 9, "the list has them all, one a line: %d lines" % len(lines))
first = next((line for line in lines if "(before a restore)" not in line), "").split()
check(len(first) == 4 and first[0] == day(3) and first[2] == "bytes" and first[3] == os.path.join(BACKUPS, daily[0])
      and int(first[1]) == os.path.getsize(first[3]), "a line is date, size, path: %r" % first)
check(any("(before a restore)" in line for line in lines), "the restore's copy is listed as such")

shutil.rmtree(TMP)
sys.exit(1 if failures else 0)
