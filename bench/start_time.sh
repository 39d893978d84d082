#!/usr/bin/env bash
# Cold start, the median of RUNS (default 9), each on a fresh store:
#  - headless, the whole process of a script of `wait 0.02` and `quit` (wall time);
#  - headless, from exec to the first frame of the account screen (--measure-start);
#  - in a window on a virtual X server (Xvfb, llvmpipe), from exec to the first frame of the
#    account screen drawn and finished (--measure-start), and where that time went: the median
#    moment of each of the start's marks, from exec.
# Runs are PAUSE seconds apart (default 0.3): a start right after another one's exit shares the
# machine with its teardown, which no player's start does.
# Not a test: the figures go to the README.
#   bench/start_time.sh EMBERLINE [RUNS]
set -euo pipefail
exe="$(realpath "$1")"; runs="${2:-9}"; pause="${PAUSE:-0.3}"
tmp="$(mktemp -d)"
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
fail() { echo "start_time: $*" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
printf 'wait 0.02\nquit\n' >"$tmp/start.script"
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f ms\n", v[int((NR + 1) / 2)] }'; }
now() { date +%s%N; }
stamp() { sed -n 's/.*"first_frame_ns":\([0-9]*\).*/\1/p'; }

for _ in $(seq "$runs"); do
  rm -f "$tmp"/s.sqlite*
  s=$(now); "$exe" --headless --store "$tmp/s.sqlite" --script "$tmp/start.script" >/dev/null 2>&1; e=$(now)
  echo "$(( (e - s) / 1000 ))e-3"; sleep "$pause"
done | median | sed 's/^/headless, whole scripted run:        /'

for _ in $(seq "$runs"); do
  rm -f "$tmp"/s.sqlite*
  s=$(now); f=$("$exe" --headless --store "$tmp/s.sqlite" --measure-start 2>/dev/null | stamp)
  [ -n "$f" ] || fail "no first frame headless"
  echo "$(( (f - s) / 1000 ))e-3"; sleep "$pause"
done | median | sed 's/^/headless, exec to the first frame:    /'

# shellcheck source=scripts/lib/xvfb.sh
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
start_xvfb "$tmp"
for _ in $(seq "$runs"); do
  rm -f "$tmp"/s.sqlite*; rm -rf "$tmp/config"
  s=$(now); line=$("$exe" --store "$tmp/s.sqlite" --window 540x960 --measure-start 2>/dev/null)
  f=$(stamp <<<"$line")
  [ -n "$f" ] || fail "no first frame in the window"
  echo "$s $line" >>"$tmp/window.runs"
  echo "$(( (f - s) / 1000 ))e-3"; sleep "$pause"
done | median | sed 's/^/window (Xvfb), exec to first frame:  /'
python3 - "$tmp/window.runs" <<'PY'
import json, statistics, sys
runs = []
for line in open(sys.argv[1]):
    start, doc = line.split(" ", 1)
    d = json.loads(doc)
    runs.append({k: (v - int(start)) / 1e6 for k, v in {**d.get("marks", {}), "first_frame": d["first_frame_ns"]}.items()})
names = sorted({k for r in runs for k in r}, key=lambda k: statistics.median(r[k] for r in runs if k in r))
print("  where it went (median ms from exec): " + ", ".join(
    f"{k} {statistics.median(r[k] for r in runs if k in r):.0f}" for k in names))
PY
