// A static web server for the page: `node tools/web/serve.mjs FOLDER [PORT] [HOST]` (./play --web
// uses it); tests import serve() and take a free port. Files only, below FOLDER; nothing else.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

const packed = new Map();  // file -> [mtime, gzipped bytes]
function gzipped(file, body) {
  const mtime = fs.statSync(file).mtimeMs;
  const hit = packed.get(file);
  if (hit && hit[0] === mtime) return hit[1];
  const out = zlib.gzipSync(body, { level: 9 });
  packed.set(file, [mtime, out]);
  return out;
}

// Resolves with the listening server. `throttle(bytes)` may return a delay in ms for a chunk
// (the benchmark's slow link); without it files go out at once.
export function serve(folder, { port = 0, host = '127.0.0.1', throttle = null } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://page');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n'); return; }
      // Compressed as any static host does; the wasm and the data shrink to about a third.
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && path.extname(file) !== '.png') {
        body = gzipped(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      if (!throttle) { res.end(body); return; }
      let at = 0;
      const next = () => {
        if (at >= body.length) { res.end(); return; }
        const chunk = body.subarray(at, at + 16384);
        at += chunk.length;
        res.write(chunk);
        setTimeout(next, throttle(chunk.length));
      };
      next();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port) || Number(port) > 65535) {
    console.error('usage: node serve.mjs FOLDER [PORT] [HOST]');
    process.exit(2);
  }
  serve(folder, { port: Number(port), host }).then((s) => {
    const { port: p } = s.address();
    console.log(`Serving ${folder} on http://${host}:${p}/ (Ctrl+C stops)`);
  }, (e) => { console.error(`Cannot serve on ${host}:${port}: ${e.message}`); process.exit(1); });
}
