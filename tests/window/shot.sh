#!/usr/bin/env bash
# The program's screenshot of the render check scene, then a check of its pixels. A fourth
# argument, a window size such as 1280x720 or "fullscreen" (the X screen, 1280x1024), makes the
# game letterboxed in it.
set -euo pipefail
devour="$1" checker="$2" out="$3" size="${4:-}"
rm -f "$out"
args=()
if [ "$size" = fullscreen ]; then
  args=(--fullscreen)
  export DEVOUR_SHOT_SIZE=1280x1024
elif [ -n "$size" ]; then
  args=(--window "$size")
  export DEVOUR_SHOT_SIZE="$size"
fi
xvfb-run -a -s "-screen 0 1280x1024x24" "$devour" --scene render-check --screenshot "$out" --frames 30 --mute "${args[@]}"
test -s "$out"
DEVOUR_SHOT="$out" "$checker" --gtest_filter='RenderCheckPng.*'
