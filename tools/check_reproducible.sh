#!/usr/bin/env bash
# Builds the game twice from scratch, in two fresh folders, as the install does (Release, no
# tests or benchmarks), packs each with CPack, and compares: every made asset (gen/), every
# file in the two Debian packages and the two packages themselves must be byte for byte the same. The packaged executable must
# also carry Debian's hardening (PIE, full RELRO with BIND_NOW, stack protector, fortified calls).
# Prints the checksums it compared. Exit status 0 when all holds, 1 otherwise.
#
# Usage: tools/check_reproducible.sh [WORK_FOLDER]   (jobs: $SUPERMARKET_JOBS, default 4)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
jobs=${SUPERMARKET_JOBS:-4}
mkdir -p "$work"
failed=0

# One clean build and its package, unpacked; its checksum lists beside it.
build() {
  local b=$work/$1
  rm -rf "$b"
  cmake -S "$source_dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DSUPERMARKET_TESTS=OFF -DSUPERMARKET_BENCH=OFF \
    >"$b.log" 2>&1 || { cat "$b.log"; return 1; }
  cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 || { tail -50 "$b.log"; return 1; }
  (cd "$b" && cpack -G DEB -B "$b/pkg" >>"$b.log" 2>&1) || { tail -50 "$b.log"; return 1; }
  dpkg-deb -x "$b"/pkg/*.deb "$b/root"
  (cd "$b/gen" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$b.gen.sha256"
  (cd "$b/root" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$b.package.sha256"
}

build one
build two
for kind in gen package; do
  a=$work/one.$kind.sha256 b=$work/two.$kind.sha256
  echo "$kind: $(wc -l <"$a") files; checksum lists: $(sha256sum <"$a" | cut -c1-16) and $(sha256sum <"$b" | cut -c1-16)"
  if ! diff -u "$a" "$b"; then
    echo "error: the two builds' $kind files differ (above)" >&2
    failed=1
  fi
done
debs=$(cd "$work" && sha256sum one/pkg/*.deb two/pkg/*.deb)
echo "packages:"
echo "$debs"
if [ "$(cut -d' ' -f1 <<<"$debs" | sort -u | wc -l)" -ne 1 ]; then
  echo "error: the two packages differ (their files are compared above)" >&2
  failed=1
fi

exe=$work/one/root/usr/bin/supermarket
headers=$(readelf -h -l -d -W "$exe")
symbols=$(readelf --dyn-syms -W "$exe")
check() {
  if grep -q -- "$2" <<<"$3"; then
    echo "hardening: $1: yes"
  else
    echo "error: hardening: $1: no ($2 not found)" >&2
    failed=1
  fi
}
check "PIE" "Type:.*DYN" "$headers"
check "RELRO" "GNU_RELRO" "$headers"
check "BIND_NOW" "FLAGS.*NOW" "$headers"
check "stack protector" "__stack_chk_fail" "$symbols"
check "fortified calls" "__[a-z_]*_chk@" "$symbols"
exit $failed
