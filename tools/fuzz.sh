#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) in their
# own folder and runs each one from its committed seed corpus.
#   tools/fuzz.sh [--runs N | --time SECONDS] [--jobs J] [--seed S] [--no-build] [target...]
#   tools/fuzz.sh --ci   the short fixed run CI makes: seed 1, 20000 inputs of map and advert,
#                        4000 of record (the slow one: a fresh store per input)
# Targets: map (the city map reader), record (the saved record), advert (the host's answer).
# Default: 20000 inputs per target (per job with --jobs); seed 0 picks one from the clock.
# New inputs go to BUILD/corpus/<target>, findings to BUILD/findings/<target>/ (replay one:
# BUILD/fuzz_<target> FILE). Exit 1 on a finding.
set -euo pipefail

fail() { echo "fuzz: error: $*" >&2; exit 2; }

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${DEVOUR_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RUNS=20000
TIME=""
JOBS=1
BUILD_FIRST=1
SEED=0
TARGETS=()
if [[ "${1:-}" == --ci ]]; then
  "$0" --seed 1 --runs 20000 map advert
  exec "$0" --seed 1 --no-build --runs 4000 record
fi
while (($#)); do
  case "$1" in
    --runs) RUNS="${2:?}"; shift 2 ;;
    --time) TIME="${2:?}"; shift 2 ;;
    --jobs) JOBS="${2:?}"; shift 2 ;;
    --no-build) BUILD_FIRST=0; shift ;;
    --seed) SEED="${2:?}"; shift 2 ;;
    map|record|advert) TARGETS+=("$1"); shift ;;
    *) fail "unknown argument '$1' (usage: tools/fuzz.sh [--runs N | --time S] [--jobs J] [--seed S] [--no-build] [map|record|advert]...)" ;;
  esac
done
((${#TARGETS[@]})) || TARGETS=(map record advert)

command -v clang++ >/dev/null || fail "clang++ not found (tools/setup.sh installs it)"
BUILD_JOBS="$(nproc 2>/dev/null || echo 2)"
((BUILD_JOBS > 4)) && BUILD_JOBS=4

if ((BUILD_FIRST)); then
  echo "fuzz: building in $BUILD"
  mkdir -p "$BUILD"
  cmake -S "$ROOT/tests/fuzz" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$BUILD/configure.log" 2>&1 \
    || { cat "$BUILD/configure.log" >&2; fail "cmake configure failed"; }
  cmake --build "$BUILD" -j "$BUILD_JOBS" >"$BUILD/build.log" 2>&1 \
    || { grep -B2 -A12 -m 5 -E 'error|warning' "$BUILD/build.log" >&2; fail "build failed (log $BUILD/build.log)"; }
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

findings=0
for t in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$t"
  out="$BUILD/findings/$t"
  rm -rf "$out"
  mkdir -p "$corpus" "$out"
  limit=(-runs="$RUNS")
  [[ -n "$TIME" ]] && limit=(-max_total_time="$TIME")
  par=()
  ((JOBS > 1)) && par=(-jobs="$JOBS" -workers="$JOBS")
  log="$BUILD/fuzz_$t.log"
  work="$BUILD/work/$t"  # where -jobs writes its fuzz-N.log files
  rm -rf "$work"
  mkdir -p "$work"
  start=$SECONDS
  if (cd "$work" && exec "$BUILD/fuzz_$t" "${limit[@]}" "${par[@]}" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
       -seed="$SEED" -artifact_prefix="$out/" -print_final_stats=1 "$corpus" "$ROOT/tests/fuzz/corpus/$t" \
       >"$log" 2>&1) && [[ -z "$(ls -A "$out")" ]]; then
    # With --jobs the main log repeats each job's closing figures: count the jobs' own logs.
    logs=("$log")
    ((JOBS > 1)) && logs=("$work"/fuzz-*.log)
    execs="$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "${logs[@]}" 2>/dev/null \
             | awk '{s += $2} END {print s + 0}' || true)"
    echo "fuzz: $t: $execs inputs, no finding ($((SECONDS - start)) s)"
  else
    findings=$((findings + 1))
    echo "fuzz: $t: FINDING (log $log, inputs in $out/)" >&2
    grep -m 40 -A 30 -E 'ERROR: |runtime error|fuzz check failed|deadly signal' "$log" "$work"/fuzz-*.log 2>/dev/null | head -80 >&2 || true
  fi
done
((findings == 0)) || { echo "fuzz: $findings target(s) with findings" >&2; exit 1; }
echo "fuzz: all targets clean"
