#!/usr/bin/env bash
# Screenshots of every screen for the README, over a record made by playing a few matches
# headless first (so the screens show progress, diamonds and unlocked skins).
#   tools/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
OUT="${2:-$ROOT/docs/screens}"
GAME="$BUILD/src/app/devour"
[[ -x "$GAME" ]] || { echo "screenshots: no game at $GAME (build first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is missing" >&2; exit 1; }

DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT
mkdir -p "$OUT"

# A record with some history: two classic matches, a clear match and the first two levels.
"$GAME" --headless --autopilot --seed 3 --data-dir "$DATA" --match 1 --matches 2 >/dev/null
"$GAME" --headless --autopilot --seed 3 --data-dir "$DATA" --match 2 >/dev/null
"$GAME" --headless --autopilot --seed 3 --data-dir "$DATA" --match 3 --level 1 >/dev/null
"$GAME" --headless --autopilot --seed 3 --data-dir "$DATA" --match 3 --level 2 >/dev/null

shot() {
    local name="$1" file="$2"
    shift 2
    # Muted unless SHOT_MUTE is set (empty: sound on, through a silent driver).
    xvfb-run -a -s "-screen 0 1280x1024x24" "$GAME" ${SHOT_MUTE---mute} --seed 5 --data-dir "$DATA" \
        --screenshot "$OUT/$file.png" "$@" >/dev/null 2>&1
    echo "screenshots: $OUT/$file.png ($name)"
}

for s in menu mode levels skins sign-in store classic-over clear-over level-over; do
    shot "$s" "$s" --screen "$s" --frames 45
done
# The gift during its countdown and once its button has grown in.
shot gift gift --screen gift --frames 30
shot gift gift-ready --screen gift --frames 240
# A match of each mode under way.
shot classic match-classic --match 1 --autopilot --frames 240
shot level match-level --match 3 --level 4 --autopilot --frames 400
# The settings panel over the menu, a paused match, and English on the menu, a match and a result.
# Not muted, so that the panel shows the stored switches rather than this run's override.
SHOT_MUTE= SDL_AUDIODRIVER=dummy shot settings settings --screen settings --frames 45
shot pause pause --screen pause --frames 240
shot menu-en menu-en --screen menu --lang en --frames 45
shot match-classic-en match-classic-en --match 1 --autopilot --lang en --frames 240
shot classic-over-en classic-over-en --screen classic-over --lang en --frames 45
