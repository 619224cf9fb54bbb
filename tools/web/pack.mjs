// Packs the game's data for the page into two files that tools/web/page/page.js writes into
// the page's file system: OUT/supermarket.data holds what the first frame needs (the files the
// patterns of FIRST-LIST match), OUT/supermarket-later.data everything else, fetched after the
// first frame. Each file is a 4-byte little-endian length, a JSON index of that length
// ({"files": [[path, size], ...]}, the first one also "later": [path, ...] and "laterBytes",
// the later file's size) and the files' bytes in the index's order.
// Usage: node pack.mjs OUT FIRST-LIST MOUNT SOURCE@FOLDER...
//   SOURCE (a folder or a file) goes to FOLDER (absolute, below MOUNT); a later SOURCE wins
//   over an earlier one for the same path. FIRST-LIST's patterns are relative to MOUNT.
import fs from 'node:fs';
import path from 'node:path';

const [out, listFile, mount, ...sources] = process.argv.slice(2);
function fail(message) {
  console.error('pack: ' + message);
  process.exit(1);
}
if (!out || !listFile || !mount || sources.length === 0) fail('usage: pack.mjs OUT FIRST-LIST MOUNT SOURCE@FOLDER...');

// Patterns as in .gitignore: `*` within a name, `**` across folders, `!` takes files back out;
// the last pattern that matches a file decides.
const patterns = fs.readFileSync(listFile, 'utf8').split('\n').map((l) => l.trim())
  .filter((l) => l && !l.startsWith('#')).map((line) => {
    const negated = line.startsWith('!');
    const glob = negated ? line.slice(1) : line;
    const re = glob.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*\*/g, '\0').replace(/\*/g, '[^/]*')
      .replace(/\?/g, '[^/]').replace(/\0/g, '.*');
    return { line, negated, re: new RegExp('^' + re + '$'), used: false };
  });

const files = new Map();  // path in the page -> file on disk
function add(source, target) {
  const st = fs.statSync(source);
  if (st.isDirectory()) {
    for (const name of fs.readdirSync(source)) add(path.join(source, name), target + '/' + name);
  } else if (!source.endsWith('.sox')) {  // the sound recipes are for the build, not the game
    files.set(target, source);
  }
}
for (const s of sources) {
  const at = s.lastIndexOf('@');
  if (at < 0) fail(`${s}: give SOURCE@FOLDER`);
  const source = s.slice(0, at), target = s.slice(at + 1);
  if (!fs.existsSync(source)) fail(`${source}: no such file or folder`);
  if (!target.startsWith(mount + '/') && target !== mount) fail(`${target} is not below ${mount}`);
  add(source, target);
}

const first = [], later = [];
for (const target of [...files.keys()].sort()) {
  const relative = target.slice(mount.length + 1);
  let inFirst = false;
  for (const p of patterns)
    if (p.re.test(relative)) {
      inFirst = !p.negated;
      p.used = true;
    }
  (inFirst ? first : later).push(target);
}
// A pattern that matches nothing names a file that was renamed or removed: the first frame
// would then wait for the later package, or fail.
const unused = patterns.filter((p) => !p.used).map((p) => p.line);
if (unused.length) fail(`${listFile}: no file matches ${unused.join(', ')}`);

function write(name, paths, extra) {
  const bodies = paths.map((p) => fs.readFileSync(files.get(p)));
  const index = Buffer.from(JSON.stringify({ files: paths.map((p, i) => [p, bodies[i].length]), ...extra }));
  const head = Buffer.alloc(4);
  head.writeUInt32LE(index.length);
  const all = Buffer.concat([head, index, ...bodies]);
  fs.writeFileSync(path.join(out, name), all);
  return all.length;
}
// The later package's size lets the page show how much of it has come.
const laterBytes = write('supermarket-later.data', later, {});
const firstBytes = write('supermarket.data', first, { later, laterBytes });
console.log(`pack: ${first.length} files (${firstBytes} bytes) before the first frame, ${later.length} (${laterBytes} bytes) after`);
