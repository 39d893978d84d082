#!/usr/bin/env python3
"""A damaged store file, end to end: a played account with paid packs, one of them credited
just before the game died (the store still holds it as pending), has one page of its store
file ruined as a disk would. The next game sets the file aside, carries over what is readable
and says the counts in one line; the account's records on intact pages are back in play,
nothing is invented, and the pending pack is not credited a second time.

usage: damaged_file.py EMBERLINE
"""
import glob
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

OPTIONS = ["--clock", "1767225600", "--seed", "5"]
PLAY = """wait 0.2
type HomeView/userName Dam
click HomeView/startBtn
wait 1
jump 259200
click MainView/adventure/gainBtn
click OnHookBenefitView/comfirmBtn
wait 0.5
wait 0.05
click MainView/diamondItem/addBtn
wait 0.05
purchase pay
click ShopView/shopList/0/buyBtn
wait 0.05
click #modal
wait 0.05
purchase pay
click ShopView/shopList/1/buyBtn
wait 0.05
quit
"""
SENIOR = """wait 0.2
type HomeView/userName vtplayer
click HomeView/startBtn
wait 1
dump state
"""
RELOAD = """wait 0.2
type HomeView/userName Dam
click HomeView/startBtn
wait 1
dump purchases
dump state
dump store
"""


def run(exe, work, script, env=None):
    """The game's exit status, its answers and its standard error."""
    path = os.path.join(work, "script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"), SDL_AUDIODRIVER="dummy", **(env or {}))
    p = subprocess.run([exe, "--headless", "--store", os.path.join(work, "prefs.sqlite"), *OPTIONS,
                        "--script", path], env=env, capture_output=True, text=True, timeout=120)
    replies = [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]
    return p.returncode, replies, p.stderr


def pages(data):
    size = int.from_bytes(data[16:18], "big")
    return size, [data[i:i + size] for i in range(0, len(data), size)]


def check(exe, work, base, lost, account, senior, marks, diamonds):
    """What is wrong with the game started on the damaged store in `work`, and its line."""
    status, replies, err = run(exe, work, RELOAD)
    if status != 0 or not all(r.get("ok") for r in replies):
        return [f"the game did not start on the damaged file (status {status}): {err[-400:]}"], None
    problems = []
    state = next(r["state"] for r in replies if "state" in r)
    store = next(r["store"] for r in replies if "store" in r)
    ledger = next(r["purchases"] for r in replies if "purchases" in r)
    said = [line for line in err.splitlines() if "carrying over" in line]
    m = re.search(r"carrying over (\d+) of its (\d+) entries \((\d+) could not be read\)", said[0] if said else "")
    if len(said) != 1 or not m:
        problems.append(f"no one line with the counts: {err[-600:]}")
    elif int(m.group(2)) != len(base) or int(m.group(1)) + int(m.group(3)) != len(base):
        problems.append(f"counts {m.groups()} for a file of {len(base)} entries")
    elif int(m.group(3)) < len(lost):
        problems.append(f"{len(lost)} entries lay on the ruined page, {m.group(3)} said lost")
    if not glob.glob(os.path.join(work, "prefs.sqlite.broken-*")):
        problems.append("the damaged file was not kept aside")
    if state["account"] != account:
        problems.append(f"the account {account} is not the one in play ({state['account']})")
    status, replies, err = run(exe, work, SENIOR)
    states = {account: state, senior: next((r["state"] for r in replies if "state" in r), {"account": None})}
    if states[senior]["account"] != senior:
        problems.append(f"the senior account {senior} is not in play ({states[senior]['account']}): {err[-400:]}")
    row = re.compile(r"data(\d+):(Hero|UserThingItem|EquipItem):(\d+)")
    for number, st in states.items():
        for kind in ("Hero", "UserThingItem", "EquipItem"):
            expected = sorted(int(k.rsplit(":", 1)[1]) for k in base
                              if k not in lost and re.fullmatch(rf"data{number}:{kind}:\d+", k))
            in_play = sorted(r["id"] for r in st.get(kind, []))
            if in_play != expected:
                problems.append(f"account {number} {kind}: in play {in_play}, intact {expected}")
    changed = [k for k, v in store.items() if row.fullmatch(k) and base.get(k) != v]
    if changed:
        problems.append(f"{len(changed)} rows are not what was stored, as {changed[0]}: {store[changed[0]]}")
    if not lost or any(k in store for k in lost if row.fullmatch(k)):
        problems.append(f"rows of the ruined page {sorted(lost)[:5]} came back, or there were none")
    if state["User"]["diamond"] != diamonds:
        problems.append(f"diamonds {diamonds} became {state['User']['diamond']}: the pending pack was credited again")
    if sorted(k for k in store if k.startswith("purchase_credited:")) != marks:
        problems.append("the credited marks did not all come over")
    if any(t["state"] != "finished" for t in ledger) or len(ledger) != 2:
        problems.append(f"the ledger is not two finished packs: {ledger}")
    return problems, said[0] if said else None


def main():
    exe = sys.argv[1]
    work = tempfile.mkdtemp(prefix="emberline-damaged-file-")
    try:
        # The second pack is credited and committed, then the game dies before the store hears
        # "complete": the ledger holds it as pending, to be delivered again at the next start.
        run(exe, work, PLAY, {"EMBERLINE_SANDBOX_CRASH": "delivered:2"})
        path = os.path.join(work, "prefs.sqlite")
        db = sqlite3.connect(path)
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)")  # everything in the file the damage hits
        base = dict(db.execute("SELECT key, value FROM prefs"))
        db.close()
        ledger = sqlite3.connect(os.path.join(work, "prefs.sqlite.purchases"))
        states = sorted(state for (state,) in ledger.execute("SELECT state FROM transactions"))
        ledger.close()
        account = int(base["user_name:Dam"])
        marks = sorted(k for k in base if k.startswith("purchase_credited:"))
        diamonds = json.loads(base[f"data{account}:User"])["diamond"]
        if states != ["finished", "pending"] or len(marks) != 2:
            print(f"the played game left the ledger {states} and the marks {marks}", file=sys.stderr)
            return 1

        with open(path, "rb") as f:
            data = f.read()
        size, all_pages = pages(data)
        senior = int(base["user_name:vtplayer"])  # the prefilled account, with rows on many pages
        dam = f"data{account}:".encode()
        ours = [b"user_name:Dam", dam + b"User{", b"purchase_credited:"]
        cases = [
            # A table leaf (0x0d) of rows of the senior account only: no name, list, User or mark.
            ("a leaf of rows", lambda page: f"data{senior}:".encode() in page and not any(
                k in page for k in [b"current_user_name", b"user_name:", b"User{", b"purchase_credited:", b":list["])),
            # The senior account's name entry and id lists, but not its User record.
            ("the leaf of a name and id lists", lambda page: b"user_name:vtplayer" in page and b":list[" in page
             and f"data{senior}:User{{".encode() not in page and not any(k in page for k in ours)),
        ]
        failures = 0
        for name, fits in cases:
            target = next((i for i, page in enumerate(all_pages) if i > 0 and page[0] == 0x0D and fits(page)), None)
            if target is None:
                print(f"{name}: no page of the played store fits", file=sys.stderr)
                failures += 1
                continue
            here = os.path.join(work, name.replace(" ", "_"))
            os.makedirs(here)
            shutil.copy(os.path.join(work, "prefs.sqlite.purchases"), here)
            ruined = bytearray(data)
            ruined[target * size:target * size + 12] = bytes(b ^ 0xFF for b in data[target * size:target * size + 12])
            with open(os.path.join(here, "prefs.sqlite"), "wb") as f:
                f.write(ruined)
            lost = {k for k, v in base.items() if (k.encode() + str(v).encode()) in all_pages[target]}
            problems, said = check(exe, here, base, lost, account, senior, marks, diamonds)
            if problems:
                failures += 1
                print(f"{name}:", *problems, sep="\n  ", file=sys.stderr)
            else:
                print(f"ok   {name}: {said}")
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
