#!/usr/bin/env bash
# Synthesises one named sound from its recipe (assets/sounds/<Name>.sox) into an Ogg Vorbis file.
#
# Recipe lines (a '#' starts a comment):
#   layer START EFFECT...   one sox effect chain fed by silence, usually starting with `synth`;
#                           it is heard from START seconds on. Layers are mixed.
#   master EFFECT...        effects applied to the mix (may appear several times, in order).
#   loop SECONDS            the sound is a seamless loop of exactly SECONDS: every layer is cut to
#                           that length, the mix is played twice through the master effects and
#                           only the second pass is kept, so filters, echoes and modulation carry
#                           over the loop point as they would in an endless play. Tones must fit a
#                           whole number of periods into SECONDS (integer Hz for a 1 s or 2 s loop).
#   level DB                peak level of the result (default -1 dB).
#
# Usage: make_sound.sh RECIPE OUTPUT.ogg
set -euo pipefail

recipe=$1
out=$2
rate=44100

die() { echo "make_sound: $recipe: $*" >&2; exit 1; }
[ -r "$recipe" ] || die "cannot read the recipe"
command -v sox >/dev/null || die "sox is missing: apt-get install sox libsox-fmt-all"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loop=""
level=-1
master=()
layers=()
lineno=0
while IFS= read -r line || [ -n "$line" ]; do
  lineno=$((lineno + 1))
  line=${line%%#*}
  read -ra words <<<"$line"
  [ ${#words[@]} -eq 0 ] && continue
  case ${words[0]} in
    layer)
      [ ${#words[@]} -ge 3 ] || die "line $lineno: 'layer' needs a start time and effects"
      layers+=("${words[*]:1}")
      ;;
    master) master+=("${words[@]:1}") ;;
    loop) loop=${words[1]:-} ;;
    level) level=${words[1]:-} ;;
    *) die "line $lineno: unknown keyword '${words[0]}' (layer, master, loop or level)" ;;
  esac
done <"$recipe"
[ ${#layers[@]} -gt 0 ] || die "no layer"

loop_samples=0
if [ -n "$loop" ]; then
  loop_samples=$(awk -v s="$loop" -v r=$rate 'BEGIN { n = s * r; if (n < 1) exit 1; printf "%d", n + 0.5 }') ||
    die "loop needs a length in seconds"
fi

# Render each layer on its own; sox effects mistakes surface here with the layer's text.
inputs=()
i=0
for layer in "${layers[@]}"; do
  read -ra words <<<"$layer"
  start=${words[0]}
  chain=("${words[@]:1}")
  file="$work/layer$i.wav"
  if [ "$loop_samples" -gt 0 ]; then
    [ "$start" = 0 ] || die "layers of a loop start at 0 (layer $i starts at $start)"
    sox -R -V1 -r $rate -c 1 -n "$file" "${chain[@]}" pad 0 "${loop_samples}s" trim 0 "${loop_samples}s" ||
      die "layer $i failed: $layer"
  else
    sox -R -V1 -r $rate -c 1 -n "$file" "${chain[@]}" pad "$start" || die "layer $i failed: $layer"
  fi
  inputs+=("$file")
  i=$((i + 1))
done

# -m scales each input by 1/n, so the mix never clips; 6 dB more leave the master effects
# (filters, reverb) room to overshoot. The final norm sets the level.
mix="$work/mix.wav"
if [ ${#inputs[@]} -eq 1 ]; then
  sox -R -V1 "${inputs[0]}" "$mix" gain -6
else
  sox -R -V1 -m "${inputs[@]}" "$mix" gain -6
fi

tail=()
if [ "$loop_samples" -eq 0 ]; then
  # Room for echoes and reverb to ring out; the silence left after them is cut off again.
  sox -R -V1 "$mix" "$work/padded.wav" pad 0 0.5
  mix="$work/padded.wav"
  tail=(reverse silence 1 0.002 -60d reverse)
else
  sox -R -V1 "$mix" "$work/twice.wav" repeat 1
  mix="$work/twice.wav"
  tail=(trim "${loop_samples}s" "${loop_samples}s")
fi

mkdir -p "$(dirname "$out")"
tmp="$work/out.ogg"
sox -R -V1 "$mix" -C 5 "$tmp" "${master[@]}" norm "$level" "${tail[@]}" || die "master effects failed: ${master[*]}"
mv -f "$tmp" "$out"
