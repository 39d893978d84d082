#!/usr/bin/env bash
# The phone path: the same scripted frame drawn offscreen through OpenGL 3.3 and through
# OpenGL ES 3.0 (Mesa, EGL) must be the same picture within a small tolerance. The two
# pictures and one of them side by side stay in OUT_DIR to be looked at.
#   gles.sh EMBERLINE SOURCE_DIR OUT_DIR
set -euo pipefail
exe="$1"; src="$2"; out="$3"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail() { echo "gles: $*" >&2; exit 1; }
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for api in gl gles; do
  flag=(); [ "$api" = gles ] && flag=(--gles)
  cat >"$tmp/$api.script" <<SCRIPT
wait 0.5
type HomeView/userName vtplayer
click HomeView/startBtn
wait 2
screenshot $out/desktop_$api.png
click MainView/adventure/battleBtn
wait 0.5
click BattleMainView/heroList/0
click BattleMainView/heroList/7
screenshot $out/lineup_$api.png
SCRIPT
  "$exe" "${flag[@]}" --store "$tmp/$api.sqlite" --clock 1767225600 --seed 7 --script "$tmp/$api.script" \
    >"$tmp/$api.jsonl" 2>"$tmp/$api.err" || { cat "$tmp/$api.jsonl" "$tmp/$api.err"; fail "the $api run failed"; }
  if grep -q '"ok":false' "$tmp/$api.jsonl"; then cat "$tmp/$api.jsonl"; fail "the $api script failed"; fi
done
# Each run says which API drew its frames.
grep -q '"gl":"OpenGL ES 3' "$tmp/gles.jsonl" || { cat "$tmp/gles.jsonl"; fail "--gles did not draw through OpenGL ES 3"; }
if grep -q '"gl":"OpenGL ES' "$tmp/gl.jsonl"; then fail "the desktop run drew through OpenGL ES"; fi
for shot in desktop lineup; do
  python3 "$src/scripts/compare-png" "$out/${shot}_gl.png" "$out/${shot}_gles.png" \
    --side-by-side "$out/${shot}_gl_vs_gles.png" || fail "$shot: the GLES picture differs from the desktop one"
done
