// served_page.mjs SERVER WEB_DIR ZIP OUT: the page served as a game host serves
// it. A copy of WEB_DIR with a demo in demos/ goes into OUT and SERVER
// (tools/serve-web.mjs) serves it: every file the page loads, and the demo,
// with its type, validators a second request is answered 304 by, and a
// compressed body for a browser that takes one (the build's precompressed
// files, never a stale one), the page with a Link header that preloads the
// game; nothing outside the folder or of an unknown type.
// ZIP, the page for a static host, holds every file with its .gz and .br.
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const [serverScript, web, zip, out] = process.argv.slice(2);
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

const folder = join(out, 'site');
rmSync(folder, { recursive: true, force: true });
cpSync(web, folder, { recursive: true, preserveTimestamps: true });
mkdirSync(join(folder, 'demos'));
const demo = 'vardenquest demo 2\n' + '# a demo is text, and compresses well\n'.repeat(40);
writeFileSync(join(folder, 'demos', 'run.vqd'), demo);

const server = spawn(process.execPath, [serverScript, folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve, reject) => {
  server.stdout.once('data', (d) => resolve(new URL(String(d).trim())));
  server.once('exit', () => reject(new Error('the server did not start')));
});

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const given = Object.fromEntries(Object.entries(headers).filter(([, v]) => v !== undefined));
    const r = request({ host: address.hostname, port: address.port, path, headers: given }, (answer) => {
      const chunks = [];
      answer.on('data', (c) => chunks.push(c));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers,
                                       body: Buffer.concat(chunks) }));
    });
    r.on('error', reject);
    r.end();
  });
}

function decoded(answer) {
  const encoding = answer.headers['content-encoding'];
  if (encoding === 'gzip') return gunzipSync(answer.body);
  if (encoding === 'br') return brotliDecompressSync(answer.body);
  return answer.body;
}

try {
  // The demo: its type, its validators, and a second request answered 304.
  const first = await get('/demos/run.vqd');
  check(first.status === 200 && first.headers['content-type'] === 'text/plain; charset=utf-8',
        `a demo is answered ${first.status} ${first.headers['content-type']}`);
  check(first.body.toString() === demo, 'the demo comes back other than it is');
  const tag = first.headers.etag, modified = first.headers['last-modified'];
  check(tag && modified, `the demo has no ETag or Last-Modified (${tag}, ${modified})`);
  check(/no-cache/.test(first.headers['cache-control'] ?? ''),
        `the demo's Cache-Control is ${first.headers['cache-control']}`);
  const again = await get('/demos/run.vqd', { 'If-None-Match': tag });
  check(again.status === 304 && again.body.length === 0, `a second request by its ETag got ${again.status}`);
  const since = await get('/demos/run.vqd', { 'If-Modified-Since': modified });
  check(since.status === 304, `a second request by its date got ${since.status}`);
  const packedDemo = await get('/demos/run.vqd', { 'Accept-Encoding': 'gzip' });
  check(packedDemo.headers['content-encoding'] === 'gzip' && decoded(packedDemo).toString() === demo &&
        packedDemo.body.length < demo.length / 4,
        `the demo for gzip: ${packedDemo.headers['content-encoding']}, ${packedDemo.body.length} bytes`);

  // Every file the page loads, by its own type, compressed from the build's own files.
  const types = { html: 'text/html', js: 'text/javascript', wasm: 'application/wasm',
                  webmanifest: 'application/manifest+json', png: 'image/png' };
  const sw = readFileSync(join(web, 'sw.js'), 'utf8');
  const files = [...sw.matchAll(/^ {2}\['([^']+)', '[0-9a-f]{32}'\],$/gm)].map((m) => m[1]);
  check(files.length >= 10, `the service worker keeps only ${files.length} files`);
  for (const file of [...files, 'sw.js']) {
    const path = '/' + file.replace(/^\.\//, '');
    const plain = readFileSync(join(web, file === './' ? 'index.html' : file));
    const type = types[(path === '/' ? 'index.html' : path).split('.').pop()];
    for (const encoding of ['gzip', 'br', 'gzip;q=0, identity']) {
      const answer = await get(path, { 'Accept-Encoding': encoding });
      const want = encoding.startsWith('gzip;q=0') || type === 'image/png' ? undefined : encoding;
      check(answer.status === 200 && (answer.headers['content-type'] ?? '').startsWith(type),
            `${path}: ${answer.status} ${answer.headers['content-type']}`);
      check(answer.headers['content-encoding'] === want,
            `${path} for ${encoding} comes ${answer.headers['content-encoding'] ?? 'uncompressed'}`);
      check(decoded(answer).equals(plain), `${path} for ${encoding} is not the build's file`);
      check(answer.headers.etag && answer.headers['last-modified'], `${path} has no validators`);
    }
  }
  const wasm = await get('/vardenquest.wasm', { 'Accept-Encoding': 'gzip, deflate, br' });
  const wasmTagged = await get('/vardenquest.wasm',
                               { 'Accept-Encoding': 'gzip, deflate, br', 'If-None-Match': wasm.headers.etag });
  check(wasmTagged.status === 304, `the WebAssembly asked again by its ETag got ${wasmTagged.status}`);
  check(wasm.headers.vary === 'Accept-Encoding', `the WebAssembly's Vary is ${wasm.headers.vary}`);

  // The page's answer has the browser preload the game before it reads the page.
  const page = await get('/', { 'Accept-Encoding': 'br' });
  const links = (page.headers.link ?? '').split(',').map((l) => l.trim());
  for (const [file, as] of [['vardenquest.wasm', 'fetch; crossorigin'], ['vardenquest.js', 'script']]) {
    check(links.includes(`<${file}>; rel=preload; as=${as}`),
          `the page's Link header does not preload ${file} as ${as}: ${page.headers.link}`);
  }
  const demoAnswer = await get('/demos/run.vqd');
  check(demoAnswer.headers.link === undefined, 'a demo is answered with the page\'s Link header');

  // A precompressed file older than its file is another build's: never sent.
  utimesSync(join(folder, 'touch.js'), new Date(), new Date(Date.now() + 5000));
  writeFileSync(join(folder, 'touch.js'), readFileSync(join(folder, 'touch.js'), 'utf8') + '// changed\n');
  utimesSync(join(folder, 'touch.js'), new Date(), new Date(Date.now() + 5000));
  const changed = await get('/touch.js', { 'Accept-Encoding': 'br' });
  check(decoded(changed).toString().endsWith('// changed\n'),
        'a file changed after its precompressed copy is served from the old copy');

  // Nothing outside the folder, nothing of a type it does not serve.
  for (const path of ['/%2e%2e/%2e%2e/etc/passwd', '/icons/..%2f..%2fCMakeLists.txt', '/vardenquest.wasm.gz',
                      '/vardenquest-verify', '/nothing.html', '/%zz']) {
    const answer = await get(path);
    check(answer.status === 404 || answer.status === 400, `${path} is answered ${answer.status}`);
  }
} finally {
  server.kill();
}

// The zip for a static host: every file, each text file beside its .gz and .br.
const listed = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n');
for (const file of ['index.html', 'vardenquest.js', 'vardenquest.wasm', 'sw.js', 'touch.js',
                    'manifest.webmanifest', 'icons/icon-192.png']) {
  check(listed.includes(file), `the zip has no ${file}`);
  if (!file.endsWith('.png'))
    for (const suffix of ['.gz', '.br']) check(listed.includes(file + suffix), `the zip has no ${file}${suffix}`);
}

if (failures.length) {
  console.error(`served_page: ${failures.join('\nserved_page: ')}`);
  process.exit(1);
}
console.log('served_page: every file with its type, validators and compressed bodies; the demo ' +
            'answered 200, then 304, and compressed; the zip holds the precompressed files');
