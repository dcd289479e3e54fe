#!/usr/bin/env bash
# The include graph is the architecture: app -> platform -> engine, app -> game -> engine.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
status=0
check() {
    local dir="$1" pattern="$2" why="$3"
    if [[ -d "$ROOT/src/$dir" ]]; then
        if grep -rnE "$pattern" "$ROOT/src/$dir" --include='*.h' --include='*.cpp'; then
            echo "layering: $why" >&2
            status=1
        fi
    fi
}
check engine '#include *[<"](game|platform|app)/|#include *[<"](SDL|GL/|GLES3/|epoxy/|emscripten)' "the engine includes only itself and libraries"
check game '#include *[<"](platform|app)/|#include *[<"](SDL|GL/|GLES3/|epoxy/|emscripten)' "the game never includes platform, app, SDL or GL headers"
# Inside the game: the HUD is fed by the match through setters and never reaches back into it;
# the screens take their colours from the palette, not from the builders' kits.
check game/hud '#include *[<"]game/(match|scene)/' "the HUD never includes the match or the scene code"
check game/screens '#include *[<"]game/scene/' "the screens never include the scene code"
check platform '#include *[<"](game|app)/' "the platform never includes game or app headers"
if grep -rnE '#include *"\.\./' "$ROOT/src" "$ROOT/tests" "$ROOT/bench" --include='*.h' --include='*.cpp'; then
    echo "layering: includes are written relative to src/, never with .." >&2
    status=1
fi
exit $status
