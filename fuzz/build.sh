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
jobs="$(nproc 2>/dev/null || echo 2)"

# Compiles the sources side by side into objects (kept between runs while unchanged), then links.
link() {  # output, sources...
  local target="$1"; shift
  local objs=() src obj
  for src in "$@"; do objs+=("$out/obj/$(echo "${src#$root/}" | tr '/' '_').o"); done
  for src in "$@"; do
    obj="$out/obj/$(echo "${src#$root/}" | tr '/' '_').o"
    if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then echo "$src $obj"; fi
  done | FUZZ_FLAGS="${flags[*]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" \
      xargs -r -n 2 -P "$jobs" sh -c 'clang++ $FUZZ_FLAGS -c "$1" -o "$2"' sh
  clang++ "${flags[@]}" "${objs[@]}" "${LINK_LIBS[@]}" -o "$target"
}
mkdir -p "$out/obj"
# A changed header may change any object: start the objects over then.
if [ -n "$(find "$root/src" "$here" -name '*.h' -newer "$out/obj" -print -quit 2>/dev/null)" ]; then
  rm -f "$out"/obj/*.o
fi
touch "$out/obj"

# The configuration readers need the game's base, its records, the engine's log and text helpers.
config_sources=("$root"/src/game/base/*.cpp "$root"/src/engine/core/Log.cpp "$root"/src/engine/core/Options.cpp
                "$root"/src/engine/core/Text.cpp)
for f in "$root"/src/game/config/*.cpp; do
  [ "$(basename "$f")" = Config.cpp ] || config_sources+=("$f")
done
LINK_LIBS=()
link "$out/fuzz_config" "$here/fuzz_config.cpp" "${config_sources[@]}"
echo "$out/fuzz_config"

# Stored player records: the data folder with the store it reads, and what those reach in config.
record_sources=("$root"/src/game/base/ConvertUtils.cpp "$root"/src/game/base/LogUtils.cpp
                "$root"/src/game/config/*.cpp "$root"/src/game/data/*.cpp "$root"/src/engine/store/PrefStore.cpp)
for f in Log Resources Clock Random Text; do record_sources+=("$root/src/engine/core/$f.cpp"); done
LINK_LIBS=(-lsqlite3)
link "$out/fuzz_record" "$here/fuzz_record.cpp" "${record_sources[@]}"
echo "$out/fuzz_record"
