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
config_sources=("$root"/src/game/base/*.cpp "$root"/src/engine/core/Log.cpp)
for f in "$root"/src/game/config/*.cpp; do
  [ "$(basename "$f")" = Config.cpp ] || config_sources+=("$f")
done
clang++ "${flags[@]}" "$here/fuzz_config.cpp" "${config_sources[@]}" -o "$out/fuzz_config"
echo "$out/fuzz_config"
