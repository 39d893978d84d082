#!/usr/bin/env bash
# Runs one scenario script headless on a fresh store and a fixed clock. A script may name its
# own options on a first line "#! --clock N --tz H --seed S", and a fixture NAME.store.json
# beside NAME.script: store entries ({"key": text or integer}) written before the game starts.
set -euo pipefail
exe="$1"; script="$2"
# The game follows the system's language when none is stored: scenarios see none.
export LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
opts=(--clock 1767225600 --seed 7)
first="$(head -n1 "$script")"
if [[ "$first" == "#!"* ]]; then read -r -a opts <<<"${first#\#!}"; fi
fixture="${script%.script}.store.json"
if [ -f "$fixture" ]; then
  python3 - "$fixture" "$tmp/prefs.sqlite" <<'PY'
import json, sqlite3, sys
with open(sys.argv[1], encoding="utf-8") as f:
    entries = json.load(f)
db = sqlite3.connect(sys.argv[2])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")
db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?)", list(entries.items()))
db.commit()
db.close()
PY
fi
out="$tmp/out.jsonl"
# The game keeps its log in the XDG state folder: a scenario keeps it in its own.
export XDG_STATE_HOME="$tmp/state"
status=0
"$exe" --headless --store "$tmp/prefs.sqlite" "${opts[@]}" --script "$script" >"$out" || status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
  echo "scenario $(basename "$script") failed with status $status" >&2
  exit "$status"
fi
if grep -q '"ok":false' "$out"; then exit 1; fi
