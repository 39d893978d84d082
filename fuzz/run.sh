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
