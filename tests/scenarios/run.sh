#!/usr/bin/env bash
# Runs one scenario script headless on a fresh store and a fixed clock. A script may name its
# own options on a first line "#! --clock N --tz H --seed S".
set -euo pipefail
exe="$1"; script="$2"
# The game follows the system's language when none is stored: scenarios see none.
export LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES=
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
opts=(--clock 1767225600 --seed 7)
first="$(head -n1 "$script")"
if [[ "$first" == "#!"* ]]; then read -r -a opts <<<"${first#\#!}"; fi
out="$tmp/out.jsonl"
status=0
"$exe" --headless --store "$tmp/prefs.sqlite" "${opts[@]}" --script "$script" >"$out" || status=$?
cat "$out"
if [ "$status" -ne 0 ]; then
  echo "scenario $(basename "$script") failed with status $status" >&2
  exit "$status"
fi
if grep -q '"ok":false' "$out"; then exit 1; fi
