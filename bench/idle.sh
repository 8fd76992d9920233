#!/usr/bin/env bash
# Idle benchmark: the CPU a window takes while nothing happens. `pomrit` sits on each scene at rest for
# SECONDS (the window opened on it with --scene; then SIGTERM, which closes it as the window's close
# button would) against `bare_window --loop`, which clears and presents at 60 frames a second for as long.
# CPU is user + system time over wall time (/usr/bin/time; timeout exits 124, which is expected), the
# median of RUNS rounds; each round runs the bare loop and every scene once, in an order shuffled afresh.
# Goal: every scene within 2x the bare loop.
#
# Usage: bench/idle.sh [build-dir] [seconds] [runs]   (POMRIT=path measures another game binary;
# SCENES="TitleScene GameScene20" measures only those (default: the title and the twenty stages);
# SDL_RENDER_DRIVER=software measures the software renderer; BEFORE=path/to/an/older/pomrit runs that game
# too, in the same rounds (it must know --scene); xvfb-run is used when there is no DISPLAY)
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
scenes=${SCENES:-TitleScene $(for n in $(seq 1 20); do printf 'GameScene%s ' "$n"; done)}
before=${BEFORE:-}

# Prints the CPU percentage of one run of the command.
cpu_once() {
  /usr/bin/time -f "%U %S %e" -o "$work/time" "$@" >/dev/null 2>&1 || true
  tail -n1 "$work/time" | awk '{printf "%.1f\n", ($1 + $2) * 100 / ($3 > 0 ? $3 : 1)}'
}

jobs=bare
for scene in $scenes; do
  jobs+=" game:$scene"
  [[ -n "$before" ]] && jobs+=" before:$scene"
done
for ((i = 0; i < runs; i++)); do
  for job in $(printf '%s\n' $jobs | shuf); do
    case $job in
      bare) cpu_once "$bare" --loop "$seconds" >>"$work/bare" ;;
      game:*) cpu_once timeout -s TERM "$seconds" "$game" --data-dir "$work/data" --scene "${job#game:}" \
        >>"$work/game-${job#game:}" ;;
      before:*) cpu_once timeout -s TERM "$seconds" "$before" --data-dir "$work/data-before" --scene "${job#before:}" \
        >>"$work/before-${job#before:}" ;;
    esac
  done
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
b=$(median "$work/bare")
printf 'idle %ss, renderer %s, median of %s rounds; bare loop %.1f%% CPU\n' "$seconds" "${SDL_RENDER_DRIVER:-default}" "$runs" "$b"
printf '%-14s %9s %9s%s\n' scene "CPU %" ratio "${before:+   before CPU %  ratio}"
for scene in $scenes; do
  g=$(median "$work/game-$scene")
  line=$(awk -v g="$g" -v b="$b" 'BEGIN {printf "%9.1f %8.2fx", g, g / (b > 0 ? b : 1)}')
  if [[ -n "$before" ]]; then
    line+=$(awk -v g="$(median "$work/before-$scene")" -v b="$b" 'BEGIN {printf " %14.1f %6.2fx", g, g / (b > 0 ? b : 1)}')
  fi
  printf '%-14s %s\n' "$scene" "$line"
done
echo "goal: every scene within 2x the bare loop"
