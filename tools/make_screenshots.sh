#!/usr/bin/env bash
# The metainfo's screenshots, taken by the game of itself: headless runs at 1280x720 with a
# fixed seed, one through the menu to the grown-ups' question, one replaying the recorded visit
# of seed 129 (tests/fixtures/counter/visit_seed129.txt, kept true by the counter tests). The
# names are the ones packaging/com.littlesteps.supermarket.metainfo.xml lists.
#
# Usage: make_screenshots.sh EXECUTABLE OUTPUT_FOLDER
set -euo pipefail
exe=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
visit=$here/../tests/fixtures/counter/visit_seed129.txt
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A data folder of its own: nothing of the user's (preferences, kept pictures) is read or written.
echo "2.5 tap Canvas/Safe Panel/Rate" >"$work/gate.txt"
"$exe" --headless --seed 1 --scene 1 --seconds 4 --data-dir "$work/data" --input "$work/gate.txt" \
  --screenshot "$out/menu.png" --at 2 --screenshot "$out/gate.png" --at 3.5 >"$work/menu.log"
"$exe" --headless --seed 129 --scene 3 --seconds 115 --data-dir "$work/data" --input "$visit" \
  --screenshot "$out/shelf.png" --at 25.9 --screenshot "$out/street.png" --at 34 \
  --screenshot "$out/counter.png" --at 114 >"$work/visit.log"
