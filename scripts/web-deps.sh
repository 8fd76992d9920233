#!/usr/bin/env bash
# Builds the C libraries the web build links (zlib, libpng, freetype, harfbuzz, SDL2, SDL2_ttf,
# SDL2_image) for WebAssembly from Debian's own source packages, and prints the folder they went to.
#
# Debian's emscripten ships no SDL of its own, and its port system would download one; we build them
# here instead. The sources come through a source list of our own (the machine's apt setup is not
# touched) and everything lands under $POMRIT_WEB_CACHE (default ~/.cache/pomrit-web), outside the
# checkout, so a fresh clone reuses it. The folder's name carries a hash of this script and the
# emscripten version: change either and the libraries are built afresh.
#
# Usage: scripts/web-deps.sh   (prints the prefix on its last line; logs go to the cache)
set -Eeuo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${POMRIT_WEB_CACHE:-$HOME/.cache/pomrit-web}
jobs=${POMRIT_JOBS:-$(nproc)}
((jobs > 8)) && jobs=8

emver=$(emcc --version 2>/dev/null | head -1 | sed 's/.* \([0-9][0-9.]*\) .*/\1/')
key=$( (cat "$0"; echo "$emver") | sha256sum | cut -c1-12)
prefix=$cache/deps-$key
if [[ -f $prefix/.done ]]; then
  touch "$prefix"  # in use: see the clean-up at the end
  echo "$prefix"
  exit 0
fi

# The source packages, by name; apt picks bookworm's version of each.
packages=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-image)

apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
log=$work/build.log
echo "web-deps: building into $prefix (log: $log)" >&2
apt-get "${apt_opts[@]}" -qq update >>"$log" 2>&1
(cd "$work/src" && apt-get "${apt_opts[@]}" -q source "${packages[@]}" >>"$log" 2>&1)

src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# A phone fetches all of this over mobile data: built for size, as bitcode, so that the game's link
# optimises across the libraries and keeps only what the game reaches.
opt="-Oz -DNDEBUG -flto"

# One CMake project: configure for emscripten, build, install into the prefix.
cm() {
  local name=$1 dir=$2
  shift 2
  echo "web-deps: $name" >&2
  emcmake cmake -S "$dir" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_C_FLAGS_RELEASE="$opt" -DCMAKE_CXX_FLAGS_RELEASE="$opt" \
    "$@" >>"$log" 2>&1
  cmake --build "$work/build-$name" -j"$jobs" >>"$log" 2>&1
  cmake --install "$work/build-$name" >>"$log" 2>&1
}

# Edits a source file with sed, and fails if the edit changed nothing (a new version reads differently).
edit() {
  local file=$1 expr=$2 before
  before=$(sha256sum <"$file")
  sed -i "$expr" "$file"
  [[ $(sha256sum <"$file") != "$before" ]] || { echo "web-deps: $file: no change from $expr" >&2; return 1; }
}

# Turns off one #define of FreeType's options.
unset_option() {
  edit "$1" "s|^#define $2\\b|/* #define $2 */|"
}

fail() {
  echo "web-deps: failed; the end of $log:" >&2
  tail -40 "$log" >&2
  exit 1
}
trap fail ERR

# zlib's CMake file wants a Windows resource that Debian's source leaves out; it is a handful of files.
echo "web-deps: zlib" >&2
(
  cd "$(src zlib)"
  mkdir -p "$work/build-zlib" "$prefix/lib" "$prefix/include"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    emcc $opt -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$c.c" -o "$work/build-zlib/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$work/build-zlib"/*.o
  cp zlib.h zconf.h "$prefix/include/"
) >>"$log" 2>&1
# libpng for the game's own PNG files (screenshots and icons).
cm libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=
# FreeType with only what the text font needs: it is an OpenType font with CFF outlines (cut down by
# scripts/web-fonts.py, without hints), drawn in grey by the smooth rasteriser with the CFF driver's own
# hinting, which FreeType prefers to its auto-hinter for such a font; so no TrueType, Type 1, bitmap
# or SDF drivers, no auto-hinter, no compressed, Mac, colour, bitmap-strike, SVG or variable fonts, and
# no list of glyph names to find characters by (the font has its own character map).
ft=$(src freetype)
cat >"$ft/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
  FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG \
  TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT \
  TT_CONFIG_OPTION_BDF TT_CONFIG_OPTION_BYTECODE_INTERPRETER; do
  unset_option "$ft/include/freetype/config/ftoption.h" "$option"
done
cm freetype "$ft" -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_BROTLI=TRUE \
  -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_ZLIB=TRUE
# Text is shaped as the window's Debian SDL2_ttf shapes it: the fonts' own kerning and spacing. That
# needs OpenType layout and nothing else: HarfBuzz's smallest configuration (the glyphs themselves
# come from FreeType), and only its default shaper, the one SDL2_ttf's text (no script given) always
# gets, so that the shapers of other writing systems are not linked.
hb=$(src harfbuzz)
edit "$hb/src/hb-ot-shaper.hh" 's/switch ((hb_tag_t) planner->props.script)/switch ((hb_tag_t) HB_SCRIPT_UNKNOWN)/'
cm harfbuzz "$hb" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DCMAKE_CXX_FLAGS="-DHB_TINY" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# No threads: the page runs without SharedArrayBuffer, so it needs no special headers from its server.
# Nor the parts of SDL a page of ours never uses: game pads, rumble, sensors, the battery, desktop GL,
# the offscreen and dummy video drivers, the file-writing audio driver, YUV pictures, run-length
# encoded surfaces, blitters for paletted pictures (the game's surfaces are all 32-bit colour), and the
# C library's tables of legacy Chinese, Japanese and Korean encodings behind iconv (SDL's own
# converter knows the Unicode ones, all that SDL itself asks of it).
cm sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_OPENGL=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_DISKAUDIO=OFF -DSDL_SYSTEM_ICONV=OFF \
  -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0"
cm sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -Dharfbuzz_LIBRARY="$prefix/lib/libharfbuzz.a" -Dharfbuzz_INCLUDE_PATH="$prefix/include/harfbuzz" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# SVG (nanosvg) for the art, PNG through stb and miniz for screenshots; nothing else.
cm sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
trap - ERR
rm -rf "$work"
touch "$prefix/.done"
# Builds of the libraries for other versions of this script: checkouts on other branches may share the
# cache, so only those no build has used for a week go.
find "$cache" -maxdepth 1 -name 'deps-*' ! -name "deps-$key" -mtime +7 -exec rm -rf {} +
echo "$prefix"
