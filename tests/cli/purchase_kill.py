#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of a loop of purchases, then checks after a
restart (and the store's redelivery) that the diamonds credited equal the paid transactions of
the ledger times their packs: nothing credited twice, nothing paid and never credited.

usage: purchase_kill.py EMBERLINE [KILLS]"""
import json, os, random, signal, subprocess, sys, tempfile, time

exe = sys.argv[1]
kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
rng = random.Random(20261225)
tmp = tempfile.mkdtemp(prefix="emberline-kill-")
store = os.path.join(tmp, "prefs.sqlite")
env = dict(os.environ, SDL_AUDIODRIVER="dummy")


def run(script, kill_after=None, crash=None):
    path = os.path.join(tmp, "s.script")
    with open(path, "w") as f:
        f.write(script)
    run_env = dict(env, EMBERLINE_SANDBOX_CRASH=crash) if crash else env
    p = subprocess.Popen([exe, "--headless", "--store", store, "--clock", "1767225600", "--script", path],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=run_env, text=True)
    if kill_after is None:
        out, _ = p.communicate(timeout=120)
        return out
    time.sleep(kill_after)
    p.send_signal(signal.SIGKILL)
    p.communicate()
    return ""


run("wait 0.2\ntype HomeView/userName Buyer\nclick HomeView/startBtn\nwait 0.5\nquit\n")
buys = ["wait 0.2", "click HomeView/startBtn", "wait 0.3", "click MainView/diamondItem/addBtn", "wait 0.05"]
for i in range(60):
    buys += ["purchase pay", f"click ShopView/shopList/{i % 3}/buyBtn", "wait 0.02", "click #modal", "wait 0.02"]
loop = "\n".join(buys) + "\n"

start = time.monotonic()
run(loop)  # one whole run: how long a loop takes here
whole = time.monotonic() - start
for k in range(kills):
    run(loop, kill_after=rng.uniform(0.0, whole))
# A random kill rarely falls in the instants between the store and the game; these do, on
# purpose: right after a payment is recorded, and right after it was credited.
for k in range(1, 11):
    run(loop, crash=f"paid:{k}")
    run(loop, crash=f"delivered:{k}")

out = run("wait 0.2\nclick HomeView/startBtn\nwait 0.5\ndump purchases\ndump state\ndump store\n")
answers = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
ledger = next(a["purchases"] for a in answers if "purchases" in a)
state = next(a["state"] for a in answers if "state" in a)
entries = next(a["store"] for a in answers if "store" in a)
packs = {"com.emberline.idle.pack60": 60, "com.emberline.idle.pack300": 300, "com.emberline.idle.pack680": 680}
paid = sum(packs[t["product"]] for t in ledger)
credited = [k for k in entries if k.startswith("purchase_credited:")]
diamonds = state["User"]["diamond"]
problems = []
if diamonds != paid:
    problems.append(f"{diamonds} diamonds credited for {paid} paid")
if sorted(credited) != sorted("purchase_credited:" + t["id"] for t in ledger):
    problems.append("the credited marks are not the ledger's transactions")
if any(t["state"] != "finished" for t in ledger):
    problems.append("a transaction is still pending after the redelivery")
print(f"{kills} kills, {len(ledger)} paid transactions, {diamonds} diamonds (a loop takes {whole:.2f} s)")
if problems:
    print("FAIL: " + "; ".join(problems))
    sys.exit(1)
print("ok   every paid transaction credited exactly once")
