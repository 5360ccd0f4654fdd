#!/usr/bin/env bash
# Drawing the demo city as a player sees it: the game in a 1024 x 768 window
# under Xvfb and Mesa llvmpipe, the autopilot driving the demo route with
# traffic, the chase camera, the demo's settings (config.ini). Prints the CPU time of a frame (the game's
# process, every thread: the rasteriser's included), found as the difference
# between a run of N+1 frames and a run of one frame, so start-up and loading
# drop out. Repeats R times and prints each figure and the median.
#
#   bench/render-city.sh [--frames N] [--repeat R] [--route FILE.rs1]
#                        [--camera NAME] [--size WxH] [--set S.K=V]...
#                        [--build DIR]
#
# Defaults: 600 frames, 3 repeats, the map's own route (4:33, before dawn:
# lamps lit), GLCamera1, 1024x768, build/. The game's time of day comes from
# the route's start; --set passes settings on (--set Graphics.Fog=1).
# Measure on an idle machine: other processes share the caches.
set -euo pipefail
cd "$(dirname "$0")/.."
frames=600 repeat=3 route="" camera=GLCamera1 size=1024x768 build=build
sets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames="$2"; shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --route) route="$2"; shift 2 ;;
    --set) sets+=(--set "$2"); shift 2 ;;
    --camera) camera="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "render-city.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
game="$PWD/$build/game"
[ -x "$game/zwolta" ] || { echo "render-city.sh: no $game/zwolta (build first)" >&2; exit 2; }
work=$(mktemp -d /tmp/zw-render-city-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$game"/. "$work"/
[ -z "$route" ] || sets+=(--set "Launcher.cbxRoute=$route")

# CPU seconds (user + system, children included) of one run of $1 frames.
cpu_of() {
  local t
  t=$( { LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -f "%U %S" \
           "$work/zwolta" --autopilot --windowed --sound null --set Graphics.Resolution="$size" \
           --frames "$1" --dt 0.0166667 --seed 1 --clock 12:00:00 --camera "$camera" "${sets[@]}" \
           >/dev/null 2>"$work/err"; } \
         ; tail -1 "$work/err")
  echo "$t" | awk '{print $1 + $2}'
}

figures=()
for ((i = 0; i < repeat; ++i)); do
  one=$(cpu_of 1)
  many=$(cpu_of $((frames + 1)))
  f=$(awk -v a="$one" -v b="$many" -v n="$frames" 'BEGIN {printf "%.1f", (b - a) * 1000 / n}')
  figures+=("$f")
  echo "run $((i + 1)): $f ms CPU a frame"
done
median=$(printf '%s\n' "${figures[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
echo "median: $median ms CPU a frame ($size, $frames frames, camera $camera${route:+, route $route}${sets:+, ${sets[*]}})"
