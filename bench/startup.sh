#!/usr/bin/env bash
# Start-up benchmark: wall time from launch to the first frame shown, wall time of the whole process
# (launch to exit: the program quits right after that frame) and peak memory (resident set, /usr/bin/time
# -v), of `pomrit --bench-first-frame` against bench/tools/bare_window, a bare SDL2 program that opens the
# same window with the same renderer and draws one frame. Every round runs each program once, in an
# order shuffled afresh each round: a program that always ran right after another would find the caches
# as that one left them, and whatever else the machine is doing must fall on all of them alike.
# Goals: start within 1.1x the bare program, the whole run within 1.2x, peak memory within 1.25x. It also
# counts the libraries each program links.
# The bare program is also run with `--picture` (one small blended picture on its frame), to show apart
# what the renderer's first textured draw costs: on a software GL driver (llvmpipe) that is a shader
# compile and some 13 MB of the compiler's pages, which any game that shows a picture pays.
#
# Usage: bench/startup.sh [build-dir] [runs]   (starts its own X server with xvfb-run when there is none;
# BEFORE=path/to/an/older/pomrit runs that game too, in the same rounds, to set a change beside what it was)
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

# Medians of column c of a runs file.
median() {
  sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {print v[int((NR + 1) / 2)]}'
}

before=${BEFORE:-}
[[ -z "$before" || -x "$before" ]] || { echo "startup.sh: BEFORE=$before is not a program" >&2; exit 1; }
run_once "$game" --bench-first-frame --data-dir "$work/data" >/dev/null  # warm the file cache
run_once "$bare" >/dev/null
run_once "$bare" --picture >/dev/null
[[ -n "$before" ]] && run_once "$before" --bench-first-frame --data-dir "$work/data-before" >/dev/null
: >"$work/game"
: >"$work/bare"
: >"$work/picture"
: >"$work/before"
who_all="game bare picture${before:+ before}"
for ((i = 0; i < runs; i++)); do
  for who in $(printf '%s\n' $who_all | shuf); do
    case $who in
      game) run_once "$game" --bench-first-frame --data-dir "$work/data" >>"$work/game" ;;
      bare) run_once "$bare" >>"$work/bare" ;;
      picture) run_once "$bare" --picture >>"$work/picture" ;;
      before) run_once "$before" --bench-first-frame --data-dir "$work/data-before" >>"$work/before" ;;
    esac
  done
done

printf '%-28s %14s %12s %9s\n' "program (median of $runs)" "first frame ms" "whole run ms" "peak MB"
for who in bare picture game ${before:+before}; do
  name="bare SDL2 window"
  [[ $who == picture ]] && name="bare window, one picture"
  [[ $who == game ]] && name="pomrit --bench-first-frame"
  [[ $who == before ]] && name="before: $(basename "$before")"
  awk -v n="$name" -v s="$(median "$work/$who" 1)" -v w="$(median "$work/$who" 2)" -v m="$(median "$work/$who" 3)" \
    'BEGIN {printf "%-28s %14.1f %12.1f %9.1f\n", n, s / 1000, w / 1000, m / 1024}'
done
# Libraries the dynamic linker loads before main (each is opened, mapped and relocated at every start;
# the GL driver that both programs open later is not counted).
libraries() { ldd "$1" | grep -c '=> /'; }
echo "libraries linked at start: game $(libraries "$game"), bare window $(libraries "$bare")${before:+, before $(libraries "$before")}"
# Each run's start beside the bare run of its round: the worst pair says whether every run meets the goal.
paste -d' ' "$work/game" "$work/bare" | awk '{r = $1 / $4; if (NR == 1 || r > worst) worst = r; if (NR == 1 || r < best) best = r}
  END {printf "start ratio per run: %.2fx to %.2fx\n", best, worst}'
awk -v gs="$(median "$work/game" 1)" -v bs="$(median "$work/bare" 1)" -v gw="$(median "$work/game" 2)" \
  -v bw="$(median "$work/bare" 2)" -v gm="$(median "$work/game" 3)" -v bm="$(median "$work/bare" 3)" 'BEGIN {
  printf "ratio: start %.2fx (goal <= 1.1x), whole run %.2fx (goal <= 1.2x), peak memory %.2fx (goal <= 1.25x)\n",
    gs / bs, gw / bw, gm / bm
}'
# What the game adds to the least a game draws.
awk -v gs="$(median "$work/game" 1)" -v bs="$(median "$work/picture" 1)" -v gw="$(median "$work/game" 2)" \
  -v bw="$(median "$work/picture" 2)" -v gm="$(median "$work/game" 3)" -v bm="$(median "$work/picture" 3)" 'BEGIN {
  printf "against the bare window with one picture: start %.2fx, whole run %.2fx, peak memory %.2fx\n",
    gs / bs, gw / bw, gm / bm
}'
# The older game's figures, beside the bare runs of the same rounds.
if [[ -n "$before" ]]; then
  paste -d' ' "$work/before" "$work/bare" | awk '{r = $1 / $4; if (NR == 1 || r > worst) worst = r; if (NR == 1 || r < best) best = r}
    END {printf "before: start ratio per run: %.2fx to %.2fx\n", best, worst}'
  awk -v gs="$(median "$work/before" 1)" -v bs="$(median "$work/bare" 1)" -v gw="$(median "$work/before" 2)" \
    -v bw="$(median "$work/bare" 2)" -v gm="$(median "$work/before" 3)" -v bm="$(median "$work/bare" 3)" 'BEGIN {
    printf "before: ratio: start %.2fx, whole run %.2fx, peak memory %.2fx\n", gs / bs, gw / bw, gm / bm
  }'
fi
