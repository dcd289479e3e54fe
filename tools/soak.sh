#!/usr/bin/env bash
# Plays many seeded headless matches of every kind under AddressSanitizer and
# UndefinedBehaviorSanitizer, each in its own data folder with the autopilot steering, and reports
# any sanitizer report, non-zero exit or crash with the command line that replays it.
#   tools/soak.sh [--matches N] [--seed S] [--jobs J] [--per-run K]
# N matches in all (default 40), shared out in turn over classic, clear, ordinary levels and
# reward levels; match i uses seed S+i (default S=1). K matches per program run (default 1).
# Exit status 1 when anything was found.
set -euo pipefail

fail() { echo "soak: error: $*" >&2; exit 2; }

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${DEVOUR_SOAK_BUILD_DIR:-$ROOT/build-soak}"
MATCHES=40
SEED=1
JOBS="$(nproc 2>/dev/null || echo 2)"
((JOBS > 4)) && JOBS=4
PER_RUN=1
while (($#)); do
  case "$1" in
    --matches) MATCHES="${2:?}"; shift 2 ;;
    --seed) SEED="${2:?}"; shift 2 ;;
    --jobs) JOBS="${2:?}"; shift 2 ;;
    --per-run) PER_RUN="${2:?}"; shift 2 ;;
    *) fail "unknown argument '$1' (usage: tools/soak.sh [--matches N] [--seed S] [--jobs J] [--per-run K])" ;;
  esac
done

# Optimised with the sanitizers on: a Debug build plays a match some twenty times slower.
echo "soak: building the sanitized program in $BUILD"
mkdir -p "$BUILD"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEVOUR_SANITIZE=ON \
  -DDEVOUR_BUILD_TESTS=OFF -DDEVOUR_BUILD_BENCH=OFF >"$BUILD/soak-configure.log" 2>&1 \
  || { cat "$BUILD/soak-configure.log" >&2; fail "cmake configure failed"; }
cmake --build "$BUILD" -j "$JOBS" --target devour >"$BUILD/soak-build.log" 2>&1 \
  || { tail -40 "$BUILD/soak-build.log" >&2; fail "build failed (log $BUILD/soak-build.log)"; }
PROGRAM="$BUILD/src/app/devour"

RUNS="$BUILD/soak-runs"
rm -rf "$RUNS"
mkdir -p "$RUNS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export DEVOUR_ASSETS="$ROOT/assets"

# One line per program run: index, kind, seed, the game's options.
plan="$RUNS/plan.txt"
: >"$plan"
KINDS=(classic clear ordinary reward)
for ((i = 0; i < MATCHES; i += PER_RUN)); do
  kind="${KINDS[$(((i / PER_RUN) % 4))]}"
  seed=$((SEED + i))
  case "$kind" in
    classic) opts="--match 1" ;;
    clear) opts="--match 2" ;;
    # Levels 1-24; every fourth one is a reward level.
    ordinary) n=$((seed % 18)); opts="--match 3 --level $((n + n / 3 + 1))" ;;
    reward) opts="--match 3 --level $((4 * (seed % 6 + 1)))" ;;
  esac
  k=$((MATCHES - i < PER_RUN ? MATCHES - i : PER_RUN))
  echo "$i $kind $seed $opts --matches $k" >>"$plan"
done

play() {  # index kind seed options...
  local i="$1" kind="$2" seed="$3"
  shift 3
  local dir="$RUNS/$i"
  mkdir -p "$dir/data"
  local cmd=("$PROGRAM" --headless --autopilot --mute --seed "$seed" --data-dir "$dir/data" "$@")
  local rc=0
  "${cmd[@]}" >"$dir/out.txt" 2>&1 || rc=$?
  local why=""
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$dir/out.txt"; then
    why="sanitizer report"
  elif ((rc != 0)); then
    why="exit status $rc"
  elif ! grep -q "\"matches\":${*: -1}}" "$dir/out.txt"; then
    why="did not play its matches to the end"
  fi
  if [[ -n "$why" ]]; then
    echo "FINDING $kind seed $seed: $why; replay: DEVOUR_ASSETS=$DEVOUR_ASSETS ${cmd[*]}" \
      | sed "s|$dir/data|<empty folder>|" >"$dir/finding.txt"
  fi
  echo "$kind $(grep -c '^{"match":' "$dir/out.txt" || true)" >"$dir/played.txt"
}
export -f play
export PROGRAM RUNS

runs="$(wc -l <"$plan")"
echo "soak: $MATCHES matches in $runs runs, $JOBS at a time (seeds $SEED..$((SEED + MATCHES - 1)))"
start=$SECONDS
xargs -P "$JOBS" -L 1 bash -c 'play "$@"' _ <"$plan"
elapsed=$((SECONDS - start))

declare -A played
for f in "$RUNS"/*/played.txt; do
  read -r kind count <"$f"
  played[$kind]=$((${played[$kind]:-0} + count))
done
summary=""
for kind in "${KINDS[@]}"; do summary+=" $kind ${played[$kind]:-0},"; done
echo "soak: matches played:${summary%,} in ${elapsed} s"

findings=("$RUNS"/*/finding.txt)
if [[ -e "${findings[0]}" ]]; then
  cat "${findings[@]}" >&2
  for f in "${findings[@]}"; do
    grep -m 1 -A 25 -E 'ERROR: |runtime error:' "$(dirname "$f")/out.txt" >&2 || true
  done
  echo "soak: ${#findings[@]} finding(s); the runs' output is under $RUNS" >&2
  exit 1
fi
echo "soak: no finding"
