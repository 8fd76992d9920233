#!/usr/bin/env bash
# Before and after, side by side: every figure of the performance table for two builds of the game, in
# rounds whose jobs (each figure of each build, and the bare SDL2 peers) run in an order shuffled afresh
# each round, so that whatever else the machine is doing falls on both alike.
#
#   start       launch to first frame, whole run and peak memory of `pomrit --bench-first-frame`, against
#               bench/tools/bare_window (as bench/startup.sh measures them)
#   unfocused   the window's CPU while another window has the focus over it, then after that one closed
#   idle        the window's CPU at rest on the title and on each stage, against `bare_window --loop`
#               (as bench/idle.sh measures it)
#   headless    `pomrit --bench`: each scene's frames; the after build's stages also left alone, so that
#               the idle frames compare with a build whose bench did not play the stages' scripts
#   engine      bench_engine_bench: destroys on different frames, the lookup of the first of many roots
#   firstdraw   bench_draw_bench: each scene's first frame after a scene change
# and, once each (they count instructions, which no load changes), callgrind's instructions a headless
# idle frame of stages six and ten.
#
# Usage: bench/compare.sh BEFORE-BUILD AFTER-BUILD [rounds] [idle-seconds]
#   (each build dir holds pomrit, bench/bench_engine_bench, bench/bench_draw_bench and
#   bench/tools/bare_window; OUT=dir keeps the raw figures there; ONLY="start idle" runs only those jobs;
#   START_REPEAT launches of each program a round (5); FIRSTDRAW_ROUNDS of the rounds time the first
#   draws (all), on the software renderer and, for the after build, on OpenGL (FIRSTDRAW_FILTER picks
#   the scenes: a benchmark filter); starts its own X server with xvfb-run when
#   there is none)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 2 ]] || { awk 'NR > 1 && /^set -euo/ {exit} NR > 1' "$0" >&2; exit 2; }
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
rounds=${3:-3}
seconds=${4:-3}

if [[ -z "${DISPLAY:-}" && -z "${POMRIT_BENCH_XVFB:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "compare.sh: no DISPLAY and no xvfb-run" >&2; exit 1; }
  POMRIT_BENCH_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$before" "$after" "$rounds" "$seconds"
fi

out=${OUT:-$(mktemp -d)}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
bare=$after/bench/tools/bare_window
for f in "$before/pomrit" "$after/pomrit" "$bare"; do
  [[ -x "$f" ]] || { echo "compare.sh: $f is not built" >&2; exit 1; }
done
only=${ONLY:-start unfocused idle headless engine firstdraw}
wants() { [[ " $only " == *" $1 "* ]]; }
scenes="TitleScene $(for n in $(seq 1 20); do printf 'GameScene%s ' "$n"; done)"

# --- one job each -------------------------------------------------------------------------------
# "first-frame-ms whole-run-ms peak-kilobytes" of one launch.
start_once() {
  local begin end shown kb
  begin=$(date +%s%N)
  /usr/bin/time -v -o "$work/time" "$@" >"$work/start-out" 2>&1 || { cat "$work/start-out" >&2; return 1; }
  end=$(date +%s%N)
  shown=$(awk '/^first-frame-ns / {print $2}' "$work/start-out")
  kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time")
  awk -v s="$shown" -v b="$begin" -v e="$end" -v k="$kb" 'BEGIN {printf "%.2f %.2f %d\n", (s - b) / 1e6, (e - b) / 1e6, k}'
}

# The window's CPU (percent of a core) over 3 s with a bare window focused over it, then over 3 s after
# that window closed: "covered after".
unfocused_once() {
  local game=$1 data pid gwin bpid bwin a b covered
  data=$(mktemp -d)
  "$game" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  gwin=$(xdotool search --pid "$pid" 2>/dev/null | tail -n1)
  xdotool windowfocus "$gwin" 2>/dev/null || true
  sleep 0.5
  "$bare" --loop 8 >/dev/null 2>&1 &
  bpid=$!
  sleep 1.5
  bwin=$(xdotool search --pid "$bpid" 2>/dev/null | tail -n1)
  xdotool windowfocus "$bwin" 2>/dev/null || true
  xdotool mousemove --window "$gwin" 50 50 2>/dev/null || true
  sleep 0.5
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  a=$(ticks); sleep 3; b=$(ticks)
  covered=$(awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (b - a) * 100 / (3 * hz)}')
  kill "$bpid" 2>/dev/null || true
  wait "$bpid" 2>/dev/null || true
  sleep 0.5
  a=$(ticks); sleep 3; b=$(ticks)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
  echo "$covered $(awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (b - a) * 100 / (3 * hz)}')"
}

# CPU percent of one run of the command (user + system over wall).
cpu_once() {
  /usr/bin/time -f "%U %S %e" -o "$work/cpu" "$@" >/dev/null 2>&1 || true
  tail -n1 "$work/cpu" | awk '{printf "%.1f\n", ($1 + $2) * 100 / ($3 > 0 ? $3 : 1)}'
}

run_job() {
  local job=$1 side build
  side=${job#*:}
  side=${side%%:*}
  [[ $side == before ]] && build=$before || build=$after
  case $job in
    start:bare*) start_once "$bare" >>"$out/start-bare" ;;
    start:*) start_once "$build/pomrit" --bench-first-frame --data-dir "$work/data-$side" >>"$out/start-$side" ;;
    # A draw bench that cannot draw on OpenGL (POMRIT_DRAW_BENCH_GL) draws on the software renderer: the
    # label of its figures says which.
    unfocused:*) unfocused_once "$build/pomrit" >>"$out/unfocused-$side" ;;
    idle:bare) cpu_once "$bare" --loop "$seconds" >>"$out/idle-bare" ;;
    idle:*:*)
      local scene=${job##*:}
      cpu_once timeout -s TERM "$seconds" "$build/pomrit" --data-dir "$work/data-$side" --scene "$scene" \
        >>"$out/idle-$side-$scene"
      ;;
    headless:before) "$build/pomrit" --bench >"$out/headless-before-$round.txt" ;;
    headless:after)
      "$build/pomrit" --bench >"$out/headless-after-$round.txt"
      "$build/pomrit" --bench --scripts "$work/no-scripts" >"$out/headless-after-alone-$round.txt"
      ;;
    engine:*)
      "$build/bench/bench_engine_bench" --benchmark_filter='Destroy|FindFirst' --benchmark_format=json \
        2>/dev/null >"$out/engine-$side-$round.json"
      ;;
    firstdraw:*)
      "$build/bench/bench_draw_bench" --benchmark_filter="${FIRSTDRAW_FILTER:-FirstDraw}" \
        --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null >"$out/firstdraw-$side-$round.json"
      ;;
    firstdraw-gl:*)
      POMRIT_DRAW_BENCH_GL=1 "$build/bench/bench_draw_bench" --benchmark_filter="${FIRSTDRAW_FILTER:-FirstDraw}" \
        --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null >"$out/firstdraw-gl-$side-$round.json"
      ;;
  esac
}

jobs=""
if wants start; then
  # Launches are short and noisy: several of each a round.
  for ((i = 1; i <= ${START_REPEAT:-5}; i++)); do jobs+=" start:bare#$i start:before#$i start:after#$i"; done
fi
wants unfocused && jobs+=" unfocused:before unfocused:after"
if wants idle; then
  jobs+=" idle:bare"
  for scene in $scenes; do jobs+=" idle:before:$scene idle:after:$scene"; done
fi
wants headless && jobs+=" headless:before headless:after"
wants engine && jobs+=" engine:before engine:after"
# The first draws take minutes a run: FIRSTDRAW_ROUNDS of the rounds have them.
firstdraw_jobs=""
wants firstdraw && firstdraw_jobs=" firstdraw:before firstdraw:after firstdraw-gl:after"

{
  echo "cores: $(nproc); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "before: $before ($("$before/pomrit" --version))"
  echo "after:  $after ($("$after/pomrit" --version))"
} | tee "$out/machine"
for ((round = 1; round <= rounds; round++)); do
  round_jobs=$jobs
  ((round <= ${FIRSTDRAW_ROUNDS:-$rounds})) && round_jobs+=$firstdraw_jobs
  for job in $(printf '%s\n' $round_jobs | shuf); do run_job "${job%%#*}"; done
  echo "round $round done at $(date +%H:%M:%S), load average $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$out/machine"
done

# Instructions a headless idle frame: 3660 frames less 60 frames of the stage, left alone, in each build.
if wants headless && command -v valgrind >/dev/null; then
  for side in before after; do
    [[ $side == before ]] && build=$before || build=$after
    for stage in 6 10; do
      counts=()
      for frames in 60 3660; do
        printf 'goto GameScene%s\nframes %s\n' "$stage" "$frames" >"$work/idle.txt"
        valgrind --tool=callgrind --callgrind-out-file="$work/cg" --toggle-collect='engine::Engine::RunFrame()' \
          "$build/pomrit" --headless --script "$work/idle.txt" --data-dir "$work/cg-data" >/dev/null 2>"$work/cg-log"
        counts+=("$(awk '/Collected :/ {print $4}' "$work/cg-log")")
      done
      echo "$side GameScene$stage $(( (counts[1] - counts[0]) / 3600 ))" >>"$out/instructions"
    done
  done
fi

# --- the table ------------------------------------------------------------------------------------
median() { sort -n | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print "nan"}'; }
col() { awk -v c="$2" '{print $c}' "$1" | median; }
echo
echo "medians of $rounds rounds"
if wants start; then
  for side in bare before after; do
    printf 'start %-7s first frame %8.1f ms  whole run %8.1f ms  peak %7.1f MB\n' "$side" \
      "$(col "$out/start-$side" 1)" "$(col "$out/start-$side" 2)" "$(awk -v k="$(col "$out/start-$side" 3)" 'BEGIN {print k / 1024}')"
  done
  for side in before after; do
    awk -v s="$(col "$out/start-$side" 1)" -v bs="$(col "$out/start-bare" 1)" -v m="$(col "$out/start-$side" 3)" \
      -v bm="$(col "$out/start-bare" 3)" -v n="$side" 'BEGIN {printf "start %-7s vs bare: first frame %.2fx, peak memory %.2fx\n", n, s / bs, m / bm}'
  done
fi
if wants unfocused; then
  for side in before after; do
    printf 'unfocused %-7s covered %5.1f%% CPU, after it closed %5.1f%% CPU\n' "$side" \
      "$(col "$out/unfocused-$side" 1)" "$(col "$out/unfocused-$side" 2)"
  done
fi
if wants idle; then
  b=$(median <"$out/idle-bare")
  printf 'idle %ss, bare loop %.1f%% CPU\n%-14s %12s %12s\n' "$seconds" "$b" scene "before" "after"
  for scene in $scenes; do
    awk -v g="$(median <"$out/idle-before-$scene")" -v a="$(median <"$out/idle-after-$scene")" -v b="$b" -v s="$scene" \
      'BEGIN {printf "%-14s %5.1f %5.2fx %5.1f %5.2fx\n", s, g, g / b, a, a / b}'
  done
fi
if wants headless; then
  # Column 5 is the median second, 6 the busiest, per frame (us).
  row() { awk -v s="$2" -v c="$3" '$1 == s && !seen++ {print $c}' "$1"; }
  for scene in GameScene6 GameScene10; do
    printf 'headless idle %-12s before %6s us  after %6s us\n' "$scene" \
      "$(for f in "$out"/headless-before-*.txt; do row "$f" "$scene" 5; done | median)" \
      "$(for f in "$out"/headless-after-alone-*.txt; do row "$f" "$scene" 5; done | median)"
  done
  [[ -f "$out/instructions" ]] && sed 's/^/instructions a frame: /' "$out/instructions"
  worst() { awk '/^worst median/ {gsub(/,/, ""); print $3, $7}' "$1"; }
  for side in before after; do
    printf 'pomrit --bench %-7s worst median %s us, busiest second %s us\n' "$side" \
      "$(for f in "$out"/headless-$side-[0-9]*.txt; do worst "$f" | cut -d' ' -f1; done | median)" \
      "$(for f in "$out"/headless-$side-[0-9]*.txt; do worst "$f" | cut -d' ' -f2; done | median)"
  done
fi
# Google Benchmark's JSON: per benchmark, the median over the rounds of its CPU time (engine) or wall
# time (first draw: what the player waits, the rasterising threads included), in its own unit.
bench_medians() {
  python3 - "$1" "$2" "$@" <<'PY'
import json, statistics, sys, glob
field, pattern = sys.argv[1], sys.argv[2]
runs = {}
for path in sorted(glob.glob(pattern)):
    try:
        data = json.load(open(path))
    except ValueError:
        continue
    for b in data.get("benchmarks", []):
        name = b["name"].split("/iterations:")[0]
        runs.setdefault(name, []).append((b[field], b["time_unit"], b.get("per_object"), b.get("main_ms"),
                                          b.get("label", "")))
for name, values in runs.items():
    t = statistics.median(v[0] for v in values)
    per = [v[2] for v in values if v[2] is not None]
    main = [v[3] for v in values if v[3] is not None]
    extra = "  per object %.3f us" % (statistics.median(per) * 1e6) if per else ""
    extra += "  drawing thread %.2f ms" % statistics.median(main) if main else ""
    extra += "  " + values[0][4] if values[0][4] else ""
    print("%-34s %10.3f %s%s" % (name, t, values[0][1], extra))
PY
}
if wants engine; then
  for side in before after; do
    bench_medians cpu_time "$out/engine-$side-*.json" | sed "s/^/engine $side (cpu) /"
  done
fi
if wants firstdraw; then
  for kind in firstdraw firstdraw-gl; do
    for side in before after; do
      compgen -G "$out/$kind-$side-*.json" >/dev/null || continue
      bench_medians real_time "$out/$kind-$side-*.json" | sort -k2,2n >"$out/$kind-$side-medians"
      sed "s/^/$kind $side (wall) /" "$out/$kind-$side-medians"
      printf '%s %-7s scenes over 16 ms: %s of %s\n' "$kind" "$side" \
        "$(awk '$2 > 16' "$out/$kind-$side-medians" | wc -l)" "$(wc -l <"$out/$kind-$side-medians")"
    done
  done
fi
cut -d' ' -f1-3 /proc/loadavg | sed 's/^/load average at the end: /'
echo "raw figures in $out"
