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
# The music (the clips of 10 s or more, which the game streams) is encoded again for the page
# at Vorbis quality 0 (about 64 kbit/s instead of 96): a third smaller to download, the same
# samples long, so its loops stay seamless.
music=$tree/music
mkdir -p "$music"
for ogg in "$native/gen/sounds"/*.ogg; do
  web=$music/$(basename "$ogg")
  if [ "$(soxi -D "$ogg" | cut -d. -f1)" -ge 10 ]; then
    [ "$web" -nt "$ogg" ] || sox -R "$ogg" -C 0 "$web"
  else
    rm -f "$web"
  fi
done
# The data: what the first frame needs, and the rest (tools/web/first_files.txt).
node "$root/tools/web/pack.mjs" "$out" "$root/tools/web/first_files.txt" /usr/share/supermarket \
  "$root/assets@/usr/share/supermarket" "$native/gen@/usr/share/supermarket" "$music@/usr/share/supermarket/sounds" \
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/supermarket/fonts/DejaVuSans-Bold.ttf
cp "$root/assets/art/icon.svg" "$out/icon.svg"
for size in 256 512; do
  cp "$(find "$native/icons/${size}x${size}" -name '*.png' | head -1)" "$out/icon-$size.png"
done
# The service worker keeps exactly these files; its version changes with any of them.
files=(index.html page.js supermarket.js supermarket.wasm supermarket.data supermarket-later.data manifest.webmanifest
  icon.svg icon-256.png icon-512.png)
version=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf "'./%s', " "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|'./', ${list%, }|" "$root/tools/web/page/sw.js" >"$out/sw.js"
echo "The page is in $out"
