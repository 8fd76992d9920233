#!/usr/bin/env bash
# Sets everything up, then opens the game in a window. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
exec "$root/build/pomrit" "$@"
