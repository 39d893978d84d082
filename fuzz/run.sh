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
fuzz() {  # target, max input length, corpus: the fuzzer's chatter goes to a log, shown on failure
  local log="$out/$1.log"
  if (cd "$out" && ASAN_OPTIONS=detect_leaks=1 "$out/$1" -max_total_time="$seconds" -max_len="$2" \
        -print_final_stats=1 "$3") >"$log" 2>&1; then
    echo "$1: $(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}') runs, no finding"
  else
    tail -n 60 "$log"
    echo "$1: failed (log: $log)" >&2
    return 1
  fi
}
fuzz fuzz_config 8192 "$corpus"

# Stored records: seeded with a few well-formed and broken texts.
corpus="$out/corpus-record"
mkdir -p "$corpus"
printf '{"id":3,"heroId":"3201","level":5}' >"$corpus/hero.json"
printf '[1,2,7]' >"$corpus/list.json"
printf '{"name":"Player0001","exp":12,"diamond' >"$corpus/broken.json"
fuzz fuzz_record 4096 "$corpus"
