#!/usr/bin/env bash
# Speaks one line of a voice text file into an Ogg Vorbis file.
# Line INDEX (0 = the first line) is read by Festival with its HTS voice "cmu_us_slt_arctic_hts"
# (a smoother, rounder voice than Flite's), a little slower than it talks by itself. sox then
# lifts it two semitones (friendly, not squeaky), warms the lows and clears the consonants,
# softens the vocoder's buzz above 9 kHz, evens out its loud and soft syllables (the vocoder's
# sharp peaks would otherwise leave the words quiet at the same peak level), gives it a small
# room, trims the silence around the line and shortens Festival's long pause after a "!" to
# 0.3 s (a breath, not a wait), levels it to -1 dB and fades its ends so it never starts or stops
# with a click. Every step is deterministic (sox -R), so two builds make the same file.
#
# Usage: make_voice.sh TEXT_FILE INDEX OUTPUT.ogg
set -euo pipefail

texts=$1
index=$2
out=$3

die() { echo "make_voice: $texts line $index: $*" >&2; exit 1; }
command -v text2wave >/dev/null || die "festival is missing: apt-get install festival festvox-us-slt-hts"
command -v sox >/dev/null || die "sox is missing: apt-get install sox libsox-fmt-all"

text=$(sed -n "$((index + 1))p" "$texts")
text=${text%$'\r'}
[ -n "${text// /}" ] || die "the line is missing or empty"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%s\n' "$text" >"$work/line.txt"
# "-r" is the voice's speed: below 1 is slower, easier for a small child to follow.
text2wave -eval "(begin (voice_cmu_us_slt_arctic_hts)
  (set! hts_engine_params (append hts_engine_params (list '(\"-r\" 0.9)))))" \
  -o "$work/spoken.wav" "$work/line.txt" >"$work/festival.log" 2>&1 ||
  { cat "$work/festival.log" >&2; die "festival failed (is festvox-us-slt-hts installed?)"; }
[ -s "$work/spoken.wav" ] || { cat "$work/festival.log" >&2; die "festival spoke nothing"; }
mkdir -p "$(dirname "$out")"
# Two passes: the fade needs the length, which is only known once the silence is trimmed.
sox -R -V1 "$work/spoken.wav" -r 24000 "$work/shaped.wav" \
  silence -l 1 0.01 0.5% -1 0.3 0.5% reverse silence 1 0.01 0.5% reverse \
  highpass 80 pitch 200 equalizer 250 1q 2 equalizer 3000 1.2q 2 lowpass 9000 \
  compand 0.003,0.12 -70,-70,-40,-28,-20,-12,-8,-5,0,-3 0 -90 contrast 6 gain -n -3 \
  reverb 12 50 25 100 0 -6 || die "sox failed"
sox -R -V1 "$work/shaped.wav" -C 3 "$work/out.ogg" norm -1 fade q 0.02 -0 0.06 pad 0.04 0.08 ||
  die "sox failed"
mv -f "$work/out.ogg" "$out"
