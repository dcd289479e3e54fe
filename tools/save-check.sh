#!/usr/bin/env bash
# Plays the real program against its save folder the ways players and scripts do, and checks that
# nothing is lost:
#   two copies on one folder (the second refused with status 1, every match of the first stored),
#   a copy killed with SIGKILL (its lock never blocks the next start),
#   SIGTERM and SIGINT in the middle of a match (status 0, the closing line, no journal left),
#   headless runs without --data-dir (the player's folder left byte for byte as it was),
#   a folder on a small file system that fills and then frees (as root, on a tmpfs: every match
#   is stored once the space is back).
#   tools/save-check.sh PROGRAM [--matches N] [--work DIR]
# N is the length of the long runs (default 40 matches; CI uses a few). Exit status 1 on a fault.
set -euo pipefail

die() { echo "save check: error: $*" >&2; exit 2; }
PROGRAM="${1:?usage: tools/save-check.sh PROGRAM [--matches N] [--work DIR]}"
shift
[[ -x "$PROGRAM" ]] || die "no program at $PROGRAM"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MATCHES=40
WORK=""
while (($#)); do
  case "$1" in
    --matches) MATCHES="${2:?}"; shift 2 ;;
    --work) WORK="${2:?}"; shift 2 ;;
    *) die "unknown argument '$1'" ;;
  esac
done
command -v sqlite3 >/dev/null || die "the sqlite3 program is needed to read the stored record"
export DEVOUR_ASSETS="${DEVOUR_ASSETS:-$ROOT/assets}"
export SDL_AUDIODRIVER=dummy
keep=1
if [[ -z "$WORK" ]]; then WORK="$(mktemp -d)"; keep=0; fi
cleanup() {
  mountpoint -q "$WORK/small" 2>/dev/null && umount "$WORK/small"
  ((keep)) || rm -rf "$WORK"
}
trap cleanup EXIT
rm -rf "$WORK"
mkdir -p "$WORK"

faults=0
fault() { echo "save check: FAULT: $*" >&2; faults=$((faults + 1)); }
ok() { echo "save check: ok: $*"; }

# A member of the record stored in folder $1 ("" when there is none).
stored() {
  [[ -f "$1/devour.db" ]] || { echo ""; return; }
  sqlite3 "file:$1/devour.db?mode=ro" "SELECT json_extract(value, '$.$2') FROM kv WHERE key = 'data'" 2>/dev/null || echo ""
}
clears() { local n; n="$(stored "$1" mClearCount)"; echo "${n:-0}"; }
play() {  # dir matches [more options]: clear matches, quick ones
  local dir="$1" n="$2"
  shift 2
  # exec: started with &, $! is then the program itself, which the signals below must reach.
  exec "$PROGRAM" --headless --autopilot --mute --seed 5 --match 2 --matches "$n" --data-dir "$dir" "$@"
}
# Every run goes through a subshell of its own, so that play's exec ends only that.
run() { (play "$@"); }
run_bg() { play "$@" & }
# Waits until file $1 holds $2 match lines (or the process $3 has ended).
wait_lines() {
  local i
  for ((i = 0; i < 6000; ++i)); do
    (($(grep -c '^{"match":' "$1" 2>/dev/null || true) >= $2)) && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

# --- Two copies on one folder -------------------------------------------------------------------
d="$WORK/two"
run "$d" 2 >/dev/null 2>&1 || fault "the first record could not be made"
before="$(clears "$d")"
run_bg "$d" "$MATCHES" >"$WORK/two-a.out" 2>"$WORK/two-a.err"
a=$!
wait_lines "$WORK/two-a.out" 1 "$a" || true
rc=0
run "$d" "$MATCHES" >"$WORK/two-b.out" 2>"$WORK/two-b.err" || rc=$?
wait "$a" || fault "the first copy failed (status $?)"
after="$(clears "$d")"
echo "save check: two copies: second exit status $rc, stored $before + $MATCHES -> $after"
((rc == 1)) || fault "the second copy was not refused (status $rc)"
grep -q "another copy of the game is using the data folder" "$WORK/two-b.err" \
  || fault "the second copy did not say why it stopped"
grep -q '^{"match":' "$WORK/two-b.out" && fault "the second copy played matches"
((after == before + MATCHES)) || fault "stored $after clear matches, not $((before + MATCHES))"
((faults == 0)) && ok "a second copy is refused and the first one's matches are all stored"

# --- A copy killed with SIGKILL leaves no lock behind -------------------------------------------
d="$WORK/killed"
run_bg "$d" 1000 >"$WORK/killed.out" 2>/dev/null
a=$!
wait_lines "$WORK/killed.out" 1 "$a" || fault "the run to kill played no match"
kill -KILL "$a"
wait "$a" 2>/dev/null || true
n="$(clears "$d")"
rc=0
run "$d" 1 >/dev/null 2>"$WORK/killed.err" || rc=$?
m="$(clears "$d")"
echo "save check: after kill -9: next start status $rc, stored $n -> $m"
((rc == 0 && m == n + 1)) || fault "the start after a kill -9 was blocked or lost its match"

# --- SIGTERM and SIGINT end a run as a normal quit does -----------------------------------------
# Job control on: a background job of a script otherwise starts with SIGINT ignored.
set -m
for sig in TERM INT; do
  d="$WORK/signal-$sig"
  out="$WORK/signal-$sig.out"
  "$PROGRAM" --headless --autopilot --mute --seed 3 --match 1 --matches 100 --data-dir "$d" \
    >"$out" 2>"$WORK/signal-$sig.err" &
  a=$!
  wait_lines "$out" 1 "$a" || fault "SIG$sig: the run played no match"
  sleep 0.2
  kill -"$sig" "$a"
  rc=0
  wait "$a" || rc=$?
  played="$(grep -c '^{"match":' "$out" || true)"
  # Looked at before the record is read: reading makes journal files of its own.
  left="$(ls "$d" | grep -c -- '-wal$\|-shm$' || true)"
  wins="$(stored "$d" mClassicWinCount)"
  echo "save check: SIG$sig: exit status $rc, closing line $(grep -c '^{"frames":' "$out" || true), $played matches played, journal files left $left"
  ((rc == 0)) || fault "SIG$sig: exit status $rc"
  grep -q '^{"frames":' "$out" || fault "SIG$sig: no closing line"
  ((left == 0)) || fault "SIG$sig: journal files left in $d"
  [[ -n "$wins" ]] || fault "SIG$sig: no record stored"
done

set +m

# --- Headless runs without --data-dir leave the player's folder alone ---------------------------
home="$WORK/home"
mine="$home/.local/share/devour"
mkdir -p "$mine"
run "$mine" 1 >/dev/null 2>&1 || fault "the player's record could not be made"
sum() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
was="$(sum "$mine")"
HOME="$home" XDG_DATA_HOME="" "$PROGRAM" --headless --mute --autopilot --seed 2 --frames 1800 \
  >/dev/null 2>"$WORK/attract.err" || fault "attract mode without --data-dir failed"
HOME="$home" XDG_DATA_HOME="" "$PROGRAM" --headless --mute --autopilot --seed 2 --match 2 \
  >/dev/null 2>>"$WORK/attract.err" || fault "a match without --data-dir failed"
grep -q "playing on a store in memory" "$WORK/attract.err" || fault "no line says the store is in memory"
if [[ "$(sum "$mine")" == "$was" ]]; then
  ok "headless runs without --data-dir leave the player's folder byte-identical"
else
  fault "a headless run without --data-dir changed the player's folder"
fi

# --- A small file system that fills and frees ---------------------------------------------------
small="$WORK/small"
mkdir -p "$small"
if [[ "$(id -u)" == 0 ]] && mount -t tmpfs -o size=256k tmpfs "$small" 2>/dev/null; then
  d="$small/data"
  full=$((MATCHES / 3 > 0 ? MATCHES / 3 : 1))
  freed=$((2 * MATCHES / 3 > full ? 2 * MATCHES / 3 : full + 1))
  ((freed < MATCHES)) || freed=$((MATCHES - 1))
  out="$WORK/small.out"
  : >"$out"
  run_bg "$d" "$MATCHES" >"$out" 2>"$WORK/small.err"
  a=$!
  # The disk fills after a third of the matches and is freed after two thirds.
  wait_lines "$out" "$full" "$a" || true
  dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
  wait_lines "$out" "$freed" "$a" || true
  stuck="$(clears "$d")"
  rm -f "$small/filler"
  rc=0
  wait "$a" || rc=$?
  n="$(clears "$d")"
  echo "save check: small disk: full after match $full, freed after $freed; stored $stuck while full, $n of $MATCHES at the end (status $rc)"
  grep -q "disk is full\|database or disk is full" "$WORK/small.err" || echo "save check: note: no save met the full disk"
  ((rc == 0 && n == MATCHES)) || fault "small disk: $n of $MATCHES matches stored"
  umount "$small"
else
  echo "save check: skipped the small-disk run (it needs root to mount a tmpfs)"
fi

if ((faults > 0)); then
  echo "save check: $faults fault(s); the runs are under $WORK" >&2
  exit 1
fi
echo "save check: no fault"
