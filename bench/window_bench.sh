#!/usr/bin/env bash
# Frame rate, main-thread CPU and peak memory of each mode in the real window (Xvfb, whatever GL
# the machine has: Mesa's llvmpipe on a desktop without a GPU), plus the time to the first frame
# (the program's own firstFrameMs: from the top of main to the first frame swapped).
#
#   bench/window_bench.sh [options]
#     --bin PATH        the program (default build/src/app/devour)
#     --assets DIR      assets folder (default assets/; a tiled city for the map-size curve)
#     --modes LIST      comma-separated: classic, clear, level5, reward4 (a reward level);
#                       default classic, clear, level5
#     --frames N        frames per run (default 600)
#     --runs K          runs per mode; the figures are the medians (default 3)
#     --seed S          seed of every run (default 7)
#     --cpus LIST       pin the runs with taskset -c LIST (e.g. 0,1 for a two-core machine)
#     --window WxH      window size (default 540x960)
#     --counts          instead of timing: per mode, one run at a fixed frame time (--screenshot
#                       with --dt, so the same frames whatever the load) with Mesa's HUD dumping
#                       its counters: fragments per pixel, triangles and vertices shaded per
#                       frame, means over the run (a Gallium driver such as llvmpipe), and the
#                       program's own count of the world's fragments that passed the depth test
#     --fixed           time unpaced runs at a fixed frame time (--screenshot with --dt): every
#                       run draws the same frames as fast as it can, so two programs compare
#                       frame for frame
#     --against PATH    a second program, the "before": each round runs every mode with both,
#                       the one first that went second the round before, and each mode prints
#                       before -> after medians. This machine's speed can drift by a third
#                       within minutes; runs of one program after the other measure the drift.
#     --against-assets DIR
#                       the before program's assets (default: its own built-in folder)
#
# Prints one line per mode: fps, the main thread's CPU per frame (ours and the driver's work on
# our thread), the whole process's CPU per frame (the driver's own threads too), peak resident
# memory, draw calls, instances and triangles of the last frame, and the world's fragments
# shaded per pixel. The frame loop paces itself to 60 frames per second, so 60 is the ceiling:
# a mode that keeps up shows about 60.
#
# Mesa's ps-invocations counts every fragment the rasteriser covers, before the depth test: a
# scene drawn front to back and the same scene back to front give the same figure. The fragments
# really shaded are the ones that pass the depth test (an occlusion query round the world's
# draws, "worldFragmentsPerPixel" in the program's line, "shaded" here); drawing nearest first
# is what lowers that one.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$here/build/src/app/devour"
assets="$here/assets"
modes="classic,clear,level5"
frames=600
runs=3
seed=7
cpus=""
window="540x960"
counts=0
fixed=0
against=""
against_assets=""
while [ $# -gt 0 ]; do
    case "$1" in
        --bin) bin="$2"; shift 2 ;;
        --assets) assets="$2"; shift 2 ;;
        --modes) modes="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --cpus) cpus="$2"; shift 2 ;;
        --window) window="$2"; shift 2 ;;
        --counts) counts=1; shift ;;
        --fixed) fixed=1; shift ;;
        --against) against="$2"; shift 2 ;;
        --against-assets) against_assets="$2"; shift 2 ;;
        -h|--help) sed -n '2,39p' "$0"; exit 0 ;;
        *) echo "window_bench: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$bin" ] || { echo "window_bench: no program at $bin (build first)" >&2; exit 2; }
if [ -n "$against" ]; then
    [ -x "$against" ] || { echo "window_bench: no program at $against" >&2; exit 2; }
    [ "$counts" = 0 ] || { echo "window_bench: --against compares timed runs, not --counts" >&2; exit 2; }
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

# One run of PROGRAM ASSETS ARGS... (no --assets when ASSETS is empty): prints the program's
# JSON line with the peak resident memory added.
run_once() {
    local program="$1" folder="$2"
    shift 2
    local args=("$@")
    [ -n "$folder" ] && args=(--assets "$folder" "${args[@]}")
    [ "$fixed" = 1 ] && args+=(--dt 0.0166667 --screenshot "$work/shot.png")
    local data="$work/data.$RANDOM"
    mkdir -p "$data"
    local out="$work/out" timing="$work/time"
    "${pin[@]}" xvfb-run -a -s "-screen 0 1280x1280x24" /usr/bin/time -v -o "$timing" \
        "$program" --data-dir "$data" --window "$window" --mute --seed "$seed" \
        "${args[@]}" >"$out" 2>"$work/err" || {
        echo "window_bench: run failed: $program ${args[*]}" >&2
        tail -5 "$work/err" >&2
        return 1
    }
    rm -rf "$data"
    python3 - "$out" "$timing" <<'EOF'
import json, re, sys
line = [l for l in open(sys.argv[1]) if l.startswith("{")][-1]
j = json.loads(line)
t = open(sys.argv[2]).read()
j["peakMB"] = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", t).group(1)) / 1024
m = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([\d.]+)", t)
j["processWallSeconds"] = int(m.group(1) or 0) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
print(json.dumps(j))
EOF
}

median_report() {
    python3 - "$@" <<'EOF'
import json, statistics, sys
name, *lines = sys.argv[1:]
rows = [json.loads(l) for l in lines]
med = lambda k: statistics.median(r[k] for r in rows)
if "startup" in name:
    print(f"{name:10s} first frame drawn: {med('firstFrameMs'):7.1f} ms from the top of main "
          f"(process start to exit {med('processWallSeconds')*1000:.1f} ms)  "
          f"peak {med('peakMB'):6.1f} MB  ({len(rows)} runs)")
else:
    shaded = (f"  shaded {med('worldFragmentsPerPixel'):4.2f} fragments/pixel"
              if all("worldFragmentsPerPixel" in r for r in rows) else "")
    triangles = f"  triangles {int(med('triangles'))}" if all("triangles" in r for r in rows) else ""
    print(f"{name:10s} {med('fps'):6.1f} fps  main thread {med('mainThreadCpuMsPerFrame'):6.2f} ms/frame  "
          f"process {med('processCpuMsPerFrame'):6.2f} ms/frame  peak {med('peakMB'):6.1f} MB  "
          f"draws {int(med('drawCalls'))}  instances {int(med('instances'))}{triangles}{shaded}  "
          f"({len(rows)} runs)")
EOF
}

# NAME BEFORE_LINES... -- AFTER_LINES...: both programs' medians side by side.
compare_report() {
    python3 - "$@" <<'EOF'
import json, statistics, sys
name, *rest = sys.argv[1:]
cut = rest.index("--")
before, after = ([json.loads(l) for l in part] for part in (rest[:cut], rest[cut + 1:]))
med = lambda rows, k: statistics.median(r[k] for r in rows)
pair = lambda k, fmt: f"{fmt % med(before, k)} -> {fmt % med(after, k)}"
ratio = med(after, "fps") / med(before, "fps")
print(f"{name:10s} fps {pair('fps', '%.1f')} (x{ratio:.2f})  "
      f"main thread {pair('mainThreadCpuMsPerFrame', '%.2f')} ms/frame  "
      f"process {pair('processCpuMsPerFrame', '%.2f')} ms/frame  peak {pair('peakMB', '%.1f')} MB  "
      f"({len(before)} + {len(after)} runs)")
EOF
}

# One run at a fixed frame time with the driver's counters (per-frame averages over each quarter
# second) and its frame rate dumped; weighted by the frames of each sample, they give the mean
# per frame over the whole run, however fast it went.
count_once() {
    local dump="$work/hud.$RANDOM"
    mkdir -p "$dump/data"
    GALLIUM_HUD="ps-invocations,vs-invocations,primitives-generated,fps" GALLIUM_HUD_DUMP_DIR="$dump" \
        GALLIUM_HUD_PERIOD=0.25 "${pin[@]}" xvfb-run -a -s "-screen 0 1280x1280x24" \
        "$bin" --assets "$assets" --data-dir "$dump/data" --window "$window" --mute \
        --seed "$seed" "$@" --frames "$frames" --dt 0.0166667 --screenshot "$dump/shot.png" \
        >"$dump/line" 2>"$work/err" || {
        echo "window_bench: counting run failed: $*" >&2
        tail -5 "$work/err" >&2
        return 1
    }
    python3 - "$dump" "$window" <<'PY'
import json, sys
d, size = sys.argv[1], sys.argv[2]
w, h = (int(v) for v in size.split("x"))
def samples(name):
    return [float(x) for x in open(f"{d}/{name}").read().split()]
fps, ps, tris = samples("fps"), samples("ps_invocations"), samples("primitives_generated")
vs = samples("vs_invocations")
n = min(len(fps), len(ps), len(tris), len(vs))
frames = sum(fps[:n])
mean = lambda v: sum(a * b for a, b in zip(v[:n], fps[:n])) / frames
lines = [l for l in open(f"{d}/line") if l.startswith("{")]
own = json.loads(lines[-1]).get("worldFragmentsPerPixel") if lines else None
shaded = f"  shaded {own:5.2f}" if own is not None else ""
print(f"fragments/pixel {mean(ps) / (w * h):5.2f}{shaded}  triangles/frame {mean(tris):8.0f}  "
      f"vertices shaded/frame {mean(vs):8.0f}  ({n} samples)")
PY
    rm -rf "$dump"
}

how="paced, median of $runs"
[ "$fixed" = 1 ] && how="at a fixed frame time, unpaced, median of $runs"
[ "$counts" = 1 ] && how="at a fixed frame time, the driver's counters"
echo "# ${against:+$(basename "$against") -> }$(basename "$bin") at $window, $frames frames" \
    "$how, seed $seed${cpus:+, cpus $cpus}"
IFS=',' read -r -a list <<<"$modes"
for mode in "${list[@]}"; do
    case "$mode" in
        classic) args=(--match 1 --autopilot) ;;
        clear) args=(--match 2 --autopilot) ;;
        level5) args=(--match 3 --level 5 --autopilot) ;;
        reward4) args=(--match 3 --level 4 --autopilot) ;;
        *) echo "window_bench: unknown mode $mode" >&2; exit 2 ;;
    esac
    if [ "$counts" = 1 ]; then
        printf '%-10s %s\n' "$mode" "$(count_once "${args[@]}")"
        continue
    fi
    results=()
    if [ -z "$against" ]; then
        for _ in $(seq "$runs"); do
            results+=("$(run_once "$bin" "$assets" "${args[@]}" --frames "$frames")")
        done
        median_report "$mode" "${results[@]}"
        continue
    fi
    befores=()
    for round in $(seq "$runs"); do
        if [ $((round % 2)) = 1 ]; then
            befores+=("$(run_once "$against" "$against_assets" "${args[@]}" --frames "$frames")")
            results+=("$(run_once "$bin" "$assets" "${args[@]}" --frames "$frames")")
        else
            results+=("$(run_once "$bin" "$assets" "${args[@]}" --frames "$frames")")
            befores+=("$(run_once "$against" "$against_assets" "${args[@]}" --frames "$frames")")
        fi
    done
    compare_report "$mode" "${befores[@]}" -- "${results[@]}"
done
# The time to the first frame is one program's figure, paced.
[ "$counts" = 1 ] || [ -n "$against" ] || [ "$fixed" = 1 ] && exit 0
results=()
for _ in $(seq "$runs"); do
    results+=("$(run_once "$bin" "$assets" --frames 1)")
done
median_report "startup" "${results[@]}"
