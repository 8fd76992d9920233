#!/usr/bin/env bash
# Checks a built package (scripts/package.sh) the way a player's machine meets it, without installing
# anything on this one: unpacked into a fresh root, the game there plays from its own content (its
# version, stage one from a script, a screenshot); its desktop entry and AppStream metadata pass Debian's
# validators; apt can resolve what it depends on (simulated), which is not SDL_image's shared library;
# lintian finds no error.
# Usage: scripts/check-package.sh build-package/pomrit_VERSION_ARCH.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

dpkg-deb -x "$deb" "$fresh/root"
game=$fresh/root/usr/games/pomrit
"$game" --version
"$game" --headless --script "$root/tests/e2e/scripts/stage1.txt" --data-dir "$fresh/data" >/dev/null
"$game" --screenshot TitleScene "$fresh/title.png" --data-dir "$fresh/data"
test -s "$fresh/title.png"
desktop-file-validate "$fresh"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net "$fresh"/root/usr/share/metainfo/*.metainfo.xml
apt-get install --simulate -qq "$deb" >/dev/null
# The game takes SDL_image's SVG loader into itself: the package must not pull in the shared library
# and its decoders (JPEG, TIFF, WebP), which nothing of the game uses.
depends=$(dpkg-deb -f "$deb" Depends)
if grep -q 'libsdl2-image' <<<"$depends"; then
  echo "check-package: the package depends on SDL_image's shared library: $depends" >&2
  exit 1
fi
lintian --fail-on error "$deb"
echo "package checked: $deb"
