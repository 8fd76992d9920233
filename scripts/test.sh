#!/usr/bin/env bash
# Sets everything up, then runs every test. Usage: scripts/test.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
# Warnings are errors here (and in CI), unlike a player's own build.
"$root/scripts/setup.sh" "$build" -DPOMRIT_WERROR=ON "$@"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
