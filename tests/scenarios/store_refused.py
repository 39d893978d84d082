#!/usr/bin/env python3
"""The store refuses the commit of a free summon (the test switch "store refuse 1" stands for a
full disk): the click answers {"ok":false} naming it, the screen shows the not-saved tip, memory
is what the store holds, and the same draw is kept once the store accepts again.

    store_refused.py EMBERLINE
"""
import json
import os
import subprocess
import sys
import tempfile

TIP = "游戏无法保存：磁盘已满。没有丢失任何内容；请清理一些空间后再试。"
SCRIPT = f"""wait 0.2
type HomeView/userName Aria
click HomeView/startBtn
wait 1
click MainView/summonTab
click MainView/summon/normalSummonBtn
wait 0.3
dump state
store refuse 1
click NormalSummonView/oneBtn
wait 0.3
expect ConfirmView/tips text {TIP}
click ConfirmView/okBtn
wait 0.3
dump state
dump store
click NormalSummonView/oneBtn
wait 1.5
dump state
dump store
quit
"""


def from_store(store, account):
    """The account's records as a fresh load reads them."""
    def one(kind):
        return json.loads(store[f"data{account}:{kind}"])

    def rows(kind):
        ids = json.loads(store.get(f"data{account}:{kind}:list", "[]"))
        return [json.loads(store[f"data{account}:{kind}:{i}"]) for i in ids]
    return {"User": one("User"), "MarketInfo": one("MarketInfo"),
            **{k: rows(k) for k in ("Hero", "EquipItem", "UserThingItem", "MarketItem")}}


def memory(state):
    user = {k: v for k, v in state["User"].items() if k != "level"}  # derived, never stored
    return {"User": user, "MarketInfo": state["MarketInfo"],
            **{k: state[k] for k in ("Hero", "EquipItem", "UserThingItem", "MarketItem")}}


def main():
    exe = sys.argv[1]
    env = dict(os.environ, LANG="C.UTF-8", LANGUAGE="", LC_ALL="", LC_MESSAGES="", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as tmp:
        env["XDG_STATE_HOME"] = os.path.join(tmp, "state")
        script = os.path.join(tmp, "refused.drive")
        with open(script, "w", encoding="utf-8") as f:
            f.write(SCRIPT)
        out = subprocess.run([exe, "--headless", "--store", os.path.join(tmp, "prefs.sqlite"), "--clock", "1767225600",
                              "--seed", "7", "--script", script], capture_output=True, text=True, env=env)
    replies = [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]
    problems = []
    if out.returncode != 0:
        problems.append(f"the game ended with status {out.returncode}")
    refused = [r for r in replies if not r["ok"]]
    if len(refused) != 1 or "not saved" not in refused[0].get("error", "") or refused[0].get("saved") is not False:
        problems.append(f"one answer should say not saved, got {refused}")
    states = [r["state"] for r in replies if "state" in r]
    stores = [r["store"] for r in replies if "store" in r]
    compared = 0
    if len(states) != 3 or len(stores) != 2:
        problems.append(f"expected 3 states and 2 store dumps, got {len(states)} and {len(stores)}")
    else:
        before, refused_state, kept = states
        if refused_state != before:
            problems.append("memory changed although the draw was not saved")
        for state, store in ((refused_state, stores[0]), (kept, stores[1])):
            compared += 1
            if memory(state) != from_store(store, state["account"]):
                problems.append(f"memory and store differ:\n{memory(state)}\n{from_store(store, state['account'])}")
        if len(kept["Hero"]) != len(before["Hero"]) + 1:
            problems.append("the draw was not kept once the store accepted it")
    if problems:
        sys.exit("\n".join(problems) + f"\n--- stdout\n{out.stdout}\n--- stderr\n{out.stderr}")
    print(f"store_refused: {len(replies)} answers, 2 draws tried, {compared} states compared with the store")


if __name__ == "__main__":
    main()
