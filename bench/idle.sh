#!/usr/bin/env bash
# Idle benchmark: the CPU a window takes while nothing happens. `pomrit` sits on its title for SECONDS
# (then gets SIGTERM, which closes it as the window's close button would) against `bare_window --loop`,
# which clears and presents at 60 frames a second for as long. CPU is user + system time over wall
# time (/usr/bin/time; timeout exits 124, which is expected), the median of RUNS alternate runs. Goal: the game within 2x the bare loop.
#
# Usage: bench/idle.sh [build-dir] [seconds] [runs]   (POMRIT=path measures another game binary;
# SDL_RENDER_DRIVER=software measures the software renderer; BEFORE=path/to/an/older/pomrit runs that game
# too, in the same rounds; xvfb-run is used when there is no DISPLAY)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-10}
runs=${3:-3}

if [[ -z "${DISPLAY:-}" && -z "${POMRIT_BENCH_XVFB:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "idle.sh: no DISPLAY and no xvfb-run" >&2; exit 1; }
  POMRIT_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$seconds" "$runs"
fi

game=${POMRIT:-$build/pomrit}
bare=$build/bench/tools/bare_window
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Prints the CPU percentage of one run of the command.
cpu_once() {
  /usr/bin/time -f "%U %S %e" -o "$work/time" "$@" >/dev/null 2>&1 || true
  tail -n1 "$work/time" | awk '{printf "%.1f\n", ($1 + $2) * 100 / ($3 > 0 ? $3 : 1)}'
}

before=${BEFORE:-}
: >"$work/game"
: >"$work/bare"
: >"$work/before"
for ((i = 0; i < runs; i++)); do
  cpu_once timeout -s TERM "$seconds" "$game" --data-dir "$work/data" >>"$work/game"
  cpu_once "$bare" --loop "$seconds" >>"$work/bare"
  [[ -n "$before" ]] && cpu_once timeout -s TERM "$seconds" "$before" --data-dir "$work/data-before" >>"$work/before"
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
g=$(median "$work/game")
b=$(median "$work/bare")
awk -v g="$g" -v b="$b" -v s="$seconds" -v r="${SDL_RENDER_DRIVER:-default}" 'BEGIN {
  printf "idle %ss, renderer %s: pomrit %.1f%% CPU, bare loop %.1f%% CPU, ratio %.2fx (goal <= 2x)\n", s, r, g, b, g / (b > 0 ? b : 1)
}'
if [[ -n "$before" ]]; then
  awk -v g="$(median "$work/before")" -v b="$b" 'BEGIN {
    printf "before: pomrit %.1f%% CPU, ratio %.2fx\n", g, g / (b > 0 ? b : 1)
  }'
fi
