#!/usr/bin/env bash
# A person at a desktop: the game in a real window on a virtual X server (Xvfb), played with a
# real pointer and keyboard (xdotool), no script. It logs in, opens the line-up, taps two
# heroes in, drags the first onto the second place, starts the battle (which stores the
# line-up), moves and resizes the window and closes it as a window manager would. A headless
# run on the same store must then find the swapped line-up, and a second windowed run must
# open where the first one was left; F11 there is remembered too.
#   real_pointer.sh EMBERLINE X11_CLOSE
# By hand: bash tests/desktop/real_pointer.sh build/dev/emberline build/dev/x11_close
# (KEEP=1 keeps the temporary folder with the store, the logs and a screenshot.)
set -euo pipefail
exe="$(realpath "$1")"; closer="$(realpath "$2")"
tmp="$(mktemp -d)"
xvfb=""; game=""; visits=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$visits" ] && kill "$visits" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  if [ -n "${KEEP:-}" ]; then echo "real_pointer: kept $tmp" >&2; else rm -rf "$tmp"; fi
}
trap cleanup EXIT
fail() { echo "real_pointer: $*" >&2; [ -f "$tmp/game.log" ] && tail -n 20 "$tmp/game.log" >&2; exit 1; }
for tool in Xvfb xdotool python3; do command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"; done

export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$tmp/config"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
store="$tmp/prefs.sqlite"

# Where things are, in design pixels (720 x 1280), from a headless run of the same steps.
cat >"$tmp/where.script" <<'SCRIPT'
wait 0.2
where HomeView/userName
where HomeView/startBtn
type HomeView/userName vtplayer
click HomeView/startBtn
wait 1
where MainView/adventure/battleBtn
click MainView/adventure/battleBtn
wait 0.2
where BattleMainView/heroList/0
where BattleMainView/heroList/6
where BattleMainView/ownHero1
where BattleMainView/ownHero2
where BattleMainView/startChangeBtn
SCRIPT
"$exe" --headless --store "$tmp/where.sqlite" --script "$tmp/where.script" >"$tmp/where.jsonl" 2>/dev/null \
  || { cat "$tmp/where.jsonl"; fail "the headless run that finds the places failed"; }
mapfile -t spots < <(python3 -c '
import json, sys
for line in open(sys.argv[1]):
    r = json.loads(line)
    if "centre" in r: print("%.1f %.1f" % tuple(r["centre"]))' "$tmp/where.jsonl")
[ "${#spots[@]}" -eq 8 ] || fail "expected 8 places, found ${#spots[@]}"
read -r nameX nameY <<<"${spots[0]}"; read -r startX startY <<<"${spots[1]}"
read -r battleX battleY <<<"${spots[2]}"; read -r item0X item0Y <<<"${spots[3]}"
read -r item6X item6Y <<<"${spots[4]}"; read -r slot1X slot1Y <<<"${spots[5]}"
read -r slot2X slot2Y <<<"${spots[6]}"; read -r goX goY <<<"${spots[7]}"

# The game's visit log tells when each screen is up: a little server on a loopback address of
# its own (any 127.x.y.z is this machine), so that parallel runs never share one.
python3 - "$tmp/visits.log" "$tmp/visit_host" <<'PY' &
import http.server, random, sys
out, hostfile = sys.argv[1], sys.argv[2]
class Visit(http.server.BaseHTTPRequestHandler):
    def do_PUT(self):
        body = self.rfile.read(min(int(self.headers.get("Content-Length", 0)), 4096))
        with open(out, "ab") as f:
            f.write(body + b"\n")
        self.send_response(204)
        self.end_headers()
    def log_message(self, *args):
        pass
for _ in range(50):
    host = "127.%d.%d.%d" % (random.randrange(1, 255), random.randrange(0, 255), random.randrange(1, 255))
    try:
        server = http.server.ThreadingHTTPServer((host, 8088), Visit)
        break
    except OSError:
        continue
open(hostfile, "w").write(host)
server.serve_forever()
PY
visits=$!
for _ in $(seq 50); do [ -s "$tmp/visit_host" ] && break; sleep 0.1; done
[ -s "$tmp/visit_host" ] || fail "the visit-log listener did not start"
visit_host="$(cat "$tmp/visit_host")"
touch "$tmp/visits.log"
# Waits until the game reports PAGE EVENT (the Nth time, default the first).
wait_visit() {
  local want="\"page\":\"$1\",\"event\":\"$2\"" n="${3:-1}"
  for _ in $(seq 300); do
    [ "$(grep -c -F "$want" "$tmp/visits.log" || true)" -ge "$n" ] && { sleep 0.2; return 0; }
    sleep 0.1
  done
  fail "the game never reported $1 $2"
}

# shellcheck source=scripts/lib/xvfb.sh
. "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$tmp"

start_game() {
  "$exe" --store "$store" --visit-log-host "$visit_host" >>"$tmp/game.log" 2>&1 &
  game=$!
  win=""
  for _ in $(seq 100); do
    win="$(xdotool search --name '^Emberline$' 2>/dev/null | head -n1 || true)"
    [ -n "$win" ] && break
    kill -0 "$game" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
  done
  [ -n "$win" ] || fail "no game window"
  wait_visit HomeView Enter "$1"
  # Design pixels to window pixels: the 720 x 1280 design is scaled to fit and letterboxed.
  read -r winW winH < <(xdotool getwindowgeometry "$win" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
}
# Window pixel of a design point.
px() { python3 -c 'import sys
w, h, x, y = map(float, sys.argv[1:])
s = min(w / 720, h / 1280)
print(int(round((w - 720 * s) / 2 + x * s)), int(round((h - 1280 * s) / 2 + y * s)))' "$winW" "$winH" "$1" "$2"; }
move() { read -r x y < <(px "$1" "$2"); xdotool mousemove --window "$win" "$x" "$y"; sleep 0.05; }
tap() { move "$1" "$2"; xdotool click 1; sleep 0.2; }
drag() {
  move "$1" "$2"
  xdotool mousedown 1; sleep 0.1
  for i in 1 2 3 4 5 6 7 8; do
    move "$(python3 -c "print($1 + ($3 - $1) * $i / 8)")" "$(python3 -c "print($2 + ($4 - $2) * $i / 8)")"
  done
  sleep 0.1; xdotool mouseup 1; sleep 0.3
}
close_game() {
  "$closer" "$win"
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "the game did not end when its window was closed"
  wait "$game" || fail "the game ended with status $? when its window was closed"
  game=""
}

start_game 1
tap "$nameX" "$nameY"
xdotool key --delay 20 End $(printf 'BackSpace %.0s' $(seq 16))
xdotool type --delay 30 vtplayer
sleep 0.2
tap "$startX" "$startY"
wait_visit MainView Enter
tap "$battleX" "$battleY"
wait_visit BattleMainView Open
tap "$item0X" "$item0Y"
tap "$item6X" "$item6Y"
drag "$slot1X" "$slot1Y" "$slot2X" "$slot2Y"
tap "$goX" "$goY"
wait_visit WarScene Open  # the line-up is stored before the battle opens
# The window goes somewhere else with another size before it is closed.
xdotool windowsize "$win" 450 800; sleep 0.3
xdotool windowmove "$win" 100 60; sleep 0.5
read -r leftX leftY < <(xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
close_game
[ -f "$XDG_CONFIG_HOME/emberline/window.json" ] || fail "the window was not remembered"

# The line-up the pointer arranged is in the store: place 1 holds list hero 6, place 2 hero 0.
cat >"$tmp/check.script" <<'SCRIPT'
wait 0.2
type HomeView/userName vtplayer
click HomeView/startBtn
wait 1
dump state
SCRIPT
"$exe" --headless --store "$store" --script "$tmp/check.script" >"$tmp/check.jsonl" 2>/dev/null \
  || { cat "$tmp/check.jsonl"; fail "the headless run on the played store failed"; }
python3 - "$tmp/check.jsonl" <<'PY' || fail "the stored line-up is not the one the pointer made"
import json, sys
state = [json.loads(l)["state"] for l in open(sys.argv[1]) if '"state"' in l][-1]
heroes = [h["id"] for h in state["Hero"]]
line = state["User"]["battleLineUp"]["CommonLesson"]
print("real_pointer: stored line-up", line)
want = {"1": heroes[6], "2": heroes[0], "3": -1, "4": -1, "5": -1}
sys.exit(0 if {k: int(v) for k, v in line.items()} == want else 1)
PY

# A second run opens the window where the first one was left, at its size.
start_game 2
read -r againX againY < <(xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
[ "$winW x $winH" = "450 x 800" ] || fail "the window came back ${winW}x${winH}, not 450x800"
[ "$againX,$againY" = "$leftX,$leftY" ] || fail "the window came back at $againX,$againY, not $leftX,$leftY"
# F11 fills the screen; the plain window's place is still the one kept.
xdotool key F11; sleep 0.8
close_game
python3 - "$XDG_CONFIG_HOME/emberline/window.json" <<'PY' || fail "full screen was not remembered with the plain window's place"
import json, sys
w = json.load(open(sys.argv[1]))
sys.exit(0 if w["fullscreen"] and (w["w"], w["h"]) == (450, 800) else 1)
PY
echo "real_pointer: a real pointer dragged the line-up, and the window came back where it was left"
