#!/usr/bin/env node
// serve-web.mjs [FOLDER] [PORT]: serves the browser build (default build-web/) on
// 127.0.0.1 only, for playing and for the browser tests, to GET and HEAD, as a
// game host would: each file with its type (a demo, .vqd, as the text it is),
// an ETag and Last-Modified that a second request answers with 304, every
// answer to be checked again before it is used (no-cache: a rebuilt page is
// seen at the next load), and compressed for a browser that takes it: the
// build's precompressed NAME.br or NAME.gz beside the file, or the text files
// without one (a demo put in the folder) gzip-compressed here; the page with a
// Link header that preloads the game. Port 0 picks a
// free one; the first line on stdout names the address.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const folder = resolve(process.argv[2] ?? 'build-web');
const port = Number(process.argv[3] ?? 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve-web: ${process.argv[3]} is not a port number`);
  process.exit(2);
}
// Each type served, and whether its bodies are worth compressing.
const types = {
  '.html': ['text/html; charset=utf-8', true],
  '.js': ['text/javascript; charset=utf-8', true],
  '.wasm': ['application/wasm', true],
  '.webmanifest': ['application/manifest+json', true],
  '.vqd': ['text/plain; charset=utf-8', true],
  '.png': ['image/png', false],
};
// What the page asks for first, preloaded as its own head asks for it: the
// WebAssembly fetched without credentials beyond the site's, the script.
const kPageLinks = '<vardenquest.wasm>; rel=preload; as=fetch; crossorigin, ' +
                   '<vardenquest.js>; rel=preload; as=script';
// Precompressed beside the file, best first, as Accept-Encoding names them.
const encodings = [['br', '.br'], ['gzip', '.gz']];

// What was read of each file, kept while its size and time stay the same. A
// file larger than the page's own (a long demo) is sent from the disk as it
// is read, never held whole, and known by its size and time.
const kLargestKept = 4 << 20;
const kept = new Map();
async function load(file) {
  const info = await stat(file);
  if (!info.isFile()) return null;
  const known = kept.get(file);
  if (known && known.size === info.size && known.mtimeMs === info.mtimeMs) return known;
  const large = info.size > kLargestKept;
  const body = large ? null : await readFile(file);
  const entry = {
    size: info.size, mtimeMs: info.mtimeMs, body, variants: new Map(),
    tag: large ? `${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}`
               : createHash('sha256').update(body).digest('base64url').slice(0, 22),
    modified: new Date(Math.floor(info.mtimeMs / 1000) * 1000),
  };
  kept.set(file, entry);
  return entry;
}

// The body for the encodings the browser takes: a precompressed file only while
// it is newer than the file itself (a stale one is never sent).
async function variantOf(file, entry, accepted, compressible) {
  if (!compressible) return null;
  for (const [name, suffix] of encodings) {
    if (!accepted.has(name)) continue;
    if (!entry.variants.has(name)) {
      let body = null;
      try {
        const packed = await stat(file + suffix);
        if (packed.isFile() && packed.mtimeMs >= entry.mtimeMs) {
          body = packed.size > kLargestKept ? { path: file + suffix, size: packed.size }
                                            : await readFile(file + suffix);
        }
      } catch {
        // none beside it
      }
      if (!body && name === 'gzip' && entry.body) body = gzipSync(entry.body, { level: 9 });
      entry.variants.set(name, body);
    }
    const body = entry.variants.get(name);
    if (body) return { name, body };
  }
  return null;
}

function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header ?? '').split(',')) {
    const [name, ...parameters] = part.trim().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name.trim().toLowerCase());
  }
  return accepted;
}

function notModified(request, tag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined)
    return match.split(',').some((t) => t.trim() === tag || t.trim() === '*' || t.trim() === `W/${tag}`);
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && modified.getTime() <= since;
}

const server = createServer(async (request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  let file;
  try {
    file = normalize(join(folder, decodeURIComponent(path === '/' ? 'index.html' : path)));
  } catch {
    response.writeHead(400).end();
    return;
  }
  const type = types[extname(file)];
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  if (!file.startsWith(folder + '/') || !type) {
    response.writeHead(404).end();
    return;
  }
  try {
    const entry = await load(file);
    if (!entry) {
      response.writeHead(404).end();
      return;
    }
    const accepted = acceptedEncodings(request.headers['accept-encoding']);
    const variant = await variantOf(file, entry, accepted, type[1]);
    const tag = `"${entry.tag}${variant ? '-' + variant.name : ''}"`;
    const headers = {
      'Content-Type': type[0], 'Cache-Control': 'no-cache', ETag: tag,
      'Last-Modified': entry.modified.toUTCString(), 'X-Content-Type-Options': 'nosniff',
    };
    if (type[1]) headers.Vary = 'Accept-Encoding';
    // The page's answer names the game's script and WebAssembly, so a browser
    // asks for them as soon as the answer's headers are in, before it has read
    // the page that asks for them (a phone on a slow network sees its first
    // frame tens of milliseconds sooner).
    if (extname(file) === '.html') headers.Link = kPageLinks;
    if (notModified(request, tag, entry.modified)) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = variant ? variant.body : entry.body ?? { path: file, size: entry.size };
    if (variant) headers['Content-Encoding'] = variant.name;
    headers['Content-Length'] = Buffer.isBuffer(body) ? body.length : body.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else if (Buffer.isBuffer(body)) response.end(body);
    else createReadStream(body.path).on('error', () => response.destroy()).pipe(response);
  } catch {
    response.writeHead(404).end();
  }
});
server.on('error', (error) => {
  if (error.code === 'EADDRINUSE') {
    console.error(`serve-web: port ${port} on 127.0.0.1 is taken (is the game served already?); ` +
                  `choose another with make serve PORT=${port === 65535 ? 8081 : port + 1}, or any free port`);
  } else {
    console.error(`serve-web: ${error.message}`);
  }
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
