#!/usr/bin/env bash
# Plays a music score (assets/music/*.score) note by note with sox into a seamless Ogg loop.
# Each voice is rendered on its own (in parallel), the voices are mixed to stereo with their
# volumes and pans, and the mix is played twice through the reverb, keeping only the second
# pass: its start then already holds the reverb tail of the end, so the loop point is seamless.
#
# Usage: make_music.sh SCORE OUTPUT.ogg
set -euo pipefail

score=$1
out=$2
rate=44100
here=$(cd "$(dirname "$0")" && pwd)

die() { echo "make_music: $score: $*" >&2; exit 1; }
command -v sox >/dev/null || die "sox is missing: apt-get install sox libsox-fmt-all"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v out="$work" -v rate=$rate -f "$here/score_to_sox.awk" "$score" || die "the score has errors"
length=$(cat "$work/length.txt")

pids=()
while read -r v _ _ fx; do
  (
    mapfile -t chain <"$work/voice_$v.args"
    sox -R -V1 -r $rate -c 1 -n "$work/raw_$v.wav" "${chain[@]}"
    # track effects must keep the length; trim guards against any that add a tail
    read -ra effects <<<"$fx"
    sox -R -V1 "$work/raw_$v.wav" "$work/voice_$v.wav" "${effects[@]}" trim 0 "${length}s"
  ) &
  pids+=($!)
done <"$work/voices.txt"
for p in "${pids[@]}"; do wait "$p" || die "a voice failed to render"; done

inputs=()
left=()
right=()
while read -r v vol pan _; do
  inputs+=("$work/voice_$v.wav")
  gains=$(awk -v v="$vol" -v p="$pan" 'BEGIN { l = v * (p > 0 ? 1 - p : 1); r = v * (p < 0 ? 1 + p : 1); printf "%.4f %.4f", l, r }')
  read -r l r <<<"$gains"
  left+=("$((v + 1))v$l")
  right+=("$((v + 1))v$r")
done <"$work/voices.txt"
if [ ${#inputs[@]} -eq 1 ]; then
  sox -R -V1 "${inputs[0]}" "$work/mix.wav" remix "${left[0]}" "${right[0]}"
else
  sox -R -V1 -M "${inputs[@]}" "$work/mix.wav" remix "$(IFS=,; echo "${left[*]}")" "$(IFS=,; echo "${right[*]}")"
fi

mkdir -p "$(dirname "$out")"
sox -R -V1 "$work/mix.wav" -C 4 "$work/out.ogg" gain -6 repeat 1 reverb 35 50 80 100 12 \
  trim "${length}s" "${length}s" norm -1 || die "the mixdown failed"
mv -f "$work/out.ogg" "$out"
