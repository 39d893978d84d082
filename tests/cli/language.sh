#!/usr/bin/env bash
# The language: picked in the language window it is stored and the program ends at once, and
# the next start speaks it; cancelled it changes nothing; with none stored the game follows the
# system's language when it speaks it, else the shipped one.
set -u
exe="$1"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail=0
unset LANGUAGE LC_ALL LC_MESSAGES
run() {  # store, LANG, script text; prints the answers, returns the status
  printf '%s\n' "$3" >"$tmp/s.script"
  LANG="$2" "$exe" --headless --store "$1" --clock 1767225600 --script "$tmp/s.script" 2>"$tmp/err"
}
check() {  # name, condition
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi
}
pick='wait 0.2
click HomeView/switchLangBtn
wait 0.1'

for code in tw de; do
  out="$(run "$tmp/$code.sqlite" C.UTF-8 "$pick
click SelectLanguageView/${code}Btn
wait 0.1
click ConfirmView/okBtn
wait 0.5
wait 0.5")"; status=$?
  check "picking $code ends the run with status 0" '[ "$status" -eq 0 ]'
  check "picking $code ends it at once" '[ "$(grep -c "^{" <<<"$out")" -eq 6 ]'
  check "picking $code says when it applies" 'grep -q "next start" "$tmp/err"'
  out="$(run "$tmp/$code.sqlite" C.UTF-8 'wait 0.2
dump store
dump ui HomeView/startBtn')"
  check "picking $code stores it" 'grep -q "\"select_language\":\"$code\"" <<<"$out"'
  want=$([ "$code" = tw ] && echo '開始冒險' || echo "Los geht's")
  check "the next start speaks $code" 'grep -qF "\"text\":\"$want\"" <<<"$out"'
done

out="$(run "$tmp/cancel.sqlite" C.UTF-8 "$pick
click SelectLanguageView/enBtn
wait 0.1
click ConfirmView/closeBtn
wait 0.1
dump views
dump store")"; status=$?
check "cancel keeps the game running" '[ "$status" -eq 0 ] && grep -q "\"stack\":\[\"SelectLanguageView\"\]" <<<"$out"'
check "cancel stores nothing" '! grep -q select_language <<<"$out"'

out="$(run "$tmp/de-system.sqlite" de_DE.UTF-8 'wait 0.2
dump ui HomeView/startBtn
dump store')"
check "a German system starts in German" 'grep -qF "\"text\":\"Los geht'"'"'s\"" <<<"$out"'
check "the system's language is not stored" '! grep -q select_language <<<"$out"'
out="$(run "$tmp/fr-system.sqlite" fr_FR.UTF-8 'wait 0.2
dump ui HomeView/startBtn')"
check "a French system starts in the shipped language" 'grep -qF "\"text\":\"开始冒险\"" <<<"$out"'
exit $fail
