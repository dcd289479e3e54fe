#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the tree: the program, its assets, the menu
# entry and the icons, then runs the installed program headless with no --assets and checks it
# took the installed assets, not the source tree's.
set -euo pipefail
build="$1" work="$2"
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

fail() { echo "install check: $*" >&2; exit 1; }
[[ -x "$prefix/bin/devour" ]] || fail "no program at bin/devour"
[[ -f "$prefix/share/devour/assets/Json/map0.json" && -d "$prefix/share/devour/assets/UI" ]] || fail "no assets under share/devour/assets"
desktop="$prefix/share/applications/devour.desktop"
[[ -f "$desktop" ]] || fail "no menu entry at share/applications/devour.desktop"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/devour.png"
  [[ -s "$icon" ]] || fail "no ${size}x${size} icon"
  # The PNG header's width and height are the folder's size.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
  hi=$((size >> 8)) lo=$((size & 255))
  [[ "$dims" == " 0 0 $hi $lo 0 0 $hi $lo" ]] || fail "icon ${size}x${size} is${dims}"
done

# The menu entry: valid to the desktop tools, and it starts this program with this icon.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
fi
grep -qx 'Type=Application' "$desktop" || fail "menu entry: no Type=Application"
grep -qx 'Exec=devour' "$desktop" || fail "menu entry: Exec is not the installed program"
grep -qx 'Icon=devour' "$desktop" || fail "menu entry: Icon is not the installed icon"
grep -q '^Categories=.*Game;' "$desktop" || fail "menu entry: not in the Game category"

# The installed program finds the installed assets by itself (no --assets, no DEVOUR_ASSETS).
unset DEVOUR_ASSETS
version=$("$prefix/bin/devour" --version)
echo "$version"
expected="assets: $(cd "$prefix/share/devour/assets" && pwd -P)"
grep -qxF "$expected" <<<"$version" || fail "installed program uses another assets folder (wanted '$expected')"
"$prefix/bin/devour" --headless --match 1 --autopilot --seed 3 --frames 120 \
  --data-dir "$work/data" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "headless run failed"; }
cat "$work/run.log"
grep -q '"frames":120' "$work/run.log" || fail "the headless run did not play its 120 frames"
# Nothing the game loads may be missing from the installed tree.
if grep -Ei "missing|not found|cannot (load|open)" "$work/run.log"; then
  fail "the installed program could not load some of its files"
fi
echo "install check: ok ($prefix)"
