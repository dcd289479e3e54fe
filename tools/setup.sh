#!/usr/bin/env bash
# One-step set-up for a Debian 12 machine: installs the missing packages, configures,
# builds, then either starts the game (play) or runs the whole test suite (test).
#   tools/setup.sh play [game options...]
#   tools/setup.sh test [--sanitize | --fuzz]
#   tools/setup.sh web                 the browser build's site in build-web/site/
#   tools/setup.sh web-serve [PORT] [--lan]   serves that site (default port 8080)
# --fuzz: after the suite, the short fixed run of each fuzz target that CI makes (tools/fuzz.sh).
# JOBS=N limits the build (and the test run) to N parallel jobs (default: every core).
# play builds only the game program, and needs a display (a window nobody can see is no game;
# for a run without one, use the program's --headless).
set -euo pipefail

fail() { echo "setup: error: $*" >&2; exit 1; }

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MODE="${1:-}"
[[ "$MODE" == play || "$MODE" == test || "$MODE" == web || "$MODE" == web-serve ]] ||
  fail "usage: tools/setup.sh play|test [--sanitize|--fuzz] | web | web-serve [PORT] [--lan] (got '${MODE}')"
shift

# --- The browser build (WebAssembly + WebGL 2) --------------------------------------------
# Its libraries are built from Debian's sources by tools/web/build-libs.sh (cached under
# build-web/cache), the game with Debian's emscripten; the site lands in build-web/site/.
if [[ "$MODE" == web || "$MODE" == web-serve ]]; then
  WEB_BUILD="${DEVOUR_WEB_BUILD_DIR:-$ROOT/build-web}"
  if [[ "$MODE" == web-serve ]]; then
    PORT=8080
    HOST=127.0.0.1
    for a in "$@"; do
      case "$a" in
        --lan) HOST=0.0.0.0 ;;
        *) [[ "$a" =~ ^[0-9]+$ ]] && ((a <= 65535)) || fail "web-serve: PORT must be a number up to 65535 (got '$a')"
           PORT="$a" ;;
      esac
    done
    [[ -f "$WEB_BUILD/site/index.html" ]] || fail "no site in $WEB_BUILD/site (run tools/setup.sh web first)"
    command -v node >/dev/null || fail "web-serve needs node (apt-get install nodejs)"
    exec node "$ROOT/tools/web/serve.mjs" "$WEB_BUILD/site" "$PORT" "$HOST"
  fi
  WEB_PACKAGES=(
    emscripten cmake make pkg-config dpkg-dev tcl gcc nodejs
    # The versions of these name the sources fetched; their headers are the header-only ones.
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libsqlite3-dev libstb-dev
    libglm-dev nlohmann-json3-dev
    fonts-wqy-microhei python3-fonttools
  )
  missing=()
  for p in "${WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "setup: installing missing packages: ${missing[*]}"
    SUDO=()
    if [[ $(id -u) -ne 0 ]]; then
      command -v sudo >/dev/null || fail "packages missing (${missing[*]}) and neither root nor sudo is available"
      SUDO=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${SUDO[@]}" apt-get update -q || fail "apt-get update failed"
    "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" || fail "apt-get install failed for: ${missing[*]}"
  fi
  JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
  [[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || fail "JOBS must be a whole number >= 1 (got '$JOBS')"
  # Debian's emscripten looks for its node modules there only with Debian's own node.
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  PREFIX=$(JOBS="$JOBS" "$ROOT/tools/web/build-libs.sh" "$WEB_BUILD/cache" | tail -1) ||
    fail "the browser build's libraries did not build"
  # pkg-config's answers stay in CMake's cache: a build folder configured against another copy of
  # the libraries would keep pointing at it.
  if [[ -f "$WEB_BUILD/CMakeCache.txt" && "$(cat "$WEB_BUILD/.libs-prefix" 2>/dev/null)" != "$PREFIX" ]]; then
    echo "setup: the browser build was configured against other libraries; configuring afresh"
    rm -f "$WEB_BUILD/CMakeCache.txt"
  fi
  echo "setup: configuring the browser build in $WEB_BUILD"
  PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" emcmake cmake -S "$ROOT" -B "$WEB_BUILD" \
    -DCMAKE_BUILD_TYPE=Release -DDEVOUR_WERROR=ON -DDEVOUR_BUILD_TESTS=OFF -DDEVOUR_BUILD_BENCH=OFF \
    -Dglm_DIR="$PREFIX/lib/cmake" -Dnlohmann_json_DIR="$PREFIX/lib/cmake" \
    -DSQLite3_INCLUDE_DIR="$PREFIX/include" -DSQLite3_LIBRARY="$PREFIX/lib/libsqlite3.a" ||
    fail "cmake configure (browser build) failed"
  echo "$PREFIX" > "$WEB_BUILD/.libs-prefix"
  echo "setup: building the browser build with $JOBS jobs"
  PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" cmake --build "$WEB_BUILD" -j "$JOBS" || fail "browser build failed"
  echo "setup: the site is in $WEB_BUILD/site (tools/setup.sh web-serve serves it)"
  exit 0
fi

SANITIZE=OFF
FUZZ=OFF
if [[ "$MODE" == test && "${1:-}" == --sanitize ]]; then
  SANITIZE=ON
  shift
elif [[ "$MODE" == test && "${1:-}" == --fuzz ]]; then
  FUZZ=ON
  shift
fi

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  fonts-wqy-microhei
  # The fallback font for what the main one lacks (emoji and symbols in a player's name).
  fonts-symbola
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 xfonts-base
  # The install tree's menu entry is checked with desktop-file-validate.
  desktop-file-utils
  # Its AppStream entry, manual page and Debian package: appstreamcli, man and lintian; file
  # lets CPack find the program for dpkg-shlibdeps.
  appstream man-db lintian file
  # tools/save-check.sh reads the stored record with the sqlite3 program.
  sqlite3
  # The fuzz targets (tools/fuzz.sh): clang, its libFuzzer runtime, llvm-symbolizer for stacks.
  clang libclang-rt-14-dev llvm
)

# Refuse play without a display before installing or building anything.
if [[ "$MODE" == play && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "setup: error: no display to play on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "setup: run it from a desktop session; without one, tools/setup.sh test builds the game," >&2
  echo "setup: and a match plays without a window (it prints its result as a JSON line):" >&2
  echo "setup:   build/src/app/devour --headless --match 1 --autopilot --data-dir /tmp/devour-demo" >&2
  exit 1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing missing packages: ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then
    SUDO=()
  elif command -v sudo >/dev/null; then
    SUDO=(sudo)
  else
    fail "packages missing (${missing[*]}) and neither root nor sudo is available to install them"
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q || fail "apt-get update failed"
  "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" || fail "apt-get install failed for: ${missing[*]}"
fi

JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
[[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || fail "JOBS must be a whole number >= 1 (got '$JOBS')"
if [[ "$SANITIZE" == ON ]]; then
  BUILD="${DEVOUR_BUILD_DIR:-$ROOT/build-sanitize}"
  BUILD_TYPE=Debug
else
  BUILD="${DEVOUR_BUILD_DIR:-$ROOT/build}"
  BUILD_TYPE=RelWithDebInfo
fi

echo "setup: configuring in $BUILD"
# Warnings are errors for developers and CI (DEVOUR_WERROR), never in a user's own build.
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DDEVOUR_SANITIZE="$SANITIZE" \
  -DDEVOUR_WERROR=ON || fail "cmake configure failed"

if [[ "$MODE" == play ]]; then
  echo "setup: building the game with $JOBS jobs"
  cmake --build "$BUILD" -j "$JOBS" --target devour || fail "build failed"
  exec "$BUILD/src/app/devour" "$@"
fi

echo "setup: building with $JOBS jobs"
cmake --build "$BUILD" -j "$JOBS" || fail "build failed"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "setup: running the test suite"
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600 || fail "tests failed"
echo "setup: all tests passed ($BUILD)"
if [[ "$FUZZ" == ON ]]; then
  "$ROOT/tools/fuzz.sh" --ci || fail "fuzzing failed"
fi
