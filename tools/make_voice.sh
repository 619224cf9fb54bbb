#!/usr/bin/env bash
# Speaks one line of a voice text file into an Ogg Vorbis file.
# Line INDEX (0 = the first line) is read by flite's "slt" voice, then sox makes it sound
# younger and friendlier: a little higher, a little slower, silence trimmed, levelled and
# softly faded so it never starts or stops with a click.
#
# Usage: make_voice.sh TEXT_FILE INDEX OUTPUT.ogg
set -euo pipefail

texts=$1
index=$2
out=$3

die() { echo "make_voice: $texts line $index: $*" >&2; exit 1; }
command -v flite >/dev/null || die "flite is missing: apt-get install flite"
command -v sox >/dev/null || die "sox is missing: apt-get install sox libsox-fmt-all"

text=$(sed -n "$((index + 1))p" "$texts")
text=${text%$'\r'}
[ -n "${text// /}" ] || die "the line is missing or empty"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

flite -voice slt -t "$text" -o "$work/spoken.wav" || die "flite failed"
mkdir -p "$(dirname "$out")"
# Two passes: the fade needs the length, which is only known once the silence is trimmed.
# -R (as in the other sound scripts): sox seeds its dither and the Ogg stream's serial number
# the same way every time, so two builds make the same bytes.
sox -R -V1 "$work/spoken.wav" -r 22050 "$work/shaped.wav" \
  silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
  highpass 90 pitch 330 tempo -s 0.92 equalizer 3000 1.5q 3 || die "sox failed"
sox -R -V1 "$work/shaped.wav" -C 4 "$work/out.ogg" norm -1 fade q 0.02 -0 0.06 pad 0.04 0.08 ||
  die "sox failed"
mv -f "$work/out.ogg" "$out"
