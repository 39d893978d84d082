#!/usr/bin/env bash
# Process CPU of the played game in a real window on a virtual X server (Xvfb, llvmpipe):
# the account screen standing still, the main screen with the idle fight, and the window
# unmapped. Each figure is the process's user + system time over SECONDS of wall time, in
# per cent of one core, read from /proc/PID/stat. Not a test: the figures go to the README.
#   bench/window_cpu.sh EMBERLINE [SECONDS]
set -euo pipefail
exe="$(realpath "$1")"; secs="${2:-20}"
tmp="$(mktemp -d)"
xvfb=""; game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "window_cpu: $*" >&2; exit 1; }
for tool in Xvfb xdotool python3; do command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"; done
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$tmp/config"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

printf 'wait 0.2\nwhere HomeView/startBtn\n' >"$tmp/where.script"
"$exe" --headless --store "$tmp/where.sqlite" --script "$tmp/where.script" >"$tmp/where.jsonl" 2>/dev/null \
  || fail "the headless run that finds the start button failed"
read -r startX startY < <(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    r = json.loads(line)
    if "centre" in r: print("%.1f %.1f" % tuple(r["centre"]))' "$tmp/where.jsonl")

# shellcheck source=scripts/lib/xvfb.sh
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
start_xvfb "$tmp"

"$exe" --store "$tmp/prefs.sqlite" --window 540x960 >"$tmp/game.log" 2>&1 &
game=$!
win=""
for _ in $(seq 100); do
  win="$(xdotool search --name '^Emberline$' 2>/dev/null | head -n1 || true)"
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no game window"

ticks="$(getconf CLK_TCK)"
cpu() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
measure() {
  sleep 2
  local a b; a="$(cpu)"; sleep "$secs"; b="$(cpu)"
  python3 -c "print('%-34s %6.1f %% of a core' % ('$1', ($b - $a) * 100.0 / $ticks / $secs))"
}
measure "account screen, still"
s="$(python3 -c "print(540 / 720)")"
xdotool mousemove --window "$win" "$(python3 -c "print(int($startX * $s))")" "$(python3 -c "print(int($startY * $s))")"
sleep 0.1; xdotool click 1; sleep 2
measure "main screen, idle fight"
xdotool windowunmap "$win"
measure "window unmapped"
