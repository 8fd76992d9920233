#!/usr/bin/env bash
# Start-up benchmark: wall time from launch to the first frame shown (the program quits right after it)
# and peak memory (resident set, /usr/bin/time -v), of `pomrit --bench-first-frame` against bench/tools/bare_window, a
# bare SDL2 program that opens the same window with the same renderer and draws one frame.
# Goals: the game within 1.3x the bare program's time and 1.5x its peak memory, fonts loaded.
#
# Usage: bench/startup.sh [build-dir] [runs]   (starts its own X server with xvfb-run when there is none)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-15}

if [[ -z "${DISPLAY:-}" && -z "${POMRIT_BENCH_XVFB:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "startup.sh: no DISPLAY and no xvfb-run" >&2; exit 1; }
  POMRIT_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$runs"
fi

game=$build/pomrit
bare=$build/bench/tools/bare_window
for program in "$game" "$bare"; do
  [[ -x "$program" ]] || { echo "startup.sh: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}  # no sound card needed; the same mixer work is done

# One run: prints "first-frame-ms whole-run-ms peak-kilobytes". Both programs print the wall-clock time
# at which their first frame was presented ("first-frame-ns N"); the time after it (tearing down) is
# counted only in the whole run.
run_once() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/time" "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }
  end=$(date +%s%N)
  local shown kb
  shown=$(awk '/^first-frame-ns / {print $2}' "$work/out")
  [[ -n "$shown" ]] || { echo "startup.sh: $1 printed no first-frame-ns line" >&2; cat "$work/out" >&2; return 1; }
  kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time")
  echo "$(((shown - start) / 1000)) $(((end - start) / 1000)) $kb"
}

# Medians of the runs: prints "first-frame-ms whole-run-ms peak-megabytes".
measure() {
  : >"$work/runs"
  for ((i = 0; i < runs; i++)); do run_once "$@" >>"$work/runs"; done
  for column in 1 2; do
    sort -n -k$column "$work/runs" | awk -v c=$column '{v[NR] = $c} END {printf "%.1f ", v[int((NR + 1) / 2)] / 1000}'
  done
  sort -n -k3 "$work/runs" | awk '{v[NR] = $3} END {printf "%.1f\n", v[int((NR + 1) / 2)] / 1024}'
}

run_once "$game" --bench-first-frame --data-dir "$work/data" >/dev/null  # warm the file cache
run_once "$bare" >/dev/null
read -r game_ms game_run game_mb < <(measure "$game" --bench-first-frame --data-dir "$work/data")
read -r bare_ms bare_run bare_mb < <(measure "$bare")

printf '%-28s %14s %12s %9s\n' "program (median of $runs)" "first frame ms" "whole run ms" "peak MB"
printf '%-28s %14s %12s %9s\n' "bare SDL2 window" "$bare_ms" "$bare_run" "$bare_mb"
printf '%-28s %14s %12s %9s\n' "pomrit --bench-first-frame" "$game_ms" "$game_run" "$game_mb"
awk -v gt="$game_ms" -v bt="$bare_ms" -v gm="$game_mb" -v bm="$bare_mb" 'BEGIN {
  printf "ratio: start %.2fx (goal <= 1.3x), peak memory %.2fx (goal <= 1.5x)\n", gt / bt, gm / bm
}'
