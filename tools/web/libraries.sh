#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, SDL2_image with its SVG and PNG readers,
# SDL2_ttf with FreeType, Box2D, libogg, libvorbis) from Debian's own source packages with
# Debian's emscripten, whose frozen cache has no ports. Only what the game uses is built.
# The result, include/ and lib/ with CMake package files, goes to build/web-libs/<key>/, where
# <key> names this script, emcc and the source versions: a second run prints the folder at once.
# Usage: tools/web/libraries.sh [JOBS]   (prints the folder on its last line)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/web/env.sh"
jobs=${1:-$(nproc)}
packages=(libsdl2 libsdl2-image libsdl2-ttf freetype box2d libogg libvorbis)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# apt-get source needs deb-src lines; the native build does not, so they are added only here.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding Debian's source package lines (deb-src) for the web build's libraries" >&2
  $sudo tee /etc/apt/sources.list.d/supermarket-web-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq >&2
fi
versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  [ -n "$v" ] || { echo "error: no Debian source package $p (apt-get update?)" >&2; exit 1; }
  versions+="$p=$v "
done
key=$( (cat "$0"; emcc --version 2>/dev/null | head -1; echo "$versions") | sha256sum | cut -c1-12)
prefix=$root/build/web-libs/$key
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi
echo "Building the web libraries into $prefix (once): $versions" >&2
rm -rf "$root/build/web-libs"  # older keys: nothing uses them any more
src=$prefix/src
mkdir -p "$src" "$prefix/include" "$prefix/lib"
log=$prefix/build.log
(cd "$src" && apt-get source -qq --only-source "${packages[@]}" >>"$log" 2>&1) || {
  echo "error: apt-get source failed, see $log" >&2
  exit 1
}
dir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
build() {  # build NAME SOURCE-DIR CMAKE-ARGS...
  local name=$1 dir=$2
  shift 2
  echo "  $name" >&2
  {
    emcmake cmake -S "$dir" -B "$prefix/obj/$name" "${common[@]}" "$@" &&
      cmake --build "$prefix/obj/$name" -j"$jobs" &&
      cmake --install "$prefix/obj/$name"
  } >>"$log" 2>&1 || {
    tail -30 "$log" >&2
    echo "error: building $name for the web failed, see $log" >&2
    exit 1
  }
}

# CMake's type size checks read the test program's binary, which is a separate .wasm here.
sizes=()
for t in INT16=2 UINT16=2 U_INT16=2 INT32=4 UINT32=4 U_INT32=4 INT64=8 SHORT=2 INT=4 LONG=4 LONG_LONG=8; do
  sizes+=(-DHAVE_${t%=*}_SIZE=TRUE -D${t%=*}_SIZE=${t#*=})
done
build ogg "$(dir libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${sizes[@]}"
build vorbis "$(dir libvorbis)" -DOGG_ROOT="$prefix"
build freetype "$(dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build box2d "$(dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# No threads (the page needs no cross-origin isolation) and no SDL audio: sound is OpenAL.
build sdl2 "$(dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF
# Pictures are SVG (nanosvg, inside SDL2_image); PNG and JPEG through its built-in stb reader.
image_off=()
for f in AVIF BMP GIF JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do image_off+=(-DSDL2IMAGE_$f=OFF); done
build sdl2_image "$(dir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_SVG=ON "${image_off[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2_ttf "$(dir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
# Header-only libraries come straight from Debian's packages.
cp -r /usr/include/CLI /usr/include/nlohmann "$prefix/include/"
rm -rf "$prefix/src" "$prefix/obj"
touch "$prefix/.done"
echo "$prefix"
