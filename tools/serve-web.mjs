#!/usr/bin/env node
// serve-web.mjs [FOLDER] [PORT]: serves the browser build (default build-web/) on
// 127.0.0.1 only, for playing and for the browser test, to GET and HEAD. Port 0
// picks a free one; the first line on stdout names the address.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';

const folder = resolve(process.argv[2] ?? 'build-web');
const port = Number(process.argv[3] ?? 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve-web: ${process.argv[3]} is not a port number`);
  process.exit(2);
}
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

const server = createServer(async (request, response) => {
  const path = new URL(request.url, 'http://localhost').pathname;
  const file = normalize(join(folder, path === '/' ? 'index.html' : path));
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
    const body = await readFile(file);
    response.writeHead(200, {
      'Content-Type': type, 'Content-Length': body.length, 'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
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
