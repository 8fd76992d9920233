#!/usr/bin/env bash
# The game in a browser.
#   scripts/web.sh build   builds the page into build-web/web/ (index.html, pomrit.js, .wasm, .data, .more)
#   scripts/web.sh serve   builds, then serves the page on this machine and prints its address
#                          (POMRIT_WEB_PORT, default 8080; POMRIT_WEB_HOST=0.0.0.0 to reach it from a phone)
#   scripts/web.sh test    builds, then plays it in headless Chromium as a phone: the road of a new player,
#                          the sound, share, the back gesture, a lost drawing context, the storage, the
#                          title before the rest of the content, and every scene set beside the window's
#                          (the native game in $POMRIT_NATIVE_BUILD, default build/, built first)
# Each installs what it needs on Debian 12 first. The web libraries and the test's npm package are kept
# under $POMRIT_WEB_CACHE (default ~/.cache/pomrit-web), outside the checkout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${POMRIT_WEB_BUILD:-$root/build-web}
cache=${POMRIT_WEB_CACHE:-$HOME/.cache/pomrit-web}
export POMRIT_WEB_CACHE=$cache
# Debian's emscripten finds its node modules (for the optimiser) here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
playwright_version=1.66.1
# The Closure Compiler that Debian's emscripten 3.1.6 was made with; it minifies the page's JavaScript.
closure_version=20220104.0.0

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
}

install_missing() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=${POMRIT_JOBS:-$(nproc)}
((jobs > 8)) && jobs=8

# The native game: it draws the page's icons, and the test sets the browser's pictures beside its own.
native=${POMRIT_NATIVE_BUILD:-$root/build}
native_game() {
  [[ -f $native/CMakeCache.txt ]] || cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$native" --target pomrit -j"$jobs" >/dev/null
}

# The Closure Compiler from npm, under the cache (a folder per version); sets $closure to it.
closure_compiler() {
  command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm
  local modules=$cache/closure-$closure_version
  closure=$modules/node_modules/.bin/google-closure-compiler
  exec 9>"$cache/closure.lock"
  flock 9
  if [[ ! -x $closure ]]; then
    mkdir -p "$modules"
    npm install --silent --no-audit --no-fund --prefix "$modules" "google-closure-compiler@$closure_version" >/dev/null
  fi
  flock -u 9
}

build() {
  # The native build's packages give the JSON headers and the fonts; these add the web's own tools.
  install_missing cmake make python3 nlohmann-json3-dev fonts-noto-cjk emscripten \
    dpkg-dev fonttools brotli
  local deps
  # Two web builds on one machine share the cache: the second waits for the first to finish the
  # libraries (and then finds them done) instead of building into the same folders at the same time.
  mkdir -p "$cache"
  deps=$(flock "$cache/deps.lock" "$root/scripts/web-deps.sh" | tail -1)
  closure_compiler
  native_game
  emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DPOMRIT_WEB_DEPS="$deps" \
    -DPOMRIT_WERROR="${POMRIT_WERROR:-OFF}" -DPOMRIT_NATIVE_GAME="$native/pomrit" \
    -DPOMRIT_CLOSURE_COMPILER="$closure" >/dev/null
  cmake --build "$build" -j"$jobs"
}

node_tools() {
  install_missing chromium
  command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm
  local modules=$cache/npm
  # One npm install at a time in the shared cache (another web build may be installing it now).
  mkdir -p "$cache"
  exec 8>"$cache/npm.lock"
  flock 8
  if [[ ! -f $modules/node_modules/playwright-core/package.json ]] ||
    ! grep -q "\"version\": \"$playwright_version\"" "$modules/node_modules/playwright-core/package.json"; then
    mkdir -p "$modules"
    npm install --silent --no-audit --no-fund --prefix "$modules" "playwright-core@$playwright_version" >/dev/null
  fi
  export NODE_PATH=$modules/node_modules:$NODE_PATH
}

case "${1:-}" in
  build)
    build
    echo "web: built $build/web/index.html"
    ;;
  serve)
    build
    command -v node >/dev/null || install_missing nodejs
    exec node "$root/tests/web/serve.mjs" "$build/web" "${POMRIT_WEB_PORT:-8080}"
    ;;
  test)
    build
    node_tools
    exec node "$root/tests/web/page_test.mjs" "$build/web" "$build/e2e" "$native/pomrit"
    ;;
  *)
    usage
    ;;
esac
