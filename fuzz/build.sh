#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer (needs clang).
# Usage: fuzz/build.sh [output-dir]   (default: build/fuzz)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="${1:-$root/build/fuzz}"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -Wall -Wextra -Werror -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root/src")

# The configuration readers need only the game's base, its records and the engine's log.
config_sources=("$root"/src/game/base/*.cpp "$root"/src/engine/core/Log.cpp "$root"/src/engine/core/Options.cpp)
for f in "$root"/src/game/config/*.cpp; do
  [ "$(basename "$f")" = Config.cpp ] || config_sources+=("$f")
done
clang++ "${flags[@]}" "$here/fuzz_config.cpp" "${config_sources[@]}" -o "$out/fuzz_config"
echo "$out/fuzz_config"

# Stored player records: the data folder with the store it reads, and what those reach in config.
record_sources=("$root"/src/game/base/ConvertUtils.cpp "$root"/src/game/base/LogUtils.cpp
                "$root"/src/game/config/*.cpp "$root"/src/game/data/*.cpp "$root"/src/engine/store/PrefStore.cpp)
for f in Log Resources Clock Random; do record_sources+=("$root/src/engine/core/$f.cpp"); done
clang++ "${flags[@]}" "$here/fuzz_record.cpp" "${record_sources[@]}" -lsqlite3 -o "$out/fuzz_record"
echo "$out/fuzz_record"
