#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, FreeType, SDL2_ttf, SDL2_mixer with WAV only,
# SQLite, stb_image) for WebAssembly from Debian's own source packages, at the very versions the
# desktop build links, into a cache folder keyed by those versions; a second run reuses it.
#   tools/web/build-libs.sh CACHE_DIR      prints the prefix folder on its last line
# The sources come through a private apt configuration under CACHE_DIR (its own source list,
# lists and cache folders): the machine's apt sources are read, never edited.
set -euo pipefail

fail() { echo "web-libs: error: $*" >&2; exit 1; }

CACHE="${1:?usage: tools/web/build-libs.sh CACHE_DIR}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Debian's emscripten finds its node modules (acorn) only there when node is not Debian's own.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Source package and version of each library, as the desktop build has it installed.
sources=()
for dev in libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev; do
  s=$(dpkg-query -W -f='${source:Package}=${source:Version}' "$dev" 2>/dev/null) ||
    fail "$dev is not installed (tools/setup.sh installs it)"
  sources+=("$s")
done
emver=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null) || fail "emscripten is not installed"
key=$( (printf '%s\n' "${sources[@]}" "emscripten=$emver"; cat "${BASH_SOURCE[0]}") | sha256sum | cut -c1-16)
PREFIX="$CACHE/libs-$key"
# The libraries' pkg-config and CMake files name the folder they were built in, so a cache copied
# or moved from elsewhere is built again rather than pointing the build at a missing folder.
if [[ -f "$PREFIX/.done" ]]; then
  if [[ "$(cat "$PREFIX/.done")" == "$PREFIX" ]]; then
    echo "web-libs: reusing $PREFIX" >&2
    echo "$PREFIX"
    exit 0
  fi
  echo "web-libs: $PREFIX was built in $(cat "$PREFIX/.done" || true); building it again here" >&2
fi

APT="$CACHE/apt"
SRC="$CACHE/src"
WORK="$CACHE/work-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/parts" "$SRC" "$WORK" \
  "$PREFIX/lib/pkgconfig" "$PREFIX/include"

# deb-src lines for the hosts and suites that the machine's own Debian sources name (one-line
# and deb822 forms).
list="$APT/sources.list"
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] && awk '$1 == "deb" { $1 = "deb-src"; print }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = ""; uris = ""; suites = ""; comps = ""; signed = ""
        for (i = 1; i <= NF; i++) {
          split($i, kv, ":[ \t]*"); k = kv[1]; v = substr($i, length(k) + 2); sub(/^[ \t]+/, "", v)
          if (k == "Types") types = v; else if (k == "URIs") uris = v
          else if (k == "Suites") suites = v; else if (k == "Components") comps = v
          else if (k == "Signed-By") signed = v
        }
        if (types !~ /deb/ || uris !~ /debian/) next
        n = split(uris, u, " "); m = split(suites, s, " ")
        for (a = 1; a <= n; a++) for (b = 1; b <= m; b++)
          printf "deb-src %s%s %s %s\n", signed != "" ? "[signed-by=" signed "] " : "", u[a], s[b], comps
      }' "$f"
  done
} | { grep -v 'nodesource\|google' || true; } | sort -u > "$list"
[[ -s "$list" ]] || fail "no Debian package source found in /etc/apt to fetch the library sources from"

apt_private=(-o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts="$APT/parts"
  -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" -o Debug::NoLocking=1)
[[ $(id -u) -eq 0 ]] && apt_private+=(-o APT::Sandbox::User=root)

echo "web-libs: fetching ${sources[*]}" >&2
apt-get "${apt_private[@]}" update -q >&2 || fail "apt-get update (private source list $list) failed"
for s in "${sources[@]}"; do
  name=${s%%=*} version=${s#*=}
  upstream=${version#*:}
  upstream=${upstream%-*}
  upstream=${upstream%+dfsg*}
  if ! ls -d "$SRC/$name-$upstream"*/ >/dev/null 2>&1; then
    (cd "$SRC" && apt-get "${apt_private[@]}" source -q "$s" >&2) || fail "apt-get source $s failed"
  fi
done
srcdir() { ls -d "$SRC/$1"*/ | head -1; }
sdl=$(srcdir libsdl2-2.) ft=$(srcdir freetype-2.) ttf=$(srcdir libsdl2-ttf-)
mix=$(srcdir libsdl2-mixer-) sq=$(srcdir sqlite3-3.)

step() {
  local name=$1
  shift
  echo "web-libs: $name" >&2
  "$@" >"$WORK/$name.log" 2>&1 || { tail -30 "$WORK/$name.log" >&2; fail "$name failed (log: $WORK/$name.log)"; }
}
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  step "$name-configure" emcmake cmake -S "$dir" -B "$WORK/$name" "${common[@]}" "$@"
  step "$name-build" cmake --build "$WORK/$name" -j "$JOBS"
  step "$name-install" cmake --install "$WORK/$name"
}

cmake_lib sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2ttf "$ttf" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# Debian's source carries no decoder copies of its own: WAV only, which is all the game plays.
cmake_lib sdl2mixer "$mix" -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON

# Debian ships SQLite's source tree, not its one-file amalgamation: make it with the host's
# compiler and tclsh, then compile that for the web (one thread, no loadable extensions).
mkdir -p "$WORK/sqlite"
step sqlite-configure bash -c "cd '$WORK/sqlite' && '$sq/configure'"
step sqlite-amalgamation make -C "$WORK/sqlite" -j "$JOBS" sqlite3.c
step sqlite-build emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
  -c "$WORK/sqlite/sqlite3.c" -o "$WORK/sqlite/sqlite3.o"
step sqlite-archive emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite/sqlite3.o"
cp "$WORK/sqlite/sqlite3.h" "$PREFIX/include/"

# stb_image's implementation: on the desktop Debian's libstb holds it.
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' > "$WORK/stb_image.c"
step stb-build emcc -O2 -I/usr/include/stb -c "$WORK/stb_image.c" -o "$WORK/stb_image.o"
step stb-archive emar rcs "$PREFIX/lib/libstb.a" "$WORK/stb_image.o"

# Header-only libraries, without the host's /usr/include on the path.
mkdir -p "$PREFIX/header-only"
ln -sfn /usr/include/glm "$PREFIX/header-only/glm"
ln -sfn /usr/include/nlohmann "$PREFIX/header-only/nlohmann"
mkdir -p "$PREFIX/lib/cmake"
cp "$HERE"/cmake/*.cmake "$PREFIX/lib/cmake/"

# pkg-config files naming the archives by path: emcc maps a bare -lSDL2_mixer to its own port,
# which it would try to download.
L="$PREFIX/lib"
pc() {
  printf 'Name: %s\nDescription: %s for the web\nVersion: %s\nLibs: %s\nCflags: %s\n' \
    "$2" "$2" "$3" "$4" "$5" > "$L/pkgconfig/$1.pc"
}
v() { local s; s=$(printf '%s\n' "${sources[@]}" | grep "^$1="); s=${s#*=}; echo "${s%%+*}"; }
pc sdl2 SDL2 "$(v libsdl2)" "$L/libSDL2.a" "-I$PREFIX/include -I$PREFIX/include/SDL2"
pc SDL2_ttf SDL2_ttf "$(v libsdl2-ttf)" "$L/libSDL2_ttf.a $L/libfreetype.a" "-I$PREFIX/include/SDL2"
pc SDL2_mixer SDL2_mixer "$(v libsdl2-mixer)" "$L/libSDL2_mixer.a" "-I$PREFIX/include/SDL2"
pc stb stb 0 "$L/libstb.a" "-I/usr/include/stb"
printf '%s' "$PREFIX" > "$PREFIX/.done"
rm -rf "$WORK"
echo "web-libs: built $PREFIX" >&2
echo "$PREFIX"
