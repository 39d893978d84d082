#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time, seeded with the shipped content and
# the test fixtures; findings and the grown corpora stay in build/fuzz.
# Usage: fuzz/run.sh [seconds-per-target [target...]]   (default: 30 seconds, every target)
#   FUZZ_PARALLEL=1   runs the chosen targets side by side, one core each, instead of in turn
#   FUZZ_JOBS=N       compiles with N jobs (default: every core)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
seconds="${1:-30}"
shift || true
chosen=("$@")
out="$root/build/fuzz"
"$here/build.sh" "$out" >/dev/null
pids=()

corpus="$out/corpus-config"
mkdir -p "$corpus"
cp -n "$root"/tests/game/config/fixtures/Configs/*.json "$root"/tests/game/config/fixtures/Configs/i18n/*.json "$corpus"/ 2>/dev/null || true
fuzz() {  # target, max input length, corpus
  if [ "${#chosen[@]}" -gt 0 ] && [[ " ${chosen[*]} " != *" $1 "* ]]; then return 0; fi
  if [ -n "${FUZZ_PARALLEL:-}" ]; then
    fuzz_one "$@" &
    pids+=($!)
  else
    fuzz_one "$@"
  fi
}
fuzz_one() {  # the fuzzer's chatter goes to a log, shown on failure
  local log="$out/$1.log"
  if (cd "$out" && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$here/lsan.supp" "$out/$1" -max_total_time="$seconds" -max_len="$2" \
        -print_final_stats=1 "$3") >"$log" 2>&1; then
    echo "$1: $(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') runs, no finding"
  else
    tail -n 60 "$log"
    echo "$1: failed (log: $log)" >&2
    return 1
  fi
}
fuzz fuzz_config 1048576 "$corpus"

# Stored records: seeded with a few well-formed and broken texts.
corpus="$out/corpus-record"
mkdir -p "$corpus"
printf '{"id":3,"heroId":"3201","level":5}' >"$corpus/hero.json"
printf '[1,2,7]' >"$corpus/list.json"
printf '{"name":"Player0001","exp":12,"diamond' >"$corpus/broken.json"
fuzz fuzz_record 1048576 "$corpus"

# Exported accounts: one well-formed document and a cut one.
corpus="$out/corpus-account"
mkdir -p "$corpus"
printf '{"format":"emberline-account","version":1,"name":"Bea","sha256":"","records":{"User":{"name":"Bea","money":5},"Hero":[{"id":3,"heroId":"3101"},{"id":9}],"MarketItem":[]}}' >"$corpus/doc.json"
printf '{"format":"emberline-account","version":1,"name":"Bea","records":{"User":{"na' >"$corpus/cut.json"
fuzz fuzz_account 1048576 "$corpus"

# Skeleton data and its atlas, cut by a NUL byte: the shipped armatures.
corpus="$out/corpus-armature"
mkdir -p "$corpus"
for ske in "$root"/resources/Armatures/*_ske.json; do
  name="$(basename "$ske" _ske.json)"
  { cat "$ske"; printf '\0'; cat "$root/resources/Armatures/${name}_tex.json"; } >"$corpus/$name"
done
fuzz fuzz_armature 1048576 "$corpus"

# UI packages with their atlas, renamed to the one the target provides.
corpus="$out/corpus-ui"
mkdir -p "$corpus"
for pkg in "$root"/resources/UI/*.json; do
  case "$pkg" in *_atlas.json) continue ;; esac
  name="$(basename "$pkg" .json)"
  atlas="$(ls "$root"/resources/UI/*_atlas.json | head -n 1)"
  [ -f "$root/resources/UI/${name}_atlas.json" ] && atlas="$root/resources/UI/${name}_atlas.json"
  { sed -E 's#"UI/[a-z]+_atlas"#"UI/fuzz_atlas"#g' "$pkg"; printf '\0'
    sed -E 's#"UI/[a-z]+_atlas\.png"#"UI/fuzz_atlas.png"#' "$atlas"; } >"$corpus/$name"
done
fuzz fuzz_ui_package 1048576 "$corpus"

# Language files.
corpus="$out/corpus-language"
mkdir -p "$corpus"
cp "$root"/resources/Language/*.xml "$corpus"/
fuzz fuzz_language 1048576 "$corpus"

# The setting texts, cut by NUL bytes in the target's order.
corpus="$out/corpus-settings"
mkdir -p "$corpus"
{ cat "$root/resources/Setting/color_setting.json"; printf '\0'; cat "$root/resources/Setting/shop_list.json"; printf '\0'
  cat "$root/resources/Heros/hero_remote.json"; printf '\0'; cat "$root/resources/Heros/hero_height.json"; } >"$corpus/shipped"
fuzz fuzz_settings 262144 "$corpus"

# Driver scripts: the scenario tests.
corpus="$out/corpus-script"
mkdir -p "$corpus"
cp "$root"/tests/scenarios/*.script "$corpus"/
fuzz fuzz_script 1048576 "$corpus"

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit "$status"
