#!/usr/bin/env bash
# Plays a score (assets/music/*.abc, ABC notation) with real instrument samples into an Ogg
# Vorbis file: abc2midi writes the MIDI file, FluidSynth plays it through a General MIDI
# SoundFont, sox levels and encodes it. Instruments, volumes and pans are the score's own
# %%MIDI lines.
#
# A comment line in the score says how it is used:
#   % render: loop BARS   a seamless loop of exactly BARS bars (from M: and Q:, which must give
#                         the beat as a quarter note: Q:1/4=N). What rings on past the last bar
#                         (reverb, long notes) is laid over the first bars, as it would sound
#                         when the loop comes round.
#   % render: once [SECONDS]  a jingle: played to its end, the silence after it cut off; with
#                         SECONDS, it lasts at most that long, its ringing faded out over the
#                         last quarter second (a jingle heard at every right pick stays short).
#
# Every step is deterministic (no dither, no random seeds, no timestamps), so the same score
# and SoundFont give the same file byte for byte.
#
# Usage: make_music.sh SCORE.abc SOUNDFONT.sf2 OUTPUT.ogg
set -euo pipefail

score=$1
font=$2
out=$3
rate=44100

die() { echo "make_music: $score: $*" >&2; exit 1; }
for tool in abc2midi:abcmidi fluidsynth:fluidsynth sox:sox; do
  command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} is missing: apt-get install ${tool#*:}"
done
[ -r "$score" ] || die "cannot read the score"
[ -r "$font" ] || die "cannot read the SoundFont $font (apt-get install fluid-soundfont-gm)"

# How the score is used, and the loop's length in samples.
read -r kind samples < <(awk -v rate=$rate '
  /^% *render:/ { sub(/^% *render: */, ""); kind = $1; bars = $2 }
  /^M:/ && !meter { split(substr($0, 3), m, "/"); meter = 4 * m[1] / m[2] }
  /^Q:/ && !tempo { q = substr($0, 3); if (q ~ /^ *1\/4=/) { sub(/^ *1\/4=/, "", q); tempo = q + 0 } else tempo = -1 }
  END {
    if (kind == "once") { printf "once %d\n", (bars > 0 ? bars * rate + 0.5 : 0); exit }
    if (kind != "loop" || bars <= 0) { print "bad 0"; exit }
    if (meter <= 0 || tempo <= 0) { print "nometer 0"; exit }
    printf "loop %d\n", bars * meter * 60 / tempo * rate + 0.5
  }' "$score")
case $kind in
  once | loop) ;;
  nometer) die "a loop needs M: and Q:1/4=N to know its length" ;;
  *) die "needs a line '% render: loop BARS' or '% render: once'" ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# abc2midi reports bad bars and notes as "Error" or "Warning" lines but still writes a file.
abc2midi "$score" -silent -o "$work/score.mid" >"$work/abc.log" 2>&1 || { cat "$work/abc.log" >&2; die "abc2midi failed"; }
if grep -qE "^(Error|Warning)" "$work/abc.log"; then
  cat "$work/abc.log" >&2
  die "the score has errors"
fi

# Float samples leave the mix room above full scale; the level is set at the end. Samples are
# loaded only as the score needs them, so a jingle reads a few instruments, not the whole font.
fluidsynth -n -i -q -g 0.5 -r $rate -O float -T raw -F "$work/played.f32" \
  -o synth.cpu-cores=1 -o synth.dynamic-sample-loading=1 "$font" "$work/score.mid" >"$work/synth.log" 2>&1 ||
  { cat "$work/synth.log" >&2; die "fluidsynth failed"; }
raw=(-t f32 -r $rate -c 2)
[ -s "$work/played.f32" ] || die "fluidsynth played nothing"

mkdir -p "$(dirname "$out")"
if [ "$kind" = loop ]; then
  loop_samples=$samples
  frames=$(($(stat -c %s "$work/played.f32") / 8))
  [ "$frames" -ge "$loop_samples" ] || die "the score is shorter than its $loop_samples-sample loop"
  sox -R "${raw[@]}" "$work/played.f32" "${raw[@]}" "$work/head.f32" trim 0 "${loop_samples}s"
  if [ "$frames" -gt "$loop_samples" ]; then
    sox -R "${raw[@]}" "$work/played.f32" "${raw[@]}" "$work/tail.f32" trim "${loop_samples}s"
    sox -R -m -v 1 "${raw[@]}" "$work/head.f32" -v 1 "${raw[@]}" "$work/tail.f32" "${raw[@]}" "$work/loop.f32"
  else
    mv "$work/head.f32" "$work/loop.f32"
  fi
  # Background music: quality 2 (about 96 kbit/s) keeps a two-minute tune small.
  sox -R "${raw[@]}" "$work/loop.f32" -C 2 "$work/out.ogg" norm -1 || die "sox failed"
else
  cap=()
  [ "$samples" -gt 0 ] && cap=(trim 0 "${samples}s" fade q 0 -0 0.25)
  sox -R "${raw[@]}" "$work/played.f32" "${raw[@]}" "$work/capped.f32" "${cap[@]}"
  sox -R "${raw[@]}" "$work/capped.f32" -C 4 "$work/out.ogg" \
    reverse silence 1 0.005 -60d fade q 0.05 reverse norm -1 || die "sox failed"
fi
mv -f "$work/out.ogg" "$out"
