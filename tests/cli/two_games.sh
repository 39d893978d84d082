#!/usr/bin/env bash
# One game per store: while a game plays on a store, a second one on the same store (by its
# path, or by a hard link to the file in another folder) says so in one line and exits with
# status 1; the first plays on and keeps everything.
set -u
exe="$1"
tmp="$(mktemp -d)"
export XDG_STATE_HOME="$tmp/state"
first_pid=""
cleanup() { [ -n "$first_pid" ] && kill "$first_pid" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
store=(--headless --store "$tmp/prefs.sqlite" --clock 1767225600 --seed 7)
mkfifo "$tmp/in"
"$exe" "${store[@]}" --script - <"$tmp/in" >"$tmp/first.out" 2>"$tmp/first.err" &
first_pid=$!
exec 3>"$tmp/in"
printf 'wait 0.2\ntype HomeView/userName Keeper\nclick HomeView/startBtn\nwait 1\njump 3600\nclick MainView/adventure/gainBtn\nclick OnHookBenefitView/comfirmBtn\nwait 0.5\ndump state\n' >&3
for _ in $(seq 100); do grep -q '"state"' "$tmp/first.out" && break; sleep 0.1; done
fail=0
out="$(printf 'wait 0.2\nclick HomeView/startBtn\nwait 1\nquit\n' | "$exe" "${store[@]}" --script - 2>&1 >/dev/null)"; status=$?
if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! grep -q "another running game is using it (process $first_pid)" <<<"$out"; then
  echo "FAIL second game: status $status, said: $out"; fail=1
else
  echo "ok   second game refused: $out"
fi
mkdir "$tmp/other"
ln "$tmp/prefs.sqlite" "$tmp/other/prefs.sqlite"
out="$(printf 'wait 0.2\nquit\n' | "$exe" --headless --store "$tmp/other/prefs.sqlite" --script - 2>&1 >/dev/null)"; status=$?
if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] || ! grep -q "another running game is using it" <<<"$out"; then
  echo "FAIL second game by a hard link: status $status, said: $out"; fail=1
else
  echo "ok   second game by a hard link refused: $out"
fi
rm -rf "$tmp/other"
printf 'dump state\nquit\n' >&3
exec 3>&-
wait "$first_pid"; status=$?; first_pid=""
[ "$status" -eq 0 ] || { echo "FAIL first game ended with status $status: $(cat "$tmp/first.err")"; fail=1; }
before="$(grep -o '"money":[0-9]*' "$tmp/first.out" | tail -1)"
# Nothing lost: the next game finds the first one's account as it left it.
after="$(printf 'wait 0.2\nclick HomeView/startBtn\nwait 1\ndump state\nquit\n' | "$exe" "${store[@]}" --script - 2>/dev/null | grep -o '"money":[0-9]*' | tail -1)"
if [ -z "$before" ] || [ "$before" = '"money":0' ] || [ "$before" != "$after" ]; then
  echo "FAIL the first game's account: $before, after reopening: $after"; fail=1
else
  echo "ok   the first game's account kept ($after)"
fi
exit "$fail"
