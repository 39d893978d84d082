#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed program headless, started
# by name from elsewhere, as a desktop would: it must find its resources under its own prefix.
# The desktop entry and the AppStream metadata must pass their validators.
#   install.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail() { echo "install: $*" >&2; exit 1; }
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

id=app.emberline.game
for f in bin/emberline share/emberline/Configs/Hero.json share/emberline/UI/common.json \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "missing icon $icon"
  # The PNG header's width and height (bytes 16 to 23, big-endian).
  read -r w h < <(python3 -c 'import struct,sys; print(*struct.unpack(">II", open(sys.argv[1],"rb").read(24)[16:24]))' "$icon")
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$icon is ${w}x${h}, not ${size}x${size}"
done
grep -qx 'Categories=Game;RolePlaying;' "$prefix/share/applications/$id.desktop" || fail "desktop entry lacks its categories"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$tmp/as.txt" 2>&1 \
  || { cat "$tmp/as.txt" >&2; fail "appstreamcli refused the metainfo"; }
for attr in money-purchasing money-gambling; do
  grep -q "id=\"$attr\"" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the content rating does not declare $attr"
done

# The shipped language is changed in the installed copy only: English texts prove the program
# read the resources of its prefix, not those of the checkout it was built from.
printf en >"$prefix/share/emberline/Setting/language_setting.txt"
cat >"$tmp/play.script" <<'SCRIPT'
wait 0.2
expect HomeView/startBtn text Start
click HomeView/startBtn
wait 1
expect MainView visible true
dump state
SCRIPT
mkdir "$tmp/elsewhere"
(cd "$tmp/elsewhere" && env -u EMBERLINE_RESOURCES PATH="$prefix/bin:$PATH" \
  emberline --headless --store "$tmp/prefs.sqlite" --script "$tmp/play.script") >"$tmp/out.jsonl" \
  || { cat "$tmp/out.jsonl"; fail "the installed program failed"; }
if grep -q '"ok":false' "$tmp/out.jsonl"; then cat "$tmp/out.jsonl"; fail "the installed program's script failed"; fi
echo "install: the installed program plays from $prefix"
