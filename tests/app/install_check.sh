#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the tree: the program, its assets, the menu
# entry, the icons, the manual page, the AppStream entry and the documents, then runs the
# installed program headless with no --assets and checks it took the installed assets, not the
# source tree's. Last, builds the Debian package from the build into a fresh folder and has
# lintian check it.
set -euo pipefail
build="$1" work="$2"
for tool in desktop-file-validate appstreamcli lintian dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "install check: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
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
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx 'Type=Application' "$desktop" || fail "menu entry: no Type=Application"
grep -qx 'Exec=devour' "$desktop" || fail "menu entry: Exec is not the installed program"
grep -qx 'Icon=devour' "$desktop" || fail "menu entry: Icon is not the installed icon"
grep -q '^Categories=.*Game;' "$desktop" || fail "menu entry: not in the Game category"

[[ -s "$prefix/share/man/man6/devour.6" ]] || fail "no manual page at share/man/man6/devour.6"
for doc in LICENSE THIRD_PARTY.md CHANGELOG.md; do
  [[ -s "$prefix/share/doc/devour/$doc" ]] || fail "no $doc under share/doc/devour"
done

# The installed program finds the installed assets by itself (no --assets, no DEVOUR_ASSETS).
unset DEVOUR_ASSETS
version=$("$prefix/bin/devour" --version)
echo "$version"
expected="assets: $(cd "$prefix/share/devour/assets" && pwd -P)"
grep -qxF "$expected" <<<"$version" || fail "installed program uses another assets folder (wanted '$expected')"
number=$(sed -n '1s/^devour \([0-9][0-9.]*\) .*/\1/p' <<<"$version")
[[ -n "$number" ]] || fail "--version does not start with 'devour VERSION'"

# The software centre's entry: valid, beside the menu entry it names, newest release this one.
metainfo=$(echo "$prefix"/share/metainfo/*.metainfo.xml)
[[ -s "$metainfo" ]] || fail "no AppStream entry under share/metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused $metainfo"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli refused the install tree"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[[ "$release" == "$number" ]] || fail "the AppStream entry's newest release is '$release', the program's $number"
"$prefix/bin/devour" --headless --match 1 --autopilot --seed 3 --frames 120 \
  --data-dir "$work/data" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "headless run failed"; }
cat "$work/run.log"
grep -q '"frames":120' "$work/run.log" || fail "the headless run did not play its 120 frames"
# Nothing the game loads may be missing from the installed tree.
if grep -Ei "missing|not found|cannot (load|open)" "$work/run.log"; then
  fail "the installed program could not load some of its files"
fi

# The Debian package, built by CPack from this build into a folder of its own (its staging tree
# starts empty), as a packager would; lintian prints nothing for a clean one.
package_dir="$work/package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$package_dir" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the Debian package"; }
deb=$(echo "$package_dir"/devour_*.deb)
[[ -f "$deb" ]] || fail "cpack made no devour_*.deb in $package_dir"
[[ "$(dpkg-deb -f "$deb" Version)" == "$number" ]] || fail "the package's version is $(dpkg-deb -f "$deb" Version), the program's $number"
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/games/devour ./usr/share/man/man6/devour.6.gz ./usr/share/doc/devour/copyright \
            ./usr/share/doc/devour/changelog.gz ./usr/share/metainfo/ ./usr/share/devour/assets/Json/map0.json; do
  grep -qxF "$path" <<<"$contents" || fail "the package has no $path"
done
if grep -q '^\./usr/bin/' <<<"$contents"; then
  fail "the package puts files in /usr/bin; a game's program goes in /usr/games"
fi
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/devour.desktop |
  grep -qx 'Exec=/usr/games/devour' || fail "the package's menu entry does not start /usr/games/devour"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/devour/changelog.gz | gzip -dc |
  head -1 | grep -qF "devour ($number)" || fail "the package's changelog does not start with $number"
lintian --allow-root "$deb" >"$work/lintian.log" 2>&1 || true
if [[ -s "$work/lintian.log" ]]; then
  cat "$work/lintian.log" >&2
  fail "lintian has something to say about $deb"
fi
echo "install check: ok ($prefix, $deb)"
