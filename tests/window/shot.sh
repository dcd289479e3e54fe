#!/usr/bin/env bash
# The program's screenshot of the render check scene, then a check of its pixels.
set -euo pipefail
devour="$1" checker="$2" out="$3"
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$devour" --scene render-check --screenshot "$out" --frames 30 --mute
test -s "$out"
DEVOUR_SHOT="$out" "$checker" --gtest_filter='RenderCheckPng.*'
