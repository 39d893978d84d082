#!/usr/bin/env bash
# The command line and the driver meet bad input with one clear line and the right exit status.
set -u
exe="$1"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
export XDG_STATE_HOME="$tmp/state"  # the game's log file stays here
fail=0
expect() {  # name, wanted status, wanted text in the output, command...
  local name="$1" want="$2" text="$3"; shift 3
  local out status
  out="$("$@" 2>&1 </dev/null)"; status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: status $status (wanted $want), output: $out"
    fail=1
  else
    echo "ok   $name"
  fi
}
store=(--store "$tmp/prefs.sqlite")
expect "help" 0 "--script" "$exe" --help
expect "version" 0 "emberline" "$exe" --version
expect "unknown option" 2 "--bogus" "$exe" --bogus
expect "bad window size" 2 "WxH" "$exe" --window huge
expect "bad seed" 2 "--seed" "$exe" --seed -3
expect "missing script" 1 "cannot read the script file" "$exe" --headless "${store[@]}" --script "$tmp/none.script"
expect "missing resources" 1 "resource folder not found" "$exe" --headless "${store[@]}" --resources "$tmp/nowhere" --script -
expect "unwritable store" 1 "preference store" "$exe" --headless --store /proc/emberline/prefs.sqlite --script -
# A path that is no file is named for what it is; another program's database is left alone.
expect "store is a device" 1 "/dev/null: it is a device" "$exe" --headless --store /dev/null --script -
mkdir "$tmp/folder"
expect "store is a folder" 1 "folder: it is a folder" "$exe" --headless --store "$tmp/folder" --script -
mkfifo "$tmp/pipe"
expect "store is a pipe" 1 "pipe: it is a named pipe" "$exe" --headless --store "$tmp/pipe" --script -
python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('create table notes (x)'); c.commit()" "$tmp/notes.db"
sum="$(md5sum <"$tmp/notes.db")"
expect "another program's database" 1 "another program" "$exe" --headless --store "$tmp/notes.db" --script -
[ "$(md5sum <"$tmp/notes.db")" = "$sum" ] || { echo "FAIL another program's database was changed"; fail=1; }
# No video system: said in one line with status 1, played or scripted (the window opens at the
# first frame's drawing, after the game has built its first screen).
expect "no video system" 1 "cannot start the video system" env SDL_VIDEODRIVER=nosuch "$exe" --store "$tmp/novideo.sqlite"
printf 'screenshot %s\nquit\n' "$tmp/shot.png" >"$tmp/shot.script"
expect "no video system, scripted" 1 "no window could be opened" env SDL_VIDEODRIVER=nosuch "$exe" --store "$tmp/novideo2.sqlite" --script "$tmp/shot.script"
printf 'wait 0.1\nfly away\nwait 1\n' >"$tmp/bad.script"
expect "unknown command" 1 '"error":"line 2: unknown command' "$exe" --headless "${store[@]}" --script "$tmp/bad.script"
printf 'wait soon\n' >"$tmp/bad2.script"
expect "malformed argument" 1 "not a number of seconds" "$exe" --headless "${store[@]}" --script "$tmp/bad2.script"
printf 'wait 86401\n' >"$tmp/long.script"
expect "wait past its bound" 1 "takes at most 86400 seconds" "$exe" --headless "${store[@]}" --script "$tmp/long.script"
printf 'jump 1e300\n' >"$tmp/far.script"
expect "jump past its bound" 1 "takes at most 3155760000 seconds" "$exe" --headless "${store[@]}" --script "$tmp/far.script"
# A script is text: a folder, a device without newlines and an overlong line are refused in one
# line, without reading them whole.
expect "script is a folder" 1 "folder': it is a folder" "$exe" --headless "${store[@]}" --script "$tmp/folder"
expect "script is /dev/zero" 1 '"error":"line 1: holds a NUL byte' "$exe" --headless "${store[@]}" --script /dev/zero
{ printf 'wait 0.1\n'; head -c 65537 /dev/zero | tr '\0' x; printf '\n'; } >"$tmp/wide.script"
expect "script line too long" 1 '"error":"line 2: longer than 65536 bytes' "$exe" --headless "${store[@]}" --script "$tmp/wide.script"
{ printf 'wait 0.1\n'; head -c 65536 /dev/zero | tr '\0' '#'; printf '\nquit\n'; } >"$tmp/widest.script"
expect "script line at the limit" 0 '"ok":true' "$exe" --headless "${store[@]}" --script "$tmp/widest.script"
printf 'screenshot %s/x.png\n' "$tmp" >"$tmp/shot.script"
expect "screenshot headless" 1 "needs a GL renderer" "$exe" --headless "${store[@]}" --script "$tmp/shot.script"
# A store file that is not a database is moved aside, never overwritten.
printf 'not a database at all, just some bytes that must survive' >"$tmp/broken.sqlite"
expect "broken store" 0 '"ok":true' sh -c "printf 'quit\n' | '$exe' --headless --store '$tmp/broken.sqlite' --script -"
if ! ls "$tmp"/broken.sqlite.broken-* >/dev/null 2>&1 || ! grep -q "must survive" "$tmp"/broken.sqlite.broken-*; then
  echo "FAIL broken store: the file was not moved aside intact"; fail=1
fi
exit "$fail"
