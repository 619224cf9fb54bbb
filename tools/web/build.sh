#!/usr/bin/env bash
# Builds the web page: the libraries (once, tools/web/libraries.sh), the game with Debian's
# emscripten, and the page's files, into OUT. The sounds, voice lines and pictures are the ones
# a native build made (NATIVE's `assets` target, built here if needed).
# Usage: tools/web/build.sh NATIVE-BUILD-DIR OUT-DIR [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath -m "$1")
out=$(realpath -m "$2")
jobs=${3:-$(nproc)}
source "$root/tools/web/env.sh"
for tool in emcc emcmake; do
  command -v $tool >/dev/null || { echo "error: no $tool (Debian package emscripten)" >&2; exit 1; }
done
libs=$("$root/tools/web/libraries.sh" "$jobs" | tail -1)
cmake --build "$native" --target assets icons -j"$jobs" >/dev/null
tree=$out-build
emcmake cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DSUPERMARKET_WEB_LIBS="$libs" \
  -DSUPERMARKET_GENERATED_ASSETS="$native/gen" -DSUPERMARKET_WEB_OUT="$out" >/dev/null
cmake --build "$tree" -j"$jobs"
cp "$root/assets/art/icon.svg" "$out/icon.svg"
for size in 256 512; do
  cp "$(find "$native/icons/${size}x${size}" -name '*.png' | head -1)" "$out/icon-$size.png"
done
# The service worker keeps exactly these files; its version changes with any of them.
files=(index.html page.js supermarket.js supermarket.wasm supermarket.data manifest.webmanifest
  icon.svg icon-256.png icon-512.png)
version=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf "'./%s', " "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|'./', ${list%, }|" "$root/tools/web/page/sw.js" >"$out/sw.js"
echo "The page is in $out"
