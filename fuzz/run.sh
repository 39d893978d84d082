#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time, seeded with the test fixtures.
# Usage: fuzz/run.sh [seconds-per-target]   (default: 30)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
seconds="${1:-30}"
out="$root/build/fuzz"
"$here/build.sh" "$out" >/dev/null

corpus="$out/corpus-config"
mkdir -p "$corpus"
cp -n "$root"/tests/game/config/fixtures/Configs/*.json "$root"/tests/game/config/fixtures/Configs/i18n/*.json "$corpus"/ 2>/dev/null || true
(cd "$out" && ASAN_OPTIONS=detect_leaks=1 "$out/fuzz_config" -max_total_time="$seconds" -max_len=8192 \
   -print_final_stats=1 "$corpus")

# Stored records: seeded with a few well-formed and broken texts.
corpus="$out/corpus-record"
mkdir -p "$corpus"
printf '{"id":3,"heroId":"3201","level":5}' >"$corpus/hero.json"
printf '[1,2,7]' >"$corpus/list.json"
printf '{"name":"Player0001","exp":12,"diamond' >"$corpus/broken.json"
(cd "$out" && ASAN_OPTIONS=detect_leaks=1 "$out/fuzz_record" -max_total_time="$seconds" -max_len=4096 \
   -print_final_stats=1 "$corpus")
