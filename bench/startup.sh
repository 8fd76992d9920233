#!/usr/bin/env bash
# Start-up benchmark: wall time from launch to the first frame shown (the program quits right after it)
# and peak memory (resident set), of `pomrit --bench-first-frame` against bench/tools/bare_window, a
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

# One run: prints "milliseconds peak-kilobytes".
run_once() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -v -o "$work/time" "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; return 1; }
  end=$(date +%s%N)
  local kb
  kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time")
  echo "$(((end - start) / 1000)) $kb"
}

# Median of the runs: prints "milliseconds peak-megabytes".
measure() {
  : >"$work/runs"
  for ((i = 0; i < runs; i++)); do run_once "$@" >>"$work/runs"; done
  sort -n -k1 "$work/runs" | awk '{t[NR] = $1} END {printf "%.1f ", t[int((NR + 1) / 2)] / 1000}'
  sort -n -k2 "$work/runs" | awk '{m[NR] = $2} END {printf "%.1f\n", m[int((NR + 1) / 2)] / 1024}'
}

run_once "$game" --bench-first-frame --data-dir "$work/data" >/dev/null  # warm the file cache
run_once "$bare" >/dev/null
read -r game_ms game_mb < <(measure "$game" --bench-first-frame --data-dir "$work/data")
read -r bare_ms bare_mb < <(measure "$bare")

printf '%-28s %10s %12s\n' "program (median of $runs)" "start ms" "peak MB"
printf '%-28s %10s %12s\n' "bare SDL2 window" "$bare_ms" "$bare_mb"
printf '%-28s %10s %12s\n' "pomrit --bench-first-frame" "$game_ms" "$game_mb"
awk -v gt="$game_ms" -v bt="$bare_ms" -v gm="$game_mb" -v bm="$bare_mb" 'BEGIN {
  printf "ratio: start %.2fx (goal <= 1.3x), peak memory %.2fx (goal <= 1.5x)\n", gt / bt, gm / bm
}'
