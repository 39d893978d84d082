#!/usr/bin/env python3
"""A pack belongs to its buyer across a kill: Aye pays and the game dies at the test-only crash
point, right after the store recorded the payment ("paid:1") or right after the credit and
before the store heard it ("delivered:1"); Bee plays first at the next start and the store
delivers the transaction again. Bee's diamonds do not move, Aye's grow once.

    purchase_owner_crash.py EMBERLINE
"""
import json
import os
import subprocess
import sys
import tempfile

exe = sys.argv[1]
TIP = "账号“Aye”之前购买的 300 钻石已发放到该账号。"


def run(store, script, crash=None):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LANG="C.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="")
    env["XDG_STATE_HOME"] = os.path.join(os.path.dirname(store), "state")
    if crash:
        env["EMBERLINE_SANDBOX_CRASH"] = crash
    p = subprocess.run([exe, "--headless", "--store", store, "--clock", "1767225600", "--seed", "7", "--script", "-"],
                       input=script, capture_output=True, text=True, env=env, timeout=120)
    answers = [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]
    return p.returncode, answers


def start(name):
    return f"wait 0.2\ntype HomeView/userName {name}\nclick HomeView/startBtn\nwait 1\n"


def field(answers, key):
    return next(a[key] for a in answers if key in a)


problems = []
for moment, tip in (("paid:1", True), ("delivered:1", False)):
    with tempfile.TemporaryDirectory() as tmp:
        store = os.path.join(tmp, "prefs.sqlite")
        status, _ = run(store, start("Aye") + "click MainView/diamondItem/addBtn\nwait 0.2\npurchase pay\n"
                        "click ShopView/shopList/1/buyBtn\nwait 0.2\nquit\n", crash=moment)
        if status != 9:
            problems.append(f"{moment}: the game was not ended at the crash point (status {status})")
        bee = start("Bee")
        if tip:
            bee += f"expect ConfirmView/tips text {TIP}\nclick ConfirmView/okBtn\nwait 0.1\n"
        status, answers = run(store, bee + "dump state\ndump purchases\nquit\n")
        failed = [a for a in answers if not a.get("ok")]
        if status != 0 or failed:
            problems.append(f"{moment}: Bee's start failed: {failed or status}")
            continue
        bee_state = field(answers, "state")
        ledger = field(answers, "purchases")
        if bee_state["User"]["diamond"] != 0:
            problems.append(f"{moment}: Bee holds {bee_state['User']['diamond']} diamonds, not 0")
        if [t["state"] for t in ledger] != ["finished"]:
            problems.append(f"{moment}: the ledger is {ledger}, not one finished transaction")
        status, answers = run(store, start("Aye") + "dump state\nrestart\nwait 0.2\nclick HomeView/startBtn\nwait 1\n"
                              "dump state\nquit\n")
        states = [a["state"] for a in answers if "state" in a]
        diamonds = [s["User"]["diamond"] for s in states]
        if diamonds != [300, 300]:
            problems.append(f"{moment}: Aye holds {diamonds} diamonds over two starts, not 300 once")
        if ledger and ledger[0]["account"] != str(states[0]["account"]):
            problems.append(f"{moment}: the ledger names account {ledger[0]['account']}, not Aye's {states[0]['account']}")
        print(f"{moment}: Bee {bee_state['User']['diamond']}, Aye {diamonds}, ledger {[t['state'] for t in ledger]}")

if problems:
    print("FAIL: " + "; ".join(problems))
    sys.exit(1)
print("ok   the buyer is credited once, whoever plays at the redelivery")
