#!/usr/bin/env bash
# Configures a tiny outer project that adds this tree with add_subdirectory, then checks that
# the targets' include folder and assets path name this tree, not the outer project's.
set -euo pipefail
src="$1" work="$2"
rm -rf "$work"
mkdir -p "$work/outer"
cat >"$work/outer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Outer LANGUAGES C CXX)
add_subdirectory("$src" devour)
if(NOT TARGET devour OR NOT TARGET devour_engine)
  message(FATAL_ERROR "the devour targets are missing")
endif()
if(TARGET engine_tests OR TARGET devour_bench)
  message(FATAL_ERROR "tests and benchmarks are built only when devour is the top project")
endif()
CMAKE
cmake -S "$work/outer" -B "$work/build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$work/configure.log" \
  || { cat "$work/configure.log" >&2; exit 1; }
commands="$work/build/compile_commands.json"
fail() { echo "subproject check: $*" >&2; exit 1; }
grep -q "Resources.cpp" "$commands" || fail "no compile command for the engine"
grep -qF -- "-I$src/src " "$commands" || fail "the include folder is not $src/src"
assets=$(grep -o 'DEVOUR_SOURCE_ASSETS=[^ ]*' "$commands" | tr -d '\\"' | sort -u)
[[ "$assets" == "DEVOUR_SOURCE_ASSETS=$src/assets" ]] || fail "the assets path is '$assets', not $src/assets"
if grep -qF -- "$work/outer/src" "$commands"; then fail "a path names the outer project"; fi
echo "subproject check: ok"
