# Reads a music score (see assets/music/*.score) and writes, for each voice, the sox effect
# chains that play it note by note: OUT/voice_K.args (one argument per line) and a line
# "K volume pan effects..." in OUT/voices.txt. A chord track becomes one voice per chord note.
# Notes start and end on exact sample positions counted from the start of the piece, so the
# voices never drift apart and the piece is a whole number of samples long.
#
# Usage: awk -v out=DIR -v rate=44100 -f score_to_sox.awk SCORE
function fail(msg) {
  printf "%s:%d: %s\n", FILENAME, FNR, msg > "/dev/stderr"
  failed = 1
  exit 1
}

# Semitones from A4 (440 Hz), as sox's "%N" frequency form wants them.
function semitones(name,    letter, rest, acc, octave, base) {
  if (name !~ /^[A-G](#|b)?-?[0-9]$/) fail("bad note name '" name "'")
  letter = substr(name, 1, 1)
  rest = substr(name, 2)
  acc = 0
  if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
  else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
  octave = rest + 0
  base = index("C D EF G A B", letter) - 1
  return (octave + 1) * 12 + base + acc - 69
}

function start_track(name) {
  finish_track()
  track = name
  ntracks++
  sound[track] = "sine"; volume[track] = 0.5; pan[track] = 0
  attack[track] = 0.01; release[track] = 0.1; effects[track] = ""
  tbeats[track] = 0
  tvoices[track] = 0
  torder[ntracks] = track
}

# Bars are checked when they close; "| |" (a line ending and the next starting) is no bar.
function check_bar() {
  if (barbeats > 1e-6 && (barbeats < beats - 1e-6 || barbeats > beats + 1e-6))
    fail("track '" track "': a bar holds " barbeats " beats, not " beats)
  barbeats = 0
}

function finish_track() {
  if (track == "") return
  check_bar()
}

# Adds one note of voice v of the current track: from beat `from` for `len` beats.
function add(v, note, from, len,    key, a, b, n, secs, att, rel, chain) {
  key = track SUBSEP v
  if (!(key in vid)) {
    vid[key] = nvoices++
    vtrack[vid[key]] = track
    vbeats[vid[key]] = 0
  }
  if (vbeats[vid[key]] < from - 1e-6) add_rest_until(v, from)
  a = int(from * spb + 0.5)
  b = int((from + len) * spb + 0.5)
  n = b - a
  if (n <= 0) return
  if (note == "r") {
    chain = "synth\n" n "s\nsine\n0\nvol\n0"
  } else {
    secs = n / rate
    att = attack[track]; if (att > secs / 2) att = secs / 2
    rel = release[track]; if (rel > secs - att) rel = secs - att
    if (note == "x") chain = "synth\n" n "s\n" sound[track]
    else chain = "synth\n" n "s\n" sound[track] "\n%" semitones(note)
    chain = chain "\nfade\nq\n" sprintf("%.4f", att) "\n" n "s\n" sprintf("%.4f", rel)
  }
  file = out "/voice_" vid[key] ".args"
  if (vbeats[vid[key]] > 0) print ":" > file
  print chain > file
  vbeats[vid[key]] = from + len
}

function add_rest_until(v, upto,    key) {
  key = track SUBSEP v
  if (vbeats[vid[key]] < upto - 1e-6) {
    # a voice that is silent for a while (a chord with fewer notes) rests meanwhile
    rest_from = vbeats[vid[key]]
    add(v, "r", rest_from, upto - rest_from)
  }
}

BEGIN {
  if (out == "") { print "score_to_sox: set -v out=DIR" > "/dev/stderr"; exit 1 }
  if (rate == "") rate = 44100
  tempo = 0; beats = 4; track = ""; nvoices = 0; ntracks = 0
}

{ sub(/#.*/, "") }
NF == 0 { next }

$1 == "tempo"  { tempo = $2 + 0; spb = rate * 60 / tempo; next }
$1 == "beats"  { beats = $2 + 0; next }
$1 == "track"  { if (tempo <= 0) fail("'tempo' must come before the tracks"); start_track($2); next }
track != "" && $1 == "sound"    { sound[track] = $2; next }
track != "" && $1 == "volume"   { volume[track] = $2 + 0; next }
track != "" && $1 == "pan"      { pan[track] = $2 + 0; next }
track != "" && $1 == "envelope" { attack[track] = $2 + 0; release[track] = $3 + 0; next }
track != "" && $1 == "effects"  { $1 = ""; effects[track] = substr($0, 2); next }

track != "" && $1 ~ /^\|/ {
  for (i = 1; i <= NF; i++) {
    tok = $i
    if (tok == "|") { check_bar(); continue }
    if (tok !~ /^[^\/]+\/[0-9]*\.?[0-9]+$/) fail("bad note '" tok "' (want NAME/BEATS)")
    split(tok, parts, "/")
    len = parts[2] + 0
    n = split(parts[1], chord, "+")
    if (n > tvoices[track]) tvoices[track] = n
    for (c = 1; c <= n; c++) add(c - 1, chord[c], tbeats[track], len)
    # voices of this track that this chord leaves out rest
    for (c = n; c < tvoices[track]; c++) add(c, "r", tbeats[track], len)
    tbeats[track] += len
    barbeats += len
  }
  next
}

{ fail("unknown line: " $0) }

END {
  if (failed) exit 1
  finish_track()
  if (failed) exit 1
  if (ntracks == 0) fail("no track")
  total = tbeats[torder[1]]
  for (t = 1; t <= ntracks; t++)
    if (tbeats[torder[t]] < total - 1e-6 || tbeats[torder[t]] > total + 1e-6)
      fail("track '" torder[t] "' is " tbeats[torder[t]] " beats long, '" torder[1] "' is " total)
  # voices that joined late (a chord grew) rest up to the end too
  for (k in vid) {
    split(k, kp, SUBSEP)
    track = kp[1]
    add_rest_until(kp[2], total)
  }
  for (v = 0; v < nvoices; v++) {
    t = vtrack[v]
    printf "%d %s %s %s\n", v, volume[t], pan[t], effects[t] > (out "/voices.txt")
  }
  printf "%d\n", int(total * spb + 0.5) > (out "/length.txt")
}
