#!/usr/bin/env bash
# Builds the game's Debian package: a Release build of the game alone (no tests, no benchmarks) with
# Debian's own hardening flags, laid out under /usr with the binary in /usr/games as Debian has it for
# games. Prints the package's path last.
# Usage: scripts/package.sh [build-dir] (default build-package/); POMRIT_WERROR=ON as in CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}
"$root/scripts/setup.sh" --packages-only

# dpkg-buildflags gives what Debian builds its own packages with; CMake reads no CPPFLAGS, so the
# preprocessor's part (_FORTIFY_SOURCE) goes in with the compiler's.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPOMRIT_BUILD_TESTS=OFF -DPOMRIT_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_BINDIR=games -DPOMRIT_CHECKOUT_CONTENT=OFF -DPOMRIT_WERROR="${POMRIT_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$build" -j"$(nproc)" >&2
rm -f "$build"/pomrit_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/pomrit_*.deb
