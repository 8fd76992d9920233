#!/usr/bin/env bash
# The page's load on a phone over slow 4G (bench/web_bench.mjs): first load, the rest of the content in,
# reload, offline reload and the download by file, before the title and in all, as a table. BEFORE=DIR (an older build's build-web/web) measures it in the same
# run, interleaved. Builds the page first (scripts/web.sh build); POMRIT_WEB_RUNS repetitions (default 3).
#   bench/web.sh            BEFORE=/tmp/old-web bench/web.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${POMRIT_WEB_BUILD:-$root/build-web}
cache=${POMRIT_WEB_CACHE:-$HOME/.cache/pomrit-web}
"$root/scripts/web.sh" build >/dev/null
export NODE_PATH=$cache/npm/node_modules${NODE_PATH:+:$NODE_PATH}
[[ -d $cache/npm/node_modules/playwright-core ]] || { echo "bench/web.sh: run scripts/web.sh test once first (it installs playwright-core)" >&2; exit 2; }
exec node "$root/bench/web_bench.mjs" "$build/web" ${BEFORE:+"$BEFORE"}
