#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer (needs clang).
# Usage: fuzz/build.sh [output-dir]   (default: build/fuzz)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="${1:-$root/build/fuzz}"
mkdir -p "$out"

read -r -a pkg_flags <<<"$(pkg-config --cflags sdl2 SDL2_image SDL2_ttf epoxy fontconfig freetype2 libpng)"
flags=(-std=c++20 -g -O1 -Wall -Wextra -Werror -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root/src" "${pkg_flags[@]}")
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"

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

core=()
for f in Log Options Resources Clock Random BoundedInput Text Sha256 WholeFileWriter; do core+=("$root/src/engine/core/$f.cpp"); done

# The configuration readers need only the game's base, its records and the engine's core.
config_sources=("$root"/src/game/base/*.cpp "${core[@]}")
for f in "$root"/src/game/config/*.cpp; do
  [ "$(basename "$f")" = Config.cpp ] || config_sources+=("$f")
done
LINK_LIBS=()
link "$out/fuzz_config" "$here/fuzz_config.cpp" "${config_sources[@]}"
echo "$out/fuzz_config"

# Stored player records: the data folder with the store it reads, and what those reach in config.
record_sources=("$root"/src/game/base/ConvertUtils.cpp "$root"/src/game/base/LogUtils.cpp
                "$root"/src/game/config/*.cpp "$root"/src/game/data/*.cpp "$root"/src/engine/store/*.cpp "${core[@]}")
LINK_LIBS=(-lsqlite3)
link "$out/fuzz_record" "$here/fuzz_record.cpp" "${record_sources[@]}"
echo "$out/fuzz_record"
link "$out/fuzz_account" "$here/fuzz_account.cpp" "${record_sources[@]}"
echo "$out/fuzz_account"

# The drawing side of the engine: scene objects, routines, renderers, armatures, the UI toolkit.
engine_sources=("$root"/src/engine/core/*.cpp "$root"/src/engine/scene/*.cpp "$root"/src/engine/routine/*.cpp
                "$root"/src/engine/render/*.cpp "$root"/src/engine/anim/*.cpp "$root"/src/engine/ui/*.cpp)
# SDL_image is opened at run time (engine/render), PNG goes through libpng.
read -r -a engine_libs <<<"$(pkg-config --libs sdl2 SDL2_ttf epoxy fontconfig freetype2 libpng pugixml) -ldl"
LINK_LIBS=("${engine_libs[@]}")
link "$out/fuzz_armature" "$here/fuzz_armature.cpp" "${engine_sources[@]}"
echo "$out/fuzz_armature"
link "$out/fuzz_ui_package" "$here/fuzz_ui_package.cpp" "${engine_sources[@]}"
echo "$out/fuzz_ui_package"

# The language files: the string source alone.
LINK_LIBS=(-lpugixml)
link "$out/fuzz_language" "$here/fuzz_language.cpp" "$root/src/engine/ui/StringSource.cpp" "${core[@]}"
echo "$out/fuzz_language"

# The small setting texts and the readers the game applies to them.
LINK_LIBS=()
link "$out/fuzz_settings" "$here/fuzz_settings.cpp" "$root/src/game/base/ConvertUtils.cpp" "$root/src/game/base/LogUtils.cpp" \
     "$root/src/engine/ui/ColorFilter.cpp" "$root/src/engine/render/Renderer.cpp" "${core[@]}"
echo "$out/fuzz_settings"

# The driver's script grammar (each command runs in a store scope: the store comes along).
LINK_LIBS=(-lsqlite3)
link "$out/fuzz_script" "$here/fuzz_script.cpp" "$root/src/engine/app/Driver.cpp" "$root"/src/engine/store/*.cpp \
     "${core[@]}"
echo "$out/fuzz_script"
