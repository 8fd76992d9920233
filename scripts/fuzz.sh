#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, libFuzzer with clang, ASan and UBSan) into build-fuzz/ and runs each for
# a while on a copy of its seed corpus. Usage: scripts/fuzz.sh [seconds-per-target] [build-dir]
# A crash leaves its input as crash-* in the build folder and fails the script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=${2:-$root/build-fuzz}
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j8
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in scene_loader settings_file script_parser json_tree; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  cp -n "$root/fuzz/corpus/$target/"* "$corpus/"
  (cd "$build" && "./fuzz_$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$corpus" 2>&1 | grep -E "^(stat::number_of_executed_units|#[0-9]+ +DONE)|ERROR|SUMMARY" \
     | sed "s/^/$target: /")
done
