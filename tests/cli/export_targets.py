#!/usr/bin/env python3
"""What an account export may write over, and what an import takes, through the real program.

An export lands only on a regular file: a symbolic link is followed to the file it names (the
link stays a link), while a device, a named pipe, a folder, a socket, a dangling link and a
missing folder are refused in one line that says why, each left as it was, and nothing waits
on a pipe. An edited document whose checksum was recomputed is still refused when a count is
below zero, and the store stays as it was. The draw history goes with the account.

    export_targets.py EMBERLINE
"""
import hashlib
import json
import os
import resource
import shutil
import signal
import socket
import sqlite3
import stat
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


def run(*args):
    # A write that blocked on a pipe would hang here: the timeout turns it into a failure.
    try:
        return subprocess.run([EXE, *args], env=ENV, capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        check(False, "emberline %s finished within 30 s" % " ".join(args))
        sys.exit(1)


def entries(store):
    db = sqlite3.connect(store)
    rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    db.close()
    return rows


def kind(path):
    return stat.S_IFMT(os.lstat(path).st_mode)


# An account with two free draws in its history.
store = os.path.join(TMP, "a.sqlite")
r = subprocess.run([EXE, "--headless", "--store", store, "--clock", "1767225600", "--seed", "7", "--script", "-"],
                   input="""wait 0.2
type HomeView/userName Aria
click HomeView/startBtn
wait 1
click MainView/summonTab
click MainView/summon/normalSummonBtn
wait 0.3
click NormalSummonView/oneBtn
wait 2
click NormalSummonView/closeBtn
wait 0.3
click MainView/summon/superSummonBtn
wait 0.3
click NormalSummonView/oneBtn
wait 2
""", env=ENV, capture_output=True, text=True, timeout=120)
if r.returncode != 0:
    print(r.stdout, r.stderr)
    sys.exit("the game's script failed")
number = entries(store)["user_name:Aria"]
history = entries(store).get("data%s:SummonHistory" % number, "")
check(history.count('"time"') == 2, "the played account has two draws in its history")

# A symbolic link: the file it names gets the document, the link stays.
real = os.path.join(TMP, "real.json")
link = os.path.join(TMP, "link.json")
open(real, "w").write("old")
os.symlink(real, link)
r = run("--store", store, "--export-account", "Aria", link)
check(r.returncode == 1 and "exists already" in r.stderr and open(real).read() == "old",
      "a link to a file is kept without --replace: " + r.stderr.strip())
r = run("--store", store, "--export-account", "Aria", link, "--replace")
check(r.returncode == 0 and os.path.islink(link) and os.readlink(link) == real
      and json.load(open(real, encoding="utf-8"))["name"] == "Aria",
      "--replace through a link writes the file it names and keeps the link: " + r.stdout.strip() + r.stderr.strip())

# Neither of these is a file: each is refused, says why and stays what it was.
pipe = os.path.join(TMP, "pipe")
os.mkfifo(pipe)
pipe_link = os.path.join(TMP, "pipe-link")
os.symlink(pipe, pipe_link)
dangling = os.path.join(TMP, "dangling")
os.symlink(os.path.join(TMP, "gone", "x.json"), dangling)
folder = os.path.join(TMP, "folder")
os.mkdir(folder)
sock_path = os.path.join(TMP, "sock")
sock = socket.socket(socket.AF_UNIX)
sock.bind(sock_path)
cases = [
    ("/dev/null", "is a device, not a file", stat.S_IFCHR),
    (pipe, "is a named pipe, not a file", stat.S_IFIFO),
    (pipe_link, "is a symbolic link to a named pipe", stat.S_IFLNK),
    (dangling, "is a symbolic link to nothing", stat.S_IFLNK),
    (folder, "is a folder, not a file", stat.S_IFDIR),
    (sock_path, "is a socket, not a file", stat.S_IFSOCK),
    (os.path.join(TMP, "missing", "x.json"), "the folder '%s' does not exist" % os.path.join(TMP, "missing"), None),
    (os.path.join(real, "x.json"), "'%s' is not a folder" % real, None),
]
for target, said, was in cases:
    for replace in ([], ["--replace"]):
        r = run("--store", store, "--export-account", "Aria", target, *replace)
        lines = r.stderr.strip().splitlines()
        now = kind(target) if os.path.lexists(target) else None
        check(r.returncode == 1 and len(lines) == 1 and said in lines[0] and now == was,
              "%s %s refused: %s" % (target, " ".join(replace), lines))
check(os.listdir(folder) == [] and not [f for f in os.listdir(TMP) if ".part-" in f]
      and not os.path.exists(os.path.join(TMP, "missing")), "no part file is left, no folder made")
sock.close()

# A write that fails part way (here at the file size limit, which the store stays inside) leaves
# the target as it was and no part file beside it.
big = os.path.join(TMP, "big.sqlite")
shutil.copy(store, big)
db = sqlite3.connect(big)
ids = list(range(100, 2100))
for i in ids:
    db.execute("REPLACE INTO prefs (key, value) VALUES (?, ?)", ("data%s:UserThingItem:%d" % (number, i),
               json.dumps({"id": i, "thingId": "1004", "number": 1, "thingType": "basis"})))
db.execute("REPLACE INTO prefs (key, value) VALUES (?, ?)", ("data%s:UserThingItem:list" % number, json.dumps(ids)))
db.commit()
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
db.close()


def small_files():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (65536, 65536))


kept = os.path.join(TMP, "kept.json")
open(kept, "w").write("old")
r = subprocess.run([EXE, "--store", big, "--export-account", "Aria", kept, "--replace"], env=ENV, capture_output=True,
                   text=True, timeout=30, preexec_fn=small_files)
lines = r.stderr.strip().splitlines()
check(r.returncode == 1 and len(lines) == 1 and "cannot write" in lines[0] and open(kept).read() == "old"
      and not [f for f in os.listdir(TMP) if ".part-" in f], "a write that fails part way leaves nothing: %s" % lines)

# Edited, with the checksum made again: a count below zero is still refused.
doc_path = os.path.join(TMP, "aria.json")
r = run("--store", store, "--export-account", "Aria", doc_path)
doc = json.load(open(doc_path, encoding="utf-8"))
check(len(doc["extras"]["SummonHistory"]) == 2, "the document carries the draw history")
fresh = os.path.join(TMP, "b.sqlite")
r = run("--store", fresh, "--import-account", doc_path, "--as", "Bea")
b = entries(fresh)
check(r.returncode == 0 and b.get("data%s:SummonHistory" % b.get("user_name:Bea"), "") == history,
      "the imported account has the same draw history: " + r.stdout.strip() + r.stderr.strip())


def recomputed(records):
    edited = dict(doc, records=records)
    text = json.dumps(records, ensure_ascii=False, separators=(",", ":"))
    edited["sha256"] = hashlib.sha256(text.encode("utf-8")).hexdigest()
    return edited


same = os.path.join(TMP, "same.json")
json.dump(recomputed(doc["records"]), open(same, "w", encoding="utf-8"), ensure_ascii=False)
r = run("--store", fresh, "--import-account", same, "--as", "Same")
check(r.returncode == 0, "a checksum made again over unchanged records is taken: " + r.stderr.strip())
for what, change, said in (("gold", ("User", "money", -5), "the User record's money is out of range"),
                           ("diamonds", ("User", "diamond", -1), "the User record's diamond is out of range")):
    records = json.loads(json.dumps(doc["records"]))
    records[change[0]][change[1]] = change[2]
    path = os.path.join(TMP, "edited-%s.json" % what)
    json.dump(recomputed(records), open(path, "w", encoding="utf-8"), ensure_ascii=False)
    before = open(fresh, "rb").read()
    r = run("--store", fresh, "--import-account", path, "--as", "Cleo")
    lines = r.stderr.strip().splitlines()
    check(r.returncode == 1 and len(lines) == 1 and said in lines[0] and "nothing was changed" in lines[0]
          and open(fresh, "rb").read() == before, "negative %s refused, the store unchanged: %s" % (what, lines))

shutil.rmtree(TMP, ignore_errors=True)
sys.exit(1 if failures else 0)
