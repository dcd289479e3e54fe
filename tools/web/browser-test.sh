#!/usr/bin/env bash
# The browser build's test in headless Chromium (Debian's package): installs chromium when it is
# missing and the pinned test driver (tools/web/browser-test/package-lock.json) into
# build-web/browser-test, then plays the site of tools/setup.sh web.
#   tools/web/browser-test.sh        screenshots and figures land in build-web/browser-test/out
set -euo pipefail
fail() { echo "browser-test: error: $*" >&2; exit 1; }
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WEB_BUILD="${DEVOUR_WEB_BUILD_DIR:-$ROOT/build-web}"
SITE="$WEB_BUILD/site"
WORK="$WEB_BUILD/browser-test"
[[ -f "$SITE/index.html" ]] || fail "no site in $SITE (tools/setup.sh web builds it)"

if ! command -v chromium >/dev/null && [[ -z "${CHROMIUM:-}" ]]; then
  echo "browser-test: installing chromium"
  SUDO=()
  [[ $(id -u) -eq 0 ]] || SUDO=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q && "${SUDO[@]}" apt-get install -y -q --no-install-recommends chromium ||
    fail "apt-get install chromium failed"
fi
command -v npm >/dev/null || fail "npm is missing (apt-get install npm)"

# The driver, pinned by the lock file; reinstalled only when the lock changes.
mkdir -p "$WORK"
src="$ROOT/tools/web/browser-test"
if ! cmp -s "$src/package-lock.json" "$WORK/package-lock.json" || [[ ! -d "$WORK/node_modules" ]]; then
  cp "$src/package.json" "$src/package-lock.json" "$WORK/"
  (cd "$WORK" && npm ci --no-audit --no-fund --ignore-scripts) || fail "npm ci of the test driver failed"
fi
# Run beside its node_modules (ES modules look for packages only upward from the script).
cp "$src/devour.test.mjs" "$ROOT/tools/web/serve.mjs" "$WORK/"
rm -rf "$WORK/out"
DEVOUR_REFERENCE="$src/reference" node "$WORK/devour.test.mjs" "$SITE" "$WORK/out"
